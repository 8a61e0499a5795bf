// The arena's entry scene: its trigger and freeze, the closed edge, the pan, the pages and the
// start of the fight; call by call for the parts, on the real frame loop for the whole scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "scripts/stage2/gauntlet.h"
#include "scripts/stage2/gauntlet_scene.h"
#include "tests/scripts/script_fixture.h"
#include "world/stage_state.h"

namespace {

using scripttest::ScriptFixture;

// Takes the scene from its trigger through freeze, walk, pan and talk to a Control2Stage2 left in
// its test phase. The first two tests hold the scene as a local and call process() themselves, so
// they can stop between steps or set Phase by hand. The last one hands it to EffectList and
// tick(), where its leaving the list is the sign that it is over.
class GauntletScene : public ScriptFixture {
 protected:
  static constexpr ScriptRect Arena{480, 900, 800, 1000};
  // Samples one cell, (72, 117), for the whole edge.
  static unsigned short edge() { return zCell(578 / 8, 940 / 8)->Height1; }
};

TEST_F(GauntletScene, StartsOnPositionsAloneButFreezesOnlyOnceEveryHeroHasLanded)
{
  enterBare(2, true, true, 600, 960, 650, 960);
  PlayerCPUPTR->InAir = 1;
  PlayerFANPTR->InAir = 0;
  ControlStage2Event3 scene;
  EXPECT_EQ(edge(), 0x8000 + 999);
  scene.process();
  EXPECT_EQ(scene.Phase, ControlStage2Event3::EV3S2_FREEZE) << "a jumping hero counts";
  // This call closes the edge but stays in the same phase, because hero 1 is still in the air.
  scene.process();
  EXPECT_EQ(edge(), 0x8000 + 803);
  EXPECT_EQ(scene.Phase, ControlStage2Event3::EV3S2_FREEZE);
  EXPECT_FALSE(hero(2).held()) << "nobody is held before both stand";
  PlayerCPUPTR->InAir = 0;
  scene.process();
  EXPECT_EQ(scene.Phase, ControlStage2Event3::EV3S2_WALK);
  EXPECT_TRUE(hero(1).held() && hero(2).held());
}

TEST_F(GauntletScene, ThePanComesTwoAPixelsFromTheLeftAndFourFromTheRight)
{
  enterBare(2, true, false, 600, 960);
  ControlStage2Event3 scene;
  struct Case {
    int x, y, nextX, nextY;
  };
  // The steps are +2 and -4 on both axes. From (511, 341) a full step would overshoot, so the view
  // must stop at (510, 340). That case has to stay last, because the checks after the loop read
  // the phase it leaves.
  for (Case c : {Case{500, 330, 502, 332}, Case{520, 350, 516, 348}, Case{511, 341, 510, 340}}) {
    scene.Phase = ControlStage2Event3::EV3S2_PAN;
    ViewX = c.x, ViewY = c.y;
    scene.process();
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(c.nextX, c.nextY)) << c.x;
  }
  EXPECT_EQ(scene.Phase, ControlStage2Event3::EV3S2_CREATE_GAUNTLET);
  EXPECT_EQ(scene.ViewReady, 1);
}

// The whole scene on the frame loop, Enter held through the pages: the pages seen, the poses, and
// the fight started with the heroes free.
TEST_F(GauntletScene, WalksPansTalksAndStartsTheFightWithOneOrTwoHeroes)
{
  for (bool two : {false, true}) {
    SCOPED_TRACE(two);
    enterBare(2, true, two, 600, 960, 650, 970);
    raiseFloor(Arena);
    Stage2SAVE[40] = 1;
    auto* scene = new ControlStage2Event3;
    EffectList.addActor(scene);
    int lastFrame = 0;
    std::vector<int> fanPoses;
    bool over = false;
    for (int i = 0; i < 2000 && !over; ++i) {
      const bool talking = scene->Phase == ControlStage2Event3::EV3S2_TALK;
      if (talking) holdEnter();
      tick();
      over = count<ControlStage2Event3>(EffectList) == 0;
      // Leaves before the scene's fields are read, as the tick has just taken it off the list.
      if (over) break;
      if (scene->Phase == ControlStage2Event3::EV3S2_TALK) lastFrame = std::max(lastFrame, scene->CurFrame);
      // Both fields are kept, so a pose that was only requested when the tick ended is found too.
      if (two) fanPoses.insert(fanPoses.end(), {PlayerFANPTR->CurState, PlayerFANPTR->NextState});
    }
    ASSERT_TRUE(over);
    EXPECT_EQ(lastFrame, two ? 192 : 184) << "one hero hears only the first page";
    if (two) {
      EXPECT_NE(std::find(fanPoses.begin(), fanPoses.end(), 85), fanPoses.end());
      EXPECT_NE(std::find(fanPoses.begin(), fanPoses.end(), 86), fanPoses.end());
    }
    const auto fights = members<Control2Stage2>(ControlList);
    // Must stop the test here, since the next line reads the first fight.
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0]->Phase, Control2Stage2::GAUNTLET_TEST);
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(510, 340));
    EXPECT_FALSE(hero(1).held());
    EXPECT_EQ(PlayerCPUPTR->X, 628);
    TearDown();
  }
}

}  // namespace
