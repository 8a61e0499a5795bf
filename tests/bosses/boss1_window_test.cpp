// Boss stage 1 seen in the SDL window on a private X display: the arena, the heroes and the boss
// drawn frame after frame at the game's rate.
#include <gtest/gtest.h>

#include <set>

#include "bosses/boss_modules.h"
#include "tests/world/stage_window.h"
#include "world/stage_table.h"

namespace {

using BossWindow = stagetest::StageWindowTest;

TEST_F(BossWindow, TheArenaAndTheBossAreDrawnInTheWindow)
{
    stagetest::buildHeroes(true, false);
    stagetest::loadAndInit(loadBoss1Stage);
    double ms = 0;
    xdisplay::Screenshot shot = playAndPhotograph(6, ms);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[6]);
    EXPECT_GE(ms, 950);
    ASSERT_GT(shot.width, 0);
    std::set<uint32_t> colours(shot.rgb.begin(), shot.rgb.end());
    EXPECT_GT(colours.size(), 8u) << "the window shows the arena, not a blank screen";
}

}  // namespace
