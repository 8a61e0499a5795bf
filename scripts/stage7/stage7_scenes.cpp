/*
 * Runs two scripted scenes as state machines, one step per call of process, which returns 1 while
 * the scene goes on and 0 when it has ended. The first stops the heroes once the view reaches the
 * entrance, waits for the live ones to reach their marks, pans, and shows two balloons in turn.
 * The second waits for a hero to enter the shaft, drops the view, fades out and picks the next
 * stage.
 */
#include "scripts/stage7/stage7_scenes.h"

#include <algorithm>
#include <cstdlib>

#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "world/effects/quake.h"
#include "world/effects/talk_box.h"
#include "world/stage_state.h"

namespace {

constexpr char TalkPose = 85, TalkDonePose = 86;
constexpr int Mark1X = 1738, Mark1Y = 898, Mark2X = 1718, Mark2Y = 876;
constexpr int ShaftBottom = 858;

// On the mark, or standing within a pixel of it: the event stand does not take a step that
// small, so a hero that close would otherwise wait there for ever.
bool onMark(int number)
{
  const ScriptHero h = hero(number);
  const int dx = std::abs(h.object->X - *h.markX), dy = std::abs(h.object->Y - *h.markY);
  return (dx == 0 && dy == 0) || (h.object->CurState == 1 && dx <= 1 && dy <= 1);
}

// The box is given a pointer to the flag, so the flag must outlive the box; the scene passes its
// own member and does not end before it is set.
void balloon(int speaker, int first, int last, int x1, int y1, int x2, int y2, char* done)
{
  pose(speaker, TalkPose);
  const bool second = speaker == 2;
  EffectList.addActor(new TalkBox(second ? x2 : x1, 1000, second ? y2 : y1, first, last, 5, done, 1));
}

}  // namespace

char Control1Stage7::process()
{
  switch (State) {
    case ARRIVE_WAIT:
      if (!(ViewY < 400 && ViewX > 1610 && ViewX < 1706)) break;
      for (int n = 1; n <= 2; ++n) freeze(n, {CPUWait, FANWait}, {.setStand = false, .evenIfOut = true});
      EventCPUx = Mark1X;
      EventCPUy = Mark1Y;
      EventFANx = Mark2X;
      EventFANy = Mark2Y;
      State = ARRIVE_WALK;
      break;
    case ARRIVE_WALK:
      if (firstLive() == 0) break;
      // Returning from inside the loop holds this state until the last live hero is on its mark; a
      // hero that is not live is not waited for.
      for (int n = 1; n <= 2; ++n)
        if (hero(n).isLive() && !onMark(n)) return 1;
      faceLive(1);
      State = ARRIVE_PAN;
      break;
    case ARRIVE_PAN:
      // The follow is held off until the scene ends: hero 1 on its mark stands 221 pixels into the
      // view at 1517, where the follow pulls the view a pixel a tick against the pan for ever.
      if (panTo(1517, 358, {.right = 1, .left = 1, .y = 1}, &Stage7MovFlag, this)) State = ARRIVE_FIRST;
      break;
    case ARRIVE_FIRST:
      // With both heroes live, hero 2 opens and hero 1 answers; a lone hero speaks both parts.
      FirstSpeaker = hero(2).isLive() ? 2 : 1;
      balloon(FirstSpeaker, 770, 781, 110, 130, 95, 112, &Done);
      State = ARRIVE_SECOND;
      break;
    case ARRIVE_SECOND:
      if (Done == 0) break;
      pose(FirstSpeaker, TalkDonePose);
      SecondSpeaker = hero(1).isLive() ? 1 : 2;
      balloon(SecondSpeaker, 783, 790, 113, 128, 93, 110, &Done);
      State = ARRIVE_END;
      break;
    case ARRIVE_END:
      if (Done == 0) break;
      pose(SecondSpeaker, TalkDonePose);
      releaseBoth({.setStand = false, .scene = this});
      Stage7MovFlag = 1;
      Stage7SAVE[18] = 0;
      return 0;
    default: break;
  }
  return 1;
}

char Control2Stage7::process()
{
  switch (State) {
    case SHAFT_WATCH:
      for (int n = 1; n <= 2; ++n) {
        const ScriptHero h = hero(n);
        if (!h.isLive()) continue;
        const Player& p = *h.object;
        if (p.X >= 1624 && p.X < 1688 && p.Y >= 928 && p.Y < 952 && p.Z < 680) {
          getPalette();
          State = SHAFT_FALL;
          break;
        }
      }
      break;
    case SHAFT_FALL:
      if (ViewY < ShaftBottom) {
        // The step is half the rising counter in whole pixels: from counter 0 it runs 0, 0, 1, 1,
        // 2, 2, and min keeps it from passing 858.
        ViewY = std::min(ViewY + counter / 2, ShaftBottom);
        counter += 1;
      }
      if (ViewY >= ShaftBottom) {
        ViewY = ShaftBottom;
        State = SHAFT_FADE;
        counter = 0;
        EffectList.addActor(new EffectQuake(2));
      }
      break;
    case SHAFT_FADE:
      ViewY = ShaftBottom;
      counter += 1;
      // The first 60 ticks pass without a fade; the level then falls from 99 at counter 61 to 0 at
      // counter 160, the same call that sets the next stage.
      if (counter >= 61) fadeInOutBlack(160 - counter);
      if (counter > 159) {
        NextStage = 15;
        return 0;
      }
      break;
    default: break;
  }
  return 1;
}
