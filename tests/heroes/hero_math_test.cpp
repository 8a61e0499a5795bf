// The rounding helpers and the clamped table readers of the state code.
#include <gtest/gtest.h>

#include "heroes/hero_math.h"

namespace {

TEST(HeroMath, PixelsFloorButDivisionsTruncate)
{
    EXPECT_EQ(asr8(-1), -1);
    EXPECT_EQ(asr8(-256), -1);
    EXPECT_EQ(asr8(-257), -2);
    EXPECT_EQ(asr8(511), 1);
    EXPECT_EQ(truncDiv(-3, 2), -1);
    EXPECT_EQ(truncDiv(3, 2), 1);
}

TEST(HeroMath, TableReadsStayInsideTheTable)
{
    constexpr int table[] = {5, 6, 7};
    EXPECT_EQ(at(table, -1), 5);
    EXPECT_EQ(at(table, 1), 6);
    EXPECT_EQ(at(table, 3), 7);
    EXPECT_EQ(at(table, 1000), 7);
    // A fall keeps its last real step from the trailing zeros on and past the end; a zero
    // inside the table is a step of its own.
    constexpr short fall[] = {2, 0, 8, 0, 0};
    struct Case { int i; short step; };
    for (const Case c : {Case{-1, 2}, Case{1, 0}, Case{2, 8}, Case{3, 8}, Case{4, 8}, Case{5, 8}, Case{50, 8}})
        EXPECT_EQ(fallStep(fall, c.i), c.step) << "tick " << c.i;
    constexpr short still[] = {0, 0};
    EXPECT_EQ(fallStep(still, 7), 0);
}

}  // namespace
