// The snowball: where the throw starts it, how it flies, slows, rises and sinks, whom it hits and
// what stops it.
#include "enemies/snow/snow_ball.h"

#include <gtest/gtest.h>

#include "enemies/snow/snow.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "tests/enemies/snow/snow_keys_fixture.h"

namespace {

using enemytest::kFloor;

class SnowBallTest : public snowtest::SnowKeysTest {
 protected:
  // Runs the ball until it leaves its flight; its last tick count.
  static int flyOut(SnowBall*& b, int limit = 200) {
    int ticks = 0;
    while (b != nullptr && b->Phase == SnowBall::Flying && ticks < limit) {
      if (b->process() == 0) {
        delete b;
        b = nullptr;
      }
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(SnowBallTest, ThrownItStartsBesideTheSnowmanAndFliesSlowsRisesAndSinksOntoTheGround) {
  flatFloor();
  heroOne(700, 300);
  ViewX = 40;
  Snow* s = new Snow(60, 100, 128, 80, 40, 3, 7, 0, 0);
  s->CurState = 22;
  s->StateTime = 12;  // its frame reaches 845 on this tick
  ASSERT_TRUE(tick(s));
  auto* b = dynamic_cast<SnowBall*>(static_cast<ItemBase*>(ItemList.head));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->X, 75);
  EXPECT_EQ(b->Z, kFloor + 30);
  delete s;

  std::vector<int> xs{b->X}, zs{b->Z};
  while (b->Phase == SnowBall::Flying) {
    ASSERT_EQ(b->process(), 1);
    xs.push_back(b->X);
    zs.push_back(b->Z);
  }
  EXPECT_EQ(xs[20] - xs[0], 100);               // 5 pixels a tick at first
  EXPECT_EQ(zs[20], kFloor + 40);               // ten pixels of rise
  EXPECT_EQ(zs[31], kFloor + 40);               // then level until it sinks
  EXPECT_EQ(zs[32], kFloor + 39);
  EXPECT_NEAR(b->SpeedX, 512, 15);              // about 2 pixels a tick at the end
  EXPECT_EQ(b->Phase, SnowBall::Splashing);     // the floor ahead is one above it
  EXPECT_EQ(b->Z, kFloor - 1);
  int ticks = 0;
  while (b->process() == 1) ++ticks;
  EXPECT_EQ(ticks, 15);
  EXPECT_EQ(b->CurFrame, 1604);
}

TEST_F(SnowBallTest, ItHitsTheFirstHeroItTouchesOnceAndBursts) {
  flatFloor();
  auto& one = heroOne(140, 100);
  auto& two = heroTwo(140, 100);
  one.Z = two.Z = kFloor;
  auto* b = new SnowBall(100, 100, kFloor - 18, 0);  // at hero height: 12 above the feet
  flyOut(b);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Phase, SnowBall::Bursting);
  ASSERT_EQ(one.blows.size(), 1u);
  EXPECT_EQ(one.blows[0].power, 4);
  EXPECT_EQ(one.blows[0].facing, 0);
  EXPECT_EQ(one.blows[0].kind, 74);
  EXPECT_TRUE(two.blows.empty());
  int ticks = 0;
  while (b->process() == 1) ++ticks;
  EXPECT_EQ(ticks, 10);
  delete b;
}

TEST_F(SnowBallTest, LowOverAHerosFeetItHitsFlyingLeftButNotFlyingRight) {
  flatFloor();
  struct Case {
    int above;  // the ball's height above the hero's feet
    char facing;
    bool hits;
  };
  for (const Case& c : {Case{5, 1, true}, Case{5, 0, false}, Case{12, 1, true}, Case{12, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "above " << c.above << " facing " << int(c.facing));
    auto& hero = heroOne(200, 100);
    hero.Z = kFloor;
    const int start = c.facing == 1 ? 215 : 185;
    auto* b = new SnowBall(start, 100, kFloor, c.facing);
    b->Z = kFloor + c.above;
    b->StateCount = 21;  // level flight
    ASSERT_EQ(b->process(), 1);
    EXPECT_EQ(!hero.blows.empty(), c.hits);
    delete b;
  }
}

TEST_F(SnowBallTest, PitMarkersLetItPassWhileWallsBurstIt) {
  flatFloor({{160, 176, 0, 40, ZHeightPit}, {240, 256, 0, 40, kFloor + 60}});
  auto* b = new SnowBall(100, 100, 0, 0);
  const int ticks = flyOut(b);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Phase, SnowBall::Bursting);
  EXPECT_GT(b->X, 176);
  EXPECT_LT(b->X, 240);
  EXPECT_GT(ticks, 20);
  delete b;
}

}  // namespace
