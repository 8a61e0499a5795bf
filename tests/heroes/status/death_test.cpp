// Dying and coming back: the death bounce and its flying pieces, the body lying still, the life
// taken, the pit that costs energy or a life, the lift out of it, and the drops back into play.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/actors/process_lists.h"
#include "heroes/hits/death_debris.h"
#include "heroes/hits/hits.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/items/timed_items.h"
#include "tests/heroes/hero_fixture.h"
#include "world/effects/bursts.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"

namespace {

// Drives heroes through death and revival one process() call per tick, on a flat map of this
// height. The states form a path: 55 bounces, 56 lies, 62 picks a drop, 65 or 66 falls back in and
// 1 stands; a pit enters at 61 and leads to 62, by way of the lift 81 when energy is left. Heroes
// and effects advance separately, so pieces and quakes stay in EffectList until a test steps that
// list. The life count and the stage flags are globals, which the fixture resets around each test.
constexpr unsigned short Ground = 150;

class Death : public hero_test::HeroWorld {
 protected:
  void SetUp() override
  {
    HeroWorld::SetUp();
    map(64, 32, Ground);
    // With this flag at 0 a pit takes a share of the energy; set, it takes a life however much
    // energy is left.
    Stage1SAVE[21] = 0;
  }
  void TearDown() override
  {
    Stage1SAVE[21] = 0;
    PlayerCPU::PlayerNumber = 0;
    HeroWorld::TearDown();
  }

