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
        if (started_)
            stopGame();
        SdlWindowTest::TearDown();
    }
    bool started_ = false;
};

}  // namespace stagetest
