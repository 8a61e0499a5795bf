/*
 * Chains three scripts, the first two each starting the next as they end. ControlEvent1 shuts the
 * arena and talks, then puts Control5Stage1 on ControlList; that one refills each lane once and,
 * when all four are finished, puts ControlEvent1_2 on EffectList. Both talking scenes share
 * approach() for Phases 1 to 3, then pan the view and only after that tick a TalkPager. Page,
 * StateCount and CurFrame carry over between phases, so a phase that begins a new run of pages
 * needs them reset first.
 */
#include "scripts/stage0/arena_scene.h"

#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/high_quality.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/stander1.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_slots.h"
#include "scripts/kit/script_world.h"
#include "world/effects/quake.h"
#include "objects/items/pickups.h"
#include "enemies/soldiers/high_quality.h"
#include "world/stage_state.h"
#include "objects/terrain/scenery.h"
#include "objects/terrain/terrain_cells.h"

namespace {

constexpr ScriptRect ArenaTrigger{2750, 1090, 3100, 1200};
constexpr ScriptRect ReturnTrigger{2607, 1090, 3200, 1200};
constexpr int MarkX1 = 2980, MarkY1 = 1132, MarkX2 = 3000, MarkY2 = 1147;

constexpr TalkPage OpeningPages[] = {
    {170, 187, 190, 105}, {190, 197, 190, 105}, {200, 215, 190, 105},
    {220, 225, 120, 135}, {230, 239, 190, 105}, {240, 253, 190, 105},
};
// Pages 2 and 3 carry no text: the guard is sent off, then awaited.
constexpr TalkPage ClosingPages[] = {
    {260, 268, 190, 105}, {270, 289, 190, 105}, {0, 0, 0, 0}, {0, 0, 0, 0}, {290, 301, 120, 135},
};
constexpr TalkPage LastPage[] = {{320, 333, 95, 145}};

// The arena's entrance: one column of cells at x 2564, closed high during the fight.
void setEntrance(int height)
{
  // The callers pass 900 to shut the column and 1 to open it.
  for (int y = 1088; y <= 1184; y += 8) changeBlockZHeight(2564, y, height, 1);
}
// The far wall behind the arena.
void setBackWall(int height)
{
  for (int x = 2656; x <= 2888; x += 8) changeBlockZHeight(x, 1092, height, 1);
}

// Phases 1 to 3 of both arena scenes: trigger and freeze, the walk to the marks with the
// entrance set to `entrance` meanwhile, the arrival wait. True while one of them runs.
bool approach(EventActor& scene, int entrance)
{
  switch (scene.Phase) {
    case 1:
      if (scene.triggerAndFreeze()) scene.Phase = 2;
      return true;
    case 2:
      setEntrance(entrance);
      walkPair(scene.waits(), MarkX1, MarkY1, MarkX2, MarkY2);
      scene.Phase = 3;
      return true;
    case 3:
      if (arrived(scene.waits())) scene.Phase = 4;
      return true;
    // From Phase 4 on the scene's own switch takes over.
    default: return false;
  }
}

}  // namespace

void placeOpenArena()
{
  EffectList.addActor(new Backobj(2767, 1, 1049, 39, 0));
  EffectList.addActor(new Backobj(2788, 1, 1048, 41, 0));
  EffectList.addActor(new Backobj(2809, 1, 1048, 43, 0));
  EffectList.addActor(new Backobj(2768, 1, 1077, 40, 0));
  EffectList.addActor(new Backobj(2788, 1, 1077, 42, 0));
  EffectList.addActor(new Backobj(2809, 1, 1077, 44, 0));
  terrain::writeFlatBlock(346, 136, 8, 2, 339);
}

// The back wall goes up as soon as the scene exists, not when it triggers; breakWall() lowers it
// at the end of the chain.
ControlEvent1::ControlEvent1() : pager(OpeningPages)
{
  CurFrame = 170;
  setTrigger(ArenaTrigger);
  ViewTargetX = 2878;
  ViewTargetY = 1000;
  setBackWall(900);
  pager.startPage = [](int page) {
    if (page == 3) talkerPose(85);
    if (page == 4) talkerPose(86);
  };
}

