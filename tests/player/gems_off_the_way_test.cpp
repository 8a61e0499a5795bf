// The lone hero and a gem off its way on stage 4's bare ground: one it could not get to, on the
// strip between the low floor's two pits (at the floor's own height, which no walk from the west
// reaches), and one on another floor, the ledge by the cave's mouth, which ramp D leads up onto
// from the statue waves' ground to its west, and a hop from the cave to its east.
#include <gtest/gtest.h>

#include <new>

#include "engine/actors/process_lists.h"
#include "objects/items/gems.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/alone_on_stage.h"

namespace {

class PassedBy : public autoplayer::AloneOnStage {};
class GemUpTheRamp : public autoplayer::AloneOnStage {};

TEST_F(PassedBy, AGemMadeWhereOneItCouldNotReachWasKeptIsGoneForAfresh)
{
    // The game makes a new item where a gone one was kept as often as not. Remembered by that
    // memory alone, a gem lying anywhere later was passed by as the one the hero had given up,
    // and the same play went another way in a build that keeps freed memory back a while.
    constexpr int kFrames = 600;
    const fixtures::Stage4Floor& a = fixtures::DatasetSt4PitA;
    const fixtures::Stage4Floor& b = fixtures::DatasetSt4PitB;
    const int row = a.y0 + 40;
    standAt(4, a.x0 - 40, row, {autoplayer::scene("a talk that never comes")}, 2);
    Gem* gem = new Gem((a.x1 + b.x0) / 2, row, 0, 1);
    ItemList.addActor(gem);
    for (int f = 0; f < kFrames; ++f)
        step();
    ASSERT_EQ(ItemList.head, gem) << "the gem beyond the pit still lies";
    // The same memory made a gem again, now beside the hero on its side of the pit.
    ItemList.head = ItemList.tail = nullptr;
    gem->~Gem();
    const int gems = hero()->Gems;
    ItemList.addActor(new (gem) Gem(hero()->X - 30, hero()->Y, 0, 1));
    for (int f = 0; f < kFrames && hero()->Gems == gems; ++f)
        step();
    EXPECT_GT(hero()->Gems, gems) << "the hero at " << hero()->X << ", " << hero()->Y << "\n" << pilot.log();
}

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

TEST_F(GemUpTheRamp, AGemOnTheLedgeIsTakenFromTheCaveWithAHop)
{
    // The ledge stands 10 above the cave beside it, higher than a walk steps: the gems of the foes
    // that died on it lay there till they broke while the hero went on through the cave. A hop
    // takes the hero up.
    constexpr int kFrames = 300;
    const fixtures::Stage4Floor& cave = fixtures::DatasetSt4Cave;
    const fixtures::Stage4Floor& ledge = fixtures::DatasetSt4Ledge;
    const int heroX = cave.x0 + 23, heroY = cave.y1 - 92;
    standAt(4, heroX, heroY, {autoplayer::walkTo(heroX + 100, heroY, "east through the cave")}, 2);
    ASSERT_EQ(hero()->FloorHeight, cave.height);
    ItemList.addActor(new Gem(ledge.x1 - 39, heroY + 29, 0, 4));
    const int gems = hero()->Gems;
    for (int f = 0; f < kFrames && hero()->Gems == gems; ++f)
        step();
    EXPECT_GT(hero()->Gems, gems) << "the hero at " << hero()->X << ", " << hero()->Y << "\n" << pilot.log();
}

}  // namespace
