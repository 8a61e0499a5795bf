/*
 * Checks how a bare Realactor takes hits: a reaction lowers HP and leaves a state number in
 * NextState.
 */
#include "engine/actors/actors.h"

#include <gtest/gtest.h>

namespace {

class Target : public Realactor {};

TEST(RealactorTest, DefaultHitReactionsBecomePendingStates) {
  Target t;
  t.HP = 50;
  t.Attribute = 1;
  EXPECT_EQ(t.setAttacked(9, 1, 50), 0);  // immune to ordinary blows
  EXPECT_EQ(t.HP, 50);
  EXPECT_EQ(t.NextState, 0);

  EXPECT_EQ(t.setBodyAttacked(7, 52), 7);
  EXPECT_EQ(t.HP, 43);
  EXPECT_EQ(t.NextState, 52);
  EXPECT_EQ(t.Attribute, 1);

  // 43 - 200 = -157: HP may go below zero, and a signed byte would have read 200 as -56.
  EXPECT_EQ(t.setThrowAttacked(200, 74), 200);  // the power is an unsigned byte
  EXPECT_EQ(t.HP, -157);
  EXPECT_EQ(t.NextState, 74);
  EXPECT_EQ(t.Attribute, 0);

  t.setCatched(1);
  EXPECT_EQ(t.NextState, 80);
  EXPECT_EQ(t.Flip, 1);
}

TEST(RealactorTest, ThunderTurnsTowardsThePartner) {
  Target hero;
  const struct {
    int heroX;
    char flip;
  } cases[] = {{99, 1}, {100, 0}, {101, 0}};
  for (const auto& c : cases) {
    Target t;
    t.X = 100;
    // Flip starts at 7, so the 0 or 1 seen afterwards must have been written. Equal X gives 0, and
    // without a Partner Flip stays as it was.
    t.Flip = 7;
    t.Attribute = 1;
    t.Partner = &hero;
    hero.X = c.heroX;
    EXPECT_EQ(t.setThunderAttacked(5), 5);
    EXPECT_EQ(t.Flip, c.flip) << "hero at " << c.heroX;
    EXPECT_EQ(t.NextState, 75);
    EXPECT_EQ(t.Attribute, 0);
    EXPECT_EQ(t.HP, -5);
  }
  Target alone;
  alone.Flip = 1;
  alone.setThunderAttacked(5);
  EXPECT_EQ(alone.Flip, 1);
}

}  // namespace
