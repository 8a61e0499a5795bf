// A stage's game started on a machine shown in the SDL window on a private X display; skipped
// where no X server can start.
#pragma once

#include "tests/platform/x_display.h"
#include "tests/stages/stage_fixture.h"

namespace stagetest {

class StageWindowTest : public xdisplay::SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startGame();
        started_ = true;
    }
    void TearDown() override
    {
        // A run may tear its stage down itself before the test ends.
        if (started_)
            stopGame();
        started_ = false;
        SdlWindowTest::TearDown();
    }
    bool started_ = false;

    // Runs the play step the init step stored: the window is photographed at the 61st frame and
    // the stage left for ProcessPTR[next] there. `ms`: how long the 60 frames in between took.
    xdisplay::Screenshot playAndPhotograph(char next, double& ms)
    {
        xdisplay::Screenshot shot;
        uint64_t startUs = 0, endUs = 0;
        ControlList.addControl(new FrameProbe([&](int frame) {
            if (frame == 1)
                startUs = pc_time_us();
            if (frame == 61) {
                endUs = pc_time_us();
                shot = photograph();
                NextStage = next;
            }
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        ms = (endUs - startUs) / 1000.0;
        return shot;
    }
};

// A stage stepped pass by pass in the window, as StageFixture steps one on the headless machine.
class StageWindowFixture : public StagePassesOn<StageWindowTest> {
protected:
    // The game runs in the window from SetUp on; a test takes one run, whose end tears it down.
    void boot() {}
};

}  // namespace stagetest
