// The sinking blocks: who loads them, how far they sink and rise with their riders, where they
// hold still and the narrow block's cells.
#include <gtest/gtest.h>

#include "tests/objects/terrain/terrain_fixture.h"
#include "objects/items/pickups.h"
#include "objects/terrain/sunk_blocks.h"

namespace {

using terrain_test::flat;

// A block depends on the actors near it, which can load it, on the view, which decides whether it
// moves at all, and on the height map, which it writes to. SetUp() fixes the view, and each test
// then places the riders and steps the block by hand, one process() call a tick.
class SunkBlocks : public terrain_test::TerrainTest {
protected:
    // A wide block at x 100..155, y 80..103, between 300 and 310, starting at the top.
    static SunkBlock block(int start = 0) { return SunkBlock(100, 80, 50, 300, 310, 13, start); }
    void SetUp() override
    {
        // The map is built first; the view must then cover the block, or it would hold still in
        // every test.
        TerrainTest::SetUp();
        lookAtBlock();
    }
    static void lookAtBlock()
    {
        ViewX = 0;
        ViewY = 80 - 310 + BaseHeight - 50;  // the block's row in view
    }
};

TEST_F(SunkBlocks, AHeroLoadsItWithAFootAnEnemyOnlyWithItsCentre)
{
    // A hero's feet reach 8 pixels either side of X: 92 + 8 = 100 is the left edge, 163 - 8 = 155
    // the last column, and 91 + 8 = 99 misses. For an enemy X alone counts, so 92 misses.
    struct Case {
        const char* what;
        int x;
        bool hero;
        bool loads;
    } cases[] = {
        {"hero inside", 120, true, true},
        {"hero's right foot on the left edge", 92, true, true},
        {"hero's left foot on the right edge", 163, true, true},
        {"hero a pixel too far", 91, true, false},
        {"enemy inside", 100, false, true},
        {"enemy's foot only", 92, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SunkBlock b = block();
        Realactor* rider = c.hero ? static_cast<Realactor*>(&addCPU(c.x, 90, 310)) : new fakes::EnemyDouble(c.x, 90, 310);
        if (!c.hero) EnemyList.addActor(rider);
        b.process();
        EXPECT_EQ(b.height, c.loads ? 309 : 310);
        EXPECT_EQ(rider->Z, c.loads ? 309 : 310);
        EXPECT_EQ(rider->FloorHeight, c.loads ? 309 : 310);
        EXPECT_EQ(getZHeight(120, 90), b.height);
        EnemyList.delList();
        fakes::resetWorld();
    }
}

TEST_F(SunkBlocks, ItSinksToItsBottomWithTheLoadAndRisesBackWithTheItems)
{
    SunkBlock b = block();
    auto& hero = addCPU(120, 90, 310);
    // An item rides without loading: left alone with it, the block still rises.
    ItemList.addActor(new ItemEnergy1(130, 85, 0, nullptr));
    auto* item = itemsOf<ItemEnergy1>()[0];
    item->Z = item->FloorHeight = 310;
    run(b, 10);
    EXPECT_EQ(b.height, 300);
    EXPECT_EQ(hero.Z, 300);
    EXPECT_EQ(item->Z, 300);
    // At the bottom it holds, and the rider keeps its height.
    run(b, 5);
    EXPECT_EQ(b.height, 300);
    EXPECT_EQ(hero.Z, 300);
    EXPECT_EQ(hero.FloorHeight, 300);
    // Left alone it rises 1 a tick, the item with it.
    hero.X = 300;
    run(b, 4);
    EXPECT_EQ(b.height, 304);
    EXPECT_EQ(item->Z, 304);
    EXPECT_EQ(item->FloorHeight, 304);
    // From 304 only 6 of these 20 ticks are needed; the rest show that it stops at 310.
    run(b, 20);
    EXPECT_EQ(b.height, 310);
    EXPECT_EQ(item->Z, 310);
    EXPECT_EQ(getZHeight(120, 90), 310);
}

TEST_F(SunkBlocks, FarFromTheViewItHoldsStill)
{
    // The block's x is 100 and its view row 80 - 310 + BaseHeight.
    const int row = 80 - 310 + BaseHeight;
    struct Case {
        int viewX, viewY;
        bool moves;
    } cases[] = {
        {180, row - 200, true},  {181, row - 200, false}, {-300, row - 200, true}, {-301, row - 200, false},
        {0, row + 100, true},    {0, row + 101, false},   {0, row - 200, true},    {0, row - 201, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewX << "," << c.viewY);
        // Started low and without a rider, the block has room to rise, so 300 can only mean that
        // the view held it. The limits are inclusive: 100 - ViewX from -80 to 400, row - ViewY
        // from -100 to 200.
        SunkBlock b = block(300);
        ViewX = c.viewX;
        ViewY = c.viewY;
        const unsigned short before = first(13, 10);
        b.process();
        EXPECT_EQ(b.height, c.moves ? 301 : 300);
        // A held block must leave its cells alone too; column 13, at 8 pixels a cell, is x
        // 104..111, inside the block.
        if (!c.moves) { EXPECT_EQ(first(13, 10), before); }
    }
}

TEST_F(SunkBlocks, ItStartsAtItsTopUnlessGivenAStartAndDrawsAtItsHeight)
{
    SunkBlock top = block();
    EXPECT_EQ(top.height, 310);
    SunkBlock low = block(300);
    EXPECT_EQ(low.height, 300);
    // Both rows come from the top height, 310, although this block starts at 300.
    EXPECT_EQ(low.baseRow, 50 + 310);
    EXPECT_EQ(low.viewRow, 80 - 310 + BaseHeight);
    run(low, 3);
    EXPECT_EQ(low.height, 303);
}

TEST_F(SunkBlocks, TheNarrowBlockWritesFiveCellsWithDiagonalCorners)
{
    SunkBlock2 b(200, 80, 50, 300, 310, 109, 0);
    b.process();
    // At 8 pixels a cell, x 200..239 is columns 25..29 and y 80..103 is rows 10..12, so column 30
    // and row 13 keep the floor.
    expectCornerBlock(25, 10, 5, 310);
    EXPECT_EQ(first(30, 11), flat(terrain_test::kFloor));
    EXPECT_EQ(first(25, 13), flat(terrain_test::kFloor));
    EXPECT_EQ(b.IsIn(239, 103), 1);
    EXPECT_EQ(b.IsIn(240, 103), 0);
    EXPECT_EQ(b.IsIn(239, 104), 0);
}

}  // namespace