// After approach() the view is panned, then the six pages run. Once the last is turned, Phase 5
// frees the heroes and the scrolling, starts the lanes and ends this script by returning 0.
char ControlEvent1::process()
{
  if (approach(*this, 900)) return 1;
  switch (Phase) {
    case 4:
      faceLive(0);
      if (ViewReady == 0) {
        if (panTo(ViewTargetX, ViewTargetY, {}, &CanScroll, this)) ViewReady = 1;
        break;
      }
      if (pager.finished(Page)) {
        Phase = 5;
        break;
      }
      pager.tick(*this, Page);
      break;
    default:
      releaseLive({.scene = this});
      CanScroll = 1;
      ControlList.addControl(new Control5Stage1(50, 51, 52, 53));
      return 0;
  }
  return 1;
}

void ControlEvent1::show()
{
  // No text while the view is still moving.
  if (Phase != 4 || ViewReady == 0) return;
  pager.showWithPrompt(*this, Page);
}

// All four lanes start at once, so the first of the two waves in WavesLeft is the one already sent
// here.
Control5Stage1::Control5Stage1(int slotA, int slotB, int slotC, int slotD) : Slot{slotA, slotB, slotC, slotD}
{
  for (int lane = 0; lane < 4; ++lane) startLane(lane);
}

// Adds the lane's respawner and reserves its slot in the same call, because process() takes a slot
// that is not alive as a wave that is over.
void Control5Stage1::startLane(int lane)
{
  const int s = Slot[lane];
  Enemycontrol* respawner = nullptr;
  switch (lane) {
    case 0: respawner = new ControlTrans1(2780, 1108, 1100, 1175, 2, 1, 40, 2, s, RespawnWarningCount, 0); break;
    case 1: respawner = new ControlDisc1(2818, 1164, 128, 32, 25, 1, s, RespawnWarningCount); break;
    case 2: respawner = new ControlTracer1(2715, 1124, 192, 128, 35, 1, s, RespawnWarningCount); break;
    default: respawner = new ControlStander1(2840, 1116, 160, 100, 35, 1, s, 0, RespawnWarningCount); break;
  }
  ControlList.addControl(respawner);
  reserve(s);
}

// Each item appears at the x and y that startLane() gives the lane's respawner, so the two sets of
// numbers belong together.
void Control5Stage1::dropItem(int lane)
{
  Itemactor* item = nullptr;
  switch (lane) {
    case 0: item = new ItemEnergy2(2780, 1108, 0, nullptr); break;
    case 1: item = new ItemDrink(2818, 1164, 0, -80, nullptr); break;
    case 2: item = new ItemDrink(2715, 1124, 0, -80, nullptr); break;
    default: item = new ItemEnergy1(2840, 1116, 0, nullptr); break;
  }
  ItemList.addActor(item);
}

char Control5Stage1::process()
{
  for (int lane = 0; lane < 4; ++lane) {
    if (WavesLeft[lane] < 0 || slotAlive(Slot[lane])) continue;
    // A lane counts 2, 1, 0, -1. At 1 it sends its second enemy and drops its item, at 0 it sets
    // its bit, and the next tick with the slot empty takes it to -1, where it is passed over. The
    // bit is therefore added once, which the sum in LanesDone relies on.
    WavesLeft[lane] -= 1;
    if (WavesLeft[lane] == 0) LanesDone += 1 << lane;
    if (WavesLeft[lane] > 0) startLane(lane);
    // Beaten or lost, the lane's first enemy leaves its item.
    if (WavesLeft[lane] == 1 && DropLeft[lane] == 1) {
      dropItem(lane);
      DropLeft[lane] = 0;
    }
  }
  // 15 is 1 + 2 + 4 + 8, all four lanes finished. EndDelay then counts up to 51 before the last
  // script starts.
  if (LanesDone == 15 && done({Slot[0], Slot[1], Slot[2], Slot[3]})) {
    if (EndDelay > 50) {
      EffectList.addActor(new ControlEvent1_2());
      return 0;
    }
    EndDelay += 1;
  }
  // The talk before the fight set CanScroll back to 1, so the left limit is enforced here each
  // tick.
  if (ViewX < ArenaViewLeft) ViewX = ArenaViewLeft;
  return 1;
}

