/*
 * Runs a room whose whole visit is one scripted actor. Load, init and play hand over through
 * MainProcessPTR; init puts a ControlSpecialRoomEvent on EffectList, and the play loop ticks it on
 * every pass that is not paused. Its State walks the live heroes to their marks, runs a talk, dims
 * the palette for the level-ups, brightens it, talks again and fades out. Talks and level-up steps
 * share Page and StateCount, so both are cleared at the hand-over between them. The script ends by
 * setting SpecialStageOver, which the pass turns into NextStage and the way out.
 */
#include "scripts/special_room/special_room.h"
#include "engine/system/hooks.h"

#include <algorithm>
#include <span>

#include "engine/audio/cd_audio.h"
#include "engine/actors/enemy_control.h"
#include "engine/files/frames.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"
#include "play/camera_start.h"
#include "scripts/kit/script_heroes.h"
#include "world/camera.h"
#include "world/effects/quake.h"
#include "play/show_list.h"
#include "play/stage_heroes.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

char SpecialStageOver = 0;

namespace {

constexpr int kGameOverState = 30;
constexpr int kStage6State = 10;
constexpr char TalkPose = 85, TalkEndPose = 86, LevelUpStart = 63;

// Where each hero's lines are written on the screen.
constexpr int H1X = 106, H1Y = 190, H2X = 143, H2Y = 187;

// The pose each hero takes when a page starts; 0 leaves it.
struct PagePoses {
  char cpu, fan;
};

}  // namespace

// pages and poses run side by side: talk() uses the page number as index into both, so they need
// the same length.
struct ControlSpecialRoomEvent::Talk {
  std::span<const TalkPage> pages;
  std::span<const PagePoses> poses;
  int endHero;     // who takes the talk-end pose when the talk is over
  bool firstTalk;  // its final page closes by itself after 200 ticks
};

