// Scenes that pan the camera hand the view back to the heroes when they end: the follow gate is as
// the scene found it, and a player walking hero 1 right by its keys moves the view again.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "scripts/stage2/boy_scenes.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/gauntlet_scene.h"
#include "scripts/stage3/stage3_scenes.h"
#include "play/stage_module.h"
#include "play/stage_services.h"
#include "tests/scripts/scene_setups.h"
#include "tests/scripts/scene_steps.h"
#include "world/stage_state.h"

namespace {

using scripttest::HintCases;

class ScenesFollow;
struct PanningScene {
  const char* name;
  int stage;  // whose follow gate the camera reads
  // The scene's stage entered with the heroes where the scene finds them, the scene listed.
  void (ScenesFollow::*enter)();
  // Plays the scene to its end as a player would; false when it never ended.
  bool (ScenesFollow::*play)();
  // What stands between the scene's end and the walk, when something does.
  void (ScenesFollow::*after)() = nullptr;
  // The scene ends with the view at the stage's right end: the walk goes left.
  bool walksLeft = false;
};

class ScenesFollow : public scripttest::SceneSetups<scripttest::SceneFixture>,
                     public testing::WithParamInterface<PanningScene> {
 public:
  void arenaOpening()
  {
    enterArena(false);
    scene_ = listScene(new ControlEvent1);
  }
  // The fight a scene starts holds the view (the arena's lanes) or the hero (the ledge's next
  // wave) until it is won: here it is over, its enemies gone.
  void endFight()
  {
    ControlList.delList();
    EnemyList.delList();
    clearEnemyInfo();
  }
  void arenaClosing()
  {
    enterArena(false);
    changeZBlock(2564, 1088, 2564, 1184, 900);  // the entrance as the opening shut it
    HighQualityPTR = nullptr;                   // the guard has already left
    scene_ = listScene(new ControlEvent1_2);
  }
  void capacitorPair() { scene_ = enterCapacitorGate(false, 1); }
  // Through the talk to the fight, the pair beaten there.
  bool fightCapacitors()
  {
    if (!playOut(static_cast<ControlEvent3*>(scene_), 6)) return false;
    EnemyList.delList();
    EnemyInfo[38] = EnemyInfo[39] = {0, 1, nullptr};
    return playThrough();
  }
  void island() { scene_ = enterIsland(false, 0); }
  void jail()
  {
    scene_ = enterJail(false, 3);
    standInView(745);
    EnemyInfo[7] = EnemyInfo[8] = {0, 0, nullptr};  // both guards gone
  }
  void boyMeeting()
  {
    enterBoyYard(true, false);
    Stage2SAVE[15] = 1;
    scene_ = listScene(new ControlStage2Event1);
  }
  void boyRescue()
  {
    enterBoyYard(true, false);
    Stage2SAVE[16] = 1;
    Stage2SAVE[17] = 1;
    auto* scene = new ControlStage2Event2;
    scene->User = 1;  // as the key's use leaves it
    scene_ = listScene(scene);
  }
  void gauntletEntry()
  {
    enterBare(2, true, false, 600, 960);
    raiseFloor({480, 900, 1200, 1000});
    PlayerCPUPTR->initPosition(600, 960);
    Stage2SAVE[40] = 1;
    scene_ = listScene(new ControlStage2Event3);
  }
  // The fight the entry starts holds the view on the arena, fenced by its bars, until it is won:
  // here its last wave is over before it came.
  void winGauntlet()
  {
    for (Control2Stage2* fight : members<Control2Stage2>(ControlList)) fight->Phase = Control2Stage2::GAUNTLET_LAST;
    for (int i = 0; i < 200 && count<Control2Stage2>(ControlList) > 0; ++i) tick();
    ASSERT_EQ(count<Control2Stage2>(ControlList), 0);
    tick(100);  // the bars sink
  }
  void stage3Ambush()
  {
    enterStage3Yard(true, false);
    Stage3SAVE[8] = 1;
    scene_ = listScene(new ControlEvent3_1(45, 50, 55));
  }
  // Through the talks to the fight; its end waits on the two leaders, lost here.
  bool fightLeaders()
  {
    auto* scene = static_cast<ControlEvent3_1*>(scene_);
    if (!playOut(scene, ControlEvent3_1::EV31_FIGHT)) return false;
    return lose(45) && lose(50) && runOut(scene, 5);
  }
  void stage3Rescue()
  {
    enterStage3Yard(true, false);
    Stage3SAVE[9] = 1;
    scene_ = listScene(new ControlEvent3_2(45, 50, 55));
  }
  // Hero 1 steps into the condenser's corner once the yard's mines are cleared.
  bool freeCondenser()
  {
    tick(3);
    PlayerCPUPTR->initPosition(1450, 870);
    return playOut(scene_, -1, 6000);
  }
  void ledgeTalk() { scene_ = enterLedge(false); }
  void hintMan() { enterHint(HintCases[0]); }
  void hintVideo()
  {
    enterHint(HintCases[1]);
    standInView(HintCases[1].viewY);
    hint_->FloorHeight = PlayerCPUPTR->Z;  // it stands on the raised floor too
  }
  void hintDenser() { enterHint(HintCases[2]); }
  // Caught by a hero's blow, the character talks to the end with Enter held for its pages.
  bool hearHint()
  {
    hint_->setAttacked(10, 0, 0);
    bool began = false;
    for (int i = 0; i < 8000; ++i) {
      holdEnter();
      tick();
      began = began || hint_->TalkStep != 6;
      if (began && hint_->TalkStep == 6) break;
    }
    setKey(0x1C, 0);
    return began && hint_->TalkStep == 6;
  }
  bool playThrough() { return playOut(scene_); }

 protected:
  static EventActor* listScene(EventActor* scene)
  {
    EffectList.addActor(scene);
    return scene;
  }
  void enterHint(const scripttest::HintCase& c) { hint_ = enterBesideHint(c, false, 1); }
  // The bare floor lies too low for the view the scene pans to, and a hero left more than a
  // little below the view falls out of play: the floor under hero 1 (and on to its right) is
  // raised to stand it in the view whose top row is `viewY`.
  static void standInView(int viewY)
  {
    Player& h = *PlayerCPUPTR;
    const int height = h.Y + BaseHeight - (viewY + 150);
    raiseFloor({h.X - 60, h.Y - 30, h.X + 600, h.Y + 30}, height);
    h.initPosition(h.X, h.Y);
  }
  // Runs the scene with Enter held for its pages until it has left its list (or, with `phase`
  // not -1, reached that phase); false when `limit` ran out first.
  template <class Scene>
  bool playOut(Scene* scene, int phase = -1, int limit = 4000)
  {
    auto done = [&] {
      if (!listed(EffectList, scene)) return true;
      if constexpr (!std::is_same_v<Scene, EventActor>) return phase >= 0 && scene->Phase == phase;
      return false;
    };
    for (int i = 0; i < limit && !done(); ++i) {
      holdEnter();
      tick();
    }
    setKey(0x1C, 0);
    return done();
  }
  // Hero 1 walked right (or left) by its player for `ticks` ticks; how far the view went with it.
  int walk(bool left, int ticks)
  {
    const int from = ViewX;
    const uint8_t key = left ? P1LeftKey : P1RightKey;
    press(key);
    for (int i = 0; i < ticks; ++i) {
      tick();
      PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy;
    }
    release(key);
    tick();
    return left ? from - ViewX : ViewX - from;
  }

  EventActor* scene_ = nullptr;
  HintCharacter* hint_ = nullptr;
};

TEST_P(ScenesFollow, GiveTheViewBackToTheHeroesWhenTheyEnd)
{
  const PanningScene& row = GetParam();
  (this->*row.enter)();
  char* gate = stageModule(row.stage).gate;  // none on stage 0: its view always follows
  const char found = gate != nullptr ? *gate : 0;
  if (gate != nullptr) {
    ASSERT_EQ(found, 1);
  }
  ASSERT_TRUE((this->*row.play)()) << "the scene ends";
  if (gate != nullptr) {
    EXPECT_EQ(*gate, found);
  }
  if (row.after != nullptr) (this->*row.after)();
  if (HasFatalFailure()) return;
  EXPECT_GT(walk(row.walksLeft, 200), 0) << "the view follows hero 1 again";
}

// A scene cut off in the middle of its pan by a game over leaves no claim on the follow gate behind:
// in the next game a character's hint talk, which shuts the gate itself, keeps it shut while another
// scene's release comes and goes, and the gate opens only as the talk ends.
TEST_F(ScenesFollow, AGameOverMidPanLeavesTheNextGamesTalkItsGate)
{
  jail();
  for (int i = 0; i < 2000 && CanScroll != 0; ++i) tick();
  ASSERT_EQ(CanScroll, 0) << "the jail's pan holds the gate";
  deleteStageModule(stageModule(1));
  TearDown();  // the game over: the stage left, the heroes gone, back to the title

  resetStageFlags();
  hintMan();
  hint_->setAttacked(10, 0, 0);
  for (int i = 0; i < 200 && hint_->TalkStep == 6; ++i) tick();
  ASSERT_NE(hint_->TalkStep, 6) << "the character talks";
  ASSERT_EQ(CanScroll, 0);
  releaseLive();  // another scene of the stage ends meanwhile
  bool shut = true;
  for (int i = 0; i < 8000 && hint_->TalkStep != 6; ++i) {
    shut = shut && CanScroll == 0;
    holdEnter();
    tick();
  }
  setKey(0x1C, 0);
  ASSERT_EQ(hint_->TalkStep, 6) << "the talk ends";
  EXPECT_TRUE(shut) << "the gate stayed shut through the talk";
  EXPECT_EQ(CanScroll, 1);
}

void PrintTo(const PanningScene& s, std::ostream* os) { *os << s.name; }

using F = ScenesFollow;
INSTANTIATE_TEST_SUITE_P(Scenes, ScenesFollow,
                         testing::Values(PanningScene{"ArenaOpening", 0, &F::arenaOpening, &F::playThrough, &F::endFight, true},
                                         PanningScene{"ArenaClosing", 0, &F::arenaClosing, &F::playThrough},
                                         PanningScene{"CapacitorPair", 0, &F::capacitorPair, &F::fightCapacitors, nullptr, true},
                                         PanningScene{"Island", 0, &F::island, &F::playThrough},
                                         PanningScene{"Jail", 1, &F::jail, &F::playThrough},
                                         PanningScene{"BoyFirstMeeting", 2, &F::boyMeeting, &F::playThrough},
                                         PanningScene{"BoyRescue", 2, &F::boyRescue, &F::playThrough},
                                         PanningScene{"GauntletEntry", 2, &F::gauntletEntry, &F::playThrough, &F::winGauntlet},
                                         PanningScene{"Stage3Ambush", 3, &F::stage3Ambush, &F::fightLeaders},
                                         PanningScene{"Stage3Rescue", 3, &F::stage3Rescue, &F::freeCondenser},
                                         PanningScene{"LedgeTalk", 4, &F::ledgeTalk, &F::playThrough, &F::endFight},
                                         PanningScene{"HintMan", 1, &F::hintMan, &F::hearHint},
                                         PanningScene{"HintVideo", 2, &F::hintVideo, &F::hearHint},
                                         PanningScene{"HintDenser", 4, &F::hintDenser, &F::hearHint}),
                         [](const testing::TestParamInfo<PanningScene>& p) { return std::string(p.param.name); });

}  // namespace
