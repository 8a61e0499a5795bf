// Boss stage 3 seen in the SDL window on a private X display: the corridor, its drops and the
// heroes drawn frame after frame at the game's rate.
#include <gtest/gtest.h>

#include <set>

#include "bosses/boss3/boss3_stage.h"
#include "tests/stages/stage_window.h"
#include "world/stage_table.h"

namespace {

using Boss3Window = stagetest::StageWindowTest;

TEST_F(Boss3Window, TheCorridorIsDrawnInTheWindow)
{
    stagetest::buildHeroes(true, true);
    stagetest::loadAndInit(loadBoss3Stage);
    double ms = 0;
    xdisplay::Screenshot shot = playAndPhotograph(7, ms);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[7]);
    EXPECT_GE(ms, 950);
    ASSERT_GT(shot.width, 0);
    std::set<uint32_t> colours(shot.rgb.begin(), shot.rgb.end());
    EXPECT_GT(colours.size(), 8u) << "the window shows the corridor, not a blank screen";
}

}  // namespace
