// The talk on the ledge: it starts only up on the ledge, walks the heroes in two steps, pans,
// plays its pages with HighQuality on cue, waits for him twice, sets up the next wave and lets
// the heroes go.
#include <gtest/gtest.h>

#include <vector>
#include "engine/maps/zmap.h"

#include "enemies/soldiers/high_quality.h"
#include "scripts/stage4/ledge_talk.h"
#include "scripts/stage4/stage4_controls.h"
#include "tests/scripts/scene_setups.h"

namespace {

using Scene = Control8Stage4;

class LedgeTalk : public scripttest::SceneSetups<scripttest::ScriptFixture> {
 protected:
  // The heroes asked for on the ledge at the scene's trigger.
  Scene& begin(bool two)
  {
    scene = enterLedge(two);
    return *scene;
  }
  // Points at a scene that leaves EffectList when it ends, so a test must check the list before it
  // reads through this pointer again.
  Scene* scene = nullptr;
};

TEST_F(LedgeTalk, OnlyHeroesUpOnTheLedgeStartIt)
{
  Scene& s = begin(false);
  ASSERT_NE(steerAs<HighQuality>(30), nullptr);
  EXPECT_EQ(steer(30)->NextState, 11);
  // Height 1000 is still too low even with the hero on the ground; 1001 is the first height that
  // starts the gathering.
  PlayerCPUPTR->Z = 1000;
  PlayerCPUPTR->InAir = 0;
  s.process();
  EXPECT_EQ(s.Phase, Scene::LEDGE_TRIGGER);
  PlayerCPUPTR->Z = 1001;
  s.process();
  EXPECT_EQ(s.Phase, Scene::LEDGE_GATHER);
}

TEST_F(LedgeTalk, TheWholeTalkPlaysWithOneOrTwoHeroesAndEndsWithTheNextWave)
{
  for (bool two : {false, true}) {
    SCOPED_TRACE(two);
    begin(two);
    std::vector<std::pair<int, int>> marks;
    int ticksAtMarks = -1, atMark3 = -1, page2Ticks = 0, page28Ticks = 0;
    bool scrollHeld = true, waveOnPage28 = false;
    bool over = false;
    // The limit of 6000 ticks makes a scene that hangs fail at the check of over instead of
    // running forever.
    for (int i = 0; i < 6000 && !over; ++i) {
      // The phase is read before the tick, so comparing it with the phase afterwards catches the
      // exact tick of each change. Enter is held only during the talk, and the walks and the pan
      // must get through without it.
      const char before = scene->Phase;
      if (before == Scene::LEDGE_TALK) holdEnter();
      tick();
      if (count<Scene>(EffectList) == 0) {
        over = true;
        break;
      }
      if (before == Scene::LEDGE_GATHERED && scene->Phase == Scene::LEDGE_AT_MARKS) {
        atMark3 = i;
        marks.emplace_back(PlayerCPUPTR->X, PlayerCPUPTR->Y);
      }
      if (before == Scene::LEDGE_AT_MARKS && scene->Phase == Scene::LEDGE_PAN) {
        ticksAtMarks = i;
        marks.emplace_back(PlayerCPUPTR->X, PlayerCPUPTR->Y);
        if (two) marks.emplace_back(PlayerFANPTR->X, PlayerFANPTR->Y);
      }
      // Scrolling must be locked from the tick the pan reports its view ready to the last page.
      // One tick with CanScroll set leaves scrollHeld false for good.
      if (scene->Phase == Scene::LEDGE_TALK || (before == Scene::LEDGE_PAN && scene->ViewReady))
        scrollHeld = scrollHeld && CanScroll == 0;
      if (scene->Phase == Scene::LEDGE_TALK && scene->Page == 2) {
        ++page2Ticks;
        const HighQuality* hq = steerAs<HighQuality>(30);
        ASSERT_NE(hq, nullptr);
        EXPECT_NE(hq->CurState, 13) << "page 2 is left as soon as HighQuality stands in 13";
      }
      if (scene->Phase == Scene::LEDGE_TALK && scene->Page == 28) {
        ++page28Ticks;
        // Overwritten on each tick of page 28, so it ends up telling whether exactly one next wave
        // stood there on the page's last tick.
        waveOnPage28 = count<Control9Stage4>(ControlList) == 1;
      }
    }
    ASSERT_TRUE(over);
    EXPECT_GE(atMark3, 0);
    EXPECT_GT(ticksAtMarks, atMark3);
    EXPECT_EQ(marks.front(), std::make_pair(584, 981)) << "both gather at mark 3 first";
    EXPECT_EQ(marks[1], std::make_pair(642, 965));
    // With two heroes the marks part: hero 1 goes on to 642,965 and hero 2 to 615,999.
    if (two) { EXPECT_EQ(marks[2], std::make_pair(615, 999)); }
    EXPECT_TRUE(scrollHeld);
    EXPECT_EQ(ViewX, 550);
    EXPECT_EQ(ViewY, 110);
    // Enter is held all the while, so a page that turned on a key press would be gone long before
    // 100 ticks.
    EXPECT_GT(page2Ticks, 100) << "HighQuality's pose takes its time, presses or not";
    EXPECT_GT(page28Ticks, 10);
    EXPECT_TRUE(waveOnPage28);
    EXPECT_FALSE(slotAlive(30));
    EXPECT_EQ(CanScroll, 1);
    EXPECT_EQ(Stage4SAVE[12], 0);
    EXPECT_FALSE(hero(1).held());
    TearDown();
  }
}

}  // namespace
