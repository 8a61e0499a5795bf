/*
 * Describes the event stage to the common stage module and supplies the hooks that are special to
 * it. The public functions pass the one descriptor on to that module. NowRoom and EventOVERFlag
 * carry the progress: createObjects() clears both, view() and meetingRoomFadesIn() follow NowRoom,
 * and backToStage3() acts once EventOVERFlag is 1.
 */
#include "scripts/stage3_event/event_stage.h"

#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/system/timer.h"
#include "heroes/player.h"
#include "scripts/stage3_event/glass_room.h"
#include "world/camera.h"
#include "play/stage_heroes.h"
#include "play/stage_module.h"
#include "world/stage_state.h"
#include "objects/terrain/scenery.h"
#include "play/camera_start.h"

char NowRoom = 0;
char EventOVERFlag = 0;

namespace {

constexpr int E1 = 1, E2 = 2, E3 = 3, E4 = 4, E6 = 6;
constexpr int Stage3State = 6;
constexpr int ReturnPoint = 3;
// The glass-floor room is the left part of the map; the meeting room is seen from one place.
constexpr int GlassRoomViewRight = 277;
constexpr int MeetingViewX = 1080, MeetingViewY = 200;

constexpr StageEntry kSprites[] = {{87, 6}, {98, 7}, {14, 8}, {85, 9}, {32, 11}};
constexpr StageEntry kFrames[] = {{35, E1}, {2, E3}, {33, E4}, {70, E2}, {14, E6}};
constexpr StageEntry kSamples[] = {{28, 98}};

void createObjects()
{
  // Both flags are globals that outlive a visit, so they are reset below for the stage to begin
  // again in the first room.
  ControlList.addControl(new CtrRoom_St3);
  NowRoom = 0;
  EventOVERFlag = 0;
  EffectList.addActor(new Backobj(1146, 336, 325, 15, 0));
  EffectList.addActor(new Backobj(1189, 336, 325, 16, 0));
  EffectList.addActor(new Backobj(1304, 344, 331, 17, 0));
  EffectList.addActor(new Backobj(1250, 360, 354, 25, 0));
}

// The first room limits only the right edge, so a ViewX of 300 becomes 277; later the view is
// pinned. The background call comes last because ViewX may change above it.
void view()
{
  if (NowRoom != 0) {
    ViewX = MeetingViewX;
    ViewY = MeetingViewY;
  } else if (ViewX > GlassRoomViewRight) {
    ViewX = GlassRoomViewRight;
  }
  processStage3EventViewBackXY();
}

// The tick after the glass-floor room is solved: the meeting room fades in.
void meetingRoomFadesIn()
{
  if (NowRoom != 1) return;
  // The whole fade runs inside one call, 101 steps with a delay after each. Setting NowRoom to 2
  // afterwards keeps it from running again.
  for (int n = 0; n <= 100; ++n) {
    fadeInOutBlack(n);
    delay(2);
  }
  applyHeroHeat();
  NowRoom = 2;
}

void backToStage3()
{
  if (EventOVERFlag != 1) return;
  StartPoint = ReturnPoint;
  // The live flags are tested first, so a hero's pointer is used only while that hero is alive.
  if (CPUIsLive) PlayerCPUPTR->Flip = 0;
  if (FANIsLive) PlayerFANPTR->Flip = 1;
  // Stage 3 now builds its return scene instead of the closed door.
  Stage3SAVE[11] = 0;
  NextStage = Stage3State;
}

// Not one of the numbered normal stages: no warp-map position is marked when it is left.
constexpr int EventStageNumber = 11;

// The init, play and deleteStep entries name the wrappers below, which hand this same descriptor
// back to the module.
const StageModule Stage3Event = {
    .number = EventStageNumber, .zmap = 11, .map = 18, .tiles = 34,
    .look = {59, 59, 21, {55, 54}, {51, 50}}, .altLookFlag = nullptr, .altLook = {},
    .sprites = kSprites, .frameSets = kFrames, .sceneryBank14 = 4, .sceneryFrames = 73,
    .trashSprites = 0, .trashFrames = 0, .samples = kSamples, .init = initStage3Event,
    .curStage = 3, .cdTrack = 1, .paletCount = 100, .gate = nullptr, .gateSet = GateSet::None,
    .objectsFirst = false, .clearsEventRequest = false, .createObjects = createObjects,
    .initView = initViewPlayerStage3Event, .play = playStage3Event,
    .view = view, .backScroll = nullptr, .palette = nullptr, .paletteAfter = nullptr,
    .skipsEnemiesOnPause = true, .afterFrameWait = backToStage3, .deleteStep = deleteStage3Event,
    .noMusic = true, .beforeHeroes = meetingRoomFadesIn, .fadeInWait = 2,
};

}  // namespace

const StageModule& stage3EventModule() { return Stage3Event; }

char loadStage3Event() { return loadStageModule(Stage3Event); }
char initStage3Event() { return initStageModule(Stage3Event); }
char playStage3Event() { return playStageModule(Stage3Event); }
void deleteStage3Event() { deleteStageModule(Stage3Event); }
