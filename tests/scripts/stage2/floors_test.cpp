// Stage 2's moving floors, driven call by call: what the sinking platform carries and drops, and
// when the bridge cracks, what its fall does to the heroes and the mines on it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/maps/zmap.h"
#include "scripts/stage2/stage2_floors.h"
#include "tests/scripts/script_fixture.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/terrain/breakables.h"

namespace {

using scripttest::ScriptFixture;

// Calls process() on the platform and the bridge directly, so the number of calls is an exact
// clock. Both write their heights into map cells when built and again as they move; first() and
// second() read a cell's two heights back. The high bits 0x8000 and 0x4000 stay in the expected
// values, so a cell with the right height but the wrong marking fails too. Cases that need a fresh
// world call TearDown() themselves and enter the stage again.
class Stage2Floors : public ScriptFixture {
 protected:
  static void put(Realactor& actor, int x, int y, int z, char inAir = 0)
  {
    actor.X = x;
    actor.Y = y;
    actor.Z = z;
    actor.InAir = inAir;
  }
  static unsigned short first(int column, int row) { return zCell(column, row)->Height1; }
  static unsigned short second(int column, int row) { return zCell(column, row)->Height2; }
};

TEST_F(Stage2Floors, ThePlatformWaitsForItsCapacitorThenSinksToTheFloorCarryingWhatStandsOnIt)
{
  enum Case { Standing, Airborne, OneFootOff };
  for (Case c : {Standing, Airborne, OneFootOff}) {
    SCOPED_TRACE(static_cast<int>(c));
    enterBare(2, true, false);
    Stage2SAVE[19] = 1;
    auto platform = std::make_unique<ControlStage2Event4>();
    EXPECT_EQ(count<ExpCondenser>(BackList), 1);
    EXPECT_EQ(first(161, 161), 0x8000 + 458) << "the rim raised";
    EXPECT_EQ(first(158, 164), 0x8000 + 407);
    EXPECT_EQ(first(163, 164), 407) << "plain";
    EXPECT_EQ(first(167, 164), 0x4000 + 407) << "split";
    setCell(156, 164, 0);  // the pit beside the platform's left end
    Player& h = *PlayerCPUPTR;
    // Ten pixels decide it: at 1270 the hero is carried, at 1260 he is left where he is.
    put(h, c == OneFootOff ? 1260 : 1270, 1315, 407, c == Airborne ? 1 : 0);
    // An enemy at the platform's height rides; one a little above does not. Items ride too.
    auto* rider = new Realactor;
    // Put in the second enemy list, two units above the platform, so it must still be at 409 at
    // the end.
    auto* above = new Realactor;
    put(*rider, 1360, 1315, 407);
    put(*above, 1370, 1315, 409);
    EnemyList.addActor(rider);
    Enemy2List.addActor(above);
    auto* item = new ItemEnergy3(1380, 1315, 0, nullptr);
    item->Z = 407;
    ItemList.addActor(item);
    // While save byte 19 is 1 the platform reports itself running but does not sink.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(platform->process(), 1);
    EXPECT_EQ(platform->Height, 407) << "the capacitor still stands";
    Stage2SAVE[19] = 0;
    int calls = 0, droppedAt = 0;
    char result = 1;
    while (result == 1 && calls < 100) {
      result = platform->process();
      ++calls;
      if (calls == 1) { EXPECT_EQ(first(161, 161), 0x8000 + 427) << "the rim lowered"; }
      // Set before the comparison below, so the very call that drops the hero is already left out
      // of it.
      if (droppedAt == 0 && h.CurState == 7) droppedAt = calls;
      if (droppedAt == 0 && c == Standing) { EXPECT_EQ(h.Z, platform->Height) << calls; }
      // The riders are compared only down to height 250; the test makes no claim about them below
      // that.
      if (platform->Height >= 250) {
        EXPECT_EQ(rider->Z, platform->Height);
        EXPECT_EQ(item->Z, platform->Height);
      }
    }
    EXPECT_EQ(calls, 80);
    EXPECT_EQ(platform->Height, 1);
    EXPECT_EQ(first(158, 164), 0x8000 + 1);
    EXPECT_EQ(above->Z, 409);
    // The safe point is moved in all three cases, even for a hero who was not carried.
    EXPECT_EQ(h.SafeX, 1248);
    EXPECT_EQ(h.SafeY, 1304);
    if (c == Standing) {
      EXPECT_GT(droppedAt, 0);
      EXPECT_EQ(h.FallCount, 5);
      EXPECT_EQ(CPUItemFlag, 0);
    } else {
      EXPECT_EQ(droppedAt, 0);
      EXPECT_EQ(h.Z, 407) << "neither carried nor dropped";
    }
    platform.reset();
    TearDown();
  }
}

TEST_F(Stage2Floors, TheBridgeCracksOnlyUnderAHeroOnItsMiddle)
{
  struct Case {
    int x, z;
    bool cracks;
  };
  // The middle runs from x 1073 to 1091: one pixel further out on either side does nothing, and
  // neither does a hero 10 above the deck at 580.
  for (Case c : {Case{1072, 580, false}, Case{1092, 580, false}, Case{1080, 590, false}, Case{1073, 580, true},
                 Case{1091, 580, true}}) {
    SCOPED_TRACE(c.x);
    enterBare(2, true, false);
    // Set to 1 so that its clearing can be seen; a bridge that does not crack must leave it alone.
    Stage2SAVE[22] = 1;
    ControlStage2Event5 bridge;
    put(*PlayerCPUPTR, c.x, 1110, c.z);
    bridge.process();
    EXPECT_EQ(bridge.State == ControlStage2Event5::BRIDGE_CRACKING, c.cracks);
    EXPECT_EQ(Stage2SAVE[22], c.cracks ? 0 : 1);
    TearDown();
  }
}

TEST_F(Stage2Floors, ThirtyThreeTicksAfterTheCrackTheBridgeFallsWithTheHeroesAndItsMines)
{
  enterBare(2, true, true);
  ControlStage2Event5 bridge;
  EXPECT_EQ(first(135, 140), 0x8000 + 580);
  EXPECT_EQ(first(142, 140), 580);
  EXPECT_EQ(second(142, 140), 572);
  EXPECT_EQ(second(132, 140), 580);
  put(*PlayerCPUPTR, 1080, 1110, 580);
  put(*PlayerFANPTR, 1100, 1120, 600, 1);
  // The first three mines test the bridge's length: 1127 still falls, 1128, where column 141
  // begins, does not. The fourth is within the length and is lowered to 570 below.
  ItemMine1* mines[] = {ItemMine1::pickUp(1040, 1110, 0, 1, nullptr), ItemMine1::pickUp(1127, 1110, 0, 1, nullptr),
                        ItemMine1::pickUp(1128, 1110, 0, 1, nullptr), ItemMine1::pickUp(1080, 1110, 0, 1, nullptr)};
  for (ItemMine1* mine : mines) {
    mine->Z = 580;
    // All four start in state 11, so a 20 afterwards can only come from the fall.
    mine->CurState = 11;
    ItemList.addActor(mine);
  }
  mines[3]->Z = 570;
  bridge.process();
  ASSERT_EQ(bridge.State, ControlStage2Event5::BRIDGE_CRACKING);
  // The call that started the crack is not counted, so the 33 are the calls after it.
  int calls = 0;
  while (bridge.State == ControlStage2Event5::BRIDGE_CRACKING && calls < 100) {
    bridge.process();
    ++calls;
    if (calls == 4) { EXPECT_EQ(bridge.CurFrame, 2655); }
  }
  EXPECT_EQ(calls, 33);
  EXPECT_EQ(bridge.Height, 572);
  EXPECT_EQ(first(135, 140), 0x8000 + 1);
  EXPECT_EQ(first(141, 140), 1);
  EXPECT_EQ(second(141, 140), 572);
  EXPECT_EQ(first(142, 140), 0x8000 + 572);
  EXPECT_EQ(second(132, 140), 1);
  EXPECT_EQ(PlayerCPUPTR->CurState, 7);
  EXPECT_EQ(PlayerCPUPTR->FallCount, 0);
  EXPECT_NE(PlayerFANPTR->CurState, 7) << "in the air";
  // Hero 2 gets the new safe point as well, although he was in the air and did not fall.
  for (Player* h : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)})
    EXPECT_EQ(std::make_pair(h->SafeX, h->SafeY), std::make_pair(1024, 1120));
  EXPECT_EQ(mines[0]->CurState, 20);
  EXPECT_EQ(mines[1]->CurState, 20);
  EXPECT_EQ(mines[2]->CurState, 11) << "past the bridge";
  EXPECT_EQ(mines[3]->CurState, 11) << "below it";
  // The call that ends the bridge does not return 1 and is not counted: nine calls of falling,
  // over on the tenth.
  int falling = 0;
  while (bridge.process() == 1) ++falling;
  EXPECT_EQ(falling, 9);
}

}  // namespace
