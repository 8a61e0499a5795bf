// The inventory's bar: opening pads a short ring with fillers and the close takes exactly those
// back; a use runs its animation and acts on the owner at fixed ticks; keys and cards act only on
// their cells; no pointer of the inventory is ever left on a removed entry.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/heroes/hero_fixture.h"
#include "world/stage_state.h"

namespace {

using Ring = std::vector<std::pair<int, int>>;  // code, amount from the selection on

class ItemBar : public hero_test::HeroWorld {
 protected:
  static Ring ring(const ItemNode* start)
  {
    Ring r;
    const ItemNode* n = start;
    do {
      r.emplace_back(n->Code, n->Amount);
      n = n->next;
    } while (n != start);
    return r;
  }
  static Ring items(ItemSelectScreen& bar) { return ring(bar.CurItem); }
  static Ring keys(ItemSelectScreen& bar) { return ring(bar.CurKey); }
  static void tick(ItemSelectScreen& bar, bool keyRing = false, int n = 1)
  {
    for (int i = 0; i < n; ++i) keyRing ? bar.process2() : bar.process();
  }
  static void open(ItemSelectScreen& bar, bool keyRing = false)
  {
    bar.BarCount = 0;
    tick(bar, keyRing, 11);
  }
  // Runs the close to its end; the ticks it took.
  static int close(ItemSelectScreen& bar, bool keyRing = false)
  {
    bar.CloseRequest = 1;
    int n = 0;
    while (bar.CloseRequest != 0 && n < 100) tick(bar, keyRing), ++n;
    return n;
  }
  // Runs a use until the owner is asked to stand (whose commit closes the bar); the ticks it took.
  static int use(ItemSelectScreen& bar, bool keyRing = false)
  {
    bar.UseRequest = 1;
    bar.Owner->NextState = 0;
    int n = 0;
    while (bar.Owner->NextState == 0 && n < 100) tick(bar, keyRing), ++n;
    return n;
  }
  static void select(ItemNode*& cur, int code)
  {
    for (int i = 0; i < 20 && cur->Code != code; ++i) cur = cur->next;
    ASSERT_EQ(cur->Code, code);
  }
};

TEST_F(ItemBar, OpeningPadsTheRingToFiveAndClosingTakesTheFillersBack)
{
  ItemSelectScreen& bar = *makeCPU(100, 100)->ItemScreen;
  open(bar);
  EXPECT_EQ(items(bar), (Ring{{30, 0}, {40, 0}, {39, 0}, {38, 0}, {31, 0}}));
  EXPECT_EQ(bar.BarY, 188);
  EXPECT_EQ(close(bar), 6);
  EXPECT_EQ(PlayerCPUPTR->NextState, 1);
  EXPECT_EQ(items(bar), (Ring{{30, 0}, {31, 0}}));
  open(bar, true);
  EXPECT_EQ(keys(bar), (Ring{{50, 0}, {69, 0}, {68, 0}, {67, 0}, {66, 0}}));
  close(bar, true);
  EXPECT_EQ(keys(bar), (Ring{{50, 0}}));

  // A bar closed from outside (a hit) leaves its fillers; they count at the next opening.
  open(bar);
  bar.BarCount = 0;
  open(bar);
  EXPECT_EQ(items(bar).size(), 5u);
  close(bar);
  EXPECT_EQ(items(bar).size(), 5u);
}

TEST_F(ItemBar, ATurnMovesTheSelectionInItsSecondTick)
{
  ItemSelectScreen& bar = *makeFAN(100, 100)->ItemScreen;
  for (char code : {char{34}, char{33}, char{32}}) bar.addItem(code, 3);
  open(bar);
  bar.NextRequest = 1;
  std::vector<int> offsets;
  for (int i = 0; i < 4; ++i) tick(bar), offsets.push_back(bar.TurnOffset);
  EXPECT_EQ(offsets, (std::vector<int>{-10, 10, 0, 0}));
  EXPECT_EQ(bar.CurItem->Code, 32);
  EXPECT_EQ(bar.TurnDirection, 0);
  bar.PrevRequest = 1;
  tick(bar, false, 4);
  EXPECT_EQ(bar.CurItem->Code, 30);
}

TEST_F(ItemBar, ATimedItemActsAtTwelveAndIsUsedUpAtFortySeven)
{
  PlayerCPU* hero = makeCPU(100, 100);
  ItemSelectScreen& bar = *hero->ItemScreen;
  bar.addItem(35, 2);
  open(bar);
  select(bar.CurItem, 35);
  bar.UseRequest = 1;
  tick(bar);  // 12
  EXPECT_EQ(hero->SpeedGloveTime, 1000);
  EXPECT_EQ(CPUCurStateFuncPTR[100], CPU_CountlessAttack1);
  tick(bar, false, 34);
  EXPECT_EQ(bar.BarCount, 46);
  EXPECT_EQ(bar.getNumberItem(35), 2);
  EXPECT_EQ(hero->NextState, 0);
  tick(bar);
  EXPECT_EQ(hero->NextState, 1);
  EXPECT_EQ(bar.UseRequest, 0);
  EXPECT_EQ(items(bar), (Ring{{35, 1}, {31, 0}, {30, 0}}));

  // Used again while it runs: the time is full again, one timer only, the last glove goes.
  hero->SpeedGloveTime = 3;
  open(bar);
  use(bar);
  EXPECT_EQ(hero->SpeedGloveTime, 1000);
  EXPECT_EQ(hero->ItemTimeList.head->next, nullptr);
  EXPECT_EQ(items(bar), (Ring{{31, 0}, {30, 0}}));

  // A bar abandoned in the middle of a use (a hit at 20) leaves the amount as it was.
  bar.addItem(34, 1);
  open(bar);
  select(bar.CurItem, 34);
  bar.UseRequest = 1;
  tick(bar, false, 9);
  EXPECT_EQ(hero->PowerGloveTime, 1000);
  EXPECT_EQ(bar.getNumberItem(34), 1);
}

TEST_F(ItemBar, HandItemsTakeTheThunderSlotAndTheThunderTakesItBack)
{
  PlayerFAN* hero = makeFAN(100, 100);
  ItemSelectScreen& bar = *hero->ItemScreen;
  bar.addItem(32, 7);
  bar.addItem(33, 2);
  const struct { int code; HeroStateFunc slot; int count; } cases[] = {
      {32, FAN_ThrowBomb, 7}, {33, FAN_DropMine, 2}, {31, FAN_ThunderAttack, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.code);
    open(bar);
    select(bar.CurItem, c.code);
    use(bar);
    EXPECT_EQ(FANCurStateFuncPTR[50], c.slot);
    EXPECT_EQ(hero->HandItem, c.code);
    EXPECT_EQ(hero->HandItemCount, c.count);
  }
  EXPECT_EQ(bar.getNumberItem(32), 7);  // thrown, not used up here
}

TEST_F(ItemBar, TheSwitchEntryOpensTheKeyRing)
{
  PlayerCPU* hero = makeCPU(100, 100);
  ItemSelectScreen& bar = *hero->ItemScreen;
  hero->ItemHoldCount = 30;
  open(bar);
  bar.UseRequest = 1;
  tick(bar);
  EXPECT_EQ(bar.UseRequest, 0);
  EXPECT_EQ(CPUItemFlag, 2);
  EXPECT_EQ(bar.BarCount, 0);
  EXPECT_EQ(hero->ItemHoldCount, 0);
  EXPECT_EQ(items(bar), (Ring{{30, 0}, {31, 0}}));
  tick(bar, true);
  EXPECT_EQ(keys(bar).size(), 5u);
}

TEST_F(ItemBar, KeysAndCardsActOnlyOnTheirCells)
{
  struct Case {
    const char* name;
    int code, amount, warp;
    int nextState;
    int left;  // amount left on the ring, -1 removed
  } cases[] = {
      {"key on its lock", 57, 1, 4, 77, -1},
      {"key elsewhere", 57, 1, 5, 1, 1},
      {"card off a warp cell", 52, 1, 0, 1, 1},
      {"phone card kept", 52, 1, 1, 78, 1},
      {"phone card used up", 53, 2, 1, 78, 1},
      {"special key, five pieces", 51, 5, 63, 77, -1},
      {"special key, four pieces", 51, 4, 63, 1, 4},
      {"save card", 50, 0, 1, 78, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerCPU* hero = makeCPU(100, 100);
    ItemSelectScreen& bar = *hero->ItemScreen;
    warp(hero->X, hero->Y, static_cast<unsigned char>(c.warp));
    if (c.code != 50) bar.addKey(static_cast<char>(c.code), static_cast<int8_t>(c.amount));
    open(bar, true);
    const int ticks = use(bar, true);
    EXPECT_EQ(hero->NextState, c.nextState);
    EXPECT_EQ(hero->Attribute == 4, c.nextState > 1);
    if (c.nextState == 78) { EXPECT_EQ(hero->WarpCode, c.code); }
    if (c.warp == 0) { EXPECT_LT(ticks, 10); }  // the bar sinks away at once
    if (c.left < 0)
      EXPECT_EQ(keys(bar), (Ring{{50, 0}}));
    else
      EXPECT_EQ(bar.getNumberKey(static_cast<char>(c.code)), c.left);
    EXPECT_EQ(keys(bar).size(), c.code == 50 ? 1u : 2u - (c.left < 0));
    deleteHero(PlayerCPUPTR);
    warp(100, 100, 0);
  }
}

TEST_F(ItemBar, TheStageTwoKeyIsRefusedOnceItsEventHasRun)
{
  PlayerCPU* hero = makeCPU(100, 100);
  ItemSelectScreen& bar = *hero->ItemScreen;
  warp(hero->X, hero->Y, 8);
  bar.addKey(61, 1);
  Stage2SAVE[15] = 1;
  open(bar, true);
  use(bar, true);
  Stage2SAVE[15] = 0;
  EXPECT_EQ(bar.getNumberKey(61), 1);
  EXPECT_EQ(hero->NextState, 1);
}

TEST_F(ItemBar, PickUpsKeepTheirEntriesThroughAnOpenBar)
{
  ItemSelectScreen& bar = *makeCPU(100, 100)->ItemScreen;
  bar.addKey(55, 90);
  bar.addKey(55, 90);
  bar.addItem(32, 99);
  bar.addItem(32, 99);
  EXPECT_EQ(bar.CurKey->Code, 55);
  EXPECT_EQ(bar.getNumberKey(55), 99);
  EXPECT_EQ(bar.getNumberItem(32), 99);
  EXPECT_EQ(bar.CurItem->Code, 30);
  open(bar);
  bar.addItem(36, 1);  // now the insertion point, among the fillers
  close(bar);
  EXPECT_EQ(items(bar), (Ring{{30, 0}, {36, 1}, {32, 99}, {31, 0}}));
  open(bar, true);
  bar.addKey(60, 2);
  close(bar, true);
  EXPECT_EQ(keys(bar), (Ring{{60, 2}, {55, 99}, {50, 0}}));
}

TEST_F(ItemBar, UsingAFillerDoesNothingAndLeavesTheSelectionOnARealEntry)
{
  PlayerCPU* hero = makeCPU(100, 100);
  ItemSelectScreen& bar = *hero->ItemScreen;
  open(bar);
  select(bar.CurItem, 39);
  use(bar);
  EXPECT_EQ(items(bar), (Ring{{31, 0}, {30, 0}}));
  EXPECT_EQ(hero->SpeedGloveTime, 0);
}

TEST_F(ItemBar, ALeavingHeroHandsItsKeysToALivePartner)
{
  PlayerCPU* cpu = makeCPU(100, 100);
  PlayerFAN* fan = makeFAN(140, 100);
  ItemSelectScreen& bar = *cpu->ItemScreen;
  for (auto [code, n] : {std::pair{51, 3}, {53, 2}, {57, 1}, {62, 1}}) bar.addKey(static_cast<char>(code), static_cast<int8_t>(n));
  fan->ItemScreen->addKey(53, 1);
  open(bar, true);  // fillers stay, as after a death with the bar open
  bar.setDie(cpu);
  EXPECT_EQ(keys(bar), (Ring{{51, 3}, {50, 0}}));
  EXPECT_EQ(fan->ItemScreen->getNumberKey(53), 3);
  EXPECT_EQ(fan->ItemScreen->getNumberKey(57), 1);
  EXPECT_EQ(fan->ItemScreen->getNumberKey(62), 1);
  EXPECT_EQ(fan->ItemScreen->getNumberKey(66), 0);
  bar.addKey(56, 1);  // both pointers still on live entries

  CPUIsLive = 0;
  fan->ItemScreen->setDie(fan);  // no live partner: nothing moves
  EXPECT_EQ(fan->ItemScreen->getNumberKey(57), 1);
}

TEST_F(ItemBar, QuickUseSelectsTheNextEntryOfTheCodeAndUsesOneUp)
{
  ItemSelectScreen& bar = *makeCPU(100, 100)->ItemScreen;
  bar.addItem(35, 2);
  EXPECT_EQ(bar.selectItem(34), 0);
  EXPECT_EQ(bar.selectItem(35), 1);
  EXPECT_EQ(items(bar), (Ring{{35, 1}, {31, 0}, {30, 0}}));
  EXPECT_EQ(bar.selectItem(35), 1);
  EXPECT_EQ(items(bar), (Ring{{31, 0}, {30, 0}}));
  bar.addItem(32, 1);
  bar.removeItem(32);
  bar.addItem(33, 1);
  EXPECT_EQ(items(bar), (Ring{{31, 0}, {30, 0}, {33, 1}}));
}

}  // namespace
