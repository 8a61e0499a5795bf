// The light flinches: the hero slides with its frames and gets up, strikes back with the thunder
// when jump and attack are down, falls off an edge, and is knocked down when its energy is gone.
#include <gtest/gtest.h>

#include "engine/keyboard.h"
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

}  // namespace
