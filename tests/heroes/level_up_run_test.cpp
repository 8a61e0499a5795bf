// Headless, on the synthetic data set's stage 3: hero 1 at level 1 with 49 gems picks up a gem in
// front of it and levels up (with the CD music off, and on with the data set's disc, where the
// show waits for the jingle); with two players hero 2 stands frozen through the show and walks
// again after it. Then a script steers hero 1 to the warp cell and the save-zone card sends it
// through the card and the warp to the save zone. Trace, CD requests and frame hashes repeat.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/cd_audio.h"
#include "enemies/enemy.h"
#include "enemies/kit/enemy_scans.h"
#include "heroes/items/item_select_screen.h"
#include "tests/engine/actor_fakes.h"
#include "tests/heroes/course_fixture.h"
#include "tests/heroes/long_stage_track.h"
#include "objects/items/gems.h"

namespace {

using fixtures::DatasetKeyCellsY;
using fixtures::DatasetWarpCellX;

constexpr int Row = DatasetKeyCellsY + 4;
constexpr int PickX = DatasetWarpCellX - 100;
constexpr int LevelUpLastFrame = 2400;

class LevelUpRun : public hero_test::HeroCourseStage {
 protected:
  struct Step {
    char state, level, pause, fanState;
    int x, y, fanX;
    bool operator==(const Step&) const = default;
  };
  struct Run {
    hero_test::Trace<Step> trace;
    std::vector<std::pair<int, int>> cd;
    char nextStage = 0;
  };
  enum class Phase { Pick, Show, After, Steer, Card, Warp };

  hero_test::LongStageTrackDisc longDisc_;

  static bool gemLying()
  {
    for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
      if (const Gem* g = dynamic_cast<Gem*>(i); g != nullptr && g->CurState == 11) return true;
    return false;
  }

