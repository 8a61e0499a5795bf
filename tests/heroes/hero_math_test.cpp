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
    // A fall reads its own zeros, and past its end keeps the last real step.
    constexpr short fall[] = {2, 4, 8, 0, 0};
    EXPECT_EQ(fallStep(fall, 2), 8);
    EXPECT_EQ(fallStep(fall, 4), 0);
    EXPECT_EQ(fallStep(fall, 5), 8);
    EXPECT_EQ(fallStep(fall, 50), 8);
}

}  // namespace
