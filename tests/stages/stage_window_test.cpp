// A stage seen in the SDL window on a private X display: the first frames of stage 1 with its
// scenery and background, drawn at the game's rate, and the pause taken from the window's keys.
#include <gtest/gtest.h>

#include <set>

#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"

namespace {

using StageWindow = stagetest::StageWindowTest;

TEST_F(StageWindow, TheStageIsDrawnInTheWindowFrameAfterFrame)
{
    stagetest::buildHeroes(true, false);
    StartPoint = 2;
    stagetest::loadAndInit(loadStage1);
    double ms = 0;
    xdisplay::Screenshot shot = playAndPhotograph(3, ms);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[3]);
    // Sixty frames at sixty ticks a second: never faster; a loaded machine may run late, which
    // the frame wait does not catch up.
    EXPECT_GE(ms, 950);
    EXPECT_LT(ms, 2000);
    ASSERT_GT(shot.width, 0);
    std::set<uint32_t> colours(shot.rgb.begin(), shot.rgb.end());
    // The synthetic floor's bricks in their tones, the mortar and the hero.
    EXPECT_GT(colours.size(), 8u) << "the window shows the stage's scenery, not a blank screen";
}

}  // namespace

namespace {

TEST_F(StageWindow, F12FromTheWindowPausesAndResumesTheStage)
{
    stagetest::buildHeroes(true, false);
    StartPoint = 2;
    stagetest::loadAndInit(loadStage1);
    // Keys typed into the window while the stage runs: pause, then go on half a second later.
    // Each press is held for a while: a busy machine may run a frame late, and the stage reads
    // F12 once a frame, so a tap could come and go between two reads and leave it paused.
    run_in_background("sleep 1.2; xdotool keydown F12; sleep 0.2; xdotool keyup F12; "
                      "sleep 0.6; xdotool keydown F12; sleep 0.2; xdotool keyup F12");
    uint64_t last = 0, longestGapUs = 0;
    ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
        uint64_t now = pc_time_us();
        if (last != 0 && now - last > longestGapUs)
            longestGapUs = now - last;
        last = now;
        if (frame == 150)
            NextStage = 3;
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_GT(longestGapUs, 400000u) << "the stage stood still while paused";
    EXPECT_EQ(PAUSEDFlag, 0);
}

}  // namespace
