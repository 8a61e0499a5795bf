// A stage's game started on a machine shown in the SDL window on a private X display; skipped
// where no X server can start.
#pragma once

#include "tests/platform/x_display.h"
#include "tests/world/stage_fixture.h"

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
};

// A stage stepped pass by pass in the window, as StageFixture steps one on the headless machine.
class StageWindowFixture : public StagePassesOn<StageWindowTest> {
protected:
    // The game runs in the window from SetUp on; a test takes one run, whose end tears it down.
    void boot() {}
};

}  // namespace stagetest
