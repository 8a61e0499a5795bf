// The event stage in the SDL window on a private X display: the glass-floor room, then, once it
// is solved, the meeting room seen from its fixed place with the hologram blinking; the stage is
// left for stage 3.
#include <gtest/gtest.h>

#include <vector>

#include "heroes/player.h"
#include "scripts/stage3_event/event_stage.h"
#include "scripts/stage3_event/meeting_room.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

class EventStageWindow : public stagetest::StageWindowTest {};

using xdisplay::changed_in;

TEST_F(EventStageWindow, TheGlassRoomThenTheMeetingRoomWithItsBlinkingHologram)
{
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  stagetest::loadAndInit(loadStage3Event);
  xdisplay::Screenshot glass, meeting;
  std::vector<xdisplay::Screenshot> holo;
  int solvedAt = 0;
  std::vector<int> views;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    Player& hero = *PlayerCPUPTR;
    hero.Energy = hero.MaxEnergy;
    if (frame == 4) {
      glass = photograph();
      // A jump onto the goal ledge, as the test's shortcut over the glass.
      hero.X = 300;
      hero.Y = 108;
      hero.FixedX = 300 * 256;
      hero.FixedY = 108 * 256;
      hero.Z = 640;
      hero.CurState = 7;
      hero.InAir = 1;
      hero.FallCount = 0;
    }
    if (solvedAt == 0 && NowRoom == 2) solvedAt = frame;
    if (solvedAt != 0 && frame >= solvedAt + 20 && frame < solvedAt + 26) {
      holo.push_back(photograph());
      views.push_back(ViewX * 1000 + ViewY);
    }
    if (solvedAt != 0 && frame == solvedAt + 26) NextStage = 6;
    if (frame > 400) NextStage = 6;
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);
  EXPECT_EQ(MainProcessPTR, &loadStage3);
  ASSERT_NE(solvedAt, 0);
  ASSERT_EQ(holo.size(), 6u);
  for (int v : views) EXPECT_EQ(v, 1080 * 1000 + 200);
  // The meeting room is another picture than the glass-floor room.
  EXPECT_GT(changed_in(glass, holo[0], 0, 0, glass.width, glass.height), 0);
  // The hologram's corner of the screen changes within its six-frame cycle.
  int changes = 0;
  for (size_t i = 1; i < holo.size(); ++i) changes += changed_in(holo[i - 1], holo[i], 80, 100, 170, 135) > 0;
  EXPECT_GE(changes, 3);
}

}  // namespace
