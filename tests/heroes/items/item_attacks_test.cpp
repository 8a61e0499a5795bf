// The attacks an item lends: bombs and mines from the thunder's slot until the last one, and the
// rocket punch's fists at their cadence.
#include <gtest/gtest.h>

#include <vector>

#include "tests/heroes/hero_fixture.h"
#include "objects/items/weapons.h"

namespace {

// Checks the attack functions in a hero's state table by calling their slot directly, tick after
// tick, without going through process(). A test puts the hero in state 50 or 100, installs the
// function and lets run() repeat it until it changes CurState or the ticks run out. Shots are not
// observed themselves: the length of ItemList is taken before and after each call, and a tick
// counts as firing when the list has grown.
int itemCount()
{
  int n = 0;
  for (Itemactor* a = ItemList.head; a != nullptr; a = a->next) ++n;
  return n;
}

class ItemAttacks : public hero_test::HeroWorld {
 protected:
  Player* hero(int index)
  {
    Player* h = index == 1 ? static_cast<Player*>(standing(makeCPU(100, 100), 100, 100))
                           : static_cast<Player*>(standing(makeFAN(100, 100), 100, 100));
    h->CurState = 50;
    h->AttackCount = 0;
    return h;
  }
  // Runs slot `slot` of the hero's table while it stays in `state`; the ticks at which a new
  // item joined ItemList, counted from 1.
  static std::vector<int> run(Player* h, int slot, int ticks, const std::vector<int>& pressAt = {})
  {
    // Two items joining in one tick give a single entry. The attack flag is cleared at the start
    // of each tick, so a press lasts only for the tick it is listed under.
    std::vector<int> fired;
    const char state = h->CurState;
    for (int i = 1; i <= ticks && h->CurState == state; ++i) {
      *h->constants().attack = 0;
      for (int p : pressAt)
        if (p == i) *h->constants().attack = 1;
      const int before = itemCount();
      h->constants().table[slot]();
      if (itemCount() > before) fired.push_back(i);
    }
    return fired;
  }
};

TEST_F(ItemAttacks, TheLastBombGivesTheThunderBackAndTheHeroStandsAtOnce)
{
  // The third case has a bomb in hand but no entry in the inventory; the throw must still happen
  // on the same tick and give the slot back.
  const struct { int index, throwTick; bool entry; } cases[] = {{1, 24, true}, {2, 28, true}, {1, 24, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.index * 10 + c.entry);
    Player* h = hero(c.index);
    if (c.entry) h->ItemScreen->addItem(32, 1);
    h->HandItem = 32;
    h->HandItemCount = 1;
    h->constants().table[50] = c.index == 1 ? CPU_ThrowBomb : FAN_ThrowBomb;
    EXPECT_EQ(run(h, 50, 60), std::vector<int>{c.throwTick});
    EXPECT_EQ(h->CurState, 1);
    // The counter is one behind the tick: a throw on tick 24 leaves it at 23.
    EXPECT_EQ(h->AttackCount, c.throwTick - 1);  // cut short at the throw
    EXPECT_EQ(h->HandItem, 31);
    EXPECT_EQ(h->constants().table[50], c.index == 1 ? CPU_ThunderAttack : FAN_ThunderAttack);
    EXPECT_EQ(h->ItemScreen->getNumberItem(32), 0);
    ItemList.delList();
    c.index == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

TEST_F(ItemAttacks, BombsLeaveOneAtATimeAndTheThrowRunsItsTicks)
{
  Player* h = hero(2);
  h->ItemScreen->addItem(32, 3);
  h->HandItemCount = 3;
  FANCurStateFuncPTR[50] = FAN_ThrowBomb;
  // With bombs left the throw is not cut short: the bomb leaves on tick 28, yet the state runs on
  // until the counter is at 47.
  EXPECT_EQ(run(h, 50, 60), std::vector<int>{28});
  EXPECT_EQ(h->AttackCount, 47);
  EXPECT_EQ(h->CurState, 1);
  EXPECT_EQ(h->HandItemCount, 2);
}

TEST_F(ItemAttacks, AMineNeedsFloorWithinFifteenBehindTheHero)
{
  const struct { int step; bool laid; } cases[] = {{10, true}, {-10, true}, {16, false}, {-16, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.step);
    // A floor at 40 leaves room for the lowered blocks, as the block height is an unsigned short
    // and would wrap below zero.
    map(64, 32, 40);
    Player* h = hero(1);
    h->ItemScreen->addItem(33, 2);
    h->HandItemCount = 2;
    CPUCurStateFuncPTR[50] = CPU_DropMine;
    h->Flip = 0;  // facing right: the mine goes 20 to the left
    // The hero stands at x 100, so the mine's place is x 80, inside this block from 72 to 88. The
    // block can only be set once the hero exists, because its height is taken from the hero's Z.
    block(72, 0, 88, 256, static_cast<unsigned short>(h->Z + c.step));
    EXPECT_EQ(run(h, 50, 40).size(), c.laid ? 1u : 0u);
    EXPECT_EQ(h->ItemScreen->getNumberItem(33), c.laid ? 1 : 2);
    EXPECT_EQ(h->CurState, 1);
    ItemList.delList();
    deleteHero(PlayerCPUPTR);
  }
}

TEST_F(ItemAttacks, RocketPunchFiresAtItsCadence)
{
  // Attack is pressed on ticks 1, 6, 11 and so on, more often than a fist can leave, so the gaps
  // measured are the punch's own: 26 ticks for hero 1, 28 for hero 2 and 11 for both with the
  // glove.
  std::vector<int> presses;
  for (int i = 1; i <= 200; i += 5) presses.push_back(i);
  const struct { int index; bool glove; std::vector<int> fired; } cases[] = {
      {1, false, {31, 57, 83}}, {2, false, {31, 59, 87}}, {1, true, {3, 14, 25}}, {2, true, {3, 14, 25}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index * 10 + c.glove);
    Player* h = hero(c.index);
    h->CurState = 100;
    h->SpeedGloveTime = c.glove ? 500 : 0;
    h->constants().table[100] = c.index == 1 ? CPU_RocketPunch : FAN_RocketPunch;
    std::vector<int> fired = run(h, 100, 90, presses);
    // Only the first three shots are compared. Had fewer been fired, the added zeros would make
    // the comparison fail.
    fired.resize(3);
    EXPECT_EQ(fired, c.fired);
    ItemList.delList();
    c.index == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

TEST_F(ItemAttacks, WithoutAPressTheRocketPunchEnds)
{
  const struct { int index, ticks; } cases[] = {{1, 51}, {2, 52}};
  for (auto c : cases) {
    Player* h = hero(c.index);
    h->CurState = 100;
    h->constants().table[100] = c.index == 1 ? CPU_RocketPunch : FAN_RocketPunch;
    // No presses are passed, so the attack flag stays 0 throughout: one fist still leaves, and the
    // state then ends by itself well before the 100 ticks are up.
    EXPECT_EQ(run(h, 100, 100).size(), 1u);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->AttackCount, c.ticks - 1);
    EXPECT_EQ(h->ItemScreen->getNumberItem(36), 0);
    ItemList.delList();
    c.index == 1 ? deleteHero(PlayerCPUPTR) : deleteHero(PlayerFANPTR);
  }
}

}  // namespace