  // Counts by dynamic_cast, so a base type takes in its derived ones: count<Bounce> finds fists,
  // feet and eyes alike.
  template <class T>
  static int count(const EffectProcesslist& list)
  {
    int n = 0;
    for (Effectactor* e = list.head; e != nullptr; e = e->next) n += dynamic_cast<T*>(e) != nullptr;
    return n;
  }
};

TEST_F(Death, OnFlatGroundTheBodyBouncesEightTimesLiesStillAndDropsBackInAboveThePartner)
{
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  PlayerFAN* partner = standing(makeFAN(200, 120), 200, 120);
  PlayerCPU::PlayerNumber = 2;
  hero->Energy = 0;
  hero_hits::startDeathBounce(*hero);
  std::vector<int> landings;
  int n = 0;
  // n is ActCount as it stood before the step, so a landing is filed under the tick that made it.
  // BoundTime back at 1 marks a new bounce, and n > 0 keeps the launch itself out.
  while (hero->CurState == 55) {
    n = hero->ActCount;
    hero->process();
    if (hero->CurState == 55 && hero->BoundTime == 1 && n > 0) landings.push_back(n);
    // Ends the test instead of hanging if the hero never leaves the bounce.
    ASSERT_LT(n, 300);
  }
  // The gaps between landings shrink by two each time: 15, 13, 11, 9, 7, 5, 3. The state ends one
  // tick after the eighth landing, hence 80 below.
  EXPECT_EQ(landings, (std::vector<int>{16, 31, 44, 55, 64, 71, 76, 79}));
  EXPECT_EQ(n, 80);
  EXPECT_EQ(hero->Z, Ground);
  EXPECT_EQ(count<Bounce>(EffectList), 6) << "fists, feet and eyes";

  int lying = 0;
  while (hero->CurState == 56) hero->process(), ++lying;
  EXPECT_EQ(lying, 22) << "21 frames lying, the life taken on the 22nd";
  EXPECT_EQ(PlayerCPU::PlayerNumber, 1);
  EXPECT_EQ(hero->CurState, 62);
  EXPECT_EQ(hero->HP, hero->MaxEnergy);
  EXPECT_EQ(hero->HeatDelta, -108);

  hero->process();
  EXPECT_EQ(hero->CurState, 65);
  // The hero comes back at the partner's last safe point, not at the place where it died, and
  // takes that point over as its own.
  EXPECT_EQ(std::make_pair(hero->X, hero->Y), std::make_pair(partner->SafeX, partner->SafeY));
  EXPECT_EQ(std::make_pair(hero->SafeX, hero->SafeY), std::make_pair(partner->SafeX, partner->SafeY));
  int falling = 0;
  while (hero->CurState == 65) {
    hero->process();
    ASSERT_LT(++falling, 200);
  }
  EXPECT_EQ(hero->CurState, 1);
  EXPECT_EQ(hero->LastAction, 65);
  // Blinking and invulnerable for 200 ticks from the landing on.
  int blinking = 0;
  // Attribute is read after each step, so it is still 4 on the tick that brings BlinkTime to 0; it
  // takes one more step to return to 1.
  while (hero->BlinkTime > 0) {
    hero->process();
    EXPECT_EQ(hero->Attribute, 4);
    ++blinking;
  }
  EXPECT_EQ(blinking, 199) << "the landing tick counted one already";
  hero->process();
  EXPECT_EQ(hero->Attribute, 1);
}

TEST_F(Death, AWallStopsTheDriftAndTurnsTheBody)
{
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  hero->Flip = 0;  // drifts left, backwards
  block(88, 0, 96, 256, Ground + 100);
  hero_hits::startDeathBounce(*hero);
  int x = hero->X;
  // x keeps the position from before the step, so after the loop it can be compared with where the
  // turning tick left the hero. The limit of 40 lets a hero that never turns fail the next check.
  for (int t = 0; t < 40 && hero->Flip == 0; ++t) x = hero->X, hero->process();
  EXPECT_EQ(hero->Flip, 1);
  EXPECT_EQ(hero->X, x) << "no drift on the tick it met the wall";
  EXPECT_GE(hero->X, 96);
}

TEST_F(Death, APitCostsAShareOfTheMaximumOrALife)
{
  struct Case {
    int energy;
    char stageFlag;
    char state;  // after the fall
    int energyLeft;
  };
  // Level 1: 56 at most, 30 percent is 16.
  const Case cases[] = {{10, 0, 62, 0}, {20, 0, 81, 4}, {50, 1, 62, 0}};
  // With the flag clear, 10 is less than the share of 16 and costs a life, while 20 leaves 20 - 16
  // = 4 and leads to the lift. With the flag set, even 50 costs a life.
  for (const Case& c : cases) {
    PlayerCPU* hero = standing(makeCPU<PlayerCPULevel1>(100, 100), 100, 100);
    PlayerCPU::PlayerNumber = 3;
    Stage1SAVE[21] = c.stageFlag;
    hero->Energy = c.energy;
    hero->HP = 0;
    hero->CurState = 61;
    hero->ActCount = 0;
    // The number of ticks matters: state 62 gives way to the drop on its very next step, so a
    // longer run would miss it.
    for (int t = 0; t < 32; ++t) hero->process();
    EXPECT_EQ(hero->CurState, c.state) << c.energy;
    if (c.state == 81) {
      // The sum is compared, so the check holds however the remainder is split between the two
      // fields; HP was cleared above to make it start from Energy alone.
      EXPECT_EQ(hero->Energy + hero->HP, c.energyLeft);
      EXPECT_EQ(PlayerCPU::PlayerNumber, 3);
    } else {
      EXPECT_EQ(hero->Energy, 0);
      EXPECT_EQ(hero->HP, hero->MaxEnergy);
      EXPECT_EQ(PlayerCPU::PlayerNumber, 2);
    }
    deleteHero(PlayerCPUPTR);
  }
}

TEST_F(Death, TheLastLifeTakesTheHeroOutOfPlayAndEndsItsItems)
{
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  PlayerFAN* partner = standing(makeFAN(200, 120), 200, 120);
  fakes::EnemyDouble* chaser = enemy(150, 100);
  chaser->Partner = hero;
  // No life in reserve, so the death at the end of state 56 is final.
  PlayerCPU::PlayerNumber = 0;
  hero->ItemTimeList.addItemtime(new Timeclocktime(hero));
  // One step of the list starts the clock, which sets PauseFlag; without it there would be no
  // pause for the death to lift.
  hero->ItemTimeList.processList();
  ASSERT_EQ(PauseFlag, 1);
  hero->ItemScreen->addKey(53, 2);
  hero->CurState = 56;
  hero->ActCount = 0;
  // Longer than the 22 ticks a body lies before its life is taken, so the hero has to stay in 56
  // rather than go on to 62.
  for (int t = 0; t < 30; ++t) hero->process();
  EXPECT_EQ(CPUIsLive, 0);
  EXPECT_EQ(PlayerCPU::PlayerNumber, 0);
  EXPECT_EQ(hero->CurState, 56);
  EXPECT_EQ(PauseFlag, 0) << "the time clock ended with its hero";
  EXPECT_EQ(hero->ItemTimeList.head, nullptr);
  EXPECT_EQ(chaser->Partner, partner) << "the enemies turn to the partner";
  EXPECT_EQ(partner->ItemScreen->getNumberKey(53), 2) << "its keys go to the partner";
  EXPECT_EQ(hero->ItemScreen->getNumberKey(53), 0);
}

TEST_F(Death, ARevivalEndsTheRunningItemsAtTheNextStatusStepAndGivesTheirSlotsBack)
{
  // Fills the state table with the plain functions first; the two items then put their own into
  // it.
  initCurStateFuncPTR();
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  PlayerCPU::PlayerNumber = 1;
  startTimedItem(hero, 36);  // the rocket punch
  startTimedItem(hero, 37);  // the skates
  ASSERT_EQ(CPUCurStateFuncPTR[100], CPU_RocketPunch);
  ASSERT_EQ(CPUCurStateFuncPTR[18], CPU_RunFast);
  hero->CurState = 62;
  hero->process();
  EXPECT_EQ(hero->CurState, 65);
  EXPECT_NE(hero->ItemTimeList.head, nullptr) << "the timers stay in the list until their next tick";
  hero->ItemTimeList.processList();
  EXPECT_EQ(hero->ItemTimeList.head, nullptr) << "both timers ended and were freed";
  // The table is read here, after the timers have ended; copied any earlier, it would still hold
  // the items' functions.
  const HeroStateFunc slots[][2] = {{CPUCurStateFuncPTR[100], CPU_Attack1},
                                    {CPUCurStateFuncPTR[2], CPU_Walk},
                                    {CPUCurStateFuncPTR[3], CPU_WalkUp},
                                    {CPUCurStateFuncPTR[18], CPU_Run}};
  for (const auto& [bound, expected] : slots) EXPECT_EQ(bound, expected);
}

TEST_F(Death, TheLiftRisesFasterAndHandsOverToTheHeavyDropThatQuakesOnce)
{
  PlayerFAN* hero = standing(makeFAN(100, 100), 100, 100);
  hero->CurState = 81;
  hero->ActCount = 0;
  // Solves screen row = Y + BaseHeight - Z - ViewY for Z, which puts the hero at row 250 of the
  // view.
  hero->Z = hero->Y + BaseHeight - ViewY - 250;
  std::vector<int> rises;
  while (hero->CurState == 81) {
    const int z = hero->Z;
    hero->process();
    rises.push_back(hero->Z - z);
    ASSERT_LT(rises.size(), 500u);
  }
  // The rise per tick is still 0 at index 9, 1 at index 10 and 2 at index 20.
  EXPECT_EQ(rises[9], 0);
  EXPECT_EQ(rises[10], 1);
  EXPECT_EQ(rises[20], 2);
  EXPECT_EQ(hero->CurState, 62);
  // State 62 reads this to choose the heavy drop; a hero that bounced to death gets the plain one,
  // 65, on the same flat ground.
  EXPECT_EQ(hero->LastAction, 66);

  hero->process();
  ASSERT_EQ(hero->CurState, 66) << "flat ground without a conveyor";
  while (hero->GroundCheck == 0) hero->process();
  EXPECT_EQ(hero->Z, Ground);
  EXPECT_EQ(hero->BlinkTime, 199);
  int standing = 0;
  while (hero->CurState == 66) hero->process(), ++standing;
  EXPECT_EQ(standing, 62);
  // EffectList is not stepped during the drop, so a second quake would still be in it and be
  // counted.
  EXPECT_EQ(count<EffectQuake>(EffectList), 1);
  EXPECT_EQ(hero->CurState, 1);

  // A conveyor under the safe point makes it the plain drop.
  conveyor(96, 96, 112, 112, 0x11);
  // The same state and LastAction that led to the heavy drop above, so the conveyor alone makes
  // the difference.
  hero->CurState = 62;
  hero->LastAction = 66;
  hero->process();
  EXPECT_EQ(hero->CurState, 65);
}

// ---- The flying pieces ----

TEST_F(Death, SixPiecesFlyWithTheirOwnSpeedsForEachFacing)
{
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  struct Piece {
    const std::type_info& type;
    int dy, dz;
    int left[5], right[5];  // launch, speedX, speedY, dirX, dirY
  };
  // Listed in the order the pieces are added to EffectList, which is all that tells the two eyes
  // apart by place. Facing the other way, fists and feet swap values within their pair with DirX
  // mirrored: Punchbounce1 has 11, 360, 32 on the left, Punchbounce2 on the right.
  const Piece pieces[] = {
      {typeid(Punchbounce1), 3, 20, {11, 360, 32, -1, -1}, {9, 484, 50, -1, 1}},
      {typeid(Punchbounce2), -3, 20, {9, 484, 50, 1, 1}, {11, 360, 32, 1, -1}},
      {typeid(Footbounce1), 2, 0, {10, 380, 40, -1, 1}, {12, 420, 32, -1, -1}},
      {typeid(Footbounce2), -2, 0, {12, 420, 32, 1, -1}, {10, 380, 40, 1, 1}},
      {typeid(Eyebounce), 1, 40, {11, 250, 20, 1, -1}, {9, 250, 16, -1, 1}},
      {typeid(Eyebounce), -1, 40, {9, 300, 16, 1, 1}, {11, 300, 20, -1, -1}},
  };
  for (char flip : {char{1}, char{0}}) {
    EffectList.delList();
    hero->Flip = flip;
    createCPUBounce(hero);
    Effectactor* e = EffectList.head;
    for (const Piece& p : pieces) {
      ASSERT_NE(e, nullptr);
      const Bounce& b = dynamic_cast<const Bounce&>(*e);
      EXPECT_EQ(typeid(b), p.type);
      const int* want = flip == 1 ? p.left : p.right;
      EXPECT_EQ((std::vector<int>{b.BoundPower, b.SpeedX, b.SpeedY, b.DirX, b.DirY}), std::vector<int>(want, want + 5));
      EXPECT_EQ(std::make_pair(b.Y, b.Z), std::make_pair(hero->Y + p.dy, hero->Z + p.dz));
      EXPECT_EQ(b.Who, 1);
      e = e->next;
    }
    // No seventh piece follows.
    EXPECT_EQ(e, nullptr);
  }
  EffectList.delList();
  createFANBounce(hero);
  EXPECT_EQ(dynamic_cast<Bounce&>(*EffectList.head).Who, 2);
  EffectList.head->process();
  EXPECT_EQ(EffectList.head->CurFrame, 2690);
}

TEST_F(Death, APieceBouncesLowerEachTimeAndEndsInAPuffOrFallsOutOfTheWorld)
{
  for (bool eye : {false, true}) {
    EffectList.delList();
    Bounce* piece = eye ? static_cast<Bounce*>(new Eyebounce(1, 200, 100, Ground + 20, 9, 256, 0, 1, 1))
                        : static_cast<Bounce*>(new Footbounce1(1, 200, 100, Ground + 20, 9, 256, 0, 1, 1));
    EffectList.addActor(piece);
    std::vector<int> launches;
    std::vector<int> dirs;
    while (count<EffectDieSmall>(EffectList) == 0) {
      // Power and spin are taken before the step, as a landing changes the power and the turn
      // depends on the spin phase at that moment.
      const int before = piece->BoundPower;
      const int spin = piece->Spin;
      EffectList.processList();
      // Has to come before piece is read again: once the puff appears, the piece has left the
      // list.
      if (count<EffectDieSmall>(EffectList) != 0) break;
      // A landing shows as BoundTime back at 1 together with a new launch power.
      if (piece->BoundTime == 1 && piece->BoundPower != before) {
        launches.push_back(piece->BoundPower);
        // Fists and feet turn round on a landing with an even spin phase; the eyes never.
        dirs.push_back(piece->DirX * (!eye && spin % 2 == 0 ? -1 : 1));
      }
      ASSERT_LT(piece->StateCount, 1000);
    }
    ASSERT_GE(launches.size(), 3u);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_LT(launches[i], launches[i - 1]) << eye;
    EXPECT_LT(launches.back(), 2);
    EXPECT_EQ(count<Bounce>(EffectList), 0);
    if (eye) {
      for (int d : dirs) EXPECT_EQ(d, 1);
    }
  }

  // Over a pit the piece falls below 120 and goes without a puff.
  EffectList.delList();
  pit(0, 512, 0);
  EffectList.addActor(new Punchbounce1(1, 200, 100, Ground, 5, 256, 0, 1, 1));
  for (int t = 0; t < 200 && EffectList.head != nullptr; ++t) EffectList.processList();
  EXPECT_EQ(EffectList.head, nullptr);
}

TEST_F(Death, AWallTurnsAPieceAndItsSpin)
{
  block(216, 0, 512, 256, Ground + 100);
  auto* piece = new Eyebounce(1, 210, 100, Ground, 12, 512, 0, 1, 1);
  EffectList.addActor(piece);
  int spin = 0;
  while (piece->DirX == 1) {
    // Keeps the phase from before the step, so after the loop it is the one the wall tick started
    // with.
    spin = piece->Spin;
    EffectList.processList();
    ASSERT_LT(piece->StateCount, 30);
  }
  EXPECT_LT(piece->X, 216);
  // The phase wraps within 0 to 27: from 5 it goes back to 4, and from 0 to 27.
  EXPECT_EQ(piece->Spin, spin == 0 ? 27 : spin - 1) << "the spin runs backwards";
}

}  // namespace
