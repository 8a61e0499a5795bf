// Stage 0 played by keys over the island: its capacitor burst, the ground about it cleared, the
// heroes walk onto the island and its motor's scene plays through, after which a fall no longer
// costs a life; then on by stage 0's way to its gate.
#include <gtest/gtest.h>

#include <string>

#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegRecord;

class IslandByKeys : public autoplayer::PlayerMachineTest, public ::testing::WithParamInterface<int> {};

TEST_P(IslandByKeys, TheMotorsSceneIsPlayedOnTheWayThroughStageZero)
{
    GamePlayer player(keys_, GetParam());
    const std::vector<autoplayer::LegPlan> plan = autoplayer::islandPlan();
    const std::vector<LegRecord> legs = player.play(plan, autoplayer::kLegFrames);
    ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().log);
    const LegRecord& stage0 = legs.front();
    SCOPED_TRACE(stage0.log);
    EXPECT_TRUE(stage0.goalsDone);
    EXPECT_TRUE(stage0.heroesInPlay);
    EXPECT_EQ(stage0.handedTo, ProcessPTR[plan[1].index]);
    EXPECT_NE(stage0.log.find("the island's capacitor burst"), std::string::npos);
    EXPECT_NE(stage0.log.find("the island's motor over"), std::string::npos);
    EXPECT_EQ(Stage1SAVE[21], 0) << "the scene has run to its end";
}

INSTANTIATE_TEST_SUITE_P(Heroes, IslandByKeys, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "OneHero" : "TwoHeroes"; });

}  // namespace
