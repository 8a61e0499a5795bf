// The conveyor chips: the jolt, the thunder and bomb damage, the conveyor push, the wait for a
// hero on the chip's row, removal without a drop, the slot and the diagonal walker's legs.
#include "enemies/chips/chips.h"

#include <gtest/gtest.h>

#include <memory>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/enemies/kit_fixture.h"
#include "objects/machines/conveyor.h"
#include "world/stage_state.h"

namespace {

using enemytest::kFloor;
using enemytest::KitTest;

// State numbers that the tests set and compare by hand. A wander that has got under way shows as
// E_WANDER + 1, and the upright chip that the belt sends out shows as E_WAIT + 1, so neither has a
// name of its own here.
constexpr char E_STAND2 = 3, E_LEAP = 6, E_WANDER = 7, E_WAIT = 10, E_THINK = 30, E_WALK = 32, E_FALL = 33, E_INERT = 35,
               E_THUNDERED = 75;

class ChipTest : public KitTest {
 protected:
  // The flag is a global that lets the diagonal chip be pushed by a conveyor. It is raised after
  // the base set-up and lowered before the base tear-down, so it does not leak into tests of other
  // fixtures.
  void SetUp() override {
    KitTest::SetUp();
    ConveyerFlag = 1;
  }
  void TearDown() override {
    ConveyerFlag = 0;
    KitTest::TearDown();
  }
  // The third constructor argument is the patrol range: 90 around x 300 gives a band from 210 to
  // 390. Slot 0 is the default; a test that looks at EnemyInfo passes a slot of its own.
  static Chip1* chip1(char state, int x = 300, int y = 104, int slot = 0) {
    return new Chip1(x, y, 90, kFloor, state, 40, 4, slot);
  }
  static Chip2* chip2(char state, int x = 300, int y = 104, int range = 100) {
    return new Chip2(x, y, range, kFloor, state, 40, 4, 0);
  }
  // Takes pixels and marks the whole 8 by 8 cell around them: (300, 101) falls in column 37, row
  // 12. Both code fields get the same value, so the test does not depend on which of the two is
  // read.
  static void conveyor(int x, int y, unsigned char code) {
    ZTILEATTR* c = zCell(x / 8, y / 8);
    c->Convey1 = c->Convey2 = code;
  }
  int lastSound() { return playing(Channel); }
};

// Each case places hero 1 differently around a chip at (300, 104) and checks the state the jolt
// puts him in. An airborne hero loses 6 and gets the sound; the others lose 3 in silence. On the
// ground, 20 pixels to the side gives 68, a smaller y than the chip's gives 69, and an equal or
// larger y gives 70.
TEST_F(ChipTest, AJoltFitsWhereTheHeroIsAndWhatItDoes) {
  startCard({{47, 1047}});
  struct Case {
    const char* what;
    int x, y;
    char inAir, holding;
    char state;
    int time, hp, sound;
  };
  const Case cases[] = {
      {"airborne", 300, 104, 1, 0, 15, 17, -6, 1047}, {"at the edge", 320, 104, 0, 0, 68, 0, -3, 0},
      {"behind", 300, 100, 0, 0, 69, 0, -3, 0},      {"in front", 300, 104, 0, 0, 70, 0, -3, 0},
      {"holding", 300, 108, 0, 41, 70, 0, -3, 0},
  };
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::EnemyDouble held(0, 0);
    hero.X = c.x;
    hero.Y = c.y;
    hero.InAir = c.inAir;
    hero.CurState = c.holding;
    hero.Partner = c.holding ? &held : nullptr;
    // A start value other than 0 and 17 makes it visible that the jolt writes the time itself.
    hero.StateTime = 5;
    // Starting from 0, the HP afterwards is the loss with its sign turned: -6 or -3.
    hero.HP = 0;
    hero.EnergyLossFlag = 0;
    Chip1* chip = chip1(E_INERT);
    chip->StateCount = 1;  // 2 after the state's count: a jolting tick
    ASSERT_TRUE(tick(chip));
    EXPECT_EQ(hero.CurState, c.state);
    EXPECT_EQ(hero.StateTime, c.time);
    EXPECT_EQ(hero.HP, c.hp);
    EXPECT_EQ(hero.EnergyLossFlag, 1);
    EXPECT_EQ(lastSound(), c.sound);
    // A held enemy is let go through its NextState, 30, and keeps its Attribute. In the cases
    // without a hold it is nobody's partner and must stay at 0.
    EXPECT_EQ(held.NextState, c.holding ? 30 : 0);
    EXPECT_EQ(held.Attribute, 1);
    EXPECT_EQ(chip->CurState, E_STAND2);
    delete chip;
    // The card is restarted between cases so that the airborne case's sound cannot be read as
    // belonging to the silent ones after it.
    stopCard();
    startCard({{47, 1047}});
  }

