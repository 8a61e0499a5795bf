// The boss stages seen in the SDL window on a private X display: the arena, the heroes and the
// boss drawn frame after frame at the game's rate.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss4/boss4_stage.h"
#include "bosses/boss_modules.h"
#include "tests/stages/stage_window.h"
#include "world/stage_table.h"

namespace {

using BossWindow = stagetest::StageWindowTest;

struct WindowCase {
    const char* name;
    char (*load)();
    bool twoHeroes;
    char next;  // the stage left for at the photograph
};

// Test names show the stage, not the case's bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class BossWindows : public BossWindow, public testing::WithParamInterface<WindowCase> {};

TEST_P(BossWindows, TheArenaAndTheBossAreDrawnInTheWindow)
{
    stagetest::buildHeroes(true, GetParam().twoHeroes);
    stagetest::loadAndInit(GetParam().load);
    double ms = 0;
    xdisplay::Screenshot shot = playAndPhotograph(GetParam().next, ms);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[static_cast<int>(GetParam().next)]);
    EXPECT_GE(ms, 950);
    ASSERT_GT(shot.width, 0);
    std::set<uint32_t> colours(shot.rgb.begin(), shot.rgb.end());
    EXPECT_GT(colours.size(), 8u) << "the window shows the arena, not a blank screen";
}

INSTANTIATE_TEST_SUITE_P(Stages, BossWindows,
                         testing::Values(WindowCase{"Boss1", loadBoss1Stage, false, 6},
                                         WindowCase{"Boss2", loadBoss2Stage, true, 12},
                                         WindowCase{"Boss4", loadBoss4Stage, true, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
