// The diodes: the colour factory and respawner, the drop-in, the aim, the turn, the touch and the
// burst, the thunder stun, the dash and the pause.
#include "enemies/drifters/diod.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/enemies/kit_fixture.h"

namespace {

using enemytest::kFloor;
using enemytest::KitTest;

// DIOD_STEPPED is the burst. It is reached by a touch, by being boxed in, or by a test writing it
// into NextState.
constexpr char DIOD_WAIT = 1, DIOD_TURN = 2, DIOD_DROPIN = 3, DIOD_DASH = 6, DIOD_DRIFT = 30, DIOD_STEPPED = 73;

class DiodTest : public KitTest {
 protected:
  // The diode on the floor at (x, y), slot 1 unless told.
  static Diod* diod(char colour, int x = 300, int y = 104, int height = 0, int slot = 1) {
    // The height decides how the diode begins: 0 puts it on the floor waiting, another value makes
    // it drop in. Slot 0 means no slot, and such a diode comes back after it is gone.
    return makeDiod(colour, x, y, height, slot);
  }
  int lastSound() { return playing(Channel); }
};

// The colour doubles as the index into the class table. typeid on the dereferenced pointer gives
// the class actually built, not Diod. Diodes that can dash must start with a cleared dash point,
// and an unknown colour gives null.
TEST_F(DiodTest, TheFactoryMakesEachColoursClassAndNothingForOtherCodes) {
  const std::type_info* classes[] = {&typeid(DiodRed), &typeid(DiodPurple), &typeid(DiodBlue), &typeid(DiodGrey)};
  for (char colour = 0; colour < 4; ++colour) {
    std::unique_ptr<Diod> d(diod(colour));
    EXPECT_EQ(typeid(*d), *classes[static_cast<int>(colour)]);
    if (auto* dashing = dynamic_cast<DashingDiod*>(d.get())) {
      EXPECT_EQ(dashing->DashX, 0);
      EXPECT_EQ(dashing->DashY, 0);
    }
  }
  EXPECT_EQ(makeDiod(4, 300, 104, 0, 1), nullptr);
}

// A diode in slot 0 leaves a respawner in ControlList when it bursts. That is run alone until it
// removes itself, and the new diode must match in class, place and drop height and carry a
// respawner again, so the cycle can repeat.
TEST_F(DiodTest, AnUnslottedDiodComesBackInItsColourAtItsPointAndDropHeight) {
  heroOne(600, 200);
  for (char colour = 0; colour < 4; ++colour) {
    SCOPED_TRACE(static_cast<int>(colour));
    Diod* d = diod(colour, 300, 104, 350, 0);
    // The type is noted before the burst removes the diode. The reference stays good afterwards
    // because type_info objects live as long as the program.
    const std::type_info& kind = typeid(*d);
    d->NextState = DIOD_STEPPED;
    while (tick(d)) {
    }
    ASSERT_NE(ControlList.head, nullptr);
    int calls = 0;
    // The limit lies above the expected 15002 calls, so a respawner that does not finish fails the
    // count instead of looping for ever.
    while (ControlList.head != nullptr && calls < 20000) {
      ControlList.processList();
      ++calls;
    }
    EXPECT_EQ(calls, 15002);
    auto* back = dynamic_cast<Diod*>(Enemy2List.head);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), kind);
    EXPECT_EQ(back->X, 300);
    EXPECT_EQ(back->Y, 104);
    EXPECT_EQ(back->Z, 350);
    EXPECT_EQ(back->CurState, DIOD_DROPIN);
    EXPECT_NE(back->Respawner, nullptr);
    // Emptied so that the head of the list in the next round is the next colour's diode.
    Enemy2List.delList();
  }
  // Given 15001 at the start, the respawner is done in one call. With colour 4 the factory returns
  // null, and the respawner must still leave its list without adding an enemy.
  ControlList.addControl(new ControlDiod(300, 104, 0, 0, 4, 15001));
  ControlList.processList();
  EXPECT_EQ(ControlList.head, nullptr);
  EXPECT_EQ(Enemy2List.head, nullptr);
}