// pager holds the talk before the wall breaks and reply the single page after it; both work on the
// same Page and StateCount, one after the other.
ControlEvent1_2::ControlEvent1_2() : pager(ClosingPages), reply(LastPage)
{
  CurFrame = 260;
  setTrigger(ReturnTrigger);
  ViewTargetX = 2878;
  ViewTargetY = 1000;
  pager.kindOf = [](int page) {
    if (page == 2) return PageKind::ActAtOnce;
    if (page == 3) return PageKind::WaitUntil;
    return PageKind::Text;
  };
  pager.pressAllowed = [](int page) { return page != 2 && page != 3; };
  pager.startPage = [this](int page) {
    if (page == 2) {
      // The guard runs off the map and clears its own pointer.
      if (HighQualityPTR != nullptr) {
        HighQualityPTR->CurState = 34;
        HighQualityPTR->StateTime = 0;
      }
      // Pages 2 and 3 step no frames, so page 4's first frame is set here, ready for the draw that
      // follows the end of page 3.
      CurFrame = 290;
    }
    if (page == 4) talkerPose(85);
  };
  // If the guard is already gone, page 3 ends on its first tick.
  pager.waitOver = [](int) { return HighQualityPTR == nullptr; };
  reply.startPage = [](int) { talkerPose(85); };
}

// Brings the back wall down from 900 to 300 and puts the broken pieces in place, on the tick that
// finds the first talk finished.
void ControlEvent1_2::breakWall()
{
  talkerPose(86);
  EffectList.addActor(new EffectQuake(1));
  playSound(17);
  setBackWall(300);
  placeOpenArena();
  playSoundStereo(17, X, Y, 0);
}

// Phase 4 pans and runs the five pages, 5 shows a single picture, 6 pans on to the second view
// target, 7 runs the reply and 8 releases the heroes and ends the chain.
char ControlEvent1_2::process()
{
  if (approach(*this, 1)) return 1;
  switch (Phase) {
    case 4:
      if (ViewReady == 0) {
        if (panTo(ViewTargetX, ViewTargetY, {}, &CanScroll, this)) {
          ViewReady = 1;
          faceLive(0);
        }
        break;
      }
      if (!pager.finished(Page)) {
        pager.tick(*this, Page);
      } else {
        breakWall();
        Phase = 5;
        // The pager left Page at 5; reply needs to find 0 in Phase 7.
        Page = 0;
        StateCount = 0;
        CurFrame = 316;
      }
      break;
    case 5:
      // The reply is one picture; any press answers it.
      faceLive(1);
      // StateCount is 0 on the first tick of this phase alone, so the pose is given once. It then
      // grows by one a tick, and the prompt appears when it reaches 141.
      if (StateCount == 0) talkerPose(85);
      StateCount += 1;
      if (TalkPager::pressed()) {
        Phase = 6;
        // No pager runs in this phase, so Enter has to be taken back here.
        setKey(0x1C, 0);
        CurFrame = 320;
        StateCount = 0;
        talkerPose(86);
      }
      break;
    case 6:
      if (panTo(ViewTarget2X, ViewTarget2Y, {2, 4, 2}, &CanScroll, this)) {
        Phase = 7;
        // reply runs its startPage only if it finds StateCount at 0.
        StateCount = 0;
      }
      break;
    case 7:
      if (!reply.finished(Page)) {
        reply.tick(*this, Page);
      } else {
        talkerPose(86);
        Phase = 8;
        Page = 0;
      }
      break;
    default:
      releaseLive({.scene = this});
      CanScroll = 1;
      Stage1SAVE[26] = 0;
      return 0;
  }
  return 1;
}

// The prompt follows whichever picture was drawn; the branches without text return before it.
void ControlEvent1_2::show()
{
  if (Phase == 4 && ViewReady != 0) {
    // The guard's two pages have no text.
    if (Page == 2 || Page == 3) return;
    pager.showPage(*this, Page);
  } else if (Phase == 5) {
    showFixedFontFrame(120, 135, 316);
  } else if (Phase == 7) {
    reply.showPage(*this, Page);
  } else {
    return;
  }
  TalkPager::showPrompt(*this);
}
