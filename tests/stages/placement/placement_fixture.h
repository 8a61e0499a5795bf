// A stage entered with a scenario's flag bytes, StartPoint and MultiScroll, over and over in one
// test, and the objects' places to compare two builds by.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/system/run_settings.h"
#include "tests/stages/placement/census.h"
#include "tests/stages/stage_fixture.h"
#include "play/stage_services.h"
#include "world/stage_state.h"

namespace placementtest {

// The flag array a stage's placement reads.
// How many flag bytes the stage's save array holds.
inline int flagCount(int stage)
{
    switch (stage) {
    case 0:
    case 1: return 42;
    case 2: return 50;
    default: return 40;
    }
}

inline char* flagsOf(int stage)
{
    switch (stage) {
    case 0:
    case 1: return Stage1SAVE;
    case 2: return Stage2SAVE;
    case 3: return Stage3SAVE;
    case 4: return Stage4SAVE;
    case 6: return Stage6SAVE;
    default: return Stage7SAVE;
    }
}

struct Scenario {
    const char* name;
    int stage;
    char startPoint;
    std::vector<std::pair<int, char>> bytes;  // bytes of the stage's flag array other than 1
    char multiScroll = 1;
};

class Placement : public stagetest::StageFixture {
protected:
    void SetUp() override
    {
        boot();
        stagetest::buildHeroes(true, false);
    }
    // Enters the stage with the scenario's bytes, after leaving any stage entered before.
    void enterWith(const Scenario& s)
    {
        if (entered_) {
            deleteStageModule(stageModule(entered_stage_));
            deleteStage();
        }
        resetStageFlags();
        for (auto [byte, value] : s.bytes)
            flagsOf(s.stage)[byte] = value;
        StartPoint = s.startPoint;
        MultiScroll = s.multiScroll;
        enter(s.stage);
        entered_ = true;
        entered_stage_ = s.stage;
    }

    // The objects of one-shot rows of the stage entered last holding another byte than their
    // guard tests.
    std::vector<std::string> misHanded(const std::vector<census::Row>& rows) const
    {
        return census::misHanded(rows, flagsOf(entered_stage_), flagCount(entered_stage_));
    }

    bool entered_ = false;
    int entered_stage_ = 0;
};

// Every object's class and place, list by list.
inline std::vector<std::tuple<std::string, int, int>> positions()
{
    std::vector<std::tuple<std::string, int, int>> out;
    census::eachActorList([&](const char*, auto* head) {
        for (; head != nullptr; head = head->next)
            out.emplace_back(census::className(typeid(*head)), head->X, head->Y);
    });
    return out;
}

}  // namespace placementtest
