/*
 * Two talks with the boy, built from the same steps: trigger, freeze, walk to the marks, pan to
 * the cell, talk, release. The helpers at the top hold what both share, and each process()
 * advances its Phase by at most one step per call. The rescue puts a walk to the door and back
 * between two talks, and so has two pagers that take turns on the same Page, CurFrame and
 * StateCount. PauseFlag is set early in each scene and cleared only in its last step, so a new way
 * out of a scene has to clear it too.
 */
#include "scripts/stage2/boy_scenes.h"

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "scripts/kit/event_characters.h"
#include "world/stage_state.h"

namespace {

constexpr int Left = 105, Top = 120;    // the boy's lines
constexpr int Right = 165, Lower = 145; // the heroes' lines
constexpr TalkPage MeetingPages[] = {{0, 8, Left, Top},        {10, 18, Left, Top},  {20, 27, Right, Lower},
                                     {28, 35, Left, Top},      {40, 45, Right, Lower}, {50, 60, Left, Top}};
constexpr TalkPage ThanksPages[] = {{65, 71, Left, Top}, {75, 80, Right, Lower}, {85, 92, Left, Top}};
constexpr TalkPage KeyPages[] = {{95, 115, Left, Top}, {125, 130, Left, Top}, {135, 152, Left, Top}};
constexpr PagerRules Rules{140, true, 140, 100, false};

constexpr ScriptRect Yard{1430, 1284, 1661, 1372};
constexpr int DoorX = 1570, DoorY = 1300;

// Without the boy the order is dropped and the scene goes on.
void boy(int command)
{
  if (LittleKidPTR != nullptr) LittleKidPTR->NextState = command;
}

// The first pair is hero 1's mark, the second hero 2's; EV2S2_BACK repeats these numbers and has
// to be kept in step.
void toMarks(WaitBytes waits) { walkPair(waits, 1503, 1340, 1474, 1324); }

// One tick of the slow pan up to the cell; the scene goes on in the tick after the view is there.
bool panned(char& viewReady, const void* scene)
{
  if (viewReady != 0) return true;
  if (panTo(1360, 1090, PanSteps{1, 1, 1}, &CanScroll, scene)) viewReady = 1;
  return false;
}

void setUp(EventActor& scene)
{
  scene.TriggerLeft = Yard.left, scene.TriggerTop = Yard.top;
  scene.TriggerRight = Yard.right, scene.TriggerBottom = Yard.bottom;
  // The same point that panned() passes to panTo as plain numbers, so a change has to be made in
  // both places.
  scene.ViewTargetX = 1360, scene.ViewTargetY = 1090;
}

// A hero standing at its own wish, not on its way into a state still pending.
bool standing(int number)
{
  const ScriptHero h = hero(number);
  // isLive() comes first, so the object of a hero out of play is not read. An order still waiting
  // in NextState makes this false, which lets a phase give an order and the next one wait here for
  // its end.
  return h.isLive() && h.object->CurState == 1 && h.object->NextState == 0;
}

}  // namespace

// ---- The first meeting -----------------------------------------------------------------------------

ControlStage2Event1::ControlStage2Event1() : EventActor(10000), pager(MeetingPages, Rules)
{
  Phase = EV1S2_START;
  CurFrame = 0;
  setUp(*this);
  // Pages 2 and 4 are the heroes' lines in MeetingPages: pose 85 goes with them, and 86 with the
  // boy's page that follows.
  pager.startPage = [](int page) {
    if (page == 2) {
      pose(talker(), 85);
      boy(3);  // pleading
    }
    if (page == 3 || page == 5) pose(talker(), 86);
    if (page == 4) pose(talker(), 85);
  };
}

char ControlStage2Event1::process()
{
  switch (Phase) {
    case EV1S2_START:
      Phase = EV1S2_TRIGGER;
      break;
    case EV1S2_TRIGGER:
      if (rectTrigger(trigger())) {
        freezeLive(waits());
        Phase = EV1S2_WALK;
      }
      break;
    case EV1S2_WALK:
      PauseFlag = 1;
      toMarks(waits());
      Phase = EV1S2_ARRIVE;
      break;
    case EV1S2_ARRIVE:
      if (arrived(waits(), 10, 5)) {
        faceLive(0);
        Phase = EV1S2_PAN;
      }
      break;
    case EV1S2_PAN:
      if (panned(ViewReady, this)) Phase = EV1S2_TALK;
      break;
    case EV1S2_TALK:
      pager.tick(*this, Page);
      // Tested in the same call as tick(), so the phase changes before show() could be asked for a
      // page past the last.
      if (pager.finished(Page)) {
        StateCount = 0;
        Phase = EV1S2_END;
      }
      break;
    default:
      releaseLive({.scene = this});
      Stage2SAVE[15] = 0;
      PauseFlag = 0;
      return 0;
  }
  return 1;
}

