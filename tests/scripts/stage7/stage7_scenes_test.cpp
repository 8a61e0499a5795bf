// The arrival scene at the entrance and the shaft down to the final boss.
#include "scripts/stage7/stage7_scenes.h"

#include <gtest/gtest.h>

#include "tests/scripts/stage7/stage7_fixture.h"
#include "world/effects/quake.h"
#include "world/effects/talk_box.h"

namespace {

using stage7test::Stage7Fixture;

// Calls the two stage scenes directly, one process() at a time, with hero positions and the view
// set by hand. The arrival goes from waiting through the walk and the pan to two balloons; the
// shaft goes from watching through the fall to the fade. Both scenes report their end by returning
// 0 from process(). EffectList is not run here, so balloons and quakes stay in it and can be
// counted.
class Scenes : public Stage7Fixture {};

// Who plays, then for each of the two balloons the hero that speaks it and its place on the
// screen.
struct ArrivalCase {
  bool cpu, fan;
  int first, x1, y1, second, x2, y2;
};
class Arrival : public Stage7Fixture, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, TheHeroesWalkToTheirMarksTheViewPansAndTwoBalloonsPlayByWhoIsThere)
{
  const ArrivalCase& c = GetParam();
  {
    enter7(c.cpu, c.fan);
    Control1Stage7 scene;
    ViewX = 1610;
    ViewY = 300;
    scene.process();
    EXPECT_EQ(scene.State, Control1Stage7::ARRIVE_WAIT) << "the window's bounds are exclusive";
    ViewX = 1650;
    scene.process();
    ASSERT_EQ(scene.State, Control1Stage7::ARRIVE_WALK);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent) << "both tables, whoever plays";
    EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkEvent);
    EXPECT_EQ(std::make_pair(EventCPUx, EventCPUy), std::make_pair(1738, 898));
    EXPECT_EQ(std::make_pair(EventFANx, EventFANy), std::make_pair(1718, 876));
    // A standing hero a pixel off its mark counts as there; a walking one does not.
    if (c.cpu) standAt(1, 1739, 897, 0);
    if (c.fan) standAt(2, c.cpu ? 1718 : 1717, c.cpu ? 876 : 877, 0);
    // With two heroes only hero 1 is set walking, so a single hero still on its way holds the
    // scene.
    heroByIndex(c.cpu ? 1 : 2)->CurState = 2;
    scene.process();
    EXPECT_EQ(scene.State, Control1Stage7::ARRIVE_WALK);
    heroByIndex(c.cpu ? 1 : 2)->CurState = 1;
    scene.process();
    ASSERT_EQ(scene.State, Control1Stage7::ARRIVE_PAN);
    EXPECT_EQ(heroByIndex(c.cpu ? 1 : 2)->Flip, 1);
    int ticks = 0;
    while (scene.State == Control1Stage7::ARRIVE_PAN && ticks < 500) {
      scene.process();
      ++ticks;
    }
    // The view also moves 58 rows down, from 300 to 358, but the longer way across sets the length
    // of the pan.
    EXPECT_EQ(ticks, 133) << "1650 to 1517 a pixel a tick";
    EXPECT_EQ(ViewY, 358);
    EXPECT_EQ(Stage7MovFlag, 0) << "the follow is held off";
    scene.process();
    auto boxes = members<TalkBox>(EffectList);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::make_tuple(boxes[0]->X, boxes[0]->ScreenY, boxes[0]->First), std::make_tuple(c.x1, c.y1, 770));
    EXPECT_EQ(heroByIndex(c.first)->NextState, 85);
    // Set by hand in place of a balloon that has run out; the first box stays in the list, so the
    // next count is 2.
    scene.Done = 1;
    scene.process();
    boxes = members<TalkBox>(EffectList);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(std::make_tuple(boxes[1]->X, boxes[1]->ScreenY, boxes[1]->First), std::make_tuple(c.x2, c.y2, 783));
    EXPECT_EQ(heroByIndex(c.second)->NextState, 85);
    // The arrival stays recorded as unfinished until the second balloon is over.
    EXPECT_EQ(Stage7SAVE[18], 1);
    scene.Done = 1;
    EXPECT_EQ(scene.process(), 0);
    EXPECT_EQ(heroByIndex(c.second)->NextState, 86);
    EXPECT_EQ(Stage7SAVE[18], 0);
    EXPECT_EQ(Stage7MovFlag, 1);
    // Both hero tables get their normal handlers back, even for a hero who is not playing.
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    EXPECT_EQ(FANCurStateFuncPTR[2], FAN_Walk);
  }
}

// With two heroes, hero 2 speaks first and hero 1 answers. A lone hero speaks both balloons, from
// slightly different places: hero 1 at (110, 130), then (113, 128).
INSTANTIATE_TEST_SUITE_P(ByHeroes, Arrival,
                         testing::Values(ArrivalCase{true, true, 2, 95, 112, 1, 113, 128},
                                         ArrivalCase{true, false, 1, 110, 130, 1, 113, 128},
                                         ArrivalCase{false, true, 2, 95, 112, 2, 93, 110}));

TEST_F(Scenes, AHeroDroppingIntoTheShaftScrollsShakesFadesAndLeavesForTheFinalBoss)
{
  enter7();
  Control2Stage7 shaft;
  ViewY = 700;
  // The height limit is exclusive: 680 does not start the fall, while 679 further down does.
  for (int z : {700, 680}) {
    standAt(1, 1650, 940, z);
    shaft.process();
    EXPECT_EQ(shaft.State, Control2Stage7::SHAFT_WATCH) << "over the shaft at " << z;
  }
  standAt(1, 1688, 940, 600);
  shaft.process();
  EXPECT_EQ(shaft.State, Control2Stage7::SHAFT_WATCH) << "beside it";
  standAt(1, 1624, 951, 679);
  shaft.process();
  ASSERT_EQ(shaft.State, Control2Stage7::SHAFT_FALL);
  std::vector<int> rows;
  while (shaft.State == Control2Stage7::SHAFT_FALL && rows.size() < 200) {
    shaft.process();
    rows.push_back(ViewY);
  }
  // 0, 0, 1, 1, 2, 2, ... added: 158 rows in 27 ticks, the last one cut short.
  EXPECT_EQ(rows.size(), 27u);
  EXPECT_EQ(rows[2], 701);
  // Twenty-six ticks add 2 x (0 + 1 + ... + 12) = 156 rows. The next would add 13 but is cut to
  // the 2 left, so the view stops at 858.
  EXPECT_EQ(rows.back(), 858);
  EXPECT_EQ(count<EffectQuake>(EffectList), 1);
  int ticks = 0;
  while (shaft.process() != 0 && ticks < 300) ++ticks;
  // The call that returns 0 is not counted: the stage change comes with the 160th.
  EXPECT_EQ(ticks, 159);
  EXPECT_EQ(NextStage, 15);
  // NextStage is global, so it is cleared to keep the request from reaching a later test.
  NextStage = 0;
}

}  // namespace
