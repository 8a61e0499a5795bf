// Stage 2's floor switches and the two key rooms: the press box, the switches' pattern and the
// key rooms' guards, driven call by call with the slots freed by hand where enemies would end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/motors/condens.h"
#include "enemies/soldiers/trans1.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "scripts/stage2/stage2_keys.h"
#include "scripts/stage2/stage2_switch.h"
#include "tests/scripts/script_fixture.h"
#include "objects/keys/key_items.h"
#include "objects/machines/respawner.h"

namespace {

using scripttest::ScriptFixture;

class Switches : public ScriptFixture {
 protected:
  static void standAt(Player* hero, int x, int y, char inAir = 0)
  {
    hero->X = x;
    hero->Y = y;
    hero->InAir = inAir;
  }
  static unsigned short cell(int x, int y) { return zCell(x / 8, y / 8)->Height1; }
};

TEST_F(Switches, APadSinksUnderAFootInsideItsInclusiveBox)
{
  enterBare(2, true, false);
  struct Case {
    int x, y;
    bool presses;
  };
  // The pad at (936, 928) takes x 932..956 and y 928..943.
  const Case cases[] = {
      {932, 928, true},  {956, 943, true},  {944, 935, true},  {931, 935, false},
      {957, 935, false}, {944, 927, false}, {944, 944, false},
  };
  for (const Case& c : cases) {
    Stage2Switch pad(936, 928, 230, 181);
    ASSERT_EQ(cell(944, 936), 0x8000 + 230);
    standAt(PlayerCPUPTR, c.x, c.y);
    pad.process();
    EXPECT_EQ(pad.Down, c.presses ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(pad.PressedBy, c.presses ? 1 : 0);
    // All eight cells, one column to the left of the pad's x included.
    for (int x : {928, 936, 944, 952})
      for (int y : {928, 936}) EXPECT_EQ(cell(x, y), 0x8000 + (c.presses ? 220 : 230)) << x << "," << y;
  }
}

TEST_F(Switches, TheLastGroundPositionPressesAndARaisedPadSinksAgainUnderIt)
{
  enterBare(2, true, false);
  Stage2Switch pad(936, 928, 230, 181);
  standAt(PlayerCPUPTR, 900, 935);
  pad.process();
  standAt(PlayerCPUPTR, 944, 935, 1);  // jumping over the pad
  pad.process();
  EXPECT_EQ(pad.Down, 0);
  standAt(PlayerCPUPTR, 944, 935);  // landed
  pad.process();
  EXPECT_EQ(pad.Down, 1);
  // In the air again above the floor beside it: the foot still counts where it left the pad.
  standAt(PlayerCPUPTR, 990, 935, 1);
  pad.Down = 0;
  pad.process();
  EXPECT_EQ(pad.Down, 1);
  EXPECT_EQ(cell(944, 936), 0x8000 + 220);
  // Landed off the pad, the owner's raise holds.
  standAt(PlayerCPUPTR, 990, 935);
  pad.Down = 0;
  pad.process();
  EXPECT_EQ(pad.Lowered, 0);
  EXPECT_EQ(cell(944, 936), 0x8000 + 230);
}

TEST_F(Switches, BothHeroesOnThePadInOneTickPressItTwice)
{
  enterBare(2, true, true);
  Stage2Switch pad(936, 928, 230, 181);
  standAt(PlayerCPUPTR, 940, 930);
  standAt(PlayerFANPTR, 950, 940);
  pad.process();
  EXPECT_EQ(pad.Down, 1);
  EXPECT_EQ(pad.PressedBy, 2) << "hero 2 is tested after hero 1 pressed";
}

class SwitchRoom : public ScriptFixture {
 protected:
  void build(char keyStill)
  {
    enterBare(2, true, false);
    Stage2SAVE[33] = keyStill;
    room = std::make_unique<ControlKey2Stage2>();
  }
  void TearDown() override
  {
    room.reset();
    ScriptFixture::TearDown();
  }
  void set(char a, char b, char c)
  {
    room->Switch[0]->Down = a;
    room->Switch[1]->Down = b;
    room->Switch[2]->Down = c;
  }
  std::vector<int> counts() const
  {
    std::vector<int> out;
    for (auto* r : members<ControlCondens>(ControlList)) out.push_back(r->counter);
    return out;
  }
  std::unique_ptr<ControlKey2Stage2> room;
};

TEST_F(SwitchRoom, DownUpDownDropsTheKeyAndOneCondenserOnce)
{
  build(1);
  ASSERT_NE(room->Key, nullptr);
  EXPECT_EQ(room->Key->Code, 60);
  for (Stage2Switch* s : room->Switch) EXPECT_EQ(s->Y, 928);
  EXPECT_EQ(room->Switch[2]->X, 1000);
  set(1, 0, 0);
  room->process();
  EXPECT_EQ(room->Key->Trigger, 0);
  set(1, 0, 1);
  EXPECT_EQ(room->process(), 1);
  EXPECT_EQ(room->Key->Trigger, 1);
  EXPECT_EQ(Stage2SAVE[33], 0);
  EXPECT_EQ(counts(), (std::vector<int>{0}));
  room->Key->Trigger = 0;
  room->process();
  EXPECT_EQ(room->Key->Trigger, 0) << "once a game";
  EXPECT_EQ(counts().size(), 1u);
}

TEST_F(SwitchRoom, AllThreeDownRaisesThemAndSendsAtMostThreeCondensersBeforeTheKey)
{
  constexpr int Now = RespawnWarningCount;
  struct Case {
    char keyStill;
    std::vector<int> sent;  // the counts of the condensers sent, in order
  };
  // Without the key to come no pattern sends anything, and the key's own pattern then finds none.
  for (const Case& c : {Case{1, {Now, Now, Now, 0}}, Case{0, {}}}) {
    SCOPED_TRACE(static_cast<int>(c.keyStill));
    build(c.keyStill);
    EXPECT_EQ(room->Key == nullptr, c.keyStill == 0);
    for (int i = 0; i < 5; ++i) {
      set(1, 1, 1);
      room->process();
      for (Stage2Switch* s : room->Switch) EXPECT_EQ(s->Down, 0);
    }
    set(1, 0, 1);
    room->process();
    EXPECT_EQ(counts(), c.sent);
    EXPECT_EQ(room->Key == nullptr, c.keyStill == 0);
    TearDown();
  }
}

class FirstKeyRoom : public ScriptFixture {
 protected:
  void SetUp() override
  {
    enterBare(2, true, false);
    Stage2SAVE[28] = 1;
    room = std::make_unique<ControlKey1Stage2>(6, 7);
  }
  void TearDown() override
  {
    room.reset();
    ScriptFixture::TearDown();
  }
  static void end(int slot, char beaten)
  {
    EnemyInfo[slot].alive = 0;
    EnemyInfo[slot].beaten = beaten;
  }
  std::unique_ptr<ControlKey1Stage2> room;
};

TEST_F(FirstKeyRoom, WaitsForTheViewThenSendsItsGuardsInReservedSlots)
{
  EXPECT_EQ(room->Key->Code, 59);
  EXPECT_EQ(room->Key->X, 1965);
  struct View {
    int x, y;
    bool opens;
  };
  for (View v : {View{1906, 57, false}, View{1905, 58, false}, View{1905, 57, true}}) {
    ViewX = v.x, ViewY = v.y;
    room->process();
    EXPECT_EQ(room->Phase == ControlKey1Stage2::KEY1S2_FIGHT, v.opens) << v.x << "," << v.y;
  }
  EXPECT_TRUE(slotAlive(6) && slotAlive(7));
  const auto condensers = members<ControlCondens>(ControlList);
  const auto brawlers = members<ControlTrans1>(ControlList);
  ASSERT_EQ(condensers.size(), 1u);
  ASSERT_EQ(brawlers.size(), 1u);
  EXPECT_EQ(condensers[0]->stored, ControlCondens::Stored(2022, 898, 1, 4, 2, 40, 3, 6));
  EXPECT_EQ(brawlers[0]->stored, ControlTrans1::Stored(1907, 898, 800, 950, 2, 1, 40, 2, 7, 0));
  EXPECT_EQ(brawlers[0]->counter, RespawnWarningCount);
}

TEST_F(FirstKeyRoom, ALostBrawlerComesAgainAndTheKeyWaitsForBothGuards)
{
  ViewX = 1800, ViewY = 0;
  room->process();
  ControlList.delList();
  end(7, 0);  // fell off the map
  room->process();
  ASSERT_EQ(count<ControlTrans1>(ControlList), 1);
  EXPECT_EQ(members<ControlTrans1>(ControlList)[0]->counter, RespawnWarningCount) << "the warning at once";
  EXPECT_TRUE(slotAlive(7));
  end(7, 1);  // beaten, the condenser still fights
  EXPECT_EQ(room->process(), 1);
  EXPECT_EQ(room->Key->Trigger, 0);
  end(6, 0);
  EXPECT_EQ(room->process(), 0);
  EXPECT_EQ(room->Key->Trigger, 1);
  EXPECT_EQ(Stage2SAVE[28], 0);
  std::vector<ControlCondens::Stored> later;
  for (auto* r : members<ControlCondens>(ControlList)) later.push_back(r->stored);
  EXPECT_EQ(later, (std::vector<ControlCondens::Stored>{{1907, 898, 0, 4, 2, 40, 3, 0}, {2022, 898, 1, 4, 2, 40, 3, 0}}));
}

}  // namespace

namespace {

// On the frame loop: hero 1 stands on the left pad, then on the right one, and the key place
// drops key 60 with one condenser sent.
TEST_F(SwitchRoom, AHeroOnTheOuterPadsDropsKeySixtyOnTheFrameLoop)
{
  enterBare(2, true, false);
  raiseFloor({900, 900, 1160, 1000}, 917);
  Stage2SAVE[33] = 1;
  auto* room = new ControlKey2Stage2;
  ControlList.addControl(room);
  PlayerCPUPTR->initPosition(944, 935);
  tick(3);
  EXPECT_EQ(room->Switch[0]->Down, 1);
  EXPECT_EQ(room->Switch[0]->PressedBy, 1);
  PlayerCPUPTR->initPosition(1008, 935);
  tick(3);
  EXPECT_EQ(Stage2SAVE[33], 0);
  EXPECT_EQ(count<ControlCondens>(ControlList), 1);
  tick(70);
  EXPECT_EQ(count<KeyDisk>(ItemList), 1);
}

}  // namespace
