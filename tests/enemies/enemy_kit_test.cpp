// The shared enemy pieces, on the model soldier: the slot protocol, the commit and tail, the
// hit table, the ground rules, death, the thrown body and the shadow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_info.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/soldiers/stander1.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/kit_fixture.h"
#include "tests/enemies/soldiers/stander1_fixture.h"
#include "world/effects/bursts.h"

namespace {

using enemytest::KitTest;
using soldiertest::thinkingSoldier;

// Fixture name for the kit tests, which run on the floor and heroes that KitTest sets up. The
// tests drive a Stander1 and then read the slot table and the actor lists.
class EnemyKit : public KitTest {};


// Counts by walking next from head, so it works on each actor list here, whatever its member type.
// The tests use it for exact counts and for whether a list is empty.
template <class List>
int members(const List& list) {
  int n = 0;
  for (auto* m = list.head; m != nullptr; m = m->next) ++n;
  return n;
}

// Runs three ways of ending against two kinds of slot. Slot 5 is an entry in EnemyInfo, which is
// told how the soldier ended. Slot 0 means no entry: the soldier carries a Respawner instead,
// which is put on ControlList only when the soldier goes. Just the defeat counts as beaten and
// leaves effects and items.
TEST_F(EnemyKit, EachEndOfASoldierIsWrittenToItsSlotOrHandsItsRespawnerOver) {
  enum class End { Defeat, BelowTheWorld, OffTheScreen };
  struct Case {
    End end;
    char beaten;
    bool effect;
  };
  const Case cases[] = {{End::Defeat, 1, true}, {End::BelowTheWorld, 0, false}, {End::OffTheScreen, 0, false}};
  for (const Case& c : cases) {
    for (int slot : {5, 0}) {
      SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(c.end) << " slot " << slot);
      // The lists are counted from zero in each pass, so the respawner, effects and items left by
      // the pass before must be gone.
      fakes::resetWorld();
      ViewY = 0;
      Stander1* s = nullptr;
      if (c.end == End::BelowTheWorld) {
        ViewY = 100;  // the ground below 200 still on the screen: the tail finds it
        s = new Stander1(780, 100, 128, 64, 40, 0, slot, 0);
      } else {
        s = thinkingSoldier(300, 100, slot);
      }
      if (slot == 5) {
        EXPECT_EQ(EnemyInfo[5].alive, 1);
        EXPECT_EQ(EnemyInfo[5].actor, s);
        EXPECT_EQ(s->Respawner, nullptr);
      } else {
        ASSERT_NE(s->Respawner, nullptr);
        EXPECT_EQ(members(ControlList), 0);
      }
      // State 81 with StateTime already at 100 brings the death to its end within the ticks below,
      // without playing it through.
      if (c.end == End::Defeat) {
        s->CurState = 81;
        s->StateTime = 100;
      } else if (c.end == End::OffTheScreen) {
        // FixedX counts 256ths of a pixel and X whole pixels, so both are set to the same place;
        // state 13 is the fall.
        s->FixedX = 540 * 256;  // over the pit
        s->X = 540;
        s->CurState = 13;
      }
      // Taken before the ticks because the soldier must not be read once tick has returned false.
      Enemycontrol* respawner = s->Respawner;
      EXPECT_FALSE(tick(s, 30));
      if (slot == 5) {
        EXPECT_EQ(EnemyInfo[5].alive, 0);
        EXPECT_EQ(EnemyInfo[5].beaten, c.beaten);
        EXPECT_EQ(members(ControlList), 0);
      } else {
        // A soldier in slot 0 must not mark an entry alive, and the head of ControlList must be
        // the very object it carried, not a new one.
        for (const ENEMYINFO& e : EnemyInfo) EXPECT_EQ(e.alive, 0);
        ASSERT_EQ(members(ControlList), 1);
        EXPECT_EQ(ControlList.head, respawner);
      }
      EXPECT_EQ(members(EffectList) > 0, c.effect);
      EXPECT_EQ(members(ItemList) > 0, c.effect);
    }
  }
}

