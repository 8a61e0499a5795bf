/*
 * Drives the arena's opening as a chain of phases, where process() handles one phase per tick and
 * moves on once that step's condition holds. The heroes stay frozen from the landing until the
 * last phase releases them. The fight's control is created before the talk but keeps its idle
 * phase, and the closing step wakes it by writing GAUNTLET_TEST into it. The talk itself is left
 * to the pager, whose callbacks set the heroes' poses.
 */
#include "scripts/stage2/gauntlet_scene.h"

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage2/gauntlet.h"
#include "world/stage_state.h"

namespace {

// The all-zero third entry is never drawn, because show() stops at page 2. It exists so that
// startPage can put the second hero into pose 86 before the talk ends.
constexpr TalkPage Pages[] = {{175, 184, 132, 133}, {185, 192, 100, 139}, {0, 0, 0, 0}};

struct Pixel {
  int x, y;
};
constexpr Pixel Edge[11] = {{549, 964}, {556, 956}, {567, 948}, {572, 940}, {578, 940}, {586, 932},
                            {593, 932}, {603, 932}, {610, 924}, {617, 924}, {625, 924}};

}  // namespace

ControlStage2Event3::ControlStage2Event3()
    : EventActor(10000), pager(Pages, PagerRules{140, true, 140, 120, false})
{
  Phase = EV3S2_TRIGGER;
  CurFrame = 175;
  TriggerLeft = 500, TriggerTop = 750, TriggerRight = 740, TriggerBottom = 990;
  ViewTargetX = 510, ViewTargetY = 340;
  setEdge(999);
  pager.pressAllowed = [](int page) { return page < 2; };
  // With one hero the second page is not spoken: the talker only takes its pose.
  pager.kindOf = [](int page) { return page == 2 || (page == 1 && !bothLive()) ? PageKind::ActAtOnce : PageKind::Text; };
  pager.startPage = [](int page) {
    const bool two = bothLive();
    if (page == 0) pose(talker(), 85);
    if (page == 1) {
      pose(talker(), 86);
      if (two) pose(2, 85);
    }
    if (page == 2 && two) pose(2, 86);
  };
}

void ControlStage2Event3::setEdge(int h)
{
  for (const Pixel& p : Edge) changeBlockZHeight(p.x, p.y, h, 1);
}

char ControlStage2Event3::process()
{
  switch (Phase) {
    case EV3S2_TRIGGER:
      if (rectTrigger(trigger(), {.ground = false})) Phase = EV3S2_FREEZE;
      break;
    case EV3S2_FREEZE:
      // The trigger also accepts a hero in the air, so this phase may last several ticks. The edge
      // is rewritten on each of them, and the freeze waits for the landing.
      setEdge(803);
      if (liveOnTheGround()) {
        freezeLive(waits());
        Phase = EV3S2_WALK;
      }
      break;
    case EV3S2_WALK:
      walkPair(waits(), 628, 958, 708, 958);
      Phase = EV3S2_ARRIVE;
      break;
    case EV3S2_ARRIVE:
      if (arrived(waits(), 10, 5)) {
        faceLive(0);
        Phase = EV3S2_PAN;
      }
      break;
    case EV3S2_PAN:
      if (panTo(ViewTargetX, ViewTargetY, PanSteps{2, 4, 2}, &CanScroll, this)) {
        ViewReady = 1;
        Phase = EV3S2_CREATE_GAUNTLET;
        StateCount = 0;
        face(1, 0);
        face(2, bothLive() ? 1 : 0);
      }
      break;
    case EV3S2_CREATE_GAUNTLET:
      Gauntlet = new Control2Stage2(11, 12, 13, 14);
      ControlList.addControl(Gauntlet);
      Phase = EV3S2_TALK;
      break;
    case EV3S2_TALK:
      pager.tick(*this, Page);
      if (pager.finished(Page)) Phase = EV3S2_END;
      break;
    default:
      releaseLive({.scene = this});
      // The control is looked up in the list again before the write, so a pointer that is no
      // longer listed is not followed.
      if (auto* gauntlet = listedAs<Control2Stage2>(ControlList, Gauntlet))
        gauntlet->Phase = Control2Stage2::GAUNTLET_TEST;
      return 0;
  }
  return 1;
}

void ControlStage2Event3::show()
{
  // A lone hero's second page is skipped: nothing stands there for the tick before it goes.
  if (Phase != EV3S2_TALK || Page >= 2 || (Page == 1 && !bothLive())) return;
  pager.showPage(*this, Page);
  TalkPager::showPrompt(*this);
}
