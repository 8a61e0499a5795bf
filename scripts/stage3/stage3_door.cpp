/*
 * Plays the door scene and the return scene as per-tick state machines: each process() call runs
 * one case of Phase and returns 1 to go on or 0 once the scene is over. The door idles until
 * openStage3Door() reaches it through the global CTREv3OpenDoor and names a hero; it then steers
 * that hero alone and ends by asking for the stage change. The return scene places three puppets
 * in its constructor, walks the heroes up and leaves the talking to a TalkPager, whose callbacks
 * pose the actors and whose last page moves Phase on to the ending.
 */
#include "scripts/stage3/stage3_door.h"

#include <algorithm>

#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "scripts/stage3/e3_puppets.h"
#include "scripts/stage3/scene_orders.h"
#include "scripts/stage3/rain.h"
#include "world/stage_state.h"

ControlEvent3OpenDoor* CTREv3OpenDoor = nullptr;

namespace {

constexpr char Speak = 85, Listen = 86;
constexpr char CapStand = 104, CapTalk = 100, CapHandOver = 101, CapGesture = 103, CapLastPose = 19;
constexpr int ClosedFrame = 67, OpenFrame = 78;

// Pages with their one-hero frames where they differ; page 6 shows nothing and page 15 acts.
constexpr TalkPage ReturnTwo[] = {
    {0, 11, 152, 133},   {13, 21, 218, 125},   {23, 40, 63, 150},    {42, 56, 152, 133},
    {58, 66, 152, 133},  {89, 111, 63, 150},   {0, 0, 0, 0},         {113, 121, 63, 150},
    {123, 128, 152, 133}, {130, 149, 63, 150}, {151, 168, 152, 133}, {170, 187, 63, 150},
    {189, 198, 218, 125}, {200, 216, 152, 133}, {218, 222, 152, 133}, {0, 0, 0, 0},
};
// Differs from ReturnTwo only in page 5: frames 68 to 87 instead of 89 to 111. Both tables need
// the same sixteen entries, because the callbacks know the pages by index.
constexpr TalkPage ReturnOne[] = {
    {0, 11, 152, 133},   {13, 21, 218, 125},   {23, 40, 63, 150},    {42, 56, 152, 133},
    {58, 66, 152, 133},  {68, 87, 63, 150},    {0, 0, 0, 0},         {113, 121, 63, 150},
    {123, 128, 152, 133}, {130, 149, 63, 150}, {151, 168, 152, 133}, {170, 187, 63, 150},
    {189, 198, 218, 125}, {200, 216, 152, 133}, {218, 222, 152, 133}, {0, 0, 0, 0},
};

}  // namespace

ControlEvent3OpenDoor::ControlEvent3OpenDoor()
{
  X = 1088;
  Y = 1000;
  CurFrame = ClosedFrame;
  CTREv3OpenDoor = this;
}

ControlEvent3OpenDoor::~ControlEvent3OpenDoor()
{
  // The test keeps an older door, destroyed after a newer one was made, from clearing the newer
  // door's pointer.
  if (CTREv3OpenDoor == this) CTREv3OpenDoor = nullptr;
}

char ControlEvent3OpenDoor::process()
{
  const ScriptHero user = hero(Hero);
  const WaitBytes waits{CPUWait, FANWait};
  switch (Phase) {
    case DOOR_TOENTRY:
      if (Step == 0) {
        freeze(Hero, waits, {.setStand = false, .wait = 0});
        if (user.markX != nullptr) {
          *user.markX = Mark1X;
          *user.markY = Mark1Y;
        }
        // Step makes the freeze and the mark happen once; later ticks take the other branch and
        // wait until the hero is in state 1 before ordering the walk.
        Step = 1;
      } else if (user.isLive() && user.object->CurState == 1) {
        walkTo(Hero, Mark1X, Mark1Y);
        waits.of(Hero) = 1;
        *user.itemFlag = 0;
        Phase = DOOR_OPENING;
        Step = 0;
      }
      break;
    case DOOR_OPENING:
      Stage3SAVE[14] = 0;
      // One frame per four ticks: counts 0 to 3 give 67 and count 44 gives 78. std::min then holds
      // 78 until the count passes 70 and the hero is sent through.
      CurFrame = std::min(ClosedFrame + StateCount / 4, OpenFrame);
      if (StateCount > 70) Phase = DOOR_THROUGH;
      StateCount += 1;
      break;
    case DOOR_THROUGH:
      walkTo(Hero, Mark2X, Mark2Y);
      Phase = DOOR_ARRIVE;
      break;
    case DOOR_ARRIVE:
      if (arrivedOne(Hero, waits, 7)) {
        face(Hero, 0);
        Phase = DOOR_LEAVE;
      }
      break;
    case DOOR_LEAVE:
      ChangeStageToEvent = 1;
      return 0;
    // DOOR_CLOSED comes here, so nothing happens until keyUsedBy() sets the phase.
    default: break;
  }
  return 1;
}