// With HP at zero or below, a pending 50 becomes a knock-down chosen by facing. The soldier's Flip
// is 1, so a hero with Flip 0 gives 54 and one with Flip 1 gives 55. With 5 HP left 50 stays 50,
// and the pending 70, 71, 72, 74 and 80 are kept even at zero HP.
TEST_F(EnemyKit, APendingStateIsCommittedAtTheEndWithTheKnockDownForABeatenEnemy) {
  struct Case {
    char pending;
    int hp;
    char targetState;
    char targetFlip;
    char expected;
  };
  const Case cases[] = {
      {50, 5, 0, 0, 50},  {50, 0, 0, 0, 54},  {50, -3, 0, 1, 55}, {74, 0, 38, 1, 74},
      {70, 0, 0, 0, 70},  {71, 0, 0, 0, 71},  {72, 0, 0, 1, 72},  {80, 0, 0, 1, 80},
  };
  auto& hero = heroOne(600, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << int(c.pending) << " hp " << c.hp);
    Stander1* s = thinkingSoldier(300, 100, 1);
    hero.CurState = c.targetState;
    hero.Flip = c.targetFlip;
    s->Flip = 1;
    s->HP = c.hp;
    s->NextState = 20;      // overwritten by the later writer
    s->NextState = c.pending;
    const int fixedX = s->FixedX;
    s->MoveX = 300;  // this tick's motion goes into the carry
    int carryX = 0;
    CommitRule rule;
    // The rule points at a local, so the 300 units of MoveX end up there: carryX reads 300, MoveX
    // is cleared and FixedX stays as it was.
    rule.carryX = &carryX;
    EXPECT_TRUE(commitPending(*s, rule, s->target()));
    EXPECT_EQ(s->CurState, c.expected);
    EXPECT_EQ(s->NextState, 0);
    EXPECT_EQ(carryX, 300);
    EXPECT_EQ(s->MoveX, 0);
    EXPECT_EQ(s->FixedX, fixedX);
    delete s;
  }
}

// The first three paused ticks must leave state 30 and its frame alone. A NextState written during
// the pause is still committed on the next tick, so a script or a blow is not lost.
TEST_F(EnemyKit, WhilePausedAFreeStateHoldsButAPendingStateIsStillTaken) {
  heroOne(600, 100);
  Stander1* s = thinkingSoldier(300, 100, 1);
  PauseFlag = 1;
  const int frame = s->CurFrame;
  ASSERT_TRUE(tick(s, 3));
  EXPECT_EQ(s->CurState, 30);
  EXPECT_EQ(s->CurFrame, frame);
  s->NextState = 73;
  ASSERT_TRUE(tick(s));
  EXPECT_EQ(s->CurState, 73);
  delete s;
}

// For a plain blow the damage picks the reaction: 1 gives 50, 3 gives 52 and 4 gives 54 on a
// normal soldier, while a strong one needs 6 for 52 and 10 for 54. A blow from behind adds one, as
// in 52 to 53. Some kinds override the damage: 50 and 78 stay light at 9 points, 48 knocks down at
// 2, and 74, 76 and 77 all lead to 74.
TEST_F(EnemyKit, BlowsBecomeReactionsByKindStrengthAndSide) {
  struct Case {
    char strong;
    unsigned char damage;
    unsigned char kind;
    bool behind;
    char inAir;
    char state;
    int hitStop;
    char attribute;
  };
  const Case cases[] = {
      {0, 1, 0, false, 0, 50, 0, 1},    {0, 1, 40, true, 0, 51, 0, 1},    {0, 1, 41, false, 1, 52, 0, 1},
      {0, 3, 42, false, 0, 52, 12, 1},  {0, 3, 43, true, 0, 53, 12, 1},   {0, 4, 0, false, 0, 54, 12, 1},
      {0, 200, 0, true, 0, 55, 12, 1},  {0, 9, 50, false, 0, 50, 4, 1},   {0, 9, 78, true, 0, 51, 4, 1},
      {0, 2, 48, false, 0, 54, 12, 1},  {0, 2, 79, false, 0, 79, 0, 1},   {0, 20, 79, true, 0, 79, 0, 0},
      {0, 2, 76, false, 0, 74, 0, 1},   {0, 2, 77, true, 0, 74, 0, 1},    {0, 2, 74, false, 0, 74, 0, 1},
      {1, 5, 0, false, 0, 50, 0, 1},    {1, 6, 0, false, 0, 52, 12, 1},   {1, 9, 0, true, 0, 53, 12, 1},
      {1, 10, 0, false, 0, 54, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "strong " << int(c.strong) << " damage " << int(c.damage) << " kind "
                                    << int(c.kind));
    Stander1* s = thinkingSoldier(300, 100, 1, c.strong);
    s->Flip = 1;
    s->InAir = c.inAir;
    const int hp = s->HP;
    // The soldier has Flip 1, so a blow carrying the same facing comes from behind and one
    // carrying 0 meets it face to face.
    const char from = c.behind ? 1 : 0;
    // Damage travels as a char, so 200 may come back negative; the cast to unsigned char restores
    // it before the comparison. The HP check below likewise expects the full 200 points to be
    // taken.
    EXPECT_EQ(static_cast<unsigned char>(s->setAttacked(static_cast<char>(c.damage), from, static_cast<char>(c.kind))),
              c.damage);
    EXPECT_EQ(s->NextState, c.state);
    EXPECT_EQ(s->HitStop, c.hitStop);
    EXPECT_EQ(s->Attribute, c.attribute);
    EXPECT_EQ(s->HP, hp - c.damage);
    EXPECT_EQ(s->HittableBy1 + s->HittableBy2, 0);
    // A launcher from behind turns the soldier round.
    EXPECT_EQ(s->Flip, c.kind == 79 && c.behind ? 0 : 1);
    delete s;
  }
}