namespace {

constexpr TalkPage kBothFirst[] = {{0, 12, H1X, H1Y},  {14, 24, H2X, H2Y}, {26, 39, H1X, H1Y}, {41, 49, H2X, H2Y},
                                   {51, 67, H2X, H2Y}, {69, 78, H1X, H1Y}, {80, 83, H2X, H2Y}};
constexpr PagePoses kBothFirstPoses[] = {{85, 0}, {86, 85}, {85, 86}, {86, 85}, {0, 0}, {85, 86}, {86, 85}};
constexpr TalkPage kFANFirst[] = {
    {200, 212, H2X, H2Y}, {214, 227, H2X, H2Y}, {229, 237, H2X, H2Y}, {239, 255, H2X, H2Y}, {257, 260, H2X, H2Y}};
constexpr PagePoses kFANFirstPoses[] = {{0, 85}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
constexpr TalkPage kCPUFirst[] = {
    {300, 312, H1X, H1Y}, {314, 327, H1X, H1Y}, {329, 337, H1X, H1Y}, {339, 355, H1X, H1Y}, {357, 360, H1X, H1Y}};
constexpr PagePoses kCPUFirstPoses[] = {{85, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
constexpr TalkPage kBothSecond[] = {{85, 89, H1X, H1Y}, {91, 115, H2X, H2Y}, {117, 128, H1X, H1Y}};
constexpr PagePoses kBothSecondPoses[] = {{85, 86}, {86, 85}, {85, 86}};
constexpr TalkPage kFANSecond[] = {{262, 268, H2X, H2Y}, {270, 294, H2X, H2Y}};
constexpr PagePoses kFANSecondPoses[] = {{0, 85}, {0, 0}};
constexpr TalkPage kCPUSecond[] = {{362, 368, H1X, H1Y}, {370, 394, H1X, H1Y}};
constexpr PagePoses kCPUSecondPoses[] = {{85, 0}, {0, 0}};

using Talk = ControlSpecialRoomEvent::Talk;
// talkOf() picks by position, so the order here has to match its cases.
const Talk kTalks[] = {
    {kBothFirst, kBothFirstPoses, 2, true},   {kFANFirst, kFANFirstPoses, 2, true},
    {kCPUFirst, kCPUFirstPoses, 1, true},     {kBothSecond, kBothSecondPoses, 1, false},
    {kFANSecond, kFANSecondPoses, 2, false},  {kCPUSecond, kCPUSecondPoses, 1, false},
};
// The talk of each talk state: 5, 6, 7 the first talks, 10, 11, 12 the second.
const Talk* talkOf(char state)
{
  switch (state) {
    case 5: return &kTalks[0];
    case 6: return &kTalks[1];
    case 7: return &kTalks[2];
    case 10: return &kTalks[3];
    case 11: return &kTalks[4];
    case 12: return &kTalks[5];
    default: return nullptr;
  }
}

// A press during the reveal completes the page, the next turns it; the press is read first.
constexpr PagerRules kRoomRules = {
    .skipLimit = 140, .skipBelow = true, .skipStep = 140, .completeStep = 100, .inputFirst = true};

bool isLive(int n) { return hero(n).isLive(); }

// Slots only: the hero ignores input and walks only to its mark.
void hold(int number, WaitBytes waits, bool setStand)
{
  freeze(number, waits, {.setStand = setStand, .wait = waits.of(number)});
}

// Does nothing for a hero that is missing or not live, so levelUps() can call it without a check
// of its own.
void forceLevelUp(int number)
{
  if (Player* p = hero(number).object; p != nullptr && isLive(number)) {
    p->NextState = LevelUpStart;
    p->ActCount = 0;
  }
}

}  // namespace

// The pager starts with an empty table; talk() and show() give it the pages of the current talk
// before they use it. Picture starts at 150 for hero 1 alone and at 300 for hero 2 alone, the
// numbers from which levelUps() counts on.
ControlSpecialRoomEvent::ControlSpecialRoomEvent() : Pager({}, kRoomRules)
{
  X = 0;
  Y = 10000;
  StateCount = 0;
  CurFrame = 0;
  Picture = bothLive() ? 0 : isLive(1) ? 150 : isLive(2) ? 300 : 0;
}

// Runs one tick of a talk and, once it is over, moves State to `next`. A talk is over when the
// pager has turned past its last page or, in a first talk, when StateCount has passed 200 on the
// last page.
void ControlSpecialRoomEvent::talk(const Talk& t, char next)
{
  Pager.pages = t.pages;
  const bool finalPage = t.firstTalk && static_cast<size_t>(Page) + 1 == t.pages.size();
  // The last page of a first talk has to count one a tick to be timed. Frames 80 to 83 are out at
  // StateCount 20 and, without a press, the page closes at 201; with the usual step it would go
  // 20, 121, 222 and close almost at once.
  Pager.rules.completeStep = finalPage ? 0 : kRoomRules.completeStep;
  // The hook keeps its reference to t after this call returns, which holds because the talks live
  // in the static table kTalks.
  Pager.startPage = [&t](int page) {
    const PagePoses& p = t.poses[static_cast<size_t>(page)];
    if (p.cpu != 0) pose(1, p.cpu);
    if (p.fan != 0) pose(2, p.fan);
  };
  Pager.tick(*this, Page);
  const bool closesItself = finalPage && static_cast<size_t>(Page) + 1 == t.pages.size() && StateCount > 200;
  if (!Pager.finished(Page) && !closesItself) return;
  pose(t.endHero, TalkEndPose);
  State = next;
  // levelUps() takes Page as its step number and has to find 0 here.
  Page = 0;
  StateCount = 0;
}

// Three steps held in Page: 0 dims the palette, 1 plays the pictures and level-up of hero 1, or of
// hero 2 if alone, and 2 plays those of hero 2 when both are live. A hero alone goes from step 1
// straight to State 9.
void ControlSpecialRoomEvent::levelUps()
{
  Y = 1;
  const bool both = bothLive();
  switch (Page) {
    case 0:
      ++StateCount;
      // Falls from 100 at StateCount 1 to 51 at 99; brighten() climbs again from 50.
      if (StateCount < 100) setSpecialRoomPalette(100 - StateCount / 2);
      if (StateCount >= 100) {
        Page = 1;
        StateCount = 0;
      }
      break;
    case 1:
      // A new picture every two ticks: hero 1 reaches the cap of 298 at StateCount 296, shortly
      // before the level-up is forced at 300.
      Picture = isLive(1) ? std::min(150 + StateCount / 2, 298) : std::min(300 + StateCount / 2, 448);
      ++StateCount;
      if (StateCount == 300) {
        forceLevelUp(firstLive());
        if (!both) {
          State = 9;
          Page = 0;
          StateCount = 0;
          break;
        }
      }
      if (!both) break;
      if (StateCount > 350 && StateCount < 460) {
        // Between the two level-ups a hero found in state 1 is held again; one in another state,
        // such as the level-up itself, is left to finish it.
        for (int n : {1, 2})
          if (isLive(n) && hero(n).object->CurState == 1) hold(n, waits(), false);
      }
      if (StateCount > 460) {
        Page = 2;
        StateCount = 0;
        hold(1, waits(), false);
      }
      break;
    default:
      Picture = std::min(450 + StateCount / 2, 598);
      ++StateCount;
      if (StateCount == 300) {
        forceLevelUp(2);
        State = 9;
        Page = 0;
        StateCount = 0;
      }
      break;
  }
}

// Waits for the level-ups to end, brings the palette back up and picks the second talk by who is
// live.
void ControlSpecialRoomEvent::brighten()
{
  Y = 1;
  switch (Page) {
    case 0: {
      // One live hero not yet in state 1 ends the tick here, so nobody is held before both are
      // ready.
      for (int n : {1, 2})
        if (isLive(n) && hero(n).object->CurState != 1) return;
      for (int n : {1, 2}) hold(n, waits(), false);
      Page = 1;
      StateCount = 0;
      break;
    }
    case 1:
      ++StateCount;
      // Goes from 50 at StateCount 1 to 99 at 99; the step then rests until StateCount is 151.
      if (StateCount < 100) setSpecialRoomPalette(50 + StateCount / 2);
      if (StateCount > 150) Page = 2;
      break;
    default:
      Y = 10000;
      if (bothLive()) {
        // CurFrame gets the first frame of the talk's first page, so that show() has the right one
        // before talk() has run its first tick.
        CurFrame = 85;
        State = 10;
      } else if (isLive(2)) {
        CurFrame = 262;
        State = 11;
      } else {
        CurFrame = 362;
        State = 12;
      }
      StateCount = 0;
      Page = 0;
      break;
  }
}

// One tick of the visit. State 1 holds on until a hero is live, and the return value turns 0 in
// State 16, after the fade-out.
char ControlSpecialRoomEvent::process()
{
  switch (State) {
    case 1:
      if (!isLive(1) && !isLive(2)) break;
      freezeLive(waits());
      State = 2;
      break;
    case 2:
      if (isLive(1)) walkTo(1, 210, 220);
      if (isLive(2)) walkTo(2, 120, 220);
      CPUReady = FANReady = 0;
      // Entry 21 stays 0 during the visit and is set to 1 when the fade-out ends.
      Stage6SAVE[21] = 0;
      State = 3;
      break;
    case 3:
      if (arrived(waits(), 10, 5)) {
        face(1, 1);
        face(2, 0);
        State = 4;
      }
      break;
    case 4:
      if (bothLive()) {
        CurFrame = 0;
        State = 5;
      } else if (isLive(2)) {
        CurFrame = 200;
        State = 6;
      } else {
        CurFrame = 300;
        State = 7;
      }
      StateCount = 0;
      Page = 0;
      break;
    case 5:
    case 6:
    case 7:
      talk(*talkOf(State), 8);
      break;
    case 8:
      levelUps();
      break;
    case 9:
      brighten();
      break;
    case 10:
    case 11:
    case 12:
      talk(*talkOf(State), 13);
      break;
    case 13:
      releaseLive();
      Y = 1;
      StateCount = 0;
      // Lets specialRoomPass() run the enemy lists, which have stood still since init set the
      // flag.
      PauseFlag = 0;
      State = 14;
      break;
    case 14:
      if (++StateCount > 100) {
        getPalette();
        StateCount = 0;
        State = 15;
      }
      break;
    case 15:
      ++StateCount;
      // Runs from 99 down to 1: the tick at StateCount 99 gives the last step and ends the script.
      fadeInOutBlack(100 - StateCount);
      if (StateCount > 98) {
        SpecialStageOver = 1;
        Stage6SAVE[21] = 1;
        Stage6SAVE[22] = 0;
        State = 16;
      }
      break;
    default:
      return 0;
  }
  return 1;
}

void ControlSpecialRoomEvent::show()
{
  showEventFrame(159, 180, Picture);
  if (const Talk* t = talkOf(State)) {
    // Set here too: on the tick that enters a talk state talk() has not run yet, and the pager
    // still holds the earlier table or none.
    Pager.pages = t->pages;
    Pager.showPage(*this, Page);
  }
}

char loadStageSpecial_Event()
{
  showLoadingPicture(false);
  loadMap(27);
  loadTile(43);
  loadZTileMap(13);
  loadPal(19);
  loadPCX(59);
  loadSprite(5, 14);
  loadSprite(5, 15);
  loadMFMFrames(42, &EventFrameInfo, &EventFrame);
  if (Language == 0) {
    loadSprite(72, 5);
    loadMFMFrames(68, &FontFrameInfo, &FontFrame);
  } else {
    loadSprite(71, 5);
    loadMFMFrames(67, &FontFrameInfo, &FontFrame);
  }
  MainProcessPTR = initStageSpecial_Event;
  return 1;
}

char initStageSpecial_Event()
{
  SpecialStageOver = 0;
  MainProcessPTR = playStageSpecial_Event;
  NextStage = 0;
  EffectViewX = 0;
  SparkFlag = 0;
  PAUSEDFlag = 0;
  EXITFlag = 0;
  PauseFlag = 1;
  ConveyerFlag = 1;
  initViewPlayerStageSpecial_Event();
  ScreenSizeFlag = 0;
  PaletCount = 100;
  CurTimeCount = 0;
  OldTimeCount = 0;
  CDTrackNumber = 1;
  CPUItemFlag = 0;
  FANItemFlag = 0;
  EffectList.addActor(new ControlSpecialRoomEvent());
  return 1;
}

void deleteStageSpecial_Event() {}

// Needs init to have run, and comes before the first specialRoomPass(). The script sits on
// EffectList, so it is processed here along with the other actors before the fade-in.
void beginSpecialRoomPlay()
{
  setScreenSize(ScreenSizeFlag);
  firstHeroSteps();
  EnemyList.processList();
  EffectList.processList();
  ItemList.processList();
  processStageSpecial_EventViewBackXY();
  ShowList.sortList();
  fadeInFirstPicture(2);
}

// One pass of the loop: keys and pause first, then the heroes, the actor lists, the drawing and
// last the check for the script's end. A paused pass returns early, so the script's counters stand
// still in it.
StagePass specialRoomPass()
{
  if (NextStage != 0) return StagePass::Leave;
  keycontrol();
  // Pause frames take no cheat letters here.
  if (PAUSEDFlag) return pausedFrame(false, false) ? StagePass::Quit : StagePass::Go;
  takePauseKeys();
  // The heroes do not move the view: the room does not scroll.
  static const char noFollow = 0;
  stepHeroes(&noFollow);
  if (!CPUIsLive && !FANIsLive) return StagePass::GameOver;
  filledHook(FrontEnd.processItemKey, "processItemKey")();
  ++PaletCount;
  ControlList.processList();
  if (!PauseFlag) {
    EnemyList.processList();
    Enemy2List.processList();
  }
  pollJoystick();
  EffectList.processList();
  ItemList.processList();
  BackList.processList();
  ShowList.sortList();
  SBUPDATE();
  (*setViewPTR)();
  ShowList.showList();
  putTimeNumber(0);
  showHeroStatus();
  SBUPDATE();
  (*bltViewPagePTR)(EffectViewX);
  DELAY(1);
  // Checked after the drawing, so the pass that ends the script still shows its picture.
  if (SpecialStageOver == 1) NextStage = kStage6State;
  return NextStage != 0 ? StagePass::Leave : StagePass::Go;
}

// Picks the next screen state by how the loop ended: Leave deletes the stage and goes to
// NextStage, GameOver goes to state 30, and what remains is the quit to the title.
char endSpecialRoomPlay(StagePass end)
{
  if (end == StagePass::Leave) {
    SBSTOP();
    deleteStage();
    StartPoint = 3;
    MainProcessPTR = processState(NextStage);
    if (CDMusicFlag) cdStopPlay();
    return 1;
  }
  if (end == StagePass::GameOver) {
    // gameOver clears the stage after drawing over it; the room has no samples to stop.
    processStageSpecial_EventViewBackXY();
    MainProcessPTR = processState(kGameOverState);
    if (CDMusicFlag) cdStopPlay();
    return 1;
  }
  return quitToTitle(nullptr, false);
}

char playStageSpecial_Event()
{
  beginSpecialRoomPlay();
  StagePass pass = StagePass::Go;
  while (pass == StagePass::Go) pass = specialRoomPass();
  return endSpecialRoomPlay(pass);
}
