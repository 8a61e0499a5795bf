// The piano: its idle rhythm and its tune, the choice of its three blows, its run and its jump,
// its hit table with its own sounds, and the hold it breaks or dies in.
#include "enemies/piano/piano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/enemies/bolts/bolts_fixture.h"
#include "tests/fixtures/images/frame_writer.h"

namespace {

// Each test builds a piano at a known spot, writes the state and counters it needs straight into
// its public fields, and runs it with the fixture's tick. It then compares state, position, sound
// or the hero's state with fixed numbers. Setting the fields directly skips the long lead-up to a
// situation, so a test depends on the exact values it plants. The piano and the hero act on each
// other, so a hero is placed before the piano is ticked.
class PianoTest : public bolttest::BoltsTest {
 protected:
  // Row 100 and x 300 are the origin of the distances in the tests; the third argument, 80, is the
  // speed the run test expects tripled.
  Piano* piano(int x = 300) { return new Piano(x, 100, 80, 30, 0, 0, 7); }
};

TEST_F(PianoTest, LeftAloneItPlaysAtTick100ForItsTuneAndWalksAtTick500) {
  startCard({{73, 1073}, {74, 1074}});
  heroOne(800, 100);
  Piano* p = piano();
  // Changes are stored with the loop index, which starts at 0, so {100, 16} means the 101st call
  // to tick. The tune then lasts 346 - 100 = 246 ticks.
  std::vector<std::pair<int, char>> changes;
  std::vector<std::pair<int, int>> notes;
  char last = p->CurState;
  for (int t = 0; t <= 500; ++t) {
    ASSERT_TRUE(tick(p));
    if (p->CurState != last) changes.push_back({t, p->CurState});
    last = p->CurState;
    // A listed frame that stayed up for two ticks would add two entries, so the exact match below
    // also proves that each is seen once.
    for (int frame : {126, 143, 154, 167, 186, 203})
      if (p->CurState == 16 && p->CurFrame == frame) notes.push_back({frame, lastSound()});
  }
  const std::vector<std::pair<int, char>> expected = {{100, 16}, {346, 1}, {500, 30}};
  EXPECT_EQ(changes, expected);
  const std::vector<std::pair<int, int>> tune = {{126, 1074}, {143, 1073}, {154, 1073},
                                                 {167, 1073}, {186, 1074}, {203, 1074}};
  EXPECT_EQ(notes, tune);
  delete p;
}

TEST_F(PianoTest, ItChoosesABlowByDistanceOnlyEvery35Ticks) {
  auto& hero = heroOne(0, 100);
  struct Case {
    int stateCount, dx, dy;
    char state;
  };
  // Counts 35 and 70 differ at the same distance: 55 away gives no blow at 35 but state 22 at 70.
  // Count 36 is no multiple of 35, so even a hero 30 away is ignored.
  const Case cases[] = {
      {35, 30, 0, 20}, {36, 30, 0, 1},  {35, 30, 5, 1},  {35, 55, 0, 1},
      {70, 55, 0, 22}, {35, 80, 0, 21}, {35, 109, 0, 21}, {35, 110, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.stateCount << " dx " << c.dx << " dy " << c.dy);
    Piano* p = piano();
    hero.X = 300 - c.dx;
    hero.Y = 100 + c.dy;
    p->StateCount = c.stateCount;
    ASSERT_TRUE(tick(p));
    EXPECT_EQ(p->CurState, c.state);
    delete p;
  }
  // A recovery chooses only the short and the middle blow.
  Piano* p = piano();
  // The hero is 300 - 245 = 55 away at count 70, the pair that gives 22 in the table; from state
  // 73 it must give 21.
  hero.X = 245;
  hero.Y = 100;
  p->CurState = 73;
  p->StateTime = 22;
  p->StateCount = 70;
  ASSERT_TRUE(tick(p));
  EXPECT_EQ(p->CurState, 21);
  delete p;
}

TEST_F(PianoTest, ItRunsAtTripleSpeedUntilNearTheHeroOrAtAnEdge) {
  auto& hero = heroOne(0, 106);
  struct Case {
    int x, heroX;
    bool near;  // stops 60 short of the hero, else at the 60-pixel drop from x 400
  };
  // In the second case the hero is 360 away, so the drop is reached long before the 60-pixel
  // limit.
  for (const Case& c : {Case{250, 390, true}, Case{340, 700, false}}) {
    SCOPED_TRACE(c.heroX);
    hero.X = c.heroX;
    Piano* p = piano(c.x);
    p->CurState = 31;
    int ticks = 0;
    while (p->CurState == 31 && ticks < 400) {
      const int fixedX = p->FixedX;
      ASSERT_TRUE(tick(p));
      ++ticks;
      if (p->CurState == 31) {
        // FixedX holds 256 units to a pixel, so 240 is just under one pixel a tick. That is why
        // the stopping ranges below are a few pixels wide rather than one exact value.
        EXPECT_EQ(p->FixedX - fixedX, 3 * 80);
        EXPECT_EQ(p->Flip, 0);
      }
    }
    EXPECT_EQ(p->CurState, 30);
    EXPECT_EQ(p->Z, enemytest::kFloor);
    // The rows start 6 apart, 100 against 106, so a piano that never changed row would fail here.
    EXPECT_LE(std::abs(p->Y - hero.Y), 5) << "it ran toward the hero's row";
    if (c.near) {
      EXPECT_LT(hero.X - p->X, 60);
      EXPECT_GE(hero.X - p->X, 58);
    } else {
      EXPECT_LE(p->X + p->FootHalfWidth, 400);
      EXPECT_GE(p->X + p->FootHalfWidth, 396);
    }
    delete p;
  }
}

TEST_F(PianoTest, ItJumpsOntoAStepAndGoesBackToItsWalk) {
  // Its jump frames: up 3 a frame to 359, level, down 3 a frame from 372.
  std::vector<fixtures::Frame> frames(enemytest::kFrames);
  for (int f = 0; f < enemytest::kFrames; ++f) {
    auto& frame = frames[static_cast<size_t>(f)];
    frame.parts = {{0, 0, 0}, {1, enemytest::kHotDx, enemytest::kHotDy}};
    if (f >= 344 && f <= 359) frame.moveY = -3;
    if (f >= 372 && f <= 400) frame.moveY = 3;
  }
  // The loader is handed the addresses of these same two globals, so the set already there is
  // released first.
  freeEnemy3Frames();
  archive(3, {fixtures::mfm_frame_set(frames)});
  loadMFMFrames2(0, &Enemy3FrameInfo, &Enemy3Frame);
  heroOne(230, 100);
  // Before the 40-pixel step from x 200, taking off at 2 pixels a tick.
  Piano* p = piano(185);
  p->CurState = 4;
  p->OldState = 30;
  p->JumpCount = 0;
  p->VelX = 512;
  p->InAir = 1;
  int top = p->Z, ticks = 0;
  while (p->CurState == 4 && ticks < 100) {
    ASSERT_TRUE(tick(p));
    top = std::max(top, p->Z);
    ++ticks;
  }
  // Frames 344 to 359 are 16 frames of 3 pixels, which makes 48; the step is 40 high, so the piano
  // comes down 8 to land at 340.
  EXPECT_EQ(top, enemytest::kFloor + 48);
  EXPECT_EQ(p->CurState, 30);
  EXPECT_EQ(p->OldState, 4);
  EXPECT_EQ(p->InAir, 0);
  EXPECT_EQ(p->Z, 340);
  EXPECT_GE(p->X, 205) << "it carried its take-off speed onto the step";
  delete p;
}

TEST_F(PianoTest, ItsHitTableHasItsOwnThresholdsFreezesAndSounds) {
  startCard({{73, 1073}, {74, 1074}});
  struct Case {
    unsigned char damage, kind;
    char inAir, state;
    int hitStop, sample;
  };
  // Damage 10 is the last light blow on the ground, but in the air it already knocks down with
  // state 52. The sound changes at 11 and the state again at 18, while kind 76 gives state 74 with
  // no freeze.
  const Case cases[] = {
      {10, 0, 0, 50, 4, 1073},  {10, 0, 1, 52, 12, 1073}, {11, 0, 0, 52, 12, 1074},
      {17, 0, 0, 52, 12, 1074}, {18, 0, 0, 54, 12, 1074}, {1, 76, 0, 74, 0, 1073},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    Piano* p = piano();
    p->InAir = c.inAir;
    p->setAttacked(static_cast<char>(c.damage), 0, static_cast<char>(c.kind));
    // No tick has run yet, so the reaction is still waiting in NextState.
    EXPECT_EQ(p->NextState, c.state);
    EXPECT_EQ(p->HitStop, c.hitStop);
    EXPECT_EQ(lastSound(), c.sample);
    delete p;
  }
}

TEST_F(PianoTest, HeldTooLongItBreaksFreeAndKneedToDeathItIsThrownAndDies) {
  auto& hero = heroOne(280, 100);
  Piano* held = piano();
  held->NextState = 80;
  ASSERT_TRUE(tick(held));
  int ticks = 0;
  for (; ticks < 210 && held->CurState == 80; ++ticks) ASSERT_TRUE(tick(held));
  // The count includes the tick that leaves state 80, but not the one above that entered it.
  EXPECT_EQ(ticks, 202);  // past 200 ticks
  EXPECT_EQ(held->CurState, 30);
  EXPECT_EQ(hero.CurState, 2);
  delete held;

  Piano* kneed = piano();
  kneed->HP = 0;
  kneed->NextState = 72;
  ASSERT_TRUE(tick(kneed, 10));
  ASSERT_EQ(kneed->CurState, 72);
  // The piano stays in state 72 for ten ticks even with no HP; the hero's state 41 is what lets
  // the next tick throw it.
  hero.CurState = 41;
  ASSERT_TRUE(tick(kneed));
  EXPECT_EQ(kneed->CurState, 71);
  // State 71 is entered with its counter at 10, not at zero.
  EXPECT_EQ(kneed->StateTime, 10);
  EXPECT_EQ(hero.CurState, 1);
  char seen = 0;
  for (int i = 0; i < 60 && kneed->CurState != 81; ++i) ASSERT_TRUE(tick(kneed));
  seen = kneed->CurState;
  EXPECT_EQ(seen, 81);
  delete kneed;
}

}  // namespace