  Run play(bool cd, bool two)
  {
    Run run;
    boot();
    initKey1PType1();
    initKey2PType4();
    EXPECT_NE(P2LeftKey, P1LeftKey);
    stagetest::buildHeroes(true, two);
    StartPoint = 3;  // a way in without a gate to walk out of: the scene places the heroes itself
    enter(3);
    dropStageEnemies();
    initCurStateFuncPTR();
    if (cd) longDisc_.insert();
    else CDMusicFlag = 0;
    PlayerCPUPTR->initPosition(PickX, Row);
    if (two) PlayerFANPTR->initPosition(PickX - 40, Row);
    ViewX = PickX - 160;
    ViewY = Row + PlayerCPUPTR->ViewOffsetY - 100;
    PlayerCPUPTR->Gems = 49;
    ItemList.addActor(new Gem(PickX + 12, Row, 0, 1));
    pc::cdrom().clear_requests();

    Phase phase = Phase::Pick;
    int phaseFrames = 0;
    // The scene's script: hero 1 steered to the warp cell, then its slots given back.
    ControlList.addControl(new fakes::FakeControl({"steer", -1, [&phase, &phaseFrames] {
      if (phase != Phase::Steer) return;
      CPUCurStateFuncPTR[1] = CPU_StandEvent;
      CPUCurStateFuncPTR[2] = CPU_WalkEvent;
      EventCPUx = DatasetWarpCellX + 4;
      EventCPUy = Row;
      const PlayerCPU& h = *PlayerCPUPTR;
      if (h.X == EventCPUx && h.Y == EventCPUy && h.CurState == 1) {
        CPUCurStateFuncPTR[1] = CPU_Stand;
        CPUCurStateFuncPTR[2] = CPU_Walk;
        phase = Phase::Card;
        phaseFrames = 0;
      }
    }}));
    ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
      const PlayerCPU& h = *PlayerCPUPTR;
      const PlayerFAN* f = two ? PlayerFANPTR : nullptr;
      run.trace.take({h.CurState, h.Level, PauseFlag, f ? f->CurState : char{0}, h.X, h.Y, f ? f->X : 0});
      // The save zone is not a screen of this test's game: the way out is taken note of and
      // turned back to a stage.
      if (NextStage == 18) {
        run.nextStage = NextStage;
        NextStage = 3;
      }
      if (frame == LevelUpLastFrame) NextStage = 3;
    }));

    std::vector<uint8_t> releases;
    auto tap = [&](uint8_t key) {
      press(key);
      releases.push_back(key);
    };
    int fanFrozenAt = -1;
    for (int frame = 1; end() == StagePass::Go && frame <= LevelUpLastFrame + 1; ++frame) {
      for (uint8_t k : releases) release(k);
      releases.clear();
      const PlayerCPU& h = *PlayerCPUPTR;
      ++phaseFrames;
      switch (phase) {
        case Phase::Pick:
          if (gemLying() && h.CurState == 1) tap(P1AttackKey);
          if (h.CurState == 63) phase = Phase::Show, phaseFrames = 0;
          break;
        case Phase::Show:
          if (h.Level == 2 && h.CurState == 1) {
            release(P2RightKey);
            phase = Phase::After, phaseFrames = 0;
            break;
          }
          EXPECT_EQ(PauseFlag, 1);
          // Hero 2 is pushed on through the show and does not move.
          if (two) {
            if (phaseFrames == 1) fanFrozenAt = PlayerFANPTR->X;
            phaseFrames % 2 ? press(P2RightKey) : release(P2RightKey);
            EXPECT_EQ(PlayerFANPTR->X, fanFrozenAt);
          }
          break;
        case Phase::After:
          if (two && phaseFrames < 20) press(P2LeftKey);
          if (phaseFrames == 20) {
            release(P2LeftKey);
            if (two) { EXPECT_LT(PlayerFANPTR->X, fanFrozenAt) << "hero 2 walks again"; }
          }
          if (phaseFrames == 40) phase = Phase::Steer, phaseFrames = 0;
          break;
        case Phase::Steer:
          break;
        case Phase::Card:
          // The key ring opened on the save-zone card, and used once it stands open.
          if (phaseFrames == 1) {
            CPUItemFlag = 2;
            PlayerCPUPTR->ItemScreen->BarCount = 0;
          }
          if (phaseFrames == 13) PlayerCPUPTR->ItemScreen->UseRequest = 1;
          if (h.CurState == 78) phase = Phase::Warp;
          break;
        case Phase::Warp:
          break;
      }
      tick();
    }
    EXPECT_NE(end(), StagePass::Go);
    run.cd = stagetest::cdAudioCommands();
    TearDown();
    return run;
  }

  // Both heroes in play, hero 1 at its gem target: its show starts in the first frame.
  void twoHeroesAtTheGemTarget()
  {
    boot();
    stagetest::buildHeroes(true, true);
    enterWithHero(PlayerCPUPTR);
    CDMusicFlag = 0;
    PlayerFANPTR->initPosition(StartX - 40, StartY);
    PlayerCPUPTR->Gems = 50;
  }

  // Frames from the first in `from` to the first after it in `to`.
  static int span(const std::vector<Step>& steps, char from, char to)
  {
    const std::vector<int> at = firstInTurn(steps, {from, to});
    return at[0] < 0 || at[1] < 0 ? -1 : at[1] - at[0];
  }
};