// The picture's row is fixed at 888, so changing Y does not move it.
void ControlEvent3OpenDoor::show() { putSprite(X, 888, 14, CurFrame); }

ControlEvent3_3::ControlEvent3_3(int a, int b, int c) : SlotA(a), SlotB(b), SlotC(c), talk_(ReturnTwo)
{
  auto* cap = new E3_CAP(1115, 1074, a);
  cap->NextState = CapStand;
  cap->Flip = 1;
  EnemyList.addActor(cap);
  auto* bolt = new E3_BOLT(1110, 1100, b);
  bolt->NextState = 19;
  EnemyList.addActor(bolt);
  auto* disk = new E3_DISK(1110, 1055, c);
  disk->NextState = 19;
  disk->Flip = 0;
  EnemyList.addActor(disk);
  Phase = EV33_DELAY;

  talk_.pressAllowed = [](int page) { return page != 6; };
  // A lone hero goes from page 0 to 2 and from 11 to 13, leaving out pages 1 and 12. bothLive() is
  // asked at each turn, not once for the whole talk.
  talk_.pageAfter = [](int page) { return (page == 0 || page == 11) && !bothLive() ? page + 2 : page + 1; };
  talk_.kindOf = [](int page) {
    if (page == 6) return PageKind::WaitUntil;
    return page == 15 ? PageKind::ActAtOnce : PageKind::Text;
  };
  // The cap takes its hand-over a tick after the page starts: the page ends once it has been
  // in it and stands again.
  talk_.waitOver = [this](int) {
    const Realactor* cap = steer(SlotA);
    if (cap == nullptr) return false;
    if (cap->CurState == CapHandOver) handingOver_ = true;
    return handingOver_ && cap->CurState == CapStand;
  };
  talk_.startPage = [this](int page) {
    switch (page) {
      case 0: talkerPose(Speak); break;
      case 1: heroOrder(1, Listen); heroOrder(2, Listen); break;
      case 2: heroOrder(1, Listen); heroOrder(2, Listen); order(SlotA, CapGesture); break;
      case 3: case 10: order(SlotA, CapGesture); talkerPose(Speak); break;
      case 5: case 9: case 11: order(SlotA, CapTalk); talkerPose(Listen); break;
      case 6:
        order(SlotA, CapHandOver);
        StateCount = 1;
        break;
      case 8: talkerPose(Speak); order(SlotA, CapGesture); break;
      case 12: order(SlotA, CapLastPose); heroOrder(2, Speak); heroOrder(1, Listen); break;
      case 13:
        order(SlotA, CapLastPose);
        if (bothLive()) heroOrder(2, Listen);
        talkerPose(Speak);
        break;
      // Changing Phase here ends the talk from inside talk_.tick(); show() then draws nothing
      // more, as it tests for EV33_TALK.
      case 15:
        talkerPose(Listen);
        Phase = EV33_END;
        ViewReady = 0;
        Page = 0;
        break;
      default: break;
    }
  };
}

char ControlEvent3_3::process()
{
  switch (Phase) {
    case EV33_DELAY:
      StateCount += 1;
      if (StateCount > 5) {
        Phase = EV33_FREEZE;
        StateCount = 0;
      }
      break;
    case EV33_FREEZE:
      freezeLive(waits());
      Phase = EV33_WALK;
      break;
    case EV33_WALK:
      walkPair(waits(), Mark1X, Mark1Y, Mark2X, Mark2Y);
      Phase = EV33_ARRIVE;
      break;
    case EV33_ARRIVE:
      if (arrived(waits(), 10, 7)) {
        face(1, 0);
        face(2, bothLive() ? 1 : 0);
        MoveViewFlagSt3 = 0;
        // The table is settled here for the whole talk, before the first tick reads a page from
        // it.
        talk_.pages = bothLive() ? std::span<const TalkPage>(ReturnTwo) : std::span<const TalkPage>(ReturnOne);
        StateCount = 0;
        CurFrame = 0;
        Page = 0;
        Phase = EV33_TALK;
      }
      break;
    case EV33_TALK: talk_.tick(*this, Page); break;
    case EV33_END:
      releaseLive();
      MoveViewFlagSt3 = 1;
      Stage3SAVE[12] = 0;
      // The rain is an actor of its own in EffectList, so it goes on after this scene returns 0.
      EffectList.addActor(new EffectRainServer(1));
      return 0;
    default: break;
  }
  return 1;
}

void ControlEvent3_3::show()
{
  if (Phase != EV33_TALK) return;
  // Page 6 has only a zero entry in both tables, so its text is left out while the prompt is still
  // called.
  if (Page != 6) talk_.showPage(*this, Page);
  TalkPager::showPrompt(*this);
}

void openStage3Door(int heroNumber)
{
  if (CTREv3OpenDoor != nullptr) CTREv3OpenDoor->keyUsedBy(heroNumber);
}