void ControlStage2Event1::show()
{
  if (Phase != EV1S2_TALK) return;
  pager.showPage(*this, Page);
  TalkPager::showPrompt(*this);
}

// ---- The rescue ------------------------------------------------------------------------------------

ControlStage2Event2::ControlStage2Event2()
    : EventActor(10000), before(ThanksPages, Rules), after(KeyPages, Rules)
{
  Phase = EV2S2_TRIGGER;
  // The first frame of ThanksPages; the second talk sets 95, the first frame of KeyPages, in the
  // same way.
  CurFrame = 65;
  setUp(*this);
  before.startPage = [](int page) {
    if (page == 1) pose(talker(), 85);
    if (page == 2) pose(talker(), 86);
  };
  after.startPage = [](int page) {
    if (page == 2) boy(5);  // the special key
  };
}

// Asked afresh in each phase, so if the user drops out on the way, the remaining hero takes over
// from the step then reached.
int ControlStage2Event2::user() const { return hero(User).isLive() ? User : firstLive(); }

char ControlStage2Event2::process()
{
  switch (Phase) {
    case EV2S2_TRIGGER:
      // This trigger does not ask for the ground. The next phase therefore holds play at once, but
      // waits until the heroes have landed before it freezes them.
      if (rectTrigger(trigger(), {.ground = false})) Phase = EV2S2_FREEZE;
      break;
    case EV2S2_FREEZE:
      PauseFlag = 1;
      if (liveOnTheGround()) {
        freezeLive(waits());
        Phase = EV2S2_WALK;
      }
      break;
    case EV2S2_WALK:
      toMarks(waits());
      Phase = EV2S2_ARRIVE;
      break;
    case EV2S2_ARRIVE:
      if (arrived(waits(), 10, 5)) {
        faceLive(0);
        Phase = EV2S2_PAN;
      }
      break;
    case EV2S2_PAN:
      if (panned(ViewReady, this)) Phase = EV2S2_TALK1;
      break;
    case EV2S2_TALK1:
      before.tick(*this, Page);
      if (before.finished(Page)) {
        StateCount = 0;
        Phase = EV2S2_TO_DOOR;
      }
      break;
    case EV2S2_TO_DOOR:
      // Only the user is sent; the other hero stays at its mark.
      walkTo(user(), DoorX, DoorY);
      Phase = EV2S2_UNLOCK;
      break;
    case EV2S2_UNLOCK:
      // True once the walk to the door is over, because the hero is then back in state 1 with
      // nothing pending.
      if (standing(user())) {
        Player& p = *hero(user()).object;
        // This pending state makes standing() false, so EV2S2_BACK sends the hero back only after
        // the unlocking has been played out.
        p.NextState = 77;
        p.Attribute = 0;
        boy(4);  // freed
        Phase = EV2S2_BACK;
      }
      break;
    case EV2S2_BACK:
      if (standing(user())) {
        // Hero 2 takes hero 1's mark when hero 1 is out of play.
        const bool ownMark = user() == 2 && hero(1).isLive();
        walkTo(user(), ownMark ? 1474 : 1503, ownMark ? 1324 : 1340);
        Phase = EV2S2_TURN;
      }
      break;
    case EV2S2_TURN:
      if (standing(user())) {
        hero(user()).object->Flip = 0;
        // The first talk left Page at its end; without the reset the second pager would take its
        // own talk as finished.
        Page = 0;
        CurFrame = 95;
        Phase = EV2S2_TALK2;
      }
      break;
    case EV2S2_TALK2:
      after.tick(*this, Page);
      if (after.finished(Page)) {
        StateCount = 0;
        Phase = EV2S2_END;
      }
      break;
    default:
      releaseLive({.scene = this});
      Stage2SAVE[16] = 0;
      PauseFlag = 0;
      return 0;
  }
  return 1;
}

void ControlStage2Event2::show()
{
  if (Phase == EV2S2_TALK1) before.showPage(*this, Page);
  else if (Phase == EV2S2_TALK2) after.showPage(*this, Page);
  else return;
  TalkPager::showPrompt(*this);
}

void startCellDoorRescue(int user)
{
  auto* scene = new ControlStage2Event2;
  // Set before the scene joins the list, so that its first tick already knows the user.
  scene->User = user;
  EffectList.addActor(scene);
}
