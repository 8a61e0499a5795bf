// Two heroes at level 1 fight stage 0 without the words, a foe by turns: at one foe the one
// further off waits out of reach. Where both went for the same side of the capacitor pair's
// last capacitor, each kept from striking by the other at its fist, neither struck again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegRecord;

class ByTurns : public autoplayer::PlayerMachineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ByTurns, TwoHeroesBeatStageZerosCapacitorPairAndReachTheGate)
{
    std::vector<autoplayer::LegPlan> plan = autoplayer::islandPlan();
    plan.front().words = false;
    plan.front().inTurn = true;
    GamePlayer player(keys_, 2);
    player.lingerAtTitle(GetParam());
    const std::vector<LegRecord> legs = player.play(plan, autoplayer::kLegFrames);
    ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().log);
    SCOPED_TRACE(legs.front().log);
    EXPECT_TRUE(legs.front().goalsDone);
    EXPECT_EQ(legs.front().handedTo, ProcessPTR[plan[1].index]);
}

INSTANTIATE_TEST_SUITE_P(Lingers, ByTurns, ::testing::Values(2700));

}  // namespace
