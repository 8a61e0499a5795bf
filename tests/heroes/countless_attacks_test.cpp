// The speed glove's jabs: no heat and no tiredness, hero 1 restarting on every press and striking
// once per press, hero 2 striking in two bursts whatever is pressed.
#include <gtest/gtest.h>

#include "heroes/items/timed_items.h"
#include "tests/heroes/hero_fixture.h"

namespace {

class CountlessAttacks : public hero_test::HeroWorld {
 protected:
  Player* gloved(int index)
  {
    Player* h = index == 1 ? static_cast<Player*>(standing(makeCPU(100, 100), 100, 100))
                           : static_cast<Player*>(standing(makeFAN(100, 100), 100, 100));
    startTimedItem(h, 35);
    return h;
  }
  // One tick of the hero's current slot with attack pressed or up.
  static void tick(Player* h, bool press)
  {
    *h->constants().attack = press ? 1 : 0;
    h->constants().table[static_cast<unsigned char>(h->CurState)]();
  }
};

TEST_F(CountlessAttacks, APressFromTheStandJabsWithoutHeat)
{
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    Player* h = gloved(index);
    h->CurState = 1;
    h->LastAction = 0;
    h->HeatDelta = 0;
    tick(h, true);
    EXPECT_EQ(h->CurState, 100);
    EXPECT_EQ(h->LastAction, 1);
    for (int i = 0; i < 30 && h->CurState == 100; ++i) tick(h, false);
    EXPECT_EQ(h->CurState, 1);  // never tired
    EXPECT_EQ(h->HeatDelta, 0);

    h->CurState = 100;  // begun from a walk, which added a heat unit
    h->AttackCount = 0;
    h->LastAction = 30;
    h->HeatDelta = 1;
    tick(h, false);
    EXPECT_EQ(h->HeatDelta, 0);
    index == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

TEST_F(CountlessAttacks, HeroOneStrikesOncePerPressHeroTwoInTwoBursts)
{
  const struct { int index; bool mash; size_t blows; } cases[] = {
      {1, true, 5}, {1, false, 1}, {2, true, 2}, {2, false, 2}};
  for (auto c : cases) {
    SCOPED_TRACE(c.index * 10 + c.mash);
    Player* h = gloved(c.index);
    fakes::EnemyDouble* foe = enemy(118, 100);
    h->Flip = 0;
    h->CurState = 100;
    h->AttackCount = 0;
    h->LastAction = 1;
    // Hero 1 presses every third tick, which restarts the jab at tick 2.
    for (int i = 0; i < 15 && h->CurState == 100; ++i) tick(h, c.mash && i % 3 == 2);
    EXPECT_EQ(foe->blows.size(), c.blows);
    EnemyList.delList();
    c.index == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

}  // namespace