// A drop height under the floor is replaced by 10 above it. One pixel down on ticks 1, 5, 9 and so
// on makes the tenth fall on tick 1 + 9 * 4 = 37, and the diode starts waiting on that same tick.
TEST_F(DiodTest, DroppingFromBelowTheFloorStartsTenAboveAndSinksEveryFourthTick) {
  Diod* d = diod(2, 300, 104, kFloor - 100);
  ASSERT_EQ(d->Z, kFloor + 10);
  std::vector<int> sinks;
  int arrived = 0;
  for (int t = 1; t <= 40 && arrived == 0; ++t) {
    const int z = d->Z;
    ASSERT_TRUE(tick(d));
    if (d->Z != z) sinks.push_back(t);
    if (d->CurState == DIOD_WAIT) arrived = t;
  }
  EXPECT_EQ(sinks, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37}));
  EXPECT_EQ(arrived, 37);
  EXPECT_EQ(d->Z, kFloor);
  EXPECT_EQ(d->HomeState, DIOD_WAIT);
  delete d;
  std::unique_ptr<Diod> onFloor(diod(2, 300, 104, 0));
  EXPECT_EQ(onFloor->CurState, DIOD_WAIT);
  EXPECT_EQ(onFloor->Z, kFloor);
}

// Headings 0 to 2 go right, 3 to 5 left, with 1 and 4 level. The depth is ignored inside a band
// that depends on the colour: blue at -10 stays level and at -11 goes up, grey holds to -20, red
// to 12. A hero at the same x counts as being on the left, as the purple case shows.
TEST_F(DiodTest, TheAimTakesTheTargetsSideAndItsDepthOutsideTheColoursDeadBand) {
  struct Case {
    char colour;
    int dx, dy;
    int heading;
    char flip;
  };
  const Case cases[] = {
      {2, 60, -11, 2, 0}, {2, 60, -10, 1, 0}, {2, 60, 10, 1, 0},  {2, 60, 11, 0, 0},  {2, -60, -11, 3, 1},
      {2, -60, 0, 4, 1},  {2, -60, 11, 5, 1}, {3, 60, -20, 1, 0}, {3, 60, -21, 2, 0}, {0, 60, -13, 2, 0},
      {0, -60, 12, 4, 1}, {1, 0, 13, 5, 1},
  };
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << int(c.colour) << " dx " << c.dx << " dy " << c.dy);
    hero.X = 300 + c.dx;
    hero.Y = 104 + c.dy;
    Diod* d = diod(c.colour);
    // Red waits out 62 ticks, purple 82; blue and grey aim on their first.
    const int aimTick = c.colour == 0 ? 62 : c.colour == 1 ? 82 : 1;
    // One tick short of the aim the diode must still wait, so both the length of the wait and the
    // choice are checked.
    ASSERT_TRUE(tick(d, aimTick - 1));
    EXPECT_EQ(d->CurState, DIOD_WAIT);
    ASSERT_TRUE(tick(d));
    EXPECT_EQ(d->CurState, DIOD_DRIFT);
    EXPECT_EQ(d->Heading, c.heading);
    EXPECT_EQ(d->Flip, c.flip);
    delete d;
  }
}

