/*
 * Stages the meeting with two capacitors and the fight that follows. Stage1SAVE[29] decides in the
 * constructor whether the scene starts at Phase 1 with the walk and talk, or at Phase 6 with the
 * pair already created. On the long way Phase 4 creates the pair waiting and ticks the pager, and
 * Phase 5 sets both fighting. StateCount serves in turn as walk delay, warning delay and page
 * clock, so it goes back to zero between these uses.
 */
#include "scripts/stage0/capacitor_scene.h"

#include "enemies/motors/condens.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "world/effects/pang_effects.h"
#include "world/stage_state.h"

namespace {

constexpr int PairX[2] = {2984, 3096};
constexpr int PairY = 950;
constexpr TalkPage CapacitorPages[] = {{340, 352, 138, 115}, {355, 364, 180, 155}};

// The state in which a capacitor stands waiting, and the one in which it starts to fight.
constexpr char CondensWaiting = 16, CondensFighting = 9;

// Accepts null, so callers can pass on what steerAs() returns without a check.
void setState(Condens* pair, char state)
{
  if (pair == nullptr) return;
  pair->CurState = state;
  pair->ActCount = 0;
  pair->LastFrame = -1;
}

}  // namespace

ControlEvent3::ControlEvent3(int slotA, int slotB) : SlotA(slotA), SlotB(slotB), pager(CapacitorPages)
{
  Phase = 0;
  CurFrame = 340;
  setTrigger({2905, 920, 3150, 1000});
  ViewTargetX = 2878;
  ViewTargetY = 660;
  // A press while a page is written only completes it, with this scene's shorter step.
  pager.rules = {.skipLimit = 75, .skipStep = 75};
  pager.startPage = [](int page) {
    if (page == 1) talkerPose(85);
  };
  if (Stage1SAVE[29] == 0) {
    createPair(false);
    Phase = 6;
  } else {
    Phase = 1;
  }
}

void ControlEvent3::createPair(bool waiting)
{
  EnemyList.addActor(new Condens(PairX[0], PairY, 0, 4, 2, 40, 3, SlotA));
  EnemyList.addActor(new Condens(PairX[1], PairY, 1, 3, 2, 40, 3, SlotB));
  if (!waiting) return;
  // The state is set through the slot, so both actors have to be created first.
  setState(steerAs<Condens>(SlotA), CondensWaiting);
  setState(steerAs<Condens>(SlotB), CondensWaiting);
}

char ControlEvent3::process()
{
  switch (Phase) {
    case 1:
      if (triggerAndFreeze({}, {.wait = 0})) {
        Phase = 2;
      }
      break;
    case 2:
      StateCount += 1;
      // The walk is ordered once, and arrival is not looked at before the 25th tick.
      if (StateCount == 1) walkPair(waits(), 3045, 980, 3000, 980);
      if (StateCount == 25) {
        Phase = 3;
        StateCount = 0;
      }
      break;
    case 3:
      if (arrived(waits())) Phase = 4;
      break;
    case 4:
      if (ViewReady == 0) {
        // Once the pan is done StateCount leaves zero and panTo() is not called again. The
        // warnings come at 1, the pair at 25.
        if (StateCount == 0 && !panTo(ViewTargetX, ViewTargetY, {1, 1, 1}, &CanScroll, this)) break;
        StateCount += 1;
        if (StateCount == 1) {
          for (int x : PairX)
            EffectList.addActor(new EffectItemPang(x, PairY + 2, PairY - getZHeight(x, PairY) + BaseHeight - 14, 556, 8, 4));
        }
        if (StateCount == 25) {
          createPair(true);
          ViewReady = 1;
          // The pager has to find 0 to start its first page.
          StateCount = 0;
        }
        break;
      }
      if (pager.finished(Page)) {
        talkerPose(86);
        Phase = 5;
        break;
      }
      pager.tick(*this, Page);
      break;
    case 5:
      releaseLive({.scene = this});
      CanScroll = 1;
      setState(steerAs<Condens>(SlotA), CondensFighting);
      setState(steerAs<Condens>(SlotB), CondensFighting);
      // From here on a new visit goes straight to the fight.
      Stage1SAVE[29] = 0;
      Phase = 6;
      break;
    default:
      if (!done({SlotA, SlotB})) break;
      Stage1SAVE[28] = 0;
      ControlList.addControl(new ControlCondens(PairX[0], PairY, 0, 4, 2, 40, 3, 0, 0));
      ControlList.addControl(new ControlCondens(PairX[1], PairY, 1, 3, 2, 40, 3, 0, 0));
      return 0;
  }
  return 1;
}

void ControlEvent3::show()
{
  if (Phase != 4 || ViewReady == 0) return;
  pager.showWithPrompt(*this, Page);
}
