// What the lone hero remembers of a gem it could not get to, on stage 4's bare low floor: the
// strip between its two pits, at the floor's own height, which no walk from the west reaches.
#include <gtest/gtest.h>

#include <new>

#include "engine/actors/process_lists.h"
#include "objects/items/gems.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/alone_on_stage.h"

namespace {

class PassedBy : public autoplayer::AloneOnStage {};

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

}  // namespace
