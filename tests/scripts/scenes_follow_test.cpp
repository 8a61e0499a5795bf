// Scenes that pan the camera hand the view back to the heroes when they end: the follow gate is as
// the scene found it, and a player walking hero 1 right by its keys moves the view again.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "scripts/stage2/boy_scenes.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/gauntlet_scene.h"
#include "tests/scripts/script_fixture.h"
#include "scripts/kit/event_characters.h"
#include "stages/object_placement.h"
#include "world/stage_state.h"

namespace {

using scripttest::ScriptFixture;

class ScenesFollow;
struct PanningScene {
  const char* name;
  // Enters the scene's stage with hero 1 where the scene finds it; the scene, listed.
  EventActor* (ScenesFollow::*start)();
  // What stands between the scene's end and the walk, when something does.
  void (ScenesFollow::*after)() = nullptr;
};

class ScenesFollow : public ScriptFixture, public testing::WithParamInterface<PanningScene> {
 public:
  EventActor* boyMeeting()
  {
    enterYard();
    Stage2SAVE[15] = 1;
    return listScene(new ControlStage2Event1);
  }
  EventActor* boyRescue()
  {
    enterYard();
    Stage2SAVE[16] = 1;
    Stage2SAVE[17] = 1;
    auto* scene = new ControlStage2Event2;
    scene->User = 1;  // as the key's use leaves it
    return listScene(scene);
  }
  EventActor* gauntletEntry()
  {
    enterBare(2, true, false, 600, 960);
    raiseFloor({480, 900, 1200, 1000});
    PlayerCPUPTR->initPosition(600, 960);
    Stage2SAVE[40] = 1;
    return listScene(new ControlStage2Event3);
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

 protected:
  static EventActor* listScene(EventActor* scene)
  {
    EffectList.addActor(scene);
    return scene;
  }
  void enterYard()
  {
    enterBare(2, true, false, 1500, 1330);
    raiseFloor({1380, 1270, 2200, 1400});
    PlayerCPUPTR->initPosition(1500, 1330);
    LittleKidPTR = new LittleKid(1570, 1090, 1180);
    EffectList.addActor(LittleKidPTR);
  }
  // Runs the scene to its end with Enter held for its pages; false when it is still there.
  bool playOut(EventActor* scene, int limit = 4000)
  {
    for (int i = 0; i < limit && listed(EffectList, scene); ++i) {
      holdEnter();
      tick();
    }
    setKey(0x1C, 0);
    return !listed(EffectList, scene);
  }
  // Hero 1 walked right by its player for `ticks` ticks; how far the view went with it.
  int walkRight(int ticks)
  {
    const int from = ViewX;
    press(P1RightKey);
    for (int i = 0; i < ticks; ++i) {
      tick();
      PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy;
    }
    release(P1RightKey);
    tick();
    return ViewX - from;
  }
};

TEST_P(ScenesFollow, GiveTheViewBackToTheHeroesWhenTheyEnd)
{
  EventActor* scene = (this->*GetParam().start)();
  const char gate = CanScroll;
  ASSERT_EQ(gate, 1);
  ASSERT_TRUE(playOut(scene));
  EXPECT_EQ(CanScroll, gate);
  if (GetParam().after != nullptr) (this->*GetParam().after)();
  EXPECT_GT(walkRight(200), 0) << "the view follows hero 1 again";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenesFollow,
                         testing::Values(PanningScene{"BoyFirstMeeting", &ScenesFollow::boyMeeting},
                                         PanningScene{"BoyRescue", &ScenesFollow::boyRescue},
                                         PanningScene{"GauntletEntry", &ScenesFollow::gauntletEntry, &ScenesFollow::winGauntlet}),
                         [](const testing::TestParamInfo<PanningScene>& p) { return std::string(p.param.name); });

}  // namespace