// At 260 and 340 both heroes are 40 away and hero 2 is taken. At 270 hero 1 is nearer by 10, and
// he is taken even with CPUIsLive at 0, so that flag plays no part in the choice here. At 250 hero
// 2 is nearer.
TEST_F(DiodTest, InATwoPlayerGameItAimsAtTheNearerHeroInXAndAtHeroTwoOnATie) {
  PlayMODE = 2;
  auto& one = heroOne(0, 104);
  auto& two = heroTwo(0, 104);
  struct Case {
    int oneX, twoX;
    char oneLive;
    char flip;
  };
  for (const Case& c : {Case{260, 340, 1, 0}, Case{270, 340, 1, 1}, Case{270, 340, 0, 1}, Case{250, 340, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.oneX << " " << c.twoX << " live " << int(c.oneLive));
    one.X = c.oneX;
    two.X = c.twoX;
    CPUIsLive = c.oneLive;
    std::unique_ptr<Diod> d(diod(2));
    d->process();
    EXPECT_EQ(d->Flip, c.flip);
    EXPECT_EQ(d->Partner, c.flip ? static_cast<Realactor*>(&one) : &two);
  }
}

// The cases fit a search that widens round the circle of six, upward number first: from 1 it tries
// 2, 0, 3, 5, 4. With the right side blocked 0 and 2 drop out and 3 is taken; with the upward
// steps blocked as well, 5. From 4 with up and left blocked, the search wraps round to 0.
TEST_F(DiodTest, ATurnTakesTheNearestExactlyLevelHeadingAndBoxedInItBursts) {
  // At (303.5, 104): the right step enters column 38, the upward steps row 12.
  struct Case {
    int heading;
    bool rightBlocked, upBlocked, leftBlocked;
    int taken;  // -1: boxed in
  };
  const Case cases[] = {
      {1, false, false, false, 2}, {1, true, false, false, 3},  {1, true, true, false, 5},
      {0, false, false, false, 1}, {0, true, false, false, 5},  {3, true, true, false, 4},
      {4, false, true, true, 0},   {1, true, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " right " << c.rightBlocked << " up "
                                    << c.upBlocked << " left " << c.leftBlocked);
    loadZTileMap(0);
    for (int row = 12; row <= 13; ++row) {
      if (c.rightBlocked) changeBlockZHeight(38 * 8, row * 8, kFloor - 1, 1);  // one lower is not level
      // One higher here, against one lower on the right: a difference of a single unit either way
      // is enough to rule a heading out.
      if (c.leftBlocked) changeBlockZHeight(37 * 8, row * 8, kFloor + 1, 1);
    }
    if (c.upBlocked)
      for (int col = 37; col <= 38; ++col) changeBlockZHeight(col * 8, 12 * 8, kFloor + 20, 1);
    Diod* d = diod(2, 303, 104);
    // Without the extra half pixel, a half-pixel step right would end at 303.5, still in column
    // 37, and the changed blocks in column 38 would not be met.
    d->FixedX += 128;
    d->Z = kFloor;
    d->CurState = DIOD_TURN;
    d->Heading = c.heading;
    ASSERT_TRUE(tick(d));
    // The turning tick only picks the heading; the diode does not move in it.
    EXPECT_EQ(d->X, 303);
    if (c.taken < 0) {
      EXPECT_EQ(d->CurState, DIOD_STEPPED);
    } else {
      EXPECT_EQ(d->CurState, DIOD_DRIFT);
      EXPECT_EQ(d->Heading, c.taken);
      EXPECT_EQ(d->Flip, c.taken >= 3 ? 1 : 0);
    }
    delete d;
  }
}

// The heroes stand on either side of the diode, and one tick hurts both for 10. The blow's second
// number differs with the side: 0 for the hero on the right, 1 for the one on the left.
TEST_F(DiodTest, TouchingTwoHeroesHurtsBothOnceAndTheBurstRunsItsCourse) {
  startCard({{48, 1048}});
  auto& one = heroOne(305, 104);
  auto& two = heroTwo(296, 106);
  Diod* d = diod(0);
  ASSERT_TRUE(tick(d));
  EXPECT_EQ(one.blows, (std::vector<fakes::EnemyDouble::Blow>{{10, 0, 0}}));
  EXPECT_EQ(two.blows, (std::vector<fakes::EnemyDouble::Blow>{{10, 1, 0}}));
  EXPECT_EQ(d->CurState, DIOD_STEPPED);
  int ticks = 0;
  while (tick(d)) {
    ++ticks;
    if (ticks == 1) {
      EXPECT_EQ(lastSound(), 1048);
    }
    EXPECT_EQ(d->Attribute, 0);
    // Each frame lasts two ticks: ticks 1 and 2 show 42, tick 33 shows 42 + 16 = 58. Seventeen
    // frames make 34 ticks, and on the last of them the diode goes.
    EXPECT_EQ(d->CurFrame, 42 + (ticks - 1) / 2 % 17);
  }
  EXPECT_EQ(ticks, 33);  // the 34th tick ends it
  EXPECT_EQ(EnemyInfo[1].alive, 0);
  // A burst frees the slot but does not count as a beaten enemy.
  EXPECT_EQ(EnemyInfo[1].beaten, 0);
  // The heroes stood in the burst for its whole length and were not hurt again.
  EXPECT_EQ(one.blows.size(), 1u);
  EXPECT_EQ(two.blows.size(), 1u);
}

// Heights from the floor up to 18 above it are touched; 19 above and 1 below are not. State 8 is
// spared even at floor height, so the state is checked apart from the height.
TEST_F(DiodTest, AJumpFallingOrAirborneAboveHeroIsNotTouched) {
  struct Case {
    char state;
    int z;
    bool hurt;
  };
  auto& one = heroOne(305, 104);
  for (const Case& c : {Case{8, kFloor, false}, Case{1, kFloor + 19, false}, Case{1, kFloor + 18, true},
                        Case{1, kFloor - 1, false}}) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " z " << c.z);
    one.blows.clear();
    one.CurState = c.state;
    one.Z = c.z;
    std::unique_ptr<Diod> d(diod(0));
    EXPECT_EQ(d->scanAttack(), c.hurt ? 1 : 0);
    EXPECT_EQ(one.blows.size(), c.hurt ? 1u : 0u);
  }
}

