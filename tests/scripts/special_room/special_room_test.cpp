// The special room run headless on the data set with real heroes: the walk to the marks, the
// talks, the poses each page hands the heroes and the presses, the forced level-ups into the
// special level and their timing, the dimming read back from the DAC, and the three ways out.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "heroes/player.h"
#include "platform/machine.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/special_room/special_room.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"
#include "play/stage_services.h"
#include "world/stage_table.h"
#include "world/stage_state.h"

namespace {

constexpr uint8_t EnterKey = 0x1C;

class SpecialRoom : public stagetest::StageTest {
 protected:
  void enterRoom(bool cpu, bool fan)
  {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(cpu, fan);
    Stage6SAVE[21] = 1;
    Stage6SAVE[22] = 1;
    MainProcessPTR = loadStageSpecial_Event;
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_EQ(MainProcessPTR, initStageSpecial_Event);
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_EQ(MainProcessPTR, playStageSpecial_Event);
    room = dynamic_cast<ControlSpecialRoomEvent*>(EffectList.head);
    ASSERT_NE(room, nullptr);
    beginSpecialRoomPlay();
  }
  void TearDown() override
  {
    Stage6SAVE[21] = 1;
    Stage6SAVE[22] = 1;
    StageTest::TearDown();
  }
  // One pass; the way out is taken in the pass that names it. Checks that byte 21 is 0 exactly
  // while the script is between its walk and its end.
  void tick()
  {
    if (end != StagePass::Go) return;
    end = specialRoomPass();
    if (end != StagePass::Go) {
      endSpecialRoomPlay(end);
      room = nullptr;
      return;
    }
    room = listedAs<ControlSpecialRoomEvent>(EffectList, room);
    if (room != nullptr) {
      const bool walkedIn = room->State >= 3 && room->State <= 15;
      EXPECT_EQ(Stage6SAVE[21], walkedIn ? 0 : 1) << "state " << int(room->State);
    }
    ++ticks;
  }
  // Ticks until `done`, at most `limit` passes; false if it never came.
  bool until(const std::function<bool()>& done, int limit = 3000, bool pressing = false)
  {
    for (int i = 0; i < limit && !done(); ++i) {
      if (pressing) setKey(EnterKey, 1);
      tick();
    }
    return done();
  }
  bool reach(char state, bool pressing = true)
  {
    return until([&] { return room == nullptr || room->State == state; }, 5000, pressing) && room != nullptr;
  }
  // Colour 226's red as the DAC holds it now, against its percentage of the palette.
  static int dacRed() { return pc::video_frame().dac[226 * 3]; }
  static int percentOf(int pct) { return Palette[226 * 3] * pct / 100; }