TEST_F(EnemyKit, APushStopsAtAPitEdgeButFallsDownASmallDrop) {
  heroOne(20, 100);
  // Facing left at the hero, pushed toward +x an eighth of a pixel a tick: the right foot is
  // about to step over the pit's edge, the soldier at 110 about to leave the last of the floor
  // before the 40-pixel drop.
  Stander1* pit = thinkingSoldier(511, 100, 1);
  pit->Flip = 1;
  pit->NextState = 50;
  // Thirty ticks at an eighth of a pixel add up to at most 3.75 pixels, enough to reach the edge
  // at 520 if nothing held the soldier back.
  ASSERT_TRUE(tick(pit, 30));
  EXPECT_LT(pit->X + pit->FootHalfWidth, 520);
  EXPECT_EQ(pit->Z, enemytest::kFloor);
  delete pit;

  Stander1* drop = thinkingSoldier(110, 100, 1);
  drop->Flip = 1;
  drop->NextState = 50;
  ASSERT_TRUE(tick(drop, 30));
  EXPECT_EQ(drop->Z, 260);
  delete drop;
}

// Falling into the pit removes the soldier without a defeat: its slot ends neither alive nor
// beaten, and no effect or item appears.
TEST_F(EnemyKit, AKnockBackOverThePitIsLostOnTheFirstFallTickPastRow280) {
  heroOne(20, 100);
  Stander1* s = thinkingSoldier(470, 100, 5);
  s->Flip = 1;
  s->NextState = 52;  // knocked toward +x, coming down over the pit
  // The row grows as Z sinks, so a falling soldier moves down towards the limit of 280.
  auto row = [&] { return s->Y + enemytest::kBaseHeight - s->Z; };
  int lastRow = 0;
  for (int i = 0; i < 100 && s != nullptr; ++i) {
    // Noted before each tick, so after the loop it holds the row from before the tick that lost
    // the soldier. That row must be at most 280 and the new one above it, which pins the loss to
    // the first tick past the limit.
    lastRow = row();
    if (s->process() == 0) {
      EXPECT_EQ(s->CurState, 13);
      EXPECT_GT(row(), 280);
      delete s;
      s = nullptr;
    }
  }
  EXPECT_LE(lastRow, 280);
  ASSERT_EQ(s, nullptr);
  EXPECT_EQ(EnemyInfo[5].alive, 0);
  EXPECT_EQ(EnemyInfo[5].beaten, 0);
  EXPECT_EQ(members(EffectList), 0);
  EXPECT_EQ(members(ItemList), 0);
}

// The hero holds the dying soldier as Partner, a pointer that would dangle if the death did not
// clear it. The burst and the dropped item must both appear at the soldier's x, which is saved
// first because the soldier is gone after the tick.
TEST_F(EnemyKit, DeathLetsGoOfTheHeroBurstsReportsAndDrops) {
  auto& hero = heroOne(20, 100);
  Stander1* s = thinkingSoldier(300, 100, 5);
  hero.Partner = s;
  s->Z = 310;
  s->CurState = 81;
  s->StateTime = 100;
  const int x = s->X;
  EXPECT_FALSE(tick(s));
  EXPECT_EQ(hero.Partner, nullptr);
  ASSERT_EQ(members(EffectList), 1);
  auto* burst = dynamic_cast<EffectEnemyDie*>(EffectList.head);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->X, x);
  EXPECT_EQ(EnemyInfo[5].beaten, 1);
  ASSERT_EQ(members(ItemList), 1);
  EXPECT_EQ(ItemList.head->X, x);
}