// The stun's length and what follows it depend on the colour: red and purple come out drifting,
// blue and grey waiting. Attribute is 0 during the stun and must be back at 1 afterwards.
TEST_F(DiodTest, ThunderStunsOnTheFloorForTheColoursTimeButNotWhileDroppingIn) {
  heroOne(600, 250);
  struct Case {
    char colour;
    int leaves;
    char after;
  };
  for (const Case& c : {Case{0, 112, DIOD_DRIFT}, Case{1, 102, DIOD_DRIFT}, Case{2, 102, DIOD_WAIT}, Case{3, 92, DIOD_WAIT}}) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    Diod* d = diod(c.colour);
    d->setThunderAttacked(20);
    EXPECT_EQ(d->Attribute, 0);
    int left = 0;
    for (int t = 1; t <= 200 && left == 0; ++t) {
      // Raised only around the tick, so the pause covers the whole stun but does not reach the
      // checks or the next diode.
      PauseFlag = 1;  // the stun goes on through a pause
      ASSERT_TRUE(tick(d));
      PauseFlag = 0;
      if (d->CurState != 75) left = t;
    }
    EXPECT_EQ(left, c.leaves);
    EXPECT_EQ(d->CurState, c.after);
    EXPECT_EQ(d->Attribute, 1);
    delete d;
  }
  Diod* sinking = diod(1, 300, 104, kFloor + 20);
  ASSERT_TRUE(tick(sinking, 3));
  const int z = sinking->Z;
  // While dropping in, the hit does not take hold: the diode keeps its state and goes on sinking.
  sinking->setThunderAttacked(20);
  ASSERT_TRUE(tick(sinking));
  EXPECT_EQ(sinking->CurState, DIOD_DROPIN);
  EXPECT_EQ(sinking->Z, z - 1);
  delete sinking;
}

// Red compares its place with the dash point at the start of a tick, so it overshoots: at 320 /
// 256 = 1.25 pixels a tick it passes 305, begins a tick at 306.25 and still takes that step to
// 307.5. Purple has a point at 505 as well but runs on past it until the floor ends.
TEST_F(DiodTest, ARedDashStopsOnceItBeginsATickPastItsPointAndAPurpleOneRunsToTheEdge) {
  heroOne(300, 250);
  auto* red = dynamic_cast<DashingDiod*>(diod(0));
  red->CurState = DIOD_DASH;
  red->DashX = 305;
  red->WalkSpeedX = 320;
  red->WalkSpeedY = 0;
  std::vector<int> xs;
  while (red->CurState == DIOD_DASH) {
    xs.push_back(red->X);
    Diod* d = red;
    ASSERT_TRUE(tick(d));
  }
  // 300, 301.25, 302.5, 303.75, 305, 306.25: the tick that begins at 306 ends the dash.
  EXPECT_EQ(xs, (std::vector<int>{300, 301, 302, 303, 305, 306}));
  EXPECT_EQ(red->CurState, DIOD_WAIT);
  EXPECT_EQ(red->X, 307);  // the last step is taken
  delete red;

  Diod* purple = diod(1, 500);
  purple->CurState = DIOD_DASH;
  static_cast<DashingDiod*>(purple)->DashX = 505;
  purple->WalkSpeedX = 500;
  purple->WalkSpeedY = 0;
  int ticks = 0;
  while (purple->CurState == DIOD_DASH && ticks < 200) {
    ASSERT_TRUE(tick(purple));
    ++ticks;
  }
  EXPECT_EQ(purple->CurState, DIOD_WAIT);
  // Stopped at the edge of the pit.
  EXPECT_LT(purple->X, enemytest::kBands[3].fromX);
  // Purple covers 500 / 256, just under 2 pixels a tick, so the last place before the edge is at
  // most 2 short of it.
  EXPECT_GE(purple->X + 2, enemytest::kBands[3].fromX);
  delete purple;
}

