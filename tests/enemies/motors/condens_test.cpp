// The Condens: away from its home cells it warps back, a hero who holds it is discharged, its
// charged attack cannot be hit, its grab comes round once in 16 ticks, a pause holds it, its
// knock-back discharges once a frame, and its respawner.
#include "enemies/motors/condens.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/actors/process_lists.h"
#include "heroes/player.h"
#include "tests/enemies/motors/motor_fixture.h"
#include "world/effects/pang_effects.h"

namespace {

using motortest::MotorFamilyTest;

// The spawn point lies 20 pixels short of the drop, so one heavy blow is enough to carry it off
// its home cells. State 13 is its time away and state 15 its return, which must restore position,
// floor height and facing together.
TEST_F(MotorFamilyTest, KnockedOffItsHomeItWarpsBackToItsSpawnPoint) {
  // Home ends at x 400, where a 60-pixel drop begins.
  auto* c = new Condens(380, 100, 0, 1, 1, 0, 1, 1);
  c->setAttacked(5, 0, 0);  // heavy, turned to face -x: knocked toward +x
  ASSERT_TRUE(tick(c));
  ASSERT_EQ(c->CurState, 6);
  for (int t = 0; t < 200 && c->CurState != 13; ++t) ASSERT_TRUE(tick(c));
  ASSERT_EQ(c->CurState, 13);
  EXPECT_GT(c->X, 400);
  ASSERT_TRUE(tick(c));
  bool sparkle = false;
  for (auto* e = EffectList.head; e != nullptr; e = e->next) sparkle |= dynamic_cast<EffectItemPang*>(e) != nullptr;
  EXPECT_TRUE(sparkle);
  // Starts at 1 because the tick that made the sparkle was already spent in state 13. The loop
  // adds 39 more, and the last of them, which switches to state 15, must still show frame 79.
  int away = 1;
  while (c->CurState == 13 && away < 100) {
    ASSERT_TRUE(tick(c));
    ++away;
    EXPECT_EQ(c->CurFrame, 79);
  }
  EXPECT_EQ(away, 40);
  EXPECT_EQ(c->CurState, 15);
  EXPECT_EQ(c->X, 380);
  EXPECT_EQ(c->Y, 100);
  EXPECT_EQ(c->Z, 300);
  EXPECT_EQ(c->Flip, 0);
  EXPECT_TRUE(runWhile(c, 15, 60));
  EXPECT_EQ(c->CurState, 11);
  delete c;
}

TEST_F(MotorFamilyTest, AHeroHoldingItIsHeldAndDischargedTwice) {
  auto& hero = heroOne(330, 100);
  auto* c = new Condens(300, 100, 0, 1, 1, 0, 1, 1);
  c->CurState = 80;
  std::vector<int> states;
  for (int t = 0; t < 200 && c->CurState == 80; ++t) {
    // Cleared before each tick, so that the value recorded afterwards was written by that tick and
    // is not left over from an earlier one.
    hero.NextState = 0;
    ASSERT_TRUE(tick(c));
    states.push_back(hero.NextState);
  }
  EXPECT_EQ(c->CurState, 12);
  EXPECT_EQ(c->X, 300);
  EXPECT_EQ(std::count(states.begin(), states.end(), 68), 1);
  // The tick that leaves state 80 is recorded too, so the hero must be held on that one as well. A
  // tick that left it alone would record 0 and make this count fall short.
  EXPECT_EQ(std::count(states.begin(), states.end(), 11), static_cast<long>(states.size()) - 1);
  EXPECT_EQ(hero.HP, -6);
  EXPECT_EQ(hero.EnergyLossFlag, 1);
  delete c;
}

TEST_F(MotorFamilyTest, TheChargedAttackCannotBeHitAndReachesAllButTheInvulnerable) {
  auto& reached = heroOne(330, 100);
  auto& shielded = heroTwo(270, 100);
  reached.Attribute = 0;   // cannot be hit, but not invulnerable
  shielded.Attribute = 4;  // invulnerable
  auto* c = new Condens(300, 100, 0, 1, 1, 0, 1, 1);
  c->CurState = 9;
  std::set<int> states;
  for (int t = 0; t < 300 && c->CurState == 9; ++t) {
    reached.NextState = shielded.NextState = 0;
    ASSERT_TRUE(tick(c));
    // The tick that ends the attack is not checked, since Attribute and CurFrame may by then
    // belong to the next state.
    if (c->CurState != 9) break;
    SCOPED_TRACE(c->CurFrame);
    // Bit 0 of Attribute is what lets it be hit. The range includes both ends: frames 455 and 504
    // expect 0, while 454 or 505 would expect 1.
    EXPECT_EQ(c->Attribute & 1, c->CurFrame >= 455 && c->CurFrame <= 504 ? 0 : 1);
    if (reached.NextState != 0) states.insert(reached.NextState);
    EXPECT_EQ(shielded.NextState, 0);
  }
  // A set drops order and repeats, so this states which reactions the attack causes, not how often
  // or in what sequence.
  EXPECT_EQ(states, (std::set<int>{11, 68, 15}));
  EXPECT_EQ(reached.HP, -12);
  EXPECT_EQ(shielded.HP, 0);
  delete c;
}

TEST_F(MotorFamilyTest, ABeatenCondensDischargesOnceMoreBeforeItExplodes) {
  auto& hero = heroOne(340, 100);
  hero.Attribute = 0;  // not even hittable: the last discharge reaches it all the same
  auto* c = new Condens(300, 100, 0, 1, 1, 0, 1, 1);
  c->HP = 0;
  c->CurState = 81;
  std::vector<int> states;
  int t = 0;
  for (; t < 200; ++t) {
    hero.NextState = 0;
    // On the final tick the helper deletes the Condens and nulls the pointer, hence no delete
    // below. The break also skips the increment, so t counts the ticks it survived: 87, with
    // removal on the 88th.
    if (!tick(c)) break;
    if (hero.NextState != 0) states.push_back(hero.NextState);
  }
  EXPECT_EQ(t, 79 + 8);  // its run, held 8 ticks by the discharge that landed
  EXPECT_EQ(states, (std::vector<int>{13}));
  EXPECT_EQ(hero.HP, -5);
  EXPECT_NE(ItemList.head, nullptr);
}

TEST_F(MotorFamilyTest, ItCanBeGrabbedOnlyOnceIn16Ticks) {
  auto* c = new Condens(300, 100, 0, 1, 1, 0, 1, 1);
  c->CurState = 1;
  c->Attribute = 1;
  int grabbable = 0;
  // 32 ticks cover two whole periods, so the count is 2 wherever in the period the state begins.
  for (int t = 0; t < 32; ++t) {
    ASSERT_TRUE(tick(c));
    // Compares the whole value: on the other ticks a further bit is set beside bit 0, which bars
    // the grab but leaves it open to blows.
    grabbable += c->Attribute == 1;
    EXPECT_EQ(c->Attribute & 1, 1);
  }
  EXPECT_EQ(grabbable, 2);
  delete c;
}

TEST_F(MotorFamilyTest, ControlCondensBringsItBackWithoutGems) {
  heroOne(900, 100);
  auto* c = new Condens(300, 100, 1, 4, 2, 40, 1, 0);
  EXPECT_EQ(c->Gems, 2);
  c->CurState = 81;
  // Puts it at the end of its explosion, so the next tick drops the gems, removes it and leaves
  // the respawning to ControlList.
  c->StateTime = 79;
  EXPECT_FALSE(tick(c));
  EXPECT_NE(ItemList.head, nullptr);
  for (int t = 0; t <= 15001; ++t) ControlList.processList();
  const auto* back = dynamic_cast<const Condens*>(EnemyList.head);
  ASSERT_NE(back, nullptr);
  // The gems are paid out once: the first had 2 and the one brought back has none, while position,
  // walk odds and facing carry over.
  EXPECT_EQ(back->Gems, 0);
  EXPECT_EQ(back->InfoSlot, 0);
  EXPECT_EQ(back->X, 300);
  EXPECT_EQ(back->WalkOdds, 4);
  EXPECT_EQ(back->SpawnFlip, 1);
}

TEST_F(MotorFamilyTest, APauseHoldsItsIdleStandAndWalkStill) {
  struct Case {
    char state;
    bool frameZero;  // the idle and the decision show frame 0 while paused
  };
  const Case cases[] = {{1, false}, {10, false}, {30, false}, {11, true}, {12, true}};
  heroOne(330, 100);  // on its home, where it would wake and strike
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state));
    auto* condens = new Condens(300, 100, 0, 1, 1, 0, 1, 1);
    condens->CurState = c.state;
    condens->ActCount = 20;
    // Gives it a speed, so that an unchanged X shows the pause at work and not a walk of zero.
    condens->WalkX = 128;
    PauseFlag = 1;
    for (int t = 0; t < 300; ++t) {
      ASSERT_TRUE(tick(condens));
      ASSERT_EQ(condens->CurState, c.state);
    }
    EXPECT_EQ(condens->X, 300);
    if (c.frameZero) {
      EXPECT_EQ(condens->CurFrame, 0);
    } else {
      EXPECT_EQ(condens->ActCount, 20) << "its count is taken back";
    }
    // The flag is global, so it has to be cleared before the unpaused run and before the next
    // case.
    PauseFlag = 0;
    EXPECT_TRUE(runWhile(condens, c.state, 300));
    delete condens;
  }
}

