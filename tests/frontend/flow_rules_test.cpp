// The game flow screens' rules that need no screen: the warp map's paths, the game over's drop,
// the hero select's grey palettes and the values every new game starts from.
#include <gtest/gtest.h>

#include <vector>

#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/game_over.h"
#include "frontend/menus/hero_select.h"
#include "frontend/flow/warp_map.h"
#include "world/stage_state.h"

namespace {

// A `to` of 0 means no move, and dx and dy are then not compared.
struct PathCase {
    int from;
    WarpKeys keys;
    std::vector<int> unlocked;
    int to, dx, dy;
};

TEST(WarpPaths, FirstPressedPathDecidesEvenWhenItsTargetIsLocked)
{
    const WarpKeys up{true, false, false, false}, down{false, true, false, false}, left{false, false, true, false},
        right{false, false, false, true}, upRight{true, false, false, true}, none{};
    const std::vector<int> all{1, 2, 3, 4, 5, 6};
    // The steps carry no sign: 1 to 3 and 3 to 1 both give 0, 3. The two ways along a path need
    // not match either, as 2 to 3 gives 3, 1 but 3 to 2 gives 4, 1, so each direction has its own
    // row.
    const PathCase cases[] = {
        {1, up, all, 3, 0, 3},      {1, right, all, 2, 4, 2},    {2, down, all, 1, 4, 2},
        {2, left, all, 3, 3, 1},    {2, up, all, 3, 3, 1},       {3, down, all, 1, 0, 3},
        {3, right, all, 2, 4, 1},   {3, left, all, 4, 5, 1},     {3, up, all, 5, 1, 4},
        {4, right, all, 3, 5, 1},   {4, down, all, 3, 5, 1},     {4, up, all, 6, 2, 6},
        {5, down, all, 3, 1, 4},    {5, left, all, 6, 8, 3},     {6, right, all, 5, 8, 3},
        {6, down, all, 4, 2, 6},
        // Keys with no path from a position, and no key at all.
        {1, left, all, 0, 0, 0},    {5, right, all, 0, 0, 0},    {3, none, all, 0, 0, 0},
        // A locked target stops the move; up is tested before right from position 1.
        {1, up, {2}, 0, 0, 0},      {1, upRight, {2}, 0, 0, 0},  {1, upRight, {3}, 3, 0, 3},
        {4, up, {3}, 0, 0, 0},
    };
    for (const PathCase& c : cases) {
        // WarpStage is global, so positions opened by the previous case must be locked again
        // first.
        for (int j = 0; j < 8; ++j)
            WarpStage[j].Unlocked = 0;
        for (int j : c.unlocked)
            WarpStage[j].Unlocked = 1;
        WarpMove m = warpPath(c.from, c.keys);
        EXPECT_EQ(m.to, c.to) << "from " << c.from;
        if (m.to != 0) {
            EXPECT_EQ(m.dx, c.dx) << "from " << c.from;
            EXPECT_EQ(m.dy, c.dy) << "from " << c.from;
        }
    }
}

TEST(GameOverDrop, SeventyTwoPassesFiveBouncesThenRest)
{
    GameOverDrop m;
    std::vector<int> shakes;
    int passes = 0;
    // The limit of 1000 turns a drop that never ends into a failed count instead of a hang.
    while (!m.done() && passes < 1000) {
        // A step returns 0 when there is no shake, so only the bounces are collected. The caller
        // advances t and k after each step.
        if (int s = m.step())
            shakes.push_back(s);
        ++m.t;
        ++m.k;
        ++passes;
    }
    EXPECT_EQ(passes, 72);
    EXPECT_EQ(shakes, (std::vector<int>{12, 7, 4, 2, 1}));
    EXPECT_EQ(m.q, 98);
    EXPECT_EQ(m.p, 130);
}

TEST(HeroSelectPalettes, GreyTargetsAndStepsLeaveBorderAndTopColoursAlone)
{
    // The pattern stays within 0 to 63 and differs between components, so a mixed-up channel would
    // show.
    for (int i = 0; i < 768; ++i)
        Palette[i] = static_cast<unsigned char>((i * 7 + i / 3) % 64);
    // Copied before makeSelectPalettes, which overwrites the first 120 colours of Palette.
    const std::vector<unsigned char> original(Palette, Palette + 768);
    auto rgb = [&](int c, int k) { return original[c * 3 + k]; };
    makeSelectPalettes();
    for (int c : {0, 57, 119, 120, 200, 255}) {
        // The weights are 50 green, 39 red and 11 blue, and the divisor sets the brightness.
        // Colour 0 is 0, 7, 14, which sums to 350 + 0 + 154 = 504: light is 504 / 110 = 4 and dark
        // is 504 / 180 = 2. Being below 120, it must come out as 2.
        int light = (50 * rgb(c, 1) + 39 * rgb(c, 0) + 11 * rgb(c, 2)) / 110;
        int dark = (50 * rgb(c, 1) + 39 * rgb(c, 0) + 11 * rgb(c, 2)) / 180;
        int expected = c < 120 ? dark : light;
        EXPECT_EQ(GrayPalette[c * 3], expected) << c;
        EXPECT_EQ(GrayPalette[c * 3 + 2], expected) << c;
        EXPECT_EQ(ColorPalette[c * 3 + 1], rgb(c, 1)) << c;
        EXPECT_EQ(Palette[c * 3], c < 120 ? dark : rgb(c, 0)) << c;
    }
    // Enough steps reach every target; colour 120 and 240 to 255 never move.
    struct Direction {
        void (*step)();
        const unsigned char* hero1Target;
        const unsigned char* hero2Target;
    };
    // The second direction starts where the first ended, so each half is driven both to its
    // colours and to its grey.
    for (auto [step, hero1Target, hero2Target] :
         {Direction{changeGray2, ColorPalette, GrayPalette}, Direction{changeGray1, GrayPalette, ColorPalette}}) {
        // Components run from 0 to 63 and differ by at most 63, so 64 steps suffice even at one
        // unit a step.
        for (int n = 0; n < 64; ++n)
            step();
        for (int i = 0; i < 360; ++i)
            ASSERT_EQ(Palette[i], hero1Target[i]) << i;
        // Indices count components, three to a colour: 363 to 719 are colours 121 to 239, and the
        // 360 to 362 left out are colour 120.
        for (int i = 363; i < 720; ++i)
            ASSERT_EQ(Palette[i], hero2Target[i]) << i;
        for (int i : {360, 361, 362})
            EXPECT_EQ(Palette[i], original[i]);
        for (int i = 720; i < 768; ++i)
            ASSERT_EQ(Palette[i], original[i]) << i;
    }
}

TEST(CommonValues, FrameCountFollowsTheRateAndTheMapPositionsAreSet)
{
    const int rates[6] = {50, 60, 70, 80, 90, 100};
    for (char r = 0; r < 6; ++r) {
        FrameRate = r;
        initCommonValues();
        EXPECT_EQ(FrameCount, rates[static_cast<int>(r)]);
    }
    // The loop leaves this global setting at 5, so it goes back to 1, the value the other
    // front-end tests use.
    FrameRate = 1;
    EXPECT_EQ(int{WarpStage[2].IconX}, 377);
    EXPECT_EQ(int{WarpStage[6].ViewPosY}, 0);
    EXPECT_EQ(int{WarpStage[5].LabelX}, 328);
}

}  // namespace
