// The Z map: heights of flat and split cells, the off-map markers, rewriting cells, and the
// conveyor, electric-floor and warp attributes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/maps/zmap.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/zmap_writer.h"

namespace {

using fixtures::ZCell;

class ZMapTest : public graphics_test::GraphicsTest {
protected:
    // A 4 x 3 map: (0,0) flat 5 with electric floor and warp 7; (1,0) split type 1 (10 / 20);
    // (2,0) split type 2 (30 / 40) with conveyors and electric floor on half 1; the rest flat 0.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        std::vector<ZCell> cells(12, fixtures::flat_cell(0));
        cells[0] = fixtures::flat_cell(5, 2 | (7 << 2));
        cells[1] = {0x4000 + 10, 0x4000 + 20, 0x11, 0x22, 0};
        cells[2] = {0x0000 + 30, 0x0000 + 40, 0x33, 0x44, 1};
        archive(5, {fixtures::zmap(4, 3, 120, cells), fixtures::zmap(-1, 3, 0, {}),
                    fixtures::zmap(4, 3, 0, std::vector<ZCell>(11)), fixtures::zmap(0x10000, 0x10000, 0, {})});
        loadZTileMap(0);
    }
    void TearDown() override
    {
        deleteZTileMap();
        GraphicsTest::TearDown();
    }
};

TEST_F(ZMapTest, HeightsOfFlatAndSplitCellsAndOffTheMap)
{
    EXPECT_EQ(X_ZTile, 4);
    EXPECT_EQ(Y_ZTile, 3);
    EXPECT_EQ(BaseHeight, 120);
    struct Case {
        int x, y;
        unsigned short height;
    } cases[] = {
        {0, 0, 5},    {7, 7, 5},    {3, 4, 5},
        {8, 0, 20},   {15, 7, 10},  {11, 4, 10},  {11, 3, 20},  // type 1: x + y <= 6 is the second half
        {16, 0, 30},  {17, 0, 40},  {23, 6, 40},  {20, 5, 30},  // type 2: x > y is the second half
        {31, 23, 0},
        {-1, 5, 1},   {32, 5, 1},   {5, -1, 9999}, {5, 24, 9999}, {-1, -1, 1},  // x is tested first
    };
    for (const Case& c : cases)
        EXPECT_EQ(getZHeight(c.x, c.y), c.height) << c.x << "," << c.y;
}

TEST_F(ZMapTest, ChangeBlockKeepsTheCurrentHeightInTheOtherHalf)
{
    struct Case {
        char type;
        int probeX, probeY;  // in cell (3, 1), whose height is 0, changed at pixel (24, 8)
        unsigned short height;
    } cases[] = {
        {1, 31, 15, 30}, {1, 24, 8, 30},
        {2, 24, 8, 30},  {2, 31, 15, 0},   // type-1 split, upper-left half new
        {3, 24, 8, 0},   {3, 31, 15, 30},
        {4, 31, 8, 0},   {4, 24, 15, 30},  // type-2 split, upper-right half keeps the old height
        {5, 31, 8, 30},  {5, 24, 15, 0},
        {6, 24, 8, 0},   {6, 31, 15, 0},   // other types change nothing
    };
    for (const Case& c : cases) {
        changeBlockZHeight(24, 8, 0, 1);
        changeBlockZHeight(24, 8, 30, c.type);
        EXPECT_EQ(getZHeight(c.probeX, c.probeY), c.height) << "type " << int(c.type);
    }
    changeBlockZHeight(-8, 8, 30, 1);  // off the map: nothing happens
    changeBlockZHeight(8, 800, 30, 1);
}

TEST_F(ZMapTest, AttributesFollowTheHalfThePixelLiesIn)
{
    EXPECT_EQ(getAttrSpark(3, 3), 2);
    EXPECT_EQ(getAttrWarp(3, 3), 7);
    EXPECT_EQ(getAttrConvey(11, 3), 0x22);  // type-1 second half
    EXPECT_EQ(getAttrConvey(15, 7), 0x11);
    EXPECT_EQ(getAttrConvey(17, 0), 0x44);  // type-2 second half
    EXPECT_EQ(getAttrSpark(17, 0), 1);
    EXPECT_EQ(getAttrSpark(16, 0), 0);
    EXPECT_EQ(getAttrWarp(17, 0), 0);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {32, 0}, {0, 24}}) {
        EXPECT_EQ(getAttrConvey(x, y), 0);
        EXPECT_EQ(getAttrSpark(x, y), 0);
        EXPECT_EQ(getAttrWarp(x, y), 0);
    }
}

TEST_F(ZMapTest, ConveyorBandStaysOnTheMap)
{
    const int direction[9] = {0, 9, 1, 5, 4, 6, 2, 10, 8};
    for (int type = 0; type <= 8; ++type) {
        changeAttrConvey(0, 0, type, 3);
        EXPECT_EQ(ZMap[0].Convey2, 3 * 16 + direction[type]) << "type " << type;
    }
    for (int i = 0; i < 12; ++i)
        ZMap[i].Convey1 = ZMap[i].Convey2 = 0;
    // From cell (1, 0): the diagonal cells (1,0), (2,1), (3,2) get the second value, the cells to
    // their right on the map the first; everything else, and everything off the map, is kept.
    changeAttrConvey(8, 0, 2, 1);
    std::vector<int> first, second;
    for (int i = 0; i < 12; ++i) {
        first.push_back(ZMap[i].Convey1);
        second.push_back(ZMap[i].Convey2);
    }
    EXPECT_EQ(second, (std::vector<int>{0, 17, 0, 0, /**/ 0, 0, 17, 0, /**/ 0, 0, 0, 17}));
    EXPECT_EQ(first, (std::vector<int>{0, 0, 17, 17, /**/ 0, 0, 0, 17, /**/ 0, 0, 0, 0}));
}

TEST_F(ZMapTest, DamagedMapsAreRefused)
{
    for (int entry : {1, 2, 3})
        EXPECT_EXIT(loadZTileMap(entry), ::testing::ExitedWithCode(1), "ZMap data of entry .* is damaged") << entry;
}

}  // namespace