TEST_F(LevelUpRun, TheFiftiethGemLevelsHeroOneUpThenAScriptWalksItToTheWarpAndTheCardLeavesForTheSaveZone)
{
  struct Case {
    bool cd, two;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "cd " << c.cd << " two " << c.two);
    const Run first = play(c.cd, c.two);
    const std::vector<Step>& steps = first.trace.steps;
    const std::vector<int> at = firstInTurn(steps, {46, 63, 1, 78, 79});
    for (int a : at) EXPECT_GE(a, 0);
    if (!c.cd) { EXPECT_EQ(span(steps, 63, 1), 156) << "155 frames of show, then the new object's first"; }
    if (c.cd) { EXPECT_GT(span(steps, 63, 1), 400) << "the show waits out the seven-second jingle"; }
    bool levelTwo = false;
    for (const Step& s : steps) levelTwo = levelTwo || (s.level == 2 && s.state == 1);
    EXPECT_TRUE(levelTwo);
    EXPECT_EQ(steps.back().x, DatasetWarpCellX + 4);
    EXPECT_EQ(first.nextStage, 18);
    if (c.cd) {
      // The stage's track, then the jingle, stopped after its seven seconds, and the stage's
      // track from its beginning again, stopped as the stage is left.
      const std::vector<std::pair<int, int>> requests = {{131, 6}, {132, 6}, {133, 0}, {131, 8}, {132, 8},
                                                         {133, 0}, {131, 6}, {132, 6}, {133, 0}};
      EXPECT_EQ(first.cd, requests);
    } else {
      EXPECT_TRUE(first.cd.empty());
    }

    const Run second = play(c.cd, c.two);
    EXPECT_EQ(first.trace.steps, second.trace.steps);
    EXPECT_EQ(first.trace.hashes, second.trace.hashes);
    EXPECT_EQ(first.cd, second.cd);
  }
}

// A wave's or a boss's end does not wait for the show: the stage is left in the middle of it, the
// gems already spent. The hero enters the next stage at its new level, and its partner, frozen
// for the show, walks again.
TEST_F(LevelUpRun, AStageLeftDuringTheShowTakesTheNewLevelIntoTheNextStage)
{
  twoHeroesAtTheGemTarget();
  char stateLeft = 0;
  ControlList.addControl(new stagetest::FrameProbe([&stateLeft](int frame) {
    if (frame < 100) return;
    stateLeft = PlayerCPUPTR->CurState;
    NextStage = 6;
  }));
  tick(100);
  ASSERT_EQ(end(), StagePass::Leave);
  ASSERT_EQ(stateLeft, 63) << "left in the middle of the show";

  StartPoint = 3;
  enter(3);
  tick(2);
  EXPECT_EQ(PlayerCPUPTR->Level, 2);
  EXPECT_EQ(PlayerCPUPTR->Gems, 0);
  EXPECT_EQ(PlayerCPUPTR->CurState, 1);
  EXPECT_EQ(PlayerCPUPTR, NextPlayerCPUPTR);
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  EXPECT_EQ(PauseFlag, 0);
  TearDown();
}

// The boss stages run their enemies through the show: a blow aimed at the hero as the new level
// object takes the old one's place finds it still in the show, which then ends as it should (the
// hero standing at its new level, the stage running again, the partner free to walk).
TEST_F(LevelUpRun, ABlowAimedAsTheNewLevelTakesOverDoesNotKeepTheShowFromEnding)
{
  struct Striker : Enemy {
    char process() override { return 1; }
    void show() override {}
  };
  twoHeroesAtTheGemTarget();
  bool struck = false;
  {  // the striker goes before the heroes do
    Striker striker;
    ControlList.addControl(new stagetest::FrameProbe([&](int) {
      Player* hero = PlayerCPUPTR;
      if (struck || hero->CurState != 64) return;
      struck = true;
      striker.X = hero->X + 20;
      striker.Y = hero->Y;
      striker.HalfDepth = 8;
      // What every enemy's blow asks of its target before it lands: a heavy one knocks it down.
      if (blowTargetOpen(striker, hero)) hero->setAttacked(20, 1, 0);
    }));
    tick(200);
    ASSERT_TRUE(struck) << "the new level object was seen before its first frame";
    EXPECT_EQ(PlayerCPUPTR->Level, 2);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
    EXPECT_EQ(PauseFlag, 0);
  }
  TearDown();
}

}  // namespace
