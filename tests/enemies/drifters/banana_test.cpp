// The banana: who slips on it, its flight, the blocked slide, the fall out of play and the blink.
#include "enemies/drifters/banana.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/enemies/drifters/lurker_fixture.h"

namespace {

using enemytest::kFloor;
using enemytest::LurkerTest;

// The states are set directly by the tests, which therefore also have to fill in whatever the
// state before would have left, such as the heading, the speed or the return state.
constexpr char BANANA_WAIT = 0, BANANA_SLIDE = 2, BANANA_STOP = 3, BANANA_TURN = 4, BANANA_FLUNG = 5, BANANA_FALL = 6, BANANA_BLINK = 7;

class BananaTest : public LurkerTest {};

// The box reaches 15 pixels sideways; at 16 a hero is past it. The height must match the floor
// exactly, so both 12 above and 1 below let him off. With both heroes on the banana only hero 1
// slips; hero 2 gets his turn when hero 1 is out of the box or off the height.
TEST_F(BananaTest, AHeroOnItsFloorHeightInItsBoxSlipsHeroOneFirst) {
  startCard({{62, 1062}});
  struct Case {
    int oneDx, oneDz, twoDx;
    int slips;  // 0 nobody, 1 hero 1, 2 hero 2
  };
  const Case cases[] = {
      {0, 0, 0, 1}, {15, 0, 0, 1}, {16, 0, 0, 2}, {0, 12, 0, 2}, {0, -1, 16, 0}, {16, 0, -16, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.oneDx << " " << c.oneDz << " " << c.twoDx);
    auto& one = heroOne(300 + c.oneDx, 104);
    auto& two = heroTwo(300 + c.twoDx, 105);
    one.Z = kFloor + c.oneDz;
    // The heroes face opposite ways, so the banana's copied Flip tells which of them it was taken
    // from.
    one.Flip = 1;
    two.Flip = 0;
    auto* b = new Banana(300, 104);
    ASSERT_TRUE(tick(b));
    const Player* slipped = c.slips == 1 ? static_cast<Player*>(&one) : c.slips == 2 ? &two : nullptr;
    for (Player* h : {static_cast<Player*>(&one), static_cast<Player*>(&two)}) {
      EXPECT_EQ(h->NextState, h == slipped ? 19 : 0);
      EXPECT_EQ(h->HP, h == slipped ? -4 : 0);
    }
    if (slipped != nullptr) {
      EXPECT_EQ(b->CurState, BANANA_FLUNG);
      EXPECT_EQ(b->Partner, slipped);
      EXPECT_EQ(b->Flip, slipped->Flip);
      EXPECT_EQ(lastSound(), 1062);
    } else {
      EXPECT_EQ(b->CurState, BANANA_WAIT);
    }
    delete b;
    stopCard();
    startCard({{62, 1062}});
  }
}

// The first banana flies over level floor, lands and goes straight on to blinking. The second
// flies right from 190 and must turn round at the step without entering it.
TEST_F(BananaTest, AFlightLandsLiesAndBlinksAndBouncesOffHigherFloor) {
  heroOne(600, 250);
  auto* b = new Banana(300, 104);
  b->CurState = BANANA_FLUNG;
  b->Flip = 1;
  int ticks = 0;
  while (b->CurState == BANANA_FLUNG && ticks < 100) {
    ASSERT_TRUE(tick(b));
    ++ticks;
  }
  EXPECT_EQ(b->CurState, BANANA_BLINK);
  EXPECT_EQ(b->Z, kFloor);
  EXPECT_LT(b->X, 300);  // flown the way it faced
  delete b;

  // Flying right into the 40-pixel step at 200.
  auto* wall = new Banana(190, 104);
  wall->CurState = BANANA_FLUNG;
  wall->Flip = 0;
  ASSERT_TRUE(tick(wall, 8));
  EXPECT_EQ(wall->Flip, 1);
  EXPECT_LT(wall->X, 200);
  delete wall;
}

// A flight started 100 above the floor runs out of its own curve before it lands, at count 22, and
// hands over to the fall. The fall begins at index 7 to keep up the speed: the steps come in
// pairs, so indices 6 and 7 are both -4.
TEST_F(BananaTest, AFlightStillInTheAirFallsOnFromTheCurvesEighthStepAndLandsBackInTheFlight) {
  heroOne(600, 250);
  auto* b = new Banana(300, 104);
  b->CurState = BANANA_FLUNG;
  b->Z = kFloor + 100;
  while (b->CurState == BANANA_FLUNG) ASSERT_TRUE(tick(b));
  EXPECT_EQ(b->CurState, BANANA_FALL);
  EXPECT_EQ(b->StateCount, 22);
  EXPECT_EQ(b->FallIndex, 7);
  const int z = b->Z;
  ASSERT_TRUE(tick(b));
  EXPECT_EQ(b->Z, z - 4);  // entry 7 of -1, -1, -2, -2, ...
  while (b->CurState == BANANA_FALL) ASSERT_TRUE(tick(b));
  // Touching down leads back to the flight, not to the blink; it is the flight's next tick that
  // marks the landing.
  EXPECT_EQ(b->CurState, BANANA_FLUNG);
  ASSERT_TRUE(tick(b));
  EXPECT_EQ(b->Landed, 1);
  EXPECT_EQ(b->Z, kFloor);
  delete b;
}

TEST_F(BananaTest, ABlockedSlideTurnsOnAnOddDrawAndStopsOnAnEvenOne) {
  heroOne(100, 104);
  bool turned = false, stopped = false;
  for (int skip = 0; skip < 4; ++skip) {
    SCOPED_TRACE(skip);
    // Sliding right, heading 1, into the 40-pixel step at 200.
    auto* b = new Banana(198, 104);
    // The seed is set twice. The first pass looks at the parity of the draw to come, the second
    // rewinds so that the banana draws that same number. Nothing is assumed about the values of
    // rand, which differ between C libraries.
    srand(1);
    for (int i = 0; i < skip; ++i) rand();
    const bool odd = (rand() & 1) != 0;
    srand(1);
    for (int i = 0; i < skip; ++i) rand();
    b->CurState = BANANA_SLIDE;
    b->Heading = 1;
    b->WalkSpeedX = 256;
    b->WalkSpeedY = 0;
    // Half a pixel past 199, a step of 256, one whole pixel, would end at 200.5, inside the raised
    // floor. It is refused, so X still reads 199.
    b->FixedX = 199 * 256 + 128;
    ASSERT_TRUE(tick(b));
    EXPECT_EQ(b->CurState, odd ? BANANA_TURN : BANANA_STOP);
    EXPECT_EQ(b->X, 199);
    if (odd) {
      ASSERT_TRUE(tick(b));
      // 2 and 0 lead into the step too; the first level heading is 3, up and to the left.
      EXPECT_EQ(b->CurState, BANANA_SLIDE);
      EXPECT_EQ(b->Heading, 3);
      EXPECT_EQ(b->Flip, 1);
    }
    turned |= odd;
    stopped |= !odd;
    delete b;
  }
  // Guards the test itself: among the four draws there must be at least one of each parity, or one
  // branch went untested.
  EXPECT_TRUE(turned);
  EXPECT_TRUE(stopped);
}

TEST_F(BananaTest, AFallPastTheBottomOfTheViewRemovesIt) {
  heroOne(600, 250);
  ViewY = 0;
  // Over the ground below the world: its row passes ViewY + 300 on the way down.
  auto* b = new Banana(780, 104);
  b->Z = kFloor;
  b->CurState = BANANA_FALL;
  // The fall is entered by hand, so the state to go back to on landing has to be given too.
  b->ReturnState = BANANA_FLUNG;
  int ticks = 0;
  int lastRow = 0;
  while (tick(b)) {
    ++ticks;
    // Saved while the banana still exists, since it must not be read after the tick that returns
    // false. The screen row is y less the height, counted from the base height.
    lastRow = b->Y - b->Z + enemytest::kBaseHeight;
  }
  EXPECT_LE(lastRow, 300);
  EXPECT_GT(ticks, 3);
  EXPECT_EQ(EnemyList.head, nullptr);
}

TEST_F(BananaTest, BlinkingItIsDrawnFourTicksOfEight) {
  heroOne(600, 250);
  std::unique_ptr<Banana> b(new Banana(60, 100));
  b->CurState = BANANA_BLINK;
  std::vector<bool> drawn;
  for (int count = 0; count < 8; ++count) {
    // The count is set by hand and only show is called, so nothing but the count decides: 0 to 3
    // draw nothing, 4 to 7 draw. Clearing the screen first keeps the pixels of one count out of
    // the next.
    b->StateCount = count;
    clearScreen();
    b->show();
    drawn.push_back(touched() > 0);
  }
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, false, true, true, true, true}));
}

}  // namespace
