#include "setup/anime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "setup_fixture.h"

using namespace setup_test;

namespace {

class AnimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitialVirtualVideo();
        installBoxGlyphs();
        DestroyLight();
    }
    void TearDown() override
    {
        freeSprite();
        DestroyVirtualVideo();
    }
};

// Flight of A, B and C from x 0 to their places from x 30: 31, 42 and 52 line steps at four a
// tick, drawn before stepping, so the line is complete on the 14th tick and lands on target.
TEST_F(AnimeTest, LineArrivesOnTheTickItsLongestGlyphDoes)
{
    CAnime line;
    line.Create(0, 0, 30, 100, "ABC", 3, 4, 1);
    ASSERT_EQ(line.count, 3);
    int first_arrival = 0;
    for (int call = 1; call <= 20 && !first_arrival; ++call) {
        clearScreen();
        if (line.AnimePlay())
            first_arrival = call;
    }
    EXPECT_EQ(first_arrival, 14);
    EXPECT_EQ(line.ani[0].total, 31);
    EXPECT_EQ(line.ani[1].total, 42);
    EXPECT_EQ(line.ani[2].total, 52);
    // The last drawing put each glyph exactly on its target: A at 30, B at 41, C at 51.
    EXPECT_EQ(at(51, 100), boxColour(2));
    EXPECT_EQ(at(50, 100), 0);
    // Arrived glyphs with show set keep being drawn at their places.
    clearScreen();
    EXPECT_EQ(line.AnimePlay(), 1);
    EXPECT_EQ(at(30, 100), boxColour(0));
    EXPECT_EQ(at(41, 100), boxColour(1));
}

TEST_F(AnimeTest, EarlyDrawingsTrailTheWalkAndNeverPassTheTarget)
{
    CAnime line;
    line.Create(0, 0, 30, 100, "A", 3, 4, 1);
    std::vector<int> xs;
    for (int call = 0; call < 9; ++call) {
        clearScreen();
        line.AnimePlay();
        for (int x = 0; x < VIRTUAL_WIDTH; ++x)
            if (at(x, 100)) {
                xs.push_back(x);
                break;
            }
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 30}));
}

TEST_F(AnimeTest, HiddenLineWalksBackAndThenDrawsNothing)
{
    CAnime line;
    line.Create(0, 0, 30, 100, "ABC", 3, 4, 1);
    while (!line.AnimePlay()) {
    }
    line.HideAnime();
    int calls = 0;
    while (!line.AnimePlay())
        ++calls;
    EXPECT_EQ(calls, 13);
    for (int i = 0; i < 3; ++i) {
        clearScreen();
        EXPECT_EQ(line.AnimePlay(), 1);
        EXPECT_EQ(inkCount(), 0);
    }
}

TEST_F(AnimeTest, ChangeNumReplacesOnlyTheGlyphsTheLineHas)
{
    CAnime one;
    one.Create(0, 0, 102, 104, "5", 3, 4, 1);
    one.ChangeNum(10, 1, 1);
    EXPECT_EQ(one.ani[0].num, GLYPH_LIT + 0);   // a lit "A"

    // A one-glyph value shown as a three-digit port keeps its single glyph.
    one.ChangeNum(0x220, 1, 0);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.ani[0].num, GLYPH_DIGIT0 + 2);

    CAnime port;
    port.Create(0, 0, 102, 86, "290", 3, 4, 1);
    port.ChangeNum(0x280, 1, 1);
    EXPECT_EQ(port.ani[0].num, GLYPH_LIT + GLYPH_DIGIT0 + 2);
    EXPECT_EQ(port.ani[1].num, GLYPH_LIT + GLYPH_DIGIT0 + 8);
    EXPECT_EQ(port.ani[2].num, GLYPH_LIT + GLYPH_DIGIT0 + 0);
}