TEST_F(MotorFamilyTest, SteppedOnItReelsForItsFramesHeldByTheHitStopThenDecides) {
  heroOne(900, 100);
  for (int hitStop : {0, 5}) {
    SCOPED_TRACE(hitStop);
    auto* condens = new Condens(300, 100, 0, 1, 1, 0, 1, 1);
    condens->setBodyAttacked(1, 73);
    ASSERT_TRUE(tick(condens));
    ASSERT_EQ(condens->CurState, 73);
    // Set after the tick that enters state 73, so the whole hit-stop falls within the counted
    // ticks: 40 without it, 45 with 5.
    condens->HitStop = static_cast<char>(hitStop);
    std::set<int> frames;
    int ticks = 0;
    while (condens->CurState == 73 && ticks < 200) {
      frames.insert(condens->CurFrame);
      ASSERT_TRUE(tick(condens));
      ++ticks;
    }
    EXPECT_EQ(ticks, 40 + hitStop);  // 20 frames of 2 ticks, frozen meanwhile
    EXPECT_EQ(*frames.rbegin(), 381 + 19);
    EXPECT_EQ(condens->CurState, 12);
    EXPECT_EQ(condens->X, 300);
    delete condens;
  }
}

TEST_F(MotorFamilyTest, ItsMediumKnockBackDischargesOnceAFrameOnItsLateFrames) {
  auto& hero = heroOne(330, 100);
  auto* c = new Condens(300, 100, 1, 1, 1, 0, 1, 1);
  c->setAttacked(3, 1, 0);  // medium, turned to face the hero at its right
  std::vector<int> frames;
  for (int t = 0; t < 300 && c->CurState != 12; ++t) {
    // Keeps the hero 30 pixels to its right while it slides back, so that a missing blow comes
    // from the frame and not from the distance.
    hero.X = c->X + 30;
    const size_t before = hero.blows.size();
    ASSERT_TRUE(tick(c));
    if (hero.blows.size() > before) frames.push_back(c->CurFrame);
  }
  EXPECT_EQ(c->CurState, 12);
  std::vector<int> each;
  for (int f = 261; f <= 277; ++f) each.push_back(f);
  // Frames 261 to 277 must appear once each, 17 in all. A second strike on a later tick of the
  // same frame would add a duplicate and fail the comparison.
  EXPECT_EQ(frames, each);
  for (const auto& b : hero.blows) EXPECT_EQ(b, (fakes::EnemyDouble::Blow{1, 0, 11}));
  delete c;
}

}  // namespace
