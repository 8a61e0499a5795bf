// A lone hero without the words in stage 3, met on the bare stage.
#include <gtest/gtest.h>

#include "enemies/bolts/bolt1.h"
#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/hero_pilot.h"

namespace {

class Stage3Alone : public autoplayer::AloneOnStage {};

TEST_F(Stage3Alone, ALeaderBelowTheLedgeIsGoneDownToAndBeaten)
{
    // The ledge north of the band, its floor at 560, and a squad's leader right below the hero on
    // the band's slope (its floor there at 428): too deep to step off where the hero stands, the
    // band rises east to within a safe drop of the ledge.
    constexpr int kSlot = 45, kFrames = 1500;
    standAt(3, 1658, 870, {autoplayer::beat(kSlot, kSlot, "the leader")});
    EnemyList.addActor(new Bolt1(1656, 872, 0, 0, 0, 0, kSlot));
    const ENEMYINFO* leader = enemyInfoSlot(kSlot);
    ASSERT_TRUE(leader && leader->alive);
    for (int f = 0; f < kFrames && leader->alive; ++f)
        step();
    EXPECT_FALSE(leader->alive) << "the hero at " << hero()->X << ", " << hero()->Y;
}

}  // namespace
