// The model soldier: its decisions, its punch, its run, its walk over the obstacles of the floor,
// its held and kneed sequences, and its respawner.
#include "enemies/soldiers/stander1.h"

#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "heroes/hero_states.h"
#include "tests/enemies/soldiers/stander1_fixture.h"

namespace {

// Drives one soldier at a time against a hero double and checks what its state machine does. A
// test places the hero, builds a soldier, writes the state and counters it wants to start from,
// and calls tick(); the result is read from the soldier's fields, from the blows the double
// recorded and from the global lists. The respawner cases go through ControlList and EnemyList
// instead, so the world is reset between them. Soldiers kept outside the lists are deleted by the
// test that built them.
class Stander1Test : public soldiertest::Stander1Fixture {};

TEST_F(Stander1Test, ThinkingChoosesWaitRunStandAWalkGoalOrTheEngagement) {
  struct Case {
    int dx, dy, stateCount;
    char state;
    int goalDx, goalDy;
  };
  // Far off (-321, 300) the distance decides; at 100 pixels in the same row the count does, 14
  // giving a wait and 23 a stand. Walk goals are offsets from the soldier: a hero at (100, -10)
  // gives (50, -30), half the way in x and 30 rows to the hero's side, while one at (41, 0) gives
  // 30 pixels in x.
  const Case cases[] = {
      {-321, 0, 1, 1, 0, 0},     {300, 0, 1, 31, 0, 0},    {100, 0, 14, 1, 0, 0},      {100, 0, 23, 16, 0, 0},
      {-100, -10, 1, 32, -50, -30}, {-100, 10, 1, 32, -50, 30}, {100, -10, 1, 32, 50, -30}, {100, 10, 1, 32, 50, 30},
      {-41, 0, 1, 32, -30, 0},   {41, 0, 1, 32, 30, 0},    {0, -4, 1, 32, 0, -20},     {0, 7, 1, 32, 0, 20},
      {10, 0, 1, 8, 0, 0},       {30, 3, 1, 20, 0, 0},
  };
  auto& hero = heroOne(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " count " << c.stateCount);
    Stander1* s = soldier(300, 150);
    hero.X = 300 + c.dx;
    hero.Y = 150 + c.dy;
    s->StateCount = c.stateCount;
    ASSERT_TRUE(tick(s));
    EXPECT_EQ(s->CurState, c.state);
    if (c.state == 32) {
      EXPECT_EQ(s->GoalX, 300 + c.goalDx);
      EXPECT_EQ(s->GoalY, 150 + c.goalDy);
      EXPECT_EQ(s->OldState, 30);
    }
    delete s;
  }
}

TEST_F(Stander1Test, CloseByItDashesBackThenPunchesAndFurtherOffPunchesThenDashesBack) {
  auto& hero = heroOne(0, 100);
  for (int dx : {10, 30}) {
    SCOPED_TRACE(dx);
    Stander1* s = soldier(300);
    hero.X = 300 - dx;
    s->StateCount = 1;
    std::vector<int> entered;
    char last = s->CurState;
    for (int i = 0; i < 80 && entered.size() < 2; ++i) {
      ASSERT_TRUE(tick(s));
      // Notes an entry into 8 or 20 on the tick the state changes; other states passed through in
      // between are ignored, so the list holds just the order of dash and punch.
      if (s->CurState != last && (s->CurState == 8 || s->CurState == 20)) entered.push_back(s->CurState);
      last = s->CurState;
      // Keep the soldier at its distance so the next engagement sees the same gap.
      hero.X = s->X - dx;
      hero.Y = s->Y;
      // Keeps the count odd going into each tick, so no choice that needs an even count can break
      // the sequence.
      s->StateCount |= 1;
    }
    EXPECT_EQ(entered, dx < 25 ? (std::vector<int>{8, 20}) : (std::vector<int>{20, 8}));
    delete s;
  }
}