  // Touching both heroes, it jolts hero 1 only.
  auto& two = heroTwo(300, 104);
  // The last case left hero 1 jolted and holding a partner. He is put back on the ground with free
  // hands, on the same spot as hero 2, so that reach cannot be what decides between them.
  hero.X = 300;
  hero.Y = 104;
  hero.InAir = 0;
  hero.CurState = 1;
  hero.Partner = nullptr;
  two.CurState = 1;
  two.HP = 0;
  Chip1* chip = chip1(E_INERT);
  chip->StateCount = 1;
  ASSERT_TRUE(tick(chip));
  EXPECT_EQ(hero.CurState, 70);
  EXPECT_EQ(two.CurState, 1);
  EXPECT_EQ(two.HP, 0);
  delete chip;
}

// Three reasons for no jolt, one per case. The inert chip's count goes from 4 to 5, which is not a
// jolting tick. The other two start at 1 and would reach the jolting 2, so there it is the state,
// recovering or falling, that holds the jolt back.
TEST_F(ChipTest, NoJoltOnQuietTicksWhileRecoveringOrFalling) {
  auto& hero = heroOne(300, 104);
  struct Case {
    char state;
    int count;
    int above;  // the chip and the hero this far above the floor
  };
  for (const Case& c : {Case{E_INERT, 4, 0}, Case{E_STAND2, 1, 0}, Case{E_FALL, 1, 48}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    hero.CurState = 0;
    // The hero is raised together with the chip, 3 below it in each case, so the falling case does
    // not pass merely because the two are far apart in height.
    hero.Z = kFloor + c.above - 3;
    Chip1* chip = chip1(c.state);
    chip->Z = kFloor + c.above;
    chip->StateCount = c.count;
    chip->StateTime = 50;
    ASSERT_TRUE(tick(chip));
    EXPECT_EQ(hero.CurState, 0);
    delete chip;
  }
}

// A chip starts with 50 HP. Thunder of 99 takes 99 / 2 = 49 in whole numbers and leaves 1, so the
// chip recovers and thinks again; thunder of 100 takes 50 and empties it. The second half follows
// such an empty chip until its removal, with a fresh hit in the middle.
TEST_F(ChipTest, ThunderCostsHalfItsPowerAndAnEmptyChipDiesSeventyTicksAfterTheLastHit) {
  startCard({{41, 1041}});
  heroOne(600, 250);
  Chip1* survivor = chip1(E_INERT);
  EXPECT_EQ(survivor->setThunderAttacked(99), 49);
  EXPECT_EQ(survivor->HP, 1);
  int sparks = 0;
  do {
    ASSERT_TRUE(tick(survivor));
    ++sparks;
  } while (survivor->CurState == E_THUNDERED);
  EXPECT_EQ(sparks, 158);  // the tick that takes the hit, then 157 of sparks
  EXPECT_EQ(survivor->CurState, E_THINK);
  delete survivor;

  Chip1* chip = chip1(E_INERT, 300, 104, 50);
  ASSERT_EQ(EnemyInfo[50].actor, chip);
  // With the actor pointer cleared, the slot no longer names this chip. The alive value of 1 is
  // there to be spoiled: if the dying chip wrote its slot without checking who holds it, the
  // expectation at the end would fail.
  EnemyInfo[50] = {1, 0, nullptr};  // a script took the slot over
  chip->setThunderAttacked(100);
  ASSERT_TRUE(tick(chip, 40));
  // Forty ticks of sparks have passed by now. If the second hit did not restart them, the count
  // below would come out about forty short of 72.
  chip->setThunderAttacked(100);  // starts the sparks afresh
  int ticks = 0;
  while (tick(chip)) ++ticks;
  // The tick that takes the hit, then the sparks from 0 to 70.
  EXPECT_EQ(ticks + 1, 72);
  EXPECT_EQ(lastSound(), 1041);
  // A chip beaten by thunder leaves an effect and an item behind, unlike one removed for being out
  // of view or too far down.
  EXPECT_NE(EffectList.head, nullptr);
  EXPECT_NE(ItemList.head, nullptr);
  EXPECT_EQ(EnemyInfo[50].alive, 1);  // the chip never wrote its slot again

  Chip2* bombed = chip2(E_INERT);
  // State 76 asked for through NextState ends in the same sparks as thunder but takes a fixed 5:
  // 50 becomes 45.
  bombed->NextState = 76;
  ASSERT_TRUE(tick(bombed));
  EXPECT_EQ(bombed->CurState, E_THUNDERED);
  EXPECT_EQ(bombed->HP, 45);
  delete bombed;
}

// The expected shifts are in 256ths of a pixel. In these cases the high hex digit times 64 is the
// distance and the low digit gives the direction: 1 is right, 2 left, 4 down, 8 up, and they add
// up. So 0x35 is 3 * 64 = 192 with 5 = 1 + 4, right and down together.
TEST_F(ChipTest, TheConveyorPushesByItsCodeAndTheDiagonalChipOnlyWhereTheStageSaysSo) {
  struct Case {
    unsigned char code;
    int dy;  // where the code lies: 3 above or 6 below the chip
    int dx8, dy8;
  };
  const Case cases[] = {
      {0x11, -3, 64, 0},     {0x12, -3, -64, 0},   {0xF4, -3, 0, 960},  {0x58, 6, 0, -320},
      {0x35, 6, 192, 192},   {0xFA, -3, -960, -960}, {0x00, -3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.code));
    // The map is loaded afresh for each case, so a code laid in the row above by one case does not
    // add its push to the next, which may use the row below.
    loadZTileMap(0);
    conveyor(300, 104 + c.dy, c.code);
    for (int kind = 1; kind <= 2; ++kind) {
      // The cast gives both arms of the conditional a common type; Chip1* and Chip2* do not
      // convert to each other.
      std::unique_ptr<ChipBase> chip(kind == 1 ? static_cast<ChipBase*>(chip1(E_INERT)) : chip2(E_INERT));
      chip->process();
      EXPECT_EQ(chip->FixedX - 300 * 256, c.dx8);
      EXPECT_EQ(chip->FixedY - 104 * 256, c.dy8);
    }
  }
  conveyor(300, 101, 0x11);
  // The code 0x11 that moved the chip by 64 above now lies under a lowered flag, and the diagonal
  // chip must stay exactly where it is.
  ConveyerFlag = 0;
  std::unique_ptr<Chip2> still(chip2(E_INERT));
  still->process();
  EXPECT_EQ(still->FixedX, 300 * 256);
}