  ControlSpecialRoomEvent* room = nullptr;
  StagePass end = StagePass::Go;
  int ticks = 0;
};

TEST_F(SpecialRoom, OneHeroWalksTalksBecomesItsSpecialLevelAndGoesBackToStage6)
{
  enterRoom(true, false);
  EXPECT_EQ(room->Picture, 150);
  EXPECT_EQ(PauseFlag, 1);
  tick();
  EXPECT_TRUE(hero(1).held());
  ASSERT_TRUE(reach(4, false));
  EXPECT_NEAR(PlayerCPUPTR->X, 210, 2);
  EXPECT_NEAR(PlayerCPUPTR->Y, 220, 2);
  EXPECT_EQ(PlayerCPUPTR->Flip, 1);
  tick();
  EXPECT_EQ(room->State, 7);
  ASSERT_TRUE(reach(8));
  // The room dims to 51 % over 100 ticks.
  ASSERT_TRUE(until([&] { return room->Page == 1; }, 200));
  EXPECT_EQ(dacRed(), percentOf(51));
  // The level-up starts at tick 300 of the pictures' step.
  for (int i = 0; i < 299; ++i) tick();
  EXPECT_NE(PlayerCPUPTR->NextState, 63);
  tick();
  EXPECT_EQ(PlayerCPUPTR->NextState, 63);
  EXPECT_EQ(room->State, 9);
  ASSERT_TRUE(until([&] { return room->Page == 1; }));
  EXPECT_EQ(PlayerCPUPTR->Level, 97);
  EXPECT_TRUE(hero(1).held());
  ASSERT_TRUE(until([&] { return room->StateCount == 99; }));
  EXPECT_EQ(dacRed(), percentOf(99));
  ASSERT_TRUE(reach(12, false));
  EXPECT_EQ(room->Y, 10000);
  ASSERT_TRUE(reach(14));
  EXPECT_FALSE(hero(1).held());
  EXPECT_EQ(PauseFlag, 0);
  ASSERT_FALSE(until([] { return false; }, 400));
  EXPECT_EQ(end, StagePass::Leave);
  EXPECT_EQ(NextStage, 10);
  EXPECT_EQ(StartPoint, 3);
  EXPECT_EQ(MainProcessPTR, loadStage6);
  EXPECT_EQ(Stage6SAVE[21], 1);
  EXPECT_EQ(Stage6SAVE[22], 0);
  EXPECT_EQ(EffectList.head, nullptr);  // the stage was deleted
  EXPECT_EQ(PlayerCPUPTR->Level, 97);
  EXPECT_EQ(PlayerCPUPTR->CurState, 1);
  EXPECT_EQ(PlayerCPUPTR->Energy, PlayerCPUPTR->MaxEnergy);
}

TEST_F(SpecialRoom, TwoHeroesLevelUpOneAfterTheOtherAtTheirTicks)
{
  enterRoom(true, true);
  EXPECT_EQ(room->Picture, 0);
  ASSERT_TRUE(reach(5, false));
  ASSERT_TRUE(reach(8));
  ASSERT_TRUE(until([&] { return room->Page == 1; }, 200));
  const int stepOne = ticks;
  ASSERT_TRUE(until([] { return PlayerCPUPTR->NextState == 63 || PlayerCPUPTR->CurState == 63; }));
  EXPECT_EQ(ticks - stepOne, 300);
  EXPECT_NE(PlayerFANPTR->NextState, 63);
  ASSERT_TRUE(until([&] { return room->Page == 2; }));
  EXPECT_EQ(ticks - stepOne, 461);
  EXPECT_TRUE(hero(1).held());
  ASSERT_TRUE(until([] { return PlayerFANPTR->NextState == 63 || PlayerFANPTR->CurState == 63; }));
  EXPECT_EQ(ticks - stepOne, 761);
  ASSERT_TRUE(reach(10));
  EXPECT_EQ(PlayerCPUPTR->Level, 97);
  EXPECT_EQ(PlayerFANPTR->Level, 97);
  EXPECT_TRUE(hero(1).held() && hero(2).held());
  ASSERT_FALSE(until([] { return false; }, 800, true));
  EXPECT_EQ(NextStage, 10);
}

TEST_F(SpecialRoom, APressCompletesAPageTheNextTurnsItAndOnlyTheFirstTalkClosesByItself)
{
  enterRoom(false, true);
  EXPECT_EQ(room->Picture, 300);
  ASSERT_TRUE(reach(6, false));
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_LT(room->CurFrame, 212);
  setKey(EnterKey, 1);
  tick();
  tick();
  EXPECT_EQ(room->CurFrame, 212);
  EXPECT_EQ(room->Page, 0);
  setKey(EnterKey, 1);
  tick();
  EXPECT_EQ(room->Page, 1);
  // Straight to the final page; unpressed it closes once its counter passes 200.
  ASSERT_TRUE(until([&] { return room->Page == 4; }, 100, true));
  setKey(EnterKey, 0);
  ASSERT_TRUE(until([&] { return room->State != 6; }, 300));
  EXPECT_EQ(room->State, 8);
  EXPECT_EQ(PlayerFANPTR->NextState == 86 || PlayerFANPTR->CurState == 86, true);
  // The second talk waits for its presses however long it stands.
  ASSERT_TRUE(reach(11, false));
  ASSERT_FALSE(until([&] { return room->State != 11; }, 1500));
  EXPECT_EQ(room->Page, 0);
  EXPECT_EQ(room->CurFrame, 268);
}

TEST_F(SpecialRoom, EachTalkPosesTalkerAndPartnerAtTheStartOfEveryPageAndAtItsEnd)
{
  using Poses = std::vector<std::pair<int, int>>;  // (hero 1, hero 2) pending states, 0: none
  struct Case {
    const char* what;
    bool cpu, fan;
    char first, second;           // the two talk states
    Poses firstPoses, secondPoses;  // at each page's start, then at the talk's end
  };
  const Case cases[] = {
      {"both heroes", true, true, 5, 10,
       {{85, 0}, {86, 85}, {85, 86}, {86, 85}, {0, 0}, {85, 86}, {86, 85}, {0, 86}},
       {{85, 86}, {86, 85}, {85, 86}, {86, 0}}},
      {"hero 2 alone", false, true, 6, 11, {{0, 85}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 86}}, {{0, 85}, {0, 0}, {0, 86}}},
      {"hero 1 alone", true, false, 7, 12, {{85, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {86, 0}}, {{85, 0}, {0, 0}, {86, 0}}},
  };
  // A talk turned by presses a few ticks into each page (a press in a page's first tick would
  // complete it before its poses are given): what the heroes are handed in the tick each page
  // starts and in the tick the talk ends.
  const auto walkTalk = [&](char state) {
    Poses out;
    const auto pending = [] {
      return std::pair<int, int>{PlayerCPUPTR ? PlayerCPUPTR->NextState : 0, PlayerFANPTR ? PlayerFANPTR->NextState : 0};
    };
    for (int i = 0; i < 3000 && room != nullptr && room->State == state; ++i) {
      if (room->StateCount >= 3 && i % 2 == 0) setKey(EnterKey, 1);
      tick();
      if (room == nullptr) break;
      if (room->State != state || room->StateCount == 1) out.push_back(pending());
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enterRoom(c.cpu, c.fan);
    ASSERT_TRUE(reach(c.first, false));
    EXPECT_EQ(walkTalk(c.first), c.firstPoses);
    ASSERT_TRUE(reach(c.second, false));
    EXPECT_EQ(walkTalk(c.second), c.secondPoses);
    // The next case boots a game of its own.
    stagetest::stopGame();
    booted_ = false;
    room = nullptr;
  }
}

TEST_F(SpecialRoom, GameOverLeavesTheRoomStandingAndQuitClearsIt)
{
  enterRoom(true, false);
  tick();
  CPUIsLive = 0;
  tick();
  EXPECT_EQ(end, StagePass::GameOver);
  EXPECT_EQ(MainProcessPTR, processState(30));
  EXPECT_NE(EffectList.head, nullptr);  // gameOver draws over it and clears it
  CPUIsLive = 1;
  EXPECT_EQ(endSpecialRoomPlay(StagePass::Quit), 1);
  EXPECT_EQ(MainProcessPTR, FrontEnd.deletePlayer);
  EXPECT_EQ(EffectList.head, nullptr);
}

}  // namespace