TEST_F(Stander1Test, APunchLandsOnceOnItsActiveTicksAndFreezesFourTicks) {
  auto& hero = heroOne(300 - enemytest::kHotDx, 100);
  Stander1* s = soldier(300);
  s->Flip = 1;
  s->CurState = 20;
  s->AttackTick = 0;
  std::vector<int> ticks;
  std::vector<int> frames;
  for (int i = 0; i < 20 && s->CurState == 20; ++i) {
    const size_t before = hero.blows.size();
    frames.push_back(s->CurFrame);
    ASSERT_TRUE(tick(s));
    // The tick has already advanced the counter, so a blow found with AttackTick at 3 landed on
    // tick 2. The hero stays in place for the whole punch, so a single entry also proves that it
    // strikes once.
    if (hero.blows.size() > before) ticks.push_back(s->AttackTick - 1);
  }
  ASSERT_EQ(ticks, std::vector<int>{2});
  EXPECT_EQ(hero.blows.front(), (fakes::EnemyDouble::Blow{3, 1, 11}));
  EXPECT_EQ(hero.EnergyLossFlag, 1);
  // After the landing the frame holds four ticks.
  int held = 0;
  // Counts neighbours that are equal: a frame recorded five times in a row gives 4. For the sum to
  // be 4 the frame has to change at the other ticks.
  for (size_t i = 1; i < frames.size(); ++i) held += frames[i] == frames[i - 1];
  EXPECT_EQ(held, 4);

  hero.InAir = 1;
  Stander1* late = soldier(300);
  late->CurState = 20;
  late->AttackTick = 0;
  ASSERT_TRUE(tick(late));
  // A hero in the air makes the soldier drop the punch on its first tick; it goes to 1 and keeps
  // 20 as the state it came from.
  EXPECT_EQ(late->CurState, 1);
  EXPECT_EQ(late->OldState, 20);
  delete late;
  delete s;

  // The strong soldier of stage 4 hits twice as hard.
  hero.InAir = 0;
  hero.blows.clear();
  Stander1* strong = soldier(300, 100, 1, 1);
  strong->Flip = 1;
  strong->CurState = 20;
  strong->AttackTick = 0;
  // Five ticks from 0 take in tick 2, where the ordinary punch above landed with power 3.
  ASSERT_TRUE(tick(strong, 5));
  ASSERT_EQ(hero.blows.size(), 1u);
  EXPECT_EQ(hero.blows.front().power, 6);
  delete strong;
}

TEST_F(Stander1Test, ARunningSoldierCannotBeGrabbedButCanBeHit) {
  heroOne(30, 100);
  Stander1* s = soldier(300);
  s->CurState = 31;
  s->StateCount = 1;
  ASSERT_TRUE(tick(s));
  EXPECT_EQ(s->CurState, 31);
  // 17 is 16 + 1. Bit 0 marks a soldier that can be hit and is set in both states checked here;
  // the 16 is present in the run and gone again in 30.
  EXPECT_EQ(s->Attribute, 17);
  EXPECT_EQ(s->Attribute & 1, 1);
  s->CurState = 30;
  ASSERT_TRUE(tick(s));
  EXPECT_EQ(s->Attribute, 1);
  delete s;
}

TEST_F(Stander1Test, WalkingIntoTheFloorsObstacles) {
  struct Case {
    const char* what;
    int x, goalX;
    char expected;  // the state it ends the encounter in
  };
  const Case cases[] = {
      {"60-pixel drop: stop and think", 380, 420, 30},
      {"40-pixel step: jump", 180, 220, 4},
      {"60-pixel wall: slide along it", 620, 660, 32},
      {"pit: walk away", 500, 540, 32},
  };
  heroOne(900, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stander1* s = soldier(c.x);
    s->Flip = 0;
    s->CurState = 32;
    s->OldState = 30;
    // Carry values are in 1/256 pixel, so this is one pixel a tick, and the 40 ticks of the loop
    // span the 40 pixels to the goal.
    s->CarryX = 256;
    s->CarryY = 0;
    s->GoalX = c.goalX;
    s->GoalY = 100;
    const int startGoal = s->GoalX;
    char seen = 32;
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(tick(s));
      // Sliding along the wall and walking back from the pit both stay in state 32, so a changed
      // goal ends the encounter too; the position checks after the loop tell the two apart.
      if (s->CurState != 32 || s->GoalX != startGoal) {
        seen = s->CurState;
        break;
      }
    }
    EXPECT_EQ(seen, c.expected);
    if (c.expected == 32) {
      if (c.goalX == 660) {
        EXPECT_LT(s->X, 640);  // never inside the wall
      } else {
        EXPECT_LT(s->GoalX, s->X);  // walking back, away from the pit
      }
    }
    delete s;
  }
}

