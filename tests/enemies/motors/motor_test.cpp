// The Motor: the family's hit reactions for all three members, its swings, its armour, the
// head-butt that beats it, its knock-downs, its drift off a ledge and its back-off from one, its
// shake and its respawner.
#include "enemies/motors/motor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_info.h"
#include "enemies/motors/condens.h"
#include "enemies/motors/mouse.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/motors/motor_fixture.h"
#include "world/effects/quake.h"

namespace {

using motortest::MotorFamilyTest;

// MotorV0 and MotorV1 are the same class; they differ only in the last constructor argument, the
// variant.
enum Member { MotorV0, MotorV1, CondensM, MouseM };

// Builds a fresh enemy facing right, which the caller must delete. The switch names each
// enumerator, so the nullptr after it is reached only by a value outside the enum.
FrameFamily* build(Member m, int x, int y, int slot = 1) {
  switch (m) {
    case MotorV0: return new Motor(x, y, 0, 1, 1, 0, 0, slot, 0);
    case MotorV1: return new Motor(x, y, 0, 1, 1, 0, 0, slot, 1);
    case CondensM: return new Condens(x, y, 0, 1, 1, 0, 1, slot);
    case MouseM: return new Mouse(x, y, 0, 1, 1, 0, 0, slot);
  }
  return nullptr;
}

// The blow is read straight after setAttacked, with no tick between, so the reaction is still
// waiting in NextState and CurState has not changed yet.
TEST_F(MotorFamilyTest, BlowsByStrengthKindAndSide) {
  // The side in from matters twice: a light blow of 6 picks state 5 or 17 by it and leaves Flip
  // alone, while a blow of 10 from side 0 turns the enemy to Flip 1.
  struct Case {
    Member m;
    int damage, kind, from;
    char state;
    int hitStop, shake;
    char flip;
  };
  // Before each blow: facing right (Flip 0), HitStop 0, Shake 5, hit points to spare.
  const Case cases[] = {
      {MotorV0, 6, 0, 1, 5, 4, 1, 0},      {MotorV0, 6, 0, 0, 17, 4, 1, 0},   // light: front, behind
      {MotorV0, 10, 0, 0, 7, 8, 2, 1},     {MotorV1, 10, 0, 0, 6, 8, 2, 1},   // 10: heavy / medium
      {MotorV1, 11, 0, 1, 7, 8, 2, 0},     {MotorV0, 200, 30, 1, 81, 8, 2, 0},  // beaten first, turned
      {MotorV0, 1, 50, 0, 17, 4, 5, 0},    {MotorV0, 1, 78, 1, 5, 0, 5, 0},
      {MotorV0, 1, 79, 0, 79, 12, 5, 1},   {MotorV0, 1, 48, 0, 18, 8, 2, 0},
      {MotorV0, 1, 76, 0, 6, 8, 5, 0},     {MotorV0, 1, 77, 0, 6, 8, 5, 0},
      {MotorV0, 1, 60, 0, 0, 0, 5, 0},     // other kinds: nothing
      {CondensM, 2, 0, 0, 4, 4, 1, 1},     {CondensM, 3, 0, 0, 5, 8, 2, 1},
      {CondensM, 4, 0, 0, 6, 8, 2, 1},     {CondensM, 1, 79, 0, 79, 12, 5, 0},
      {MouseM, 9, 0, 1, 5, 4, 1, 0},       {MouseM, 10, 0, 0, 6, 8, 2, 1},
      {MouseM, 14, 0, 0, 6, 8, 2, 1},      {MouseM, 15, 0, 0, 7, 8, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "member " << c.m << " damage " << c.damage << " kind " << c.kind);
    FrameFamily* e = build(c.m, 300, 100);
    // Shake and LastFrame start at values the blow must visibly replace or leave. A row that
    // expects Shake 5 proves the kind does not write it, as with kind 50, which sets HitStop but
    // no shake.
    e->Shake = 5;
    e->LastFrame = 400;
    const int hp = e->HP;
    // The damage travels as a char, so 200 becomes -56 where char is signed. Casting the result
    // back to unsigned char gives 200 again, and the hit point check below proves that the full
    // 200 was taken off.
    EXPECT_EQ(static_cast<unsigned char>(e->setAttacked(static_cast<char>(c.damage), static_cast<char>(c.from),
                                                        static_cast<char>(c.kind))),
              c.damage);
    EXPECT_EQ(e->NextState, c.state);
    EXPECT_EQ(e->HitStop, c.hitStop);
    EXPECT_EQ(e->Shake, c.shake);
    EXPECT_EQ(e->Flip, c.flip);
    EXPECT_EQ(e->HP, hp - c.damage);
    // The reset to -1 is expected even for kind 60, which starts no reaction. It reopens the
    // once-a-frame guard, so a frame numbered below the old 400 can do its work again.
    EXPECT_EQ(e->LastFrame, -1);
    delete e;
  }
}

TEST_F(MotorFamilyTest, BodyBlowsFlinchTreadOrBeat) {
  // These blows carry no side; the kind decides the facing. Kinds 52 and 53 share state 5 but
  // leave Flip at 0 and 1, and 54 and 55 do the same for state 73.
  struct Case {
    Member m;
    int kind, hp;
    char state, flip;
    int hitStop;
  };
  const Case cases[] = {
      {MotorV0, 52, 50, 5, 0, 0},   {MotorV0, 53, 50, 5, 1, 0},  {MotorV0, 54, 50, 73, 0, 0},
      {MotorV0, 55, 50, 73, 1, 0},  {MotorV0, 73, 50, 73, 0, 0}, {MotorV0, 60, 50, 0, 0, 7},
      {MotorV0, 52, 1, 81, 0, 8},   {CondensM, 52, 50, 4, 0, 0}, {CondensM, 52, 1, 81, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "member " << c.m << " kind " << c.kind << " hp " << c.hp);
    FrameFamily* e = build(c.m, 300, 100);
    e->HP = c.hp;
    // Starting from 7 tells three outcomes apart: a reaction clears it to 0, kind 60 leaves 7, and
    // a beating sets 8 for the Motor or 12 for the Condens. The damage is 1, so the rows with 1
    // hit point are beaten at exactly zero.
    e->HitStop = 7;
    e->setBodyAttacked(1, static_cast<char>(c.kind));
    EXPECT_EQ(e->NextState, c.state);
    EXPECT_EQ(e->Flip, c.flip);
    EXPECT_EQ(e->HitStop, c.hitStop);
    delete e;
  }
}

// The Motor's whole swing against a hero kept in front of its hot spot; the blows' powers in order.
std::vector<int> swing(Motor* motor, char state, enemytest::HeroOne& hero) {
  // Sets CurState directly to skip the approach, then puts the hero back 30 ahead before each
  // step, because the swing's frames may creep forward and would change the distance. The limit of
  // 1000 ends the loop if the state never does. The blows are those recorded since the hero was
  // made, so pass a hero that has taken none.
  motor->CurState = state;
  for (int i = 0; i < 1000 && motor->CurState == state; ++i) {
    hero.X = motor->X + 30;
    if (motor->process() == 0) break;
  }
  std::vector<int> powers;
  for (const auto& b : hero.blows) powers.push_back(b.power);
  return powers;
}

TEST_F(MotorFamilyTest, PowerAndSpinLandsOnePowerBlowThenSpinsEveryThirdFrame) {
  auto& hero = heroOne(330, 100);
  auto* motor = new Motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
  const std::vector<int> powers = swing(motor, 4, hero);
  // front() on an empty vector is undefined, so a swing that never lands has to stop the test
  // here.
  ASSERT_FALSE(powers.empty());
  // Frame 300 lands the power blow; 301 to 303 stay shut; the spin from 304 lands at 305, 308, ...
  EXPECT_EQ(powers.front(), 3);
  EXPECT_EQ(std::count(powers.begin(), powers.end(), 3), 1);
  // The spin lands at 305, 308 and so on up to 347, which makes 42 / 3 + 1 = 15 blows of power 1.
  EXPECT_EQ(std::count(powers.begin(), powers.end(), 1), (347 - 305) / 3 + 1);
  delete motor;
}

TEST_F(MotorFamilyTest, VariantOneHitsOnePointHarderAndHasNoJab) {
  auto& hero = heroOne(330, 100);
  auto* motor = new Motor(300, 100, 0, 1, 1, 0, 0, 1, 1);
  // Comparing the whole vector fixes the number of blows at eleven as well as their power, so a
  // stray weaker blow would fail too.
  EXPECT_EQ(swing(motor, 3, hero), (std::vector<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
  delete motor;
  // With every hero within 40, variant 0 jabs and variant 1 swings its heavy blow.
  for (char variant : {0, 1}) {
    auto* m = new Motor(300, 100, 0, 1, 1, 0, 0, 1, variant);
    // State 10 is where the next attack is chosen, so one tick is enough to see the choice. The
    // hero still stands where the swing above left it.
    m->CurState = 10;
    ASSERT_TRUE(tick(m));
    EXPECT_EQ(m->CurState, variant == 0 ? 16 : 3);
    delete m;
  }
}

TEST_F(MotorFamilyTest, ItsKnockBackCannotBeHitFromFrame432OrWhollyAfterBeingBlownAway) {
  for (bool blownAway : {false, true}) {
    SCOPED_TRACE(blownAway);
    // The knock-back covers frames 396 to 503, 108 frames at one pixel each, so from 380 it ends
    // near 272, clear of the step that ends at x 240.
    auto* motor = new Motor(380, 100, 0, 1, 1, 0, 0, 1, 1);
    if (blownAway) {
      motor->setThrowAttacked(2, 74);
      // A tick runs the current state before it commits NextState, so the first tick only enters
      // state 74 and the second one carries it out.
      ASSERT_TRUE(tick(motor));  // committed
      ASSERT_TRUE(tick(motor));  // blown away: armoured, knocked back
      EXPECT_EQ(motor->Armour, 1);
    }
    motor->setAttacked(10, 1, 0);  // medium for variant 1, knocked back toward -x
    ASSERT_TRUE(tick(motor));
    ASSERT_EQ(motor->CurState, 6);
    int ticks = 0;
    while (motor->CurState == 6 && ticks++ < 300) {
      ASSERT_TRUE(tick(motor));
      // The tick that ends the knock-back already shows the next state's frame and Attribute, so
      // it must not be measured against the frame 432 rule.
      if (motor->CurState != 6) break;
      SCOPED_TRACE(motor->CurFrame);
      // Attribute 0 means it cannot be hit. Without armour that starts at frame 432; after being
      // blown away it holds for the whole knock-back.
      EXPECT_EQ(motor->Attribute, blownAway || motor->CurFrame >= 432 ? 0 : 1);
    }
    EXPECT_EQ(motor->CurState, 10);
    // The armour lasts for one knock-back and must be gone once the Motor is back in state 10.
    EXPECT_EQ(motor->Armour, 0);
    delete motor;
  }
}

TEST_F(MotorFamilyTest, AHeadButtBeatsItAtItsNinthTickAndPutsTheHolderBack) {
  auto& hero = heroOne(320, 100);
  for (int hp : {0, 10}) {
    SCOPED_TRACE(hp);
    // The hero is shared by both rounds, and the round with 0 hit points moves it to state 1, so
    // the holder's state is set again each time.
    hero.CurState = 40;
    auto* motor = new Motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
    motor->HP = hp;
    motor->CurState = 72;
    for (int t = 0; t < 10; ++t) ASSERT_TRUE(tick(motor));
    EXPECT_EQ(motor->CurState, hp == 0 ? 81 : 72);
    EXPECT_EQ(hero.CurState, hp == 0 ? 1 : 40);
    if (hp > 0) {
      // With hit points left, the ten ticks above change nothing. These bring the total to 23, by
      // which time it has gone back to being held, state 80.
      for (int t = 0; t < 13; ++t) ASSERT_TRUE(tick(motor));
      EXPECT_EQ(motor->CurState, 80);
    }
    delete motor;
  }
}

TEST_F(MotorFamilyTest, KnockedOffALedgeItDriftsBackwardsAndResumesItsKnockDown) {
  // On the step (x 200 to 240, 40 above the floor), facing left: backwards is toward +x.
  auto* motor = new Motor(225, 100, 1, 1, 1, 0, 0, 1, 0);
  // The drift needs a start on the step: 300 for the floor plus 40. On the plain floor there would
  // be no ledge to leave.
  ASSERT_EQ(motor->Z, 340);
  motor->CurState = 7;
  int t = 0;
  while (motor->CurState == 7 && t++ < 100) ASSERT_TRUE(tick(motor));
  ASSERT_EQ(motor->CurState, 11);
  EXPECT_EQ(motor->OldState, 7);
  // The fall has to keep the knock-down's StateTime, since the frame is picked up from it after
  // landing. Two ticks make a frame, so the two ticks after landing must show exactly the next
  // one.
  const int count = motor->StateTime;
  const int frame = motor->CurFrame;
  while (motor->CurState == 11 && t++ < 200) {
    const int x = motor->X;
    ASSERT_TRUE(tick(motor));
    // The tick that lands is left out, because it has already returned to state 7 and need not
    // drift by 2.
    if (motor->CurState == 11) { EXPECT_EQ(motor->X, x + 2); }
  }
  EXPECT_EQ(motor->CurState, 7);
  EXPECT_EQ(motor->Z, 300);
  EXPECT_EQ(motor->StateTime, count);
  ASSERT_TRUE(tick(motor, 2));
  EXPECT_EQ(motor->CurFrame, frame + 1);
  delete motor;
}

TEST_F(MotorFamilyTest, ControlMotorBringsBackVariantZeroOrTheWaveVariantInItsSlot) {
  heroOne(900, 100);
  auto* motor = new Motor(300, 100, 1, 3, 2, 40, 0, 0, 1);
  // Late in the beaten state, so a single tick finishes it. A false tick means the enemy is gone,
  // and the pointer is not used again.
  motor->CurState = 81;
  motor->StateTime = 105;
  EXPECT_FALSE(tick(motor));
  ControlList.addControl(new ControlMotor(500, 120, 0, 1, 1, 0, 0, 9, 14990, 1));
  for (int t = 0; t <= 15001; ++t) ControlList.processList();
  std::vector<const Motor*> built;
  for (auto* a = EnemyList.head; a != nullptr; a = a->next) built.push_back(dynamic_cast<const Motor*>(a));
  ASSERT_EQ(built.size(), 2u);
  // The two are told apart by slot, not by their order in the list. The dying Motor was variant 1
  // and its replacement is variant 0, while the wave's keeps the variant 1 it was given.
  const Motor* wave = built[0]->InfoSlot == 9 ? built[0] : built[1];
  const Motor* back = wave == built[0] ? built[1] : built[0];
  EXPECT_EQ(wave->Variant, 1);
  EXPECT_EQ(wave->HP, 100);
  EXPECT_EQ(enemyInfoSlot(9)->actor, wave);
  EXPECT_EQ(back->Variant, 0);
  EXPECT_EQ(back->HP, 147);
  EXPECT_EQ(back->InfoSlot, 0);
  EXPECT_EQ(back->X, 300);
  EXPECT_EQ(back->WalkOdds, 3);
  EXPECT_EQ(back->AttackOdds, 2);
}

TEST_F(MotorFamilyTest, LaunchedOrStruckInTheAirItQuakesOnTouchingGroundAndGetsUpHittable) {
  struct Case {
    char state;
    int touchFrame, lastFrame;
  };
  const Case cases[] = {{18, 1298, 1373}, {79, 999, 1057}};
  // Far along the flat floor: the knock-down run carries it 186 pixels backwards.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    fakes::resetWorld();
    // Frames 1281 to 1373 are 93 frames at 2 pixels, which gives the 186. From 1200 that ends near
    // 1014, still on the flat stretch.
    auto* motor = new Motor(1200, 100, 0, 1, 1, 0, 0, 1, 0);
    motor->CurState = c.state;
    motor->Attribute = 1;
    int lastFrame = 0, quakes = 0, ticks = 0;
    while (motor->CurState == c.state && ticks++ < 400) {
      ASSERT_TRUE(tick(motor));
      if (motor->CurState != c.state) break;
      SCOPED_TRACE(motor->CurFrame);
      lastFrame = motor->CurFrame;
      // It can still be hit while in the air and stops being hittable on the very frame it touches
      // the ground, until state 10 restores Attribute 1.
      EXPECT_EQ(motor->Attribute, motor->CurFrame < c.touchFrame ? 1 : 0);
      for (auto* e = EffectList.head; e != nullptr; e = e->next) {
        if (dynamic_cast<EffectQuake*>(e) == nullptr) continue;
        EXPECT_EQ(motor->CurFrame, c.touchFrame) << "the quake comes as it touches the ground";
        ++quakes;
      }
      // Emptying the list after each tick keeps a quake that lives for several ticks from being
      // counted again.
      EffectList.delList();
    }
    EXPECT_EQ(quakes, 1);
    EXPECT_EQ(lastFrame, c.lastFrame);
    EXPECT_EQ(motor->CurState, 10);
    EXPECT_EQ(motor->Attribute, 1);
    EXPECT_EQ(motor->Z, motortest::kFloor);
    delete motor;
  }
}

TEST_F(MotorFamilyTest, WalkingAtALedgeItBacksAwayStillFacingIt) {
  heroOne(20, 100);
  // Facing left at the 40-pixel drop that ends at x 144.
  auto* motor = new Motor(160, 100, 1, 1, 1, 0, 0, 1, 0);
  motor->CurState = 30;
  // A walk of 256 is one pixel a tick, so 40 ticks could carry it from 160 to 120, well past the
  // edge at 144, if it did not back away.
  motor->WalkX = -256;
  int nearest = motor->X;
  for (int t = 0; t < 40 && motor->CurState == 30; ++t) {
    ASSERT_TRUE(tick(motor));
    nearest = std::min(nearest, motor->X);
    EXPECT_EQ(motor->Flip, 1);
    EXPECT_EQ(motor->Z, motortest::kFloor);
  }
  EXPECT_EQ(motor->CurState, 30) << "it stays on its walk at the edge";
  // The leading edge of its foot may hang over the drop by at most 6 pixels, so it may reach 138
  // but no further.
  EXPECT_GE(nearest - motor->FootHalfWidth, 144 - 6) << "it never steps off";
  EXPECT_LE(nearest, 156) << "it walked up to the edge first";
  delete motor;
}

TEST_F(MotorFamilyTest, DuringHitStopTheBodyShakesToTheSideByFacingAndParity) {
  expectShakeByFacing(
      [] {
        auto* motor = new Motor(300, 100, 0, 1, 1, 0, 0, 1, 0);
        motor->CurFrame = 25;
        return motor;
      },
      2);
}

TEST_F(MotorFamilyTest, AHeldMouseIsPulledBeforeItsHolderAndAHeadButtBeatsItFirstLeavingTheHolder) {
  auto& hero = heroOne(400, 120);
  auto* mouse = new Mouse(300, 100, 1, 1, 1, 0, 0, 1);
  mouse->CurState = 80;
  ASSERT_TRUE(tick(mouse));
  // The Mouse is placed 20 to the right of the hero and at his depth within the same tick: 400
  // gives 420, and after the hero moves to 350 it gives 370.
  EXPECT_EQ(mouse->X, 420);
  EXPECT_EQ(mouse->Y, 120);
  EXPECT_EQ(mouse->CurFrame, 941);
  hero.X = 350;
  hero.Y = 110;
  ASSERT_TRUE(tick(mouse));
  EXPECT_EQ(mouse->X, 370);
  EXPECT_EQ(mouse->Y, 110);
  EXPECT_EQ(mouse->CurState, 80);

  mouse->NextState = 30;  // let go: it walks on
  ASSERT_TRUE(tick(mouse));
  EXPECT_EQ(mouse->CurState, 30);
  delete mouse;

  for (int hp : {0, 10}) {
    SCOPED_TRACE(hp);
    hero.CurState = 40;
    auto* butted = new Mouse(300, 100, 1, 1, 1, 0, 0, 1);
    butted->HP = hp;
    butted->CurState = 72;
    ASSERT_TRUE(tick(butted));
    if (hp == 0) {
      EXPECT_EQ(butted->CurState, 81) << "beaten on its first tick";
      EXPECT_EQ(butted->HitStop, 2);
    } else {
      // runWhile also returns false if the Mouse disappears or is still in state 72 after 40
      // ticks, so this checks that it survived and left the state.
      EXPECT_TRUE(runWhile(butted, 72, 40));
      EXPECT_EQ(butted->CurState, 80);
    }
    EXPECT_EQ(hero.CurState, 40) << "the holder is left alone";
    delete butted;
  }
}

}  // namespace
