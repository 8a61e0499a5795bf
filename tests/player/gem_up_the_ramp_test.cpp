// A gem lying on another floor than the lone hero's, on stage 4's bare ground: the statue waves'
// ground, and the ledge above it by the cave's mouth, which ramp D leads up onto from the west.
#include <gtest/gtest.h>

#include "engine/actors/process_lists.h"
#include "objects/items/gems.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/alone_on_stage.h"

namespace {

class GemUpTheRamp : public autoplayer::AloneOnStage {};

TEST_F(GemUpTheRamp, ALoneHeroWalksRoundByTheRampToAGemOnTheLedge)
{
    // The big foes of the statue waves die on the ledge as often as on their ground, and their
    // gems lay there, 50 above the hero, until they broke: from below, no straight walk leads up.
    // The hero takes the gem round by the ramp before it walks on.
    constexpr int kFrames = 900;
    const fixtures::Stage4Floor& ground = fixtures::DatasetSt4RampDWest;
    const fixtures::Stage4Floor& ledge = fixtures::DatasetSt4Ledge;
    const int heroX = (ground.x0 + ground.x1) / 2, heroY = ground.y1 + 20;
    const int gemX = ledge.x0 + 10, gemY = ledge.y1 - 40;
    standAt(4, heroX, heroY, {autoplayer::walkTo(heroX + 200, heroY, "east along the statue waves' ground")}, 2);
    ASSERT_EQ(hero()->FloorHeight, ground.height);
    ItemList.addActor(new Gem(gemX, gemY, 0, 1));
    const int gems = hero()->Gems;
    bool onTheLedge = false;
    for (int f = 0; f < kFrames && hero()->Gems == gems; ++f) {
        step();
        onTheLedge = onTheLedge || hero()->FloorHeight == ledge.height;
    }
    EXPECT_GT(hero()->Gems, gems) << "the hero at " << hero()->X << ", " << hero()->Y << "\n" << pilot.log();
    EXPECT_TRUE(onTheLedge);
}

}  // namespace
