// The light flinches: the hero slides with its frames and gets up, strikes back with the thunder
// when jump and attack are down, falls off an edge, and is knocked down when its energy is gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/keyboard.h"
#include "heroes/hits/hits.h"
#include "tests/heroes/hero_fixture.h"

namespace {

class HitReactions : public hero_test::HeroWorld {};

TEST_F(HitReactions, ALightFlinchGetsUpAfterItsLastTickPerStateAndHero)
{
  struct Case {
    int hero;
    char state;
    int ticks;  // frames in the reaction, the get-up tick included
    int firstFrame;
  };
  const Case cases[] = {{1, 11, 11, 476}, {2, 11, 12, 481}, {1, 12, 18, 560}, {2, 12, 18, 577}};
  for (const Case& c : cases) {
    Player* hero = c.hero == 1 ? static_cast<Player*>(standing(makeCPU(100, 100), 100, 100))
                               : static_cast<Player*>(standing(makeFAN(100, 100), 100, 100));
    hero->Energy = 40;
    hero->Attribute = 0;
    hero->NextState = c.state;
    hero->process();
    EXPECT_EQ(hero->CurFrame, c.firstFrame);
    int ticks = 1;
    while (hero->CurState == c.state) hero->process(), ++ticks;
    EXPECT_EQ(ticks, c.ticks) << c.hero << " in " << int(c.state);
    EXPECT_EQ(hero->CurState, 1);
    EXPECT_EQ(hero->Attribute, 1);
    c.hero == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

TEST_F(HitReactions, JumpAndAttackStrikeBackWithTheThunderDroppingAHeldBomb)
{
  PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
  hero->Energy = 40;
  hero->HandItem = 32;
  hero->HandItemCount = 4;
  CPUCurStateFuncPTR[50] = CPU_ThrowBomb;
  hero->NextState = 12;
  hero->process();
  hero->process();
  hold(P1JP);
  hold(P1AT);
  hero->process();
  up(P1JP);
  up(P1AT);
  EXPECT_EQ(hero->CurState, 50);
  EXPECT_EQ(hero->HandItem, 31);
  EXPECT_EQ(hero->HandItemCount, 0);
  EXPECT_EQ(CPUCurStateFuncPTR[50], CPU_ThunderAttack);
}

TEST_F(HitReactions, AnEmptiedFlinchBecomesTheKnockDownAndAFlinchOverAnEdgeFalls)
{
  PlayerFAN* hero = standing(makeFAN(100, 100), 100, 100);
  hero->Energy = 5;
  hero->HP = -5;
  hero->Flip = 0;
  hero->NextState = 12;
  hero->process();
  EXPECT_EQ(hero->CurState, 13);
  EXPECT_EQ(hero->Flip, 1) << "hit from behind";
  EXPECT_EQ(hero->StateTime, 0);
  while (hero->CurState == 13) hero->process();
  EXPECT_EQ(hero->CurState, 55) << "landed with no energy: the death bounce";

  deleteHero(PlayerFANPTR);
  setFrameMove(2, 481, -8, 0);  // the first flinch frame pushes back 8 pixels
  map(64, 32, 150);
  hero = standing(makeFAN(100, 100), 100, 100);
  hero->Energy = 40;
  hero->Flip = 0;
  pit(0, 104, 0);  // the back foot at the edge
  hero->NextState = 11;
  for (int t = 0; t < 3 && hero->CurState != 7; ++t) hero->process();
  EXPECT_EQ(hero->CurState, 7);
}

// Every reaction on flat, still frames: the states it runs through, how many ticks each, and how it
// gets up. Hero 1's knock-down arcs down onto the ground at T 20 and hops up; hero 2's lands on the
// first tick it may (T 7) and jumps to its lying ticks.
TEST_F(HitReactions, EachReactionGetsUpAfterItsTicksPerHero)
{
  using Runs = std::vector<std::pair<int, int>>;  // state, ticks in it
  struct Case {
    int hero;
    char state;
    Runs runs;
    char lastAction;
    bool turns;
  };
  const Case cases[] = {
      {1, 13, {{13, 21}, {49, 45}}, 49, false}, {2, 13, {{13, 76}}, 13, false},
      {1, 14, {{14, 84}}, 0, false},             {2, 14, {{14, 66}}, 0, false},
      {1, 17, {{17, 96}}, 17, true},             {2, 17, {{17, 96}}, 17, true},
      {1, 68, {{68, 30}}, 68, false},            {2, 69, {{69, 30}}, 69, false},
      {1, 70, {{70, 30}}, 70, false},            {2, 71, {{71, 30}}, 71, false},
      {1, 72, {{72, 148}}, 72, true},            {2, 72, {{72, 153}}, 72, false},
      {1, 73, {{73, 74}}, 73, false},            {2, 73, {{73, 54}}, 73, false},
      // A spark from behind turns the hero before the throw, and the get-up turns it back.
      {1, 16, {{16, 35}, {17, 96}}, 17, false},  {2, 16, {{16, 35}, {17, 96}}, 17, false},
      {2, 68, {{68, 30}}, 68, false},            {2, 70, {{70, 30}}, 70, false},
  };
  for (const Case& c : cases) {
    Player* hero = c.hero == 1 ? static_cast<Player*>(standing(makeCPU(100, 100), 100, 100))
                               : static_cast<Player*>(standing(makeFAN(100, 100), 100, 100));
    hero->Energy = 40;
    hero->Flip = 0;
    hero->LastAction = 0;
    hero->Attribute = 0;
    hero->NextState = c.state;
    Runs runs;
    for (int guard = 0; guard < 400 && (runs.empty() || hero->CurState != 1); ++guard) {
      const int ran = runs.empty() ? c.state : hero->CurState;  // the commit runs the new state
      hero->process();
      if (runs.empty() || runs.back().first != ran) runs.push_back({ran, 0});
      ++runs.back().second;
    }
    const std::string where = std::to_string(c.hero) + " in " + std::to_string(int(c.state));
    EXPECT_EQ(runs, c.runs) << where;
    EXPECT_EQ(hero->CurState, 1) << where;
    EXPECT_EQ(hero->Attribute, 1) << where;
    EXPECT_EQ(hero->LastAction, c.lastAction) << where;
    EXPECT_EQ(hero->Flip, c.turns ? 1 : 0) << where;
    c.hero == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

TEST_F(HitReactions, TheKnockDownsStrikeBackOnlyOnTheirFirstTick)
{
  for (char state : {13, 14, 72}) {
    for (int heldFrom : {0, 1}) {
      PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
      hero->Energy = 40;
      hero->NextState = state;
      for (int t = 0; t < 3 && hero->CurState != 50; ++t) {
        if (t == heldFrom) hold(P1JP), hold(P1AT);
        hero->process();
      }
      up(P1JP);
      up(P1AT);
      EXPECT_EQ(hero->CurState == 50, heldFrom == 0) << int(state) << " held from " << heldFrom;
      deleteHero(PlayerCPUPTR);
    }
  }
}

// The spark holds the hero 17 ticks, throws it 82 pixels backwards in an arc that lands on the
// 35th tick, and leaves it lying 96 ticks before it gets up facing the other way.
TEST_F(HitReactions, TheSparkHoldsThrowsBackAndLeavesTheHeroLying)
{
  PlayerCPU* hero = standing(makeCPU(200, 100), 200, 100);
  hero->Energy = 40;
  hero->Flip = 0;
  CPUItemFlag = 1;
  const int x0 = hero->X, z0 = hero->Z;
  hero->NextState = 15;
  for (int t = 0; t < 17; ++t) hero->process();
  EXPECT_EQ(hero->X, x0);
  EXPECT_EQ(hero->Z, z0);
  EXPECT_EQ(hero->CurFrame, 711);
  EXPECT_EQ(CPUItemFlag, 0);
  int ticks = 17;
  while (hero->CurState == 15) hero->process(), ++ticks;
  EXPECT_EQ(ticks, 35);
  EXPECT_EQ(hero->CurState, 17);
  EXPECT_EQ(x0 - hero->X, 82);
  ticks = 0;
  while (hero->CurState == 17) hero->process(), ++ticks;
  EXPECT_EQ(ticks, 96);
  EXPECT_EQ(hero->CurState, 1);
  EXPECT_EQ(hero->Flip, 1);
}

// A zap that pushes the hero off a ledge drops it through the depth fall: the first two zaps land
// it lying, the one towards the viewer goes on zapping.
TEST_F(HitReactions, AZapOffALedgeLandsLyingOrZapping)
{
  setFrameMove(1, 664, -8, 0);  // the first zap frame pushes back 8 pixels
  map(64, 32, 150);
  const std::pair<char, char> cases[] = {{68, 17}, {69, 17}, {70, 70}};
  for (auto [zap, landsIn] : cases) {
    PlayerCPU* hero = standing(makeCPU(100, 100), 100, 100);
    pit(0, 104, 100);  // the back foot at a ledge 50 pixels down
    hero->Energy = 40;
    hero->Flip = 0;
    hero->CurState = zap;
    hero->StateTime = 0;
    hero->process();
    EXPECT_EQ(hero->CurState, 67) << int(zap);
    for (int t = 0; t < 100 && hero->CurState == 67; ++t) hero->process();
    EXPECT_EQ(hero->CurState, landsIn) << int(zap);
    deleteHero(PlayerCPUPTR);
    map(64, 32, 150);
  }
}

}  // namespace
