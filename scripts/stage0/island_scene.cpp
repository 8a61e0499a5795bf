/*
 * Runs a scripted scene as a state machine: process() handles one Phase per call, and show() draws
 * only the sparks of phase 0 and the talk of phase 9. Phases 0 to 2 wait for the capacitor to
 * burst, create the motor and wait until no other enemy is on the island; the later ones freeze
 * and walk the heroes, pan the view, talk and let go. Page, CurFrame and StateCount serve the
 * sparks first and the pager afterwards, so they are reset in between.
 */
#include "scripts/stage0/island_scene.h"

#include "enemies/events/e1_motor.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "world/stage_state.h"
#include "objects/terrain/breakables.h"

namespace {

// Other enemies inside this rectangle hold the talk back; the heroes' trigger is a separate one,
// set in the constructor.
constexpr ScriptRect Island{1310, 1000, 1590, 1204};
constexpr TalkPage IslandPages[] = {
    {410, 418, 86, 117}, {420, 435, 86, 117}, {437, 450, 86, 117}, {452, 468, 86, 117}, {470, 476, 148, 165},
};
// The capacitor's state once it has burst.
constexpr char CondenserGone = 3;
// The motor's orders: spin up and fly to its spot, hover, talk, fly off.
constexpr char MotorSpin = 2, MotorHover = 3, MotorTalk = 4, MotorFlyOff = 6;
// Phase 8 compares both coordinates for equality, so this must be the exact point at which the
// motor comes to rest.
constexpr int MotorSpotX = 1485, MotorSpotY = 1135;

struct Spark {
  int x, y, sprite;
};
constexpr Spark Sparks[] = {{1480, 1041, 112}, {1405, 1035, 113}, {1379, 1057, 114}, {1487, 1067, 115}};
constexpr int FirstSparkFrame = 722;

}  // namespace

ControlEvent4::ControlEvent4(int slot) : EventActor(1000), Slot(slot), pager(IslandPages)
{
  char* const burst = &Stage1SAVE[20];
  // Only a byte of 1 starts with the sparks; with any other value the scene goes straight to
  // making the motor.
  if (*burst == 1) {
    Condenser = new ExpCondenser(1446, 1096, 1416, 1047, 51, 35, 2, 1, 51, 1, burst);
    Phase = 0;
  } else {
    Condenser = new ExpCondenser(1446, 1096, 1416, 1047, 51, 38, 0, 0, 51, 1, burst);
    Phase = 1;
  }
  BackList.addActor(Condenser);
  CurFrame = FirstSparkFrame;
  setTrigger({1310, 1115, 1600, 1200});
  ViewTargetX = 1295;
  ViewTargetY = 1000;
  pager.startPage = [this](int page) {
    E1_MOTOR* m = motor();
    if (page == 0 && m != nullptr) m->NextState = MotorTalk;
    if (page == 4) {
      talkerPose(85);
      if (m != nullptr) m->NextState = MotorHover;
    }
  };
}

ExpCondenser* ControlEvent4::condenser() const { return listedAs<ExpCondenser>(BackList, Condenser); }
E1_MOTOR* ControlEvent4::motor() const { return listedAs<E1_MOTOR>(EnemyList, MotorChar); }

bool ControlEvent4::EnemyOnIsland() const
{
  for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
    if (e != MotorChar && Island.contains(e->X, e->Y)) return true;
  return false;
}

// A cycle lasts 40 ticks: Offset swings between -1 and 1 until tick 8, and the spark flag is on
// from tick 0 to tick 14, then off for 25.
void ControlEvent4::sparks()
{
  ExpCondenser* c = condenser();
  if (c == nullptr || c->State == CondenserGone) {
    Phase = 1;
    return;
  }
  // Page doubles as the spark flag while the capacitor stands.
  switch (StateCount % 40) {
    case 0:
      c->Offset = -1;
      Page = 1;
      CurFrame = CurFrame >= FirstSparkFrame + 3 ? FirstSparkFrame : CurFrame + 1;
      break;
    case 2:
    case 4: c->Offset = 1; break;
    case 6: c->Offset = -1; break;
    case 8: c->Offset = 0; break;
    case 15: Page = 0; break;
    default: break;
  }
  StateCount += 1;
}

char ControlEvent4::process()
{
  switch (Phase) {
    case 0: sparks(); break;
    case 1:
      MotorChar = new E1_MOTOR(1445, 1098, 0);
      EnemyList.addActor(MotorChar);
      MotorChar->NextState = MotorHover;
      Phase = 2;
      break;
    case 2:
      if (!EnemyOnIsland()) {
        Phase = 3;
        // sparks() can leave Page at 1 and StateCount in mid-cycle, and both mean something else
        // in the phases that follow.
        Page = 0;
        CurFrame = 409;
        Y = 5000;
        StateCount = 0;
      }
      break;
    case 3:
      // Asked again although phase 2 has passed, since an enemy may come onto the island while the
      // heroes are still on their way.
      if (triggerAndFreeze({.extra = [this] { return !EnemyOnIsland(); }})) {
        Phase = 4;
      }
      break;
    case 4:
      StateCount += 1;
      // Counted from 0, the test first holds at 11, so the motor gets its order on the eleventh
      // tick.
      if (StateCount > 10) {
        if (E1_MOTOR* m = motor()) m->NextState = MotorSpin;
        StateCount = 0;
        Phase = 5;
      }
      break;
    case 5:
      walkPair(waits(), CPUMarkX, CPUMarkY, FANMarkX, FANMarkY);
      Phase = 6;
      break;
    case 6:
      // A lone hero waits 8 ticks at its mark, two heroes 6 each.
      if (arrived(waits(), 10, 7)) {
        if (bothLive()) {
          face(1, 0);
          face(2, 1);
        } else {
          face(firstLive(), 0);
        }
        Phase = 7;
      }
      break;
    case 7:
      if (panTo(ViewTargetX, ViewTargetY, {1, 1, 1}, &CanScroll, this)) {
        StateCount = 0;
        CurFrame = 409;
        Page = 0;
        Phase = 8;
      }
      break;
    case 8: {
      E1_MOTOR* m = motor();
      if (m == nullptr) {
        Phase = 9;  // a motor that is gone cannot land; the talk goes on without it
      } else if (m->X == MotorSpotX && m->Y == MotorSpotY) {
        m->Flip = 1;
        Phase = 9;
      }
      break;
    }
    case 9:
      // Asked before tick(), so the page number that ends the talk is never handed to the pager as
      // a page to run.
      if (pager.finished(Page)) {
        talkerPose(86);
        Page = 0;
        StateCount = 0;
        Phase = 10;
        break;
      }
      pager.tick(*this, Page);
      break;
    case 10:
      if (E1_MOTOR* m = motor()) m->NextState = MotorFlyOff;
      Phase = 11;
      break;
    case 11:
      // The motor is left alone from here: it removes itself once out of view.
      if (!slotAlive(Slot)) Phase = 12;
      break;
    default:
      releaseLive({.scene = this});
      CanScroll = 1;
      Stage1SAVE[21] = 0;
      return 0;
  }
  return 1;
}

void ControlEvent4::show()
{
  if (Phase == 0) {
    if (Page == 0) return;
    // Frames 722 to 725 give entries 0 to 3, for example 724 gives entry 2, sprite 114; the mask
    // keeps the index inside the table.
    const Spark& s = Sparks[(CurFrame - FirstSparkFrame) & 3];
    putSprite(s.x, s.y, 14, s.sprite);
    return;
  }
  if (Phase != 9) return;
  pager.showWithPrompt(*this, Page);
}