TEST_F(Stander1Test, HeldTooLongItBreaksFreeAndKneedToDeathItFliesOffTheHolder) {
  auto& hero = heroOne(300, 100);
  Stander1* held = soldier(320);
  held->Partner = &hero;
  held->setCatched(1);
  ASSERT_TRUE(tick(held));
  ASSERT_EQ(held->CurState, 80);
  int ticks = 0;
  // The tick above has already made 80 the current state, so the 202 counts the held ticks after
  // it. The limit of 210 ends the loop if the soldier does not break free.
  for (; ticks < 210 && held->CurState == 80; ++ticks) ASSERT_TRUE(tick(held));
  EXPECT_EQ(ticks, 202);
  EXPECT_EQ(held->X, 320);
  EXPECT_EQ(held->CurState, 30);
  EXPECT_EQ(hero.CurState, 2);
  EXPECT_EQ(held->Attribute, 1);

  Stander1* kneed = soldier(320);
  kneed->Partner = &hero;
  kneed->HP = 0;
  kneed->NextState = 72;
  ASSERT_TRUE(tick(kneed));  // committed; 72 is spared the knock-down
  EXPECT_EQ(kneed->CurState, 72);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(tick(kneed));
  EXPECT_EQ(kneed->CurState, 72);
  // Cleared just before the eleventh tick, so the 1 found afterwards must come from that tick, the
  // one in which the soldier leaves 72 for 52.
  hero.NextState = 0;
  ASSERT_TRUE(tick(kneed));
  EXPECT_EQ(kneed->CurState, 52);
  EXPECT_EQ(hero.NextState, 1);
  delete kneed;
  delete held;
}

TEST_F(Stander1Test, ItsRespawnerWarnsAndBringsBackASoldierWithTheStoredSlot) {
  auto& hero = heroOne(0, 100);
  (void)hero;
  auto countEffects = [] {
    int n = 0;
    for (auto* e = EffectList.head; e != nullptr; e = e->next) ++n;
    return n;
  };
  {
    ControlList.addControl(new ControlStander1(300, 100, 128, 64, 40, 0, 0, 0, 0));
    int warning = 0, built = 0;
    // The stored count starts at 0, so the number of calls equals the count: the warning effect
    // comes at 14976 and the soldier 26 calls later.
    for (int call = 1; call <= 15002 && built == 0; ++call) {
      ControlList.processList();
      if (warning == 0 && countEffects() > 0) warning = call;
      if (EnemyList.head != nullptr) built = call;
    }
    EXPECT_EQ(warning, 14976);
    EXPECT_EQ(built, 15002);
    auto* s = dynamic_cast<Stander1*>(EnemyList.head);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->X, 300);
    EXPECT_EQ(s->WalkSpeedX, 128);
    EXPECT_NE(s->Respawner, nullptr);  // without a slot it makes its own
    EXPECT_EQ(ControlList.head, nullptr);
  }
  fakes::resetWorld();
  heroOne(0, 100);
  {
    // Hero 1 held by a scene: the count waits at the warning point.
    CPUCurStateFuncPTR[1] = CPU_StandEvent;
    ControlList.addControl(new ControlStander1(300, 100, 128, 64, 40, 0, 7, 1, 14975));
    for (int i = 0; i < 50; ++i) ControlList.processList();
    EXPECT_EQ(countEffects(), 0);
    initCurStateFuncPTR();
    // The count goes on from where it was held: 14975 + 27 calls = 15002, the same point at which
    // the soldier above was built.
    for (int i = 0; i < 27; ++i) ControlList.processList();
    EXPECT_EQ(countEffects(), 1);
    auto* s = dynamic_cast<Stander1*>(EnemyList.head);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Strong, 1);
    EXPECT_EQ(EnemyInfo[7].actor, s);
    EXPECT_EQ(s->Respawner, nullptr);
  }
}

TEST_F(Stander1Test, AStageLeftWithSoldiersAndUnhandedRespawnersLeavesNothingBehind) {
  auto& hero = heroOne(0, 100);
  auto* withSlot = soldier(300, 100, 3);
  auto* without = soldier(320, 100, 0);
  EnemyList.addActor(withSlot);
  Enemy2List.addActor(without);
  hero.Partner = without;
  // delList() destroys the soldiers it holds, so the test deletes nothing itself. The hero still
  // points at one of them here; without the reset checked below it would keep a pointer to freed
  // memory.
  EnemyList.delList();
  Enemy2List.delList();
  clearEnemyInfo();
  EXPECT_EQ(hero.Partner, nullptr);
  EXPECT_EQ(EnemyInfo[3].actor, nullptr);
}

}  // namespace
