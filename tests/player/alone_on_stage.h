// A lone hero without the words on a bare stage (its placed objects gone), with its pilot: the
// fixture of the tests that set a hero and its foes on a stage's ground by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/actors/process_lists.h"
#include "platform/pc.h"
#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"
#include "tests/stages/stage_fixture.h"

namespace autoplayer {

class AloneOnStage : public stagetest::StageFixture {
protected:
    // Stage `stage` bare, hero 1 alone at `level`, standing at (x, y), and a pilot without the
    // words on `leg`. With `scenery` kept, what the placement stood among the scenery and the
    // effects stays (rocks, statues, gates, sunk blocks and the ground they raise, and a script
    // placed among the effects, such as stage 4's ledge talk); its foes, items and the scripts of
    // the control list go all the same.
    void standAt(int stage, int x, int y, Leg leg, int level = 1, bool scenery = false)
    {
        boot();
        initKey1PType1();
        stagetest::buildHeroes(true, false, level);
        StartPoint = 7;
        enter(stage);
        stagetest::clearPlacedObjects(scenery);
        initCurStateFuncPTR();
        PlayerCPUPTR->initPosition(x, y);
        ViewX = x - 160;
        ViewY = y + hero()->ViewOffsetY - 100;
        pilot.begin(leg);
        pilot.typesWords(false);
        for (int t = 0; t < 200 && hero()->CurState != 1; ++t)
            tick();
        ASSERT_EQ(hero()->CurState, 1);
    }
    // One frame: the pilot looks and acts, its keys are typed as the autoplay's clock types them,
    // and the stage runs a pass.
    void step() { step(pilot, clock); }
    // The same for a pilot and clock of a test's own.
    void step(HeroPilot& by, KeyClock& keys)
    {
        by.frame();
        keys.charge(2'000'000);
        keys.poll();
        pc_inb(0x64);
        tick();
    }
    static Player* hero() { return PlayerCPUPTR; }

    KeyClock clock;
    HeroPilot pilot{clock, 1};
};

}  // namespace autoplayer