// The heroes stand one row below and one row above the chip's 104, and twenty ticks pass without a
// leap. Moving hero 2 onto the row is enough to start it on the next tick, and Partner shows that
// he was chosen, not hero 1.
TEST_F(ChipTest, AWaitingChipLeapsOnlyAtAHeroOnExactlyItsRow) {
  auto& one = heroOne(400, 105);
  auto& two = heroTwo(200, 103);
  Chip1* chip = chip1(E_WAIT);
  ASSERT_TRUE(tick(chip, 20));
  EXPECT_EQ(chip->CurState, E_WAIT);
  two.Y = 104;
  ASSERT_TRUE(tick(chip));
  EXPECT_EQ(chip->CurState, E_LEAP);
  EXPECT_EQ(chip->Partner, &two);
  // The leap carries it toward hero 2 and ends in its sparks.
  while (chip->CurState == E_LEAP) ASSERT_TRUE(tick(chip));
  EXPECT_LT(chip->X, 300);
  EXPECT_EQ(chip->CurState, E_THUNDERED);
  EXPECT_EQ(chip->OldState, E_LEAP);
  delete chip;
  (void)one;
}

TEST_F(ChipTest, AChipOutOfViewOrFallenFarBelowItsSpawnIsRemovedWithoutADrop) {
  heroOne(600, 250);
  ViewX = 0;
  // With the view at 0, a chip at 405 is gone on its very first tick.
  Chip2* away = chip2(E_INERT, 405);
  EXPECT_FALSE(tick(away));
  // Over the ground below the world, 310 below its spawn height of 460.
  ViewX = 500;
  ViewY = 100;
  // The spawn height is 460, so removal is due around 460 - 310 = 150. The view is moved first to
  // keep x 780 inside it; otherwise the chip would go for being out of view and the fall would not
  // be tested.
  auto* falling = new Chip1(780, 104, 90, 460, E_INERT, 40, 4, 0);
  int ticks = 0;
  while (tick(falling)) ++ticks;
  // More than ten ticks means it really fell and was not removed at once.
  EXPECT_GT(ticks, 10);
  EXPECT_EQ(ItemList.head, nullptr);
  EXPECT_EQ(EffectList.head, nullptr);
}

