// Headless, on the synthetic data set: stages 2, 3, 4 and 6 of a new game, each entered from its
// first way in, let the hero out of their arrival gate and run 300 frames full of their objects;
// then a trip from stage 3 through its open gate to stage 4 and back through the same gate, which
// is the way in from stage 4. Every run's frames and lists are the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/system/timer.h"
#include "heroes/hero_graphics.h"
#include "platform/present/headless_presenter.h"
#include "tests/stages/placement/census.h"
#include "tests/stages/stage_fixture.h"
#include "tests/heroes/walker.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

using stagetest::FrameProbe;
using stagetest::WalkerCPU;

// One stage from its load to its way out.
struct Leg {
    census::ListCensus atLoad, atFrame300;
    bool letOut = false;  // the arrival gate walked the hero out and shut behind them
    int frames = 0;
    char (*next)() = nullptr;
    char startPoint = -1;
    bool operator==(const Leg&) const = default;
};

struct Trip {
    std::vector<Leg> legs;
    std::vector<uint64_t> hashes;
    bool operator==(const Trip&) const = default;
};

class StagesStory : public stagetest::StageTest {
protected:
    // A new game with the test's hero, through the stages the story enters.
    Trip play(const std::function<void(Trip&)>& story)
    {
        Trip run;
        boot();
        loadHeroGraphics(1, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        hero_ = new WalkerCPU(0, 0);
        PlayerCPUPTR = NextPlayerCPUPTR = hero_;
        CPUIsLive = 1;
        PlayMODE = 1;
        initCurStateFuncPTR();
        resetStageFlags();
        story(run);
        ItemList.delList();
        delete hero_;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        initCurStateFuncPTR();
        TearDown();
        return run;
    }

    // Loads and plays a stage until it is left; `onFrame` acts on each frame once the hero is out
    // of the arrival gate, given the frames since, and the stage is left at frame `last` if nothing took the hero before.
    void leg(Trip& run, char (*load)(), int last, const std::function<void(int)>& onFrame = {})
    {
        Leg leg;
        int outAt = 0;
        // The loading screen seeds the generator from the timer count, and the bolts' idle clocks
        // come from the generator: each leg loads at the same count in every run.
        CurTimeCount = 0;
        stagetest::loadAndInit(load);
        leg.atLoad = census::live();
        const std::vector<StageGate*> arrivals = census::arrivalGates();
        StageGate* arrival = arrivals.empty() ? nullptr : arrivals.back();
        ControlList.addControl(new FrameProbe([&, arrival](int frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            leg.frames = frame;
            if (!leg.letOut && arrival != nullptr && arrival->DoorState == 1 && CPUCurStateFuncPTR[1] == CPU_Stand) {
                leg.letOut = true;
                outAt = frame;
            }
            if (leg.letOut && onFrame)
                onFrame(frame - outAt);
            if (frame == 300)
                leg.atFrame300 = census::live();
            if (frame == last)
                NextStage = 30;
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        leg.next = MainProcessPTR;
        leg.startPoint = StartPoint;
        run.legs.push_back(leg);
    }

    // Sends the hero before the gate at (x, y), once it is out of the arrival gate.
    void intoGate(int x, int y)
    {
        hero_->X = hero_->goalX = x + 20;
        hero_->Y = hero_->goalY = y + 10;
        hero_->InAir = 0;
    }

    WalkerCPU* hero_ = nullptr;
};

TEST_F(StagesStory, EachStageLetsTheHeroOutAndRuns300FramesTheSameEveryTime)
{
    auto story = [&](Trip& run) {
        for (char (*load)() : {loadStage2, loadStage3, loadStage4, loadStage6}) {
            StartPoint = 0;
            leg(run, load, 300);
        }
    };
    const Trip first = play(story);
    ASSERT_EQ(first.legs.size(), 4u);
    for (const Leg& l : first.legs) {
        EXPECT_TRUE(l.letOut);
        EXPECT_EQ(l.frames, 300);
        // The stage's enemies are still about after 300 frames.
        ASSERT_EQ(l.atFrame300.size(), 6u);
        EXPECT_EQ(l.atFrame300[3].first, "EnemyList");
        EXPECT_NE(l.atFrame300[3].second, "");
    }
    EXPECT_EQ(play(story), first);
}

TEST_F(StagesStory, FromStage3ThroughItsOpenGateToStage4AndBackInThroughTheSameGate)
{
    auto story = [&](Trip& run) {
        Stage3SAVE[15] = 0;  // key 63 has opened the way to stage 4
        StartPoint = 0;
        leg(run, loadStage3, 1200, [&](int frame) {
            if (frame == 20)
                intoGate(2398, 864);
        });
        if (run.legs.back().next != loadStage4)
            return;
        leg(run, loadStage4, 1200, [&](int frame) {
            if (frame == 20)
                intoGate(54, 2336);
        });
        if (run.legs.back().next != loadStage3)
            return;
        leg(run, loadStage3, 150);
    };
    const Trip first = play(story);
    ASSERT_EQ(first.legs.size(), 3u);
    EXPECT_EQ(first.legs[0].startPoint, 0);  // into stage 4 by its first way
    EXPECT_EQ(first.legs[1].startPoint, 1);  // back into stage 3 by the gate to stage 4
    for (const Leg& l : first.legs)
        EXPECT_TRUE(l.letOut);
    EXPECT_EQ(play(story), first);
}

}  // namespace