// The body starts at 280 and flies toward +x past the doubles at 305 and 330 to hero two at 355.
// Hero one, behind it at 270, is its Partner and so must stay unhurt.
TEST_F(EnemyKit, AThrownBodyKnocksDownEachOtherEnemyOnceAndTheOtherHeroButNeverTheThrower) {
  auto& thrower = heroOne(270, 100);
  auto& other = heroTwo(355, 100);
  // Logs each throw blow as power, 0 and state, and clears its Attribute on being hit. Comparing
  // the whole log with a single entry shows that a second blow never landed.
  struct Recorder : fakes::EnemyDouble {
    using EnemyDouble::EnemyDouble;
    char setThrowAttacked(char power, char state) override {
      bodyBlows.push_back({power, 0, state});
      Attribute = 0;
      return power;
    }
  };
  auto* ra = new Recorder(305, 100, enemytest::kFloor);
  auto* rb = new Recorder(330, 100, enemytest::kFloor);
  EnemyList.addActor(ra);
  EnemyList.addActor(rb);
  Stander1* s = thinkingSoldier(280, 100, 0);
  EnemyList.addActor(s);
  s->Partner = &thrower;
  s->CurState = 73;  // dazed: it does not turn to its hero before the throw is taken
  s->Flip = 0;       // thrown back toward +x, over the others' heads
  s->setThrowAttacked(0, 70);
  for (int i = 0; i < 25; ++i) s->process();
  EXPECT_EQ(ra->bodyBlows, (std::vector<fakes::EnemyDouble::Blow>{{2, 0, 74}}));
  EXPECT_EQ(rb->bodyBlows, (std::vector<fakes::EnemyDouble::Blow>{{2, 0, 74}}));
  EXPECT_TRUE(thrower.throws.empty());
  // Only the first blow on hero two is compared; unlike the doubles, the test does not fix how
  // many it takes. It is put in state 73, where the enemies get 74.
  ASSERT_FALSE(other.throws.empty());
  EXPECT_EQ(other.throws.front(), (fakes::EnemyDouble::Blow{2, 0, 73}));
}

// Height picks the sprite and how far left of the soldier's x it is drawn, with Flip 1 adding 4
// pixels. At height 10 and Flip 1, sprite 249 is drawn at 100 - 16 = 84. The row comes from the
// floor, not from Z, so the shadow stays on the ground while the body rises. From height 110 there
// is none.
TEST_F(EnemyKit, TheShadowGrowsSmallerWithHeightAndSitsByTheFacing) {
  struct Case {
    int height;
    int sprite;
    int leftK, rightK;
  };
  const Case cases[] = {{0, 247, 17, 13}, {9, 247, 17, 13}, {10, 249, 16, 12}, {49, 251, 15, 11}, {109, 257, 12, 8}};
  for (const Case& c : cases) {
    for (char flip : {char(1), char(0)}) {
      SCOPED_TRACE(testing::Message() << "height " << c.height << " flip " << int(flip));
      clearScreen();
      Stander1* s = thinkingSoldier(100, 100, 1);
      s->StateCount = 0;
      s->Flip = flip;
      s->Z = enemytest::kFloor + c.height;
      s->CurFrame = 5000;  // no body: only the shadow
      s->show();
      const int k = flip == 1 ? c.leftK : c.rightK;
      EXPECT_TRUE(spriteAt(100 - k, 100 - enemytest::kFloor - 2 + enemytest::kBaseHeight,
                           fixtures::effect_mark(c.sprite)));
      delete s;
    }
  }
  clearScreen();
  Stander1* high = thinkingSoldier(100, 100, 1);
  high->Z = enemytest::kFloor + 110;
  high->CurFrame = 5000;
  high->show();
  EXPECT_EQ(touched(), 0);
  delete high;
}

}  // namespace

namespace {

class EnemyKitSounds : public enemytest::KitTest {
 protected:
  // The sample (by its length) on the channel last started, 0 when none plays.
  int lastSound() { return playing(Channel); }
};

// Each sound number is loaded with a sample of its own length, so the length on the channel tells
// which one played. Light blows give 1004 and heavy ones 1006, but the kind can overrule the
// damage: 2 points of kind 79 sound heavy.
TEST_F(EnemyKitSounds, LightBlowsHeavyBlowsAndDeathEachHaveTheirSound) {
  startCard({{4, 1004}, {6, 1006}, {41, 1041}});
  heroOne(20, 100);
  struct Case {
    unsigned char damage, kind;
    int sample;
  };
  for (const Case& c : {Case{1, 0, 1004}, Case{3, 0, 1006}, Case{9, 0, 1006}, Case{2, 50, 1004}, Case{2, 76, 1004},
                        Case{2, 79, 1006}}) {
    SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " kind " << int(c.kind));
    auto* s = new Stander1(300, 100, 128, 64, 40, 0, 1, 0);
    s->setAttacked(static_cast<char>(c.damage), 0, static_cast<char>(c.kind));
    EXPECT_EQ(lastSound(), c.sample);
    delete s;
  }
  auto* s = new Stander1(300, 100, 128, 64, 40, 0, 1, 0);
  s->CurState = 81;
  s->StateTime = 100;
  // Calling process directly leaves the finished soldier to the test, which deletes it after
  // reading the sound.
  EXPECT_EQ(s->process(), 0);
  EXPECT_EQ(lastSound(), 1041);
  delete s;
}

}  // namespace
