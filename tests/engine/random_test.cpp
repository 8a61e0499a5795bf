/*
 * Pins the generator's draws for a given seed and shows that g_random uses up one draw per call,
 * whatever its limit.
 */
#include "engine/system/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(RandomTest, SeedOneGivesTheReferenceSequence) {
  srand(1);
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(rand());
  EXPECT_EQ(drawn, (std::vector<int>{16838, 5758, 10113, 17515}));
}

TEST(RandomTest, ValuesStayWithinFifteenBits) {
  srand(12345);
  for (int i = 0; i < 100000; ++i) {
    int value = rand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, RandMax15);
  }
}

TEST(RandomTest, GRandomTakesTheRemainderAndAlwaysDraws) {
  // From seed 1 the raw draws are 16838, 5758, 10113, 17515, 31051.
  srand(1);
  EXPECT_EQ(g_random(100), 38);
  EXPECT_EQ(g_random(0), 0);  // 5758 is drawn and dropped
  // The limit acts as a huge unsigned divisor, so the draw comes back whole; a signed remainder
  // would be 0.
  EXPECT_EQ(g_random(-1), 10113);
  EXPECT_EQ(g_random(1), 0);
  EXPECT_EQ(g_random(7), 31051 % 7);
}

}  // namespace