// A thinking chip heads for an end of its band: 26 pixels to the hero is enough for Chip1, 25 is
// not. Wandering goals ignore the band: with the hero to the right, Chip1 aims at 650 on an even
// leg count and at -50 on an odd one. For the diagonal chip an odd count also reverses the
// thinking walk, and its goal is set on y alone, though it moves on both axes.
TEST_F(ChipTest, ThinkingWalksShortLegsInsideThePatrolBandAndWanderingLongOnesToAndFro) {
  auto& hero = heroOne(300, 104);
  struct Case {
    int kind;  // 1 walks along x, 2 diagonally with its patrol on y
    char state;
    int heroDx, heroDy, legs;
    char next;
    int goalDx, goalDy;
  };
  // Chip1: patrol 210 .. 390 (range 90); Chip2: 84 .. 124 (range 20).
  const Case cases[] = {
      {1, E_THINK, -26, 0, 0, E_WALK, -90, 0},    {1, E_THINK, 26, 0, 1, E_WALK, 90, 0},
      {1, E_THINK, 25, 0, 0, E_THINK, 0, 0},      {1, E_THINK, 60, 0, 0, E_WALK, 90, 0},
      {2, E_THINK, 0, 96, 0, E_WALK, 0, 20},      {2, E_THINK, 0, -94, 0, E_WALK, 0, -20},
      {2, E_THINK, 0, 96, 1, E_WALK, 0, -20},     {2, E_THINK, 0, -94, 1, E_WALK, 0, 20},
      {2, E_THINK, 0, 8, 1, E_THINK, 0, 0},
      {1, E_WANDER, 60, 0, 0, E_WANDER + 1, 350, 0}, {1, E_WANDER, 60, 0, 1, E_WANDER + 1, -350, 0},
      {2, E_WANDER, 0, -60, 0, E_WANDER + 1, 0, -200}, {2, E_WANDER, 0, -60, 1, E_WANDER + 1, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chip " << c.kind << " state " << int(c.state) << " hero " << c.heroDx << ", "
                                    << c.heroDy << " legs " << c.legs);
    hero.X = 300 + c.heroDx;
    hero.Y = 104 + c.heroDy;
    ChipBase* chip = c.kind == 1 ? static_cast<ChipBase*>(new Chip1(300, 104, 90, kFloor, c.state, 40, 4, 0))
                                 : new Chip2(300, 104, 20, kFloor, c.state, 40, 4, 0);
    chip->StateCount = 3;  // a walk, not a stand
    chip->LegCount = c.legs;
    ASSERT_TRUE(tick(chip));
    EXPECT_EQ(chip->CurState, c.next);
    // The goal is compared only where a walk began; a chip that goes on thinking has none to
    // check.
    if (c.next != E_THINK) {
      EXPECT_EQ(chip->GoalX, 300 + c.goalDx);
      EXPECT_EQ(chip->GoalY, 104 + c.goalDy);
    }
    delete chip;
  }
}