TEST_F(AnimeTest, LightingMapsGlyphNumbersByKindOfLine)
{
    struct Case {
        bool text;
        int before;
        int on;
        int after;
    } cases[] = {
        {true, 0, 1, 40},    {true, 40, 0, 0},    {true, -1, 1, -1},   {true, 38, 1, 78},
        {false, 5, 1, 45},   {false, 80, 1, 147}, {false, 146, 1, 213}, {false, 147, 0, 80},
        {false, 45, 0, 5},   {false, -1, 1, -1},
    };
    for (const Case& c : cases) {
        CAnime line;
        if (c.text) {
            line.Create(0, 0, 30, 100, "A", 3, 4, 1);
        } else {
            int row[GLYPH_ROW_INTS] = {1, 0};
            line.Create(0, 0, 30, 100, row, 3, 4, 1);
        }
        line.ani[0].num = c.before;
        line.ChangeAttr(ANI_LIGHT, c.on);
        EXPECT_EQ(line.ani[0].num, c.after) << (c.text ? "text " : "row ") << c.before << " on=" << c.on;
    }
}

TEST_F(AnimeTest, LitGlyphIsItsPlainShapeUnderTheLight)
{
    // A light frame of intensity 1 everywhere brightens what it covers.
    m_pLightObj = static_cast<LIGHTOBJECT*>(std::calloc(1, sizeof(LIGHTOBJECT)));
    m_pLightObj[0] = {0, 0, 1, 1, 0, 0, static_cast<uint8_t*>(std::malloc(1))};
    m_pLightObj[0].intensity[0] = 1;
    m_TotalObjects = 1;
    struct Case {
        const char* text;
        int row_glyph;   // -2: a string line
        int drawn;       // glyph number whose colour appears
        bool lit;
    } cases[] = {
        {"A", -2, 0, true},
        {".", -2, GLYPH_DOT, false},   // the lit full stop gets no light
        {nullptr, 147, 80, true},
        {nullptr, 45, 5, true},
        {nullptr, 90, 90, false},
    };
    for (const Case& c : cases) {
        CAnime line;
        if (c.text) {
            line.Create(30, 0, 30, 100, c.text, 3, 4, 1);
            line.ChangeAttr(ANI_LIGHT, 1);
        } else {
            int row[GLYPH_ROW_INTS] = {1, c.row_glyph};
            line.Create(30, 0, 30, 100, row, 3, 4, 1);
        }
        clearScreen();
        line.AnimePlay();
        int y = 100 + (c.text && c.text[0] == '.' ? 11 : 0);
        // The light's single mask pixel sits on the middle of the cell, off the 4 x 3 box.
        EXPECT_EQ(at(30, y), boxColour(c.drawn)) << c.drawn;
        EXPECT_EQ(at(37, y + 7), c.lit ? 1 : 0) << c.drawn;
    }
    DestroyLight();
}

TEST_F(AnimeTest, ListLinesStackAndOneLineIsLit)
{
    const char* const six[] = {"A", "B", "C", "D", "E", "F", nullptr};
    CAnimeList list;
    ASSERT_EQ(list.Create(0, 0, 30, 86, six, 3, 4, 0, 2, 1), 1);
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(list.all, 63);
    EXPECT_EQ(list.lines[5].ani[0].ty, 86 + 5 * 16);
    list.ChangeAttr(5, ANI_LIGHT, 1);
    EXPECT_EQ(list.lit, 5);
    EXPECT_EQ(list.lines[5].ani[0].num, GLYPH_LIT + 5);
    int calls = 1;
    while (!list.AnimeListPlay())
        ++calls;
    EXPECT_EQ(calls, 9);   // 31 steps at four a tick, then the arrival
    list.HideAnimeListAll();
    EXPECT_EQ(list.finished, 0);
    EXPECT_FATAL(list.ChangeAttr(6, ANI_LIGHT, 1), "Listnum error!");
    EXPECT_FATAL(list.ChangeAttr(-2, ANI_LIGHT, 1), "Listnum error!");
    list.ChangeAttr(-1, ANI_LIGHT, 0);
    EXPECT_EQ(list.lines[5].ani[0].num, 5);
}

}  // namespace