// ActCount is set to where a drift may end, and StateCount stands in for the chance. Red dashes at
// 60 pixels but not at 100, and a height difference of 5 forbids it; purple still dashes at 110.
// Grey has no dash: at 43 it waits again with the hero 60 away, turns aside at 61 and drifts on at
// 101, while at 42 the drift is not over yet.
TEST_F(DiodTest, TheEndOfADriftDashesReAimsOrTurnsAsideByColourChanceAndReach) {
  struct Case {
    char colour;
    int actCount, stateCount, dx, dz;
    char state;
    int speedX, speedY;  // of a dash
  };
  const Case cases[] = {
      {0, 21, 1, 60, 0, DIOD_DASH, 320, 128},  {0, 21, 0, 60, 0, DIOD_DRIFT, 0, 0},   {0, 21, 1, 100, 0, DIOD_DRIFT, 0, 0},
      {0, 21, 1, 60, 5, DIOD_DRIFT, 0, 0},     {0, 21, 1, -60, 0, DIOD_DASH, -320, 128},
      {1, 21, 2, 110, 0, DIOD_DASH, 500, 160}, {1, 21, 4, 110, 0, DIOD_DRIFT, 0, 0},
      {2, 21, 3, 60, 0, DIOD_WAIT, 0, 0},      {2, 21, 4, 60, 0, DIOD_DRIFT, 0, 0},
      {3, 43, 0, 60, 0, DIOD_WAIT, 0, 0},      {3, 43, 0, 61, 0, DIOD_TURN, 0, 0},    {3, 43, 0, 101, 0, DIOD_DRIFT, 0, 0},
      {3, 42, 0, 60, 0, DIOD_DRIFT, 0, 0},
  };
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << int(c.colour) << " count " << c.actCount << "/" << c.stateCount
                                    << " dx " << c.dx << " dz " << c.dz);
    hero.X = 300 + c.dx;
    // Six below the diode's row, so a dash gets a downward speed and DashY can be told from the
    // diode's own y.
    hero.Y = 110;
    hero.Z = kFloor + c.dz;
    Diod* d = diod(c.colour);
    d->CurState = DIOD_DRIFT;
    d->Heading = 1;
    d->ActCount = c.actCount;
    d->StateCount = c.stateCount;
    ASSERT_TRUE(tick(d));
    EXPECT_EQ(d->CurState, c.state);
    EXPECT_EQ(d->X, 300);  // the drift's step is taken (half a pixel)
    EXPECT_EQ(d->FixedX, 300 * 256 + 128);
    if (c.state == DIOD_DASH) {
      auto* dashing = static_cast<DashingDiod*>(d);
      EXPECT_EQ(dashing->DashX, hero.X);
      EXPECT_EQ(dashing->DashY, 110);
      EXPECT_EQ(d->WalkSpeedX, c.speedX);
      EXPECT_EQ(d->WalkSpeedY, c.speedY);
      EXPECT_EQ(d->Flip, c.speedX < 0 ? 1 : 0);
    }
    delete d;
  }
}

// A blue diode is drifting after three ticks, and five paused ticks change neither its place nor
// its count. Writing NextState changes nothing by itself; the next tick takes it up, pause or not,
// and the count of 1 shows that the burst has begun to run.
TEST_F(DiodTest, APauseHoldsTheDriftButNotTheBurstAndAPendingBurstWaitsForTheNextTick) {
  heroOne(600, 250);
  Diod* d = diod(2);
  ASSERT_TRUE(tick(d, 3));
  ASSERT_EQ(d->CurState, DIOD_DRIFT);
  const int fixedX = d->FixedX, count = d->ActCount;
  PauseFlag = 1;
  ASSERT_TRUE(tick(d, 5));
  EXPECT_EQ(d->FixedX, fixedX);
  EXPECT_EQ(d->ActCount, count);
  d->NextState = DIOD_STEPPED;
  EXPECT_EQ(d->CurState, DIOD_DRIFT);
  ASSERT_TRUE(tick(d));
  EXPECT_EQ(d->CurState, DIOD_STEPPED);
  EXPECT_EQ(d->ActCount, 1);
  PauseFlag = 0;
  delete d;
}

}  // namespace