// The tick counts follow from the speed. From 300 to 390 at half a pixel is 180 steps, and one
// more tick notices the goal: 181. Diagonally from 300 to 320 is 80 steps and one: 81. Going back
// takes only 78, because whole pixels are compared: after 77 quarter steps x is 280.75, which
// already reads 280.
TEST_F(ChipTest, AShortWalkEndsAtItsGoalInAStandOrAtAWallAnEdgeOrAHeroItJolts) {
  auto& hero = heroOne(0, 0);
  ViewX = 300;  // the diagonal walker leaves the game outside the view
  struct Case {
    const char* what;
    int kind, x, heroDx, heroDy;
    char end, endOld;
    int endX, endY, legs, walkTicks;
  };
  // The hero stands off the chip's row unless the case says otherwise: a chip that walks into a
  // hero jolts it. Chip1 walks half a pixel a tick, Chip2 a quarter pixel on both axes; patrol
  // 210 .. 390 and 84 .. 124. The floor rises 40 at x 200 .. 240, drops 60 at 400 .. 448 and
  // rises 60 at 640 .. 680.
  const Case cases[] = {
      {"along x to its goal", 1, 300, 26, 20, 1, E_WALK, 390, 104, 0, 181},
      {"along x to the step up", 1, 300, -26, 20, E_THINK, E_THINK, 247, 104, 1, 107},
      {"diagonally to its goal", 2, 300, 0, 96, 1, E_WALK, 320, 124, 0, 81},
      {"diagonally back to its goal", 2, 300, 0, -94, 1, E_WALK, 280, 84, 0, 78},
      {"diagonally to the wall", 2, 620, 0, 96, E_THINK, E_THINK, 632, 116, 1, 52},
      {"diagonally over the drop", 2, 395, 0, 96, E_FALL, 1, 407, 116, 0, 48},
      {"into a hero on its row", 1, 300, -26, 0, E_STAND2, E_THINK, 293, 104, 0, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero.X = c.x + c.heroDx;
    hero.Y = 104 + c.heroDy;
    // Reset for each case, since only a jolt may change it and the last case expects one.
    hero.CurState = 1;
    ChipBase* chip = c.kind == 1 ? static_cast<ChipBase*>(new Chip1(c.x, 104, 90, kFloor, E_THINK, 40, 4, 0))
                                 : new Chip2(c.x, 104, 20, kFloor, E_THINK, 40, 4, 0);
    chip->StateCount = 3;  // a walk, not a stand
    ASSERT_TRUE(tick(chip));
    ASSERT_EQ(chip->CurState, E_WALK);
    int ticks = 0;
    // The limit of 400 turns a walk that does not end into a failed count instead of a hang.
    for (; ticks < 400 && chip->CurState == E_WALK; ++ticks) {
      ASSERT_TRUE(tick(chip));
      if (c.kind == 2 && chip->CurState == E_WALK) EXPECT_EQ(chip->X - c.x, chip->Y - 104);
    }
    EXPECT_EQ(ticks, c.walkTicks);
    EXPECT_EQ(chip->CurState, c.end);
    EXPECT_EQ(chip->OldState, c.endOld);
    EXPECT_EQ(chip->X, c.endX);
    EXPECT_EQ(chip->Y, c.endY);
    // A leg cut short by a step or a wall raises the count; one that ends at its goal, over the
    // drop or in a jolt does not.
    EXPECT_EQ(chip->LegCount, c.legs);
    // Fourteen half steps bring the chip to 293, 19 pixels from the hero at 274, so he gets the
    // jolt for the edge, state 68.
    EXPECT_EQ(hero.CurState, c.end == E_STAND2 ? 68 : 1);
    delete chip;
  }
}

// Only the belt is ticked, not the list it fills, so the chips still have the states they were
// made in. One chip in 80 ticks gives 13 over the run. The three counters add up to 13 as well,
// which proves that the inert ones are all of the diagonal kind.
TEST_F(ChipTest, TheBeltsHatchSendsOneLiveChipOfEachKindAmongThirteen) {
  ASSERT_EQ(ConveyerChipMaker, &makeConveyerChip);
  Conveyer belt(300, 104, 300, 104, 320, 1);
  for (int t = 0; t < 13 * 80; ++t) belt.process();
  int live1 = 0, live2 = 0, inert = 0, chips = 0;
  for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next, ++chips) {
    EXPECT_EQ(a->Z, 320);
    if (dynamic_cast<Chip1*>(a) != nullptr) {
      live1 += a->CurState == E_WAIT + 1;
      EXPECT_EQ(static_cast<Chip1*>(a)->PatrolMax, 480);
    } else {
      live2 += a->CurState == E_WAIT;
      inert += a->CurState == E_INERT;
    }
  }
  EXPECT_EQ(chips, 13);
  EXPECT_EQ(live1, 1);
  EXPECT_EQ(live2, 1);
  EXPECT_EQ(inert, 11);
  // The two live chips hold slots 50 and 51.
  EXPECT_NE(EnemyInfo[50].actor, nullptr);
  EXPECT_NE(EnemyInfo[51].actor, nullptr);
  // A kind that is neither 1 nor 2 yields no chip, so a caller has to expect null.
  EXPECT_EQ(makeConveyerChip(3, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
}

}  // namespace
