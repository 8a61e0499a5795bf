#include "setup/glyphs.h"

#include <gtest/gtest.h>

#include "setup_fixture.h"

using namespace setup_test;

namespace {

class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitialVirtualVideo();
        installBoxGlyphs();
    }
    void TearDown() override
    {
        freeSprite();
        DestroyVirtualVideo();
    }
};

TEST(GlyphMetrics, StringsGiveGlyphNumbersAdvancesAndOffsets)
{
    int numbers[16], advances[16], offsets[16];
    int n = GetCharNumNGap("BASE :", numbers, advances, offsets, 0);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(std::vector<int>(numbers, numbers + n), (std::vector<int>{1, 0, 18, 4, -1, GLYPH_COLON}));
    EXPECT_EQ(std::vector<int>(advances, advances + 5), (std::vector<int>{10, 11, 11, 10, 10}));
    EXPECT_EQ(offsets[5], 2);

    // Lit adds 40 except to spaces; characters without a glyph are dropped.
    n = GetCharNumNGap("h1. /,x", numbers, advances, offsets, 1);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::vector<int>(numbers, numbers + n),
              (std::vector<int>{GLYPH_H + 40, GLYPH_DIGIT0 + 41, GLYPH_DOT + 40, -1, GLYPH_SLASH + 40}));
    EXPECT_EQ(std::vector<int>(advances, advances + n), (std::vector<int>{10, 6, 6, 10, 6}));
    EXPECT_EQ(std::vector<int>(offsets, offsets + n), (std::vector<int>{0, 0, 11, 0, 2}));

    int row[] = {80, 213, -1, 40, GLYPH_COLON};
    GetCharNumNGapNum(row, 5, advances, offsets);
    EXPECT_EQ(std::vector<int>(advances, advances + 5), (std::vector<int>{15, 15, 10, 11, 7}));
    EXPECT_EQ(offsets[4], 2);
}

TEST_F(GlyphTest, GlyphsOutsideTheSetDrawNothing)
{
    for (int n : {214, -1, 1000}) {
        putFixedSprite(50, 50, n);
        EXPECT_EQ(inkCount(), 0) << n;
    }
    freeSprite();
    installBoxGlyphs(40);   // a set too short for the highlighted and Korean glyphs
    putFixedSprite(50, 50, 40);
    putFixedSprite(50, 50, 100);
    EXPECT_EQ(inkCount(), 0);
    putFixedSprite(50, 50, 39);
    EXPECT_EQ(inkCount(), 12);
}

TEST_F(GlyphTest, GlyphAtXZeroLiesInTheLeftMargin)
{
    putFixedSprite(0, 50, 12);
    EXPECT_EQ(inkCount(), 12);
    for (int y = 0; y < VIRTUAL_HEIGHT; ++y)
        for (int x = VISIBLE_LEFT; x < VIRTUAL_WIDTH; ++x)
            ASSERT_EQ(at(x, y), 0);
}

// Row data comes from a file: runs past the glyph's width, past the screen's edges or past the
// end of the data are clipped, never written outside the virtual screen.
TEST_F(GlyphTest, DamagedRowsAreClippedToTheGlyphAndTheScreen)
{
    struct Case {
        const char* what;
        fixtures::Bytes rows;
        int x, y;
        int ink;
    } cases[] = {
        {"run past width", {0, 8, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0xFF}, 100, 100, 4},
        {"skip past width", {250, 3, 1, 1, 1, 0, 0xFF}, 100, 100, 0},
        {"data ends inside a run", {0, 200, 1, 1}, 100, 100, 2},
        {"right edge", {0, 4, 1, 1, 1, 1, 0, 0xFF}, VIRTUAL_WIDTH - 2, 0, 2},
        {"left edge", {0, 4, 1, 1, 1, 1, 0, 0xFF}, -3, 0, 1},
        {"below the screen", {0, 4, 1, 1, 1, 1, 0, 0xFF, 0, 4, 1, 1, 1, 1, 0, 0xFF}, 10, VIRTUAL_HEIGHT - 1, 4},
        {"above the screen", {0, 4, 1, 1, 1, 1, 0, 0xFF, 0, 4, 1, 1, 1, 1, 0, 0xFF}, 10, -1, 4},
        {"no data", {}, 10, 10, 0},
    };
    for (const Case& c : cases) {
        clearScreen();
        installGlyph(7, c.rows, 4, 2);
        putFixedSprite(c.x, c.y, 7);
        EXPECT_EQ(inkCount(), c.ink) << c.what;
    }
}

TEST_F(GlyphTest, StringsDrawWithOffsetsAndRestoreTheirCells)
{
    putString(20, 30, "A.", 0, 0);
    EXPECT_EQ(at(20, 30), boxColour(0));
    EXPECT_EQ(at(31, 41), boxColour(GLYPH_DOT));   // "." is 11 lower, after A's advance of 11

    clearScreen();
    putString(20, 30, "A", 1, 0);
    EXPECT_EQ(at(20, 30), boxColour(GLYPH_LIT));

    // Restoring puts the background back under the cell before drawing.
    std::memset(BackGround, 9, SCREEN_WIDTH * SCREEN_HEIGHT);
    clearScreen();
    putString(20, 30, "A", 0, 1);
    EXPECT_EQ(at(20, 30), boxColour(0));
    EXPECT_EQ(at(34, 44), 9);
    EXPECT_EQ(at(35, 45), 0);
}

}  // namespace

namespace {

// Random row data, sizes and places: drawing stays inside the virtual screen (the sanitizer
// build checks every write) and inside the glyph's data.
TEST_F(GlyphTest, SurvivesRandomRowData)
{
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 500; ++round) {
        fixtures::Bytes rows(next() % 64);
        for (uint8_t& b : rows)
            b = static_cast<uint8_t>(next() % 4 == 0 ? 0xFF : next());
        int w = static_cast<int>(next() % 40) - 4, h = static_cast<int>(next() % 40) - 4;
        installGlyph(3, rows, w, h);
        putFixedSprite(static_cast<int>(next() % 400) - 24, static_cast<int>(next() % 280) - 24, 3);
    }
}

}  // namespace
