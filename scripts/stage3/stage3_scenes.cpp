/*
 * Runs the ambush and then the rescue, two scenes that advance one Phase per step from process()
 * and steer puppets by slot number. The ambush creates both squads and the condenser, holds the
 * squads through three talks, frees them, and when both leaders are done creates the rescue with
 * the same three slots. Each talk is a TalkPager whose callbacks give the poses and whose final,
 * textless page sets the next Phase. ViewReady links camera and talk: while it is 0 the view is
 * still panning and show() draws nothing. MoveViewFlagSt3 is cleared when the heroes have arrived
 * and set again on release.
 */
#include "scripts/stage3/stage3_scenes.h"

#include <utility>

#include "engine/actors/process_lists.h"
#include "scripts/kit/script_world.h"
#include "scripts/stage3/bolt_commander.h"
#include "scripts/stage3/e3_puppets.h"
#include "scripts/stage3/scene_orders.h"
#include "objects/items/item_base.h"
#include "world/stage_state.h"

namespace {

// The leaders' poses and the condenser's.
constexpr char Wait = 1, Pose1 = 95, Pose2Hold = 96, Pose2 = 97, Pose3 = 98, Pose4Hold = 99, Pose4 = 100;
constexpr char CondenserTalk = 11, CondenserTalk2 = 12, CondenserNod = 13, CondenserBow = 14, CondenserStand = 15,
               CondenserWalk = 16, CondenserHandOver = 18;
constexpr char Speak = 85, Listen = 86, UseKey = 77;

// An entry holds the first frame, the last frame, x and y. The zero entry at the end is the page
// that acts, so its index must match the one given to actsAt() and the last case in startPage: 8
// here, 5 for Talk2 and 2 for Talk3.
constexpr TalkPage Talk1[] = {
    {0, 12, 170, 155},  {14, 30, 170, 155}, {32, 41, 118, 135},   {43, 60, 118, 135}, {62, 79, 115, 135},
    {81, 90, 115, 135}, {92, 101, 170, 155}, {103, 121, 170, 155}, {0, 0, 0, 0},
};
constexpr TalkPage Talk2[] = {
    {123, 134, 124, 160}, {136, 148, 124, 160}, {150, 167, 156, 181},
    {169, 181, 124, 160}, {183, 191, 124, 160}, {0, 0, 0, 0},
};
constexpr TalkPage Talk3Two[] = {{202, 210, 118, 135}, {231, 247, 170, 155}, {0, 0, 0, 0}};
constexpr TalkPage Talk3One[] = {{193, 200, 118, 135}, {212, 228, 170, 155}, {0, 0, 0, 0}};

PageKind actsAt(int page, int actPage) { return page == actPage ? PageKind::ActAtOnce : PageKind::Text; }

// Where a rescue page is drawn.
struct Place {
  int x, y;
};
Place rescuePlace(int page)
{
  switch (page) {
    case 0: case 3: case 5: case 6: case 11: case 15: return {170, 125};
    case 4: return {192, 185};
    default: return {118, 105};
  }
}

}  // namespace

// Each commander gets five slots in a row: with a = 10 the squad has 10 to 14, so a and b must be
// at least five apart and c outside both runs. The page callbacks capture this, so the object must
// stay where it was made.
ControlEvent3_1::ControlEvent3_1(int a, int b, int c)
    : CommanderA(new ControlSummonBoltCommander(1426, 876, a, a + 1, a + 2, a + 3, a + 4)),
      CommanderB(new ControlSummonBoltCommander(1377, 859, b, b + 1, b + 2, b + 3, b + 4)),
      Condenser(new E3_CONDENSER(1487, 858, c)),
      SlotA(a),
      SlotB(b),
      SlotC(c),
      talk1_(Talk1),
      talk2_(Talk2),
      talk3_(Talk3Two)
{
  ControlList.addControl(CommanderA);
  ControlList.addControl(CommanderB);
  // Both squads stay in these held phases until release() sets CMD_WATCH.
  CommanderA->Phase = ControlSummonBoltCommander::CMD_HELD_A;
  CommanderB->Phase = ControlSummonBoltCommander::CMD_HELD_B;
  faceLeaders(0);
  EnemyList.addActor(Condenser);
  Condenser->NextState = CondenserTalk;
  setTrigger({1270, 856, 1500, 951});
  ViewTargetX = 1270;
  ViewTargetY = 310;

  talk1_.kindOf = [](int page) { return actsAt(page, 8); };
  // Pages without a case, such as 1 and 3, give no order, so the poses of the page before carry
  // on.
  talk1_.startPage = [this](int page) {
    switch (page) {
      case 0: case 6: order(SlotA, Pose1); order(SlotB, Pose4); order(SlotC, CondenserTalk); break;
      case 2: order(SlotA, Pose2); order(SlotB, Pose3); order(SlotC, CondenserTalk); break;
      case 4: order(SlotA, Pose4); order(SlotB, Pose2); order(SlotC, CondenserTalk2); break;
      case 8:
        order(SlotA, Pose2Hold);
        order(SlotB, Pose4Hold);
        order(SlotC, CondenserTalk);
        // Clearing ViewReady makes panned() move the camera for the next talk and hides the text
        // meanwhile.
        ViewReady = 0;
        Phase = EV31_TALK2;
        break;
      default: break;
    }
  };
  talk2_.kindOf = [](int page) { return actsAt(page, 5); };
  // A lone hero goes from page 1 straight to 3, because page 2 is spoken by hero 2.
  talk2_.pageAfter = [](int page) { return page == 1 && !bothLive() ? 3 : page + 1; };
  talk2_.startPage = [this](int page) {
    switch (page) {
      case 0: talkerPose(Speak); break;
      case 2: heroOrder(1, Listen); heroOrder(2, Speak); break;
      case 3:
        talkerPose(Speak);
        if (bothLive()) heroOrder(2, Listen);
        break;
      case 5:
        talkerPose(Listen);
        ViewReady = 0;
        Phase = EV31_TALK3;
        break;
      default: break;
    }
  };
  talk3_.kindOf = [](int page) { return actsAt(page, 2); };
  talk3_.startPage = [this](int page) {
    switch (page) {
      case 0: order(SlotA, Pose2); order(SlotB, Pose3); order(SlotC, CondenserTalk); break;
      case 1: order(SlotA, Pose1); order(SlotB, Pose4); order(SlotC, CondenserTalk); break;
      case 2: Phase = EV31_RELEASE; break;
      default: break;
    }
  };
}

void ControlEvent3_1::faceLeaders(char flip) const
{
  orderFlip(SlotA, flip);
  orderFlip(SlotB, flip);
}

// Returns true only if the view was already in place when called. The tick on which the pan ends
// just resets the counters for the new talk and still returns false, so the first talk tick comes
// one tick later. After that no pan happens until ViewReady is cleared again.
bool ControlEvent3_1::panned(int x, int y, int firstFrame)
{
  if (ViewReady != 0) return true;
  if (panTo(x, y, {}, &MoveViewFlagSt3, this)) {
    ViewReady = 1;
    CurFrame = firstFrame;
    StateCount = 0;
    Page = 0;
  }
  return false;
}

void ControlEvent3_1::release()
{
  releaseLive({.scene = this});
  if (slotAlive(SlotA)) CommanderA->Phase = ControlSummonBoltCommander::CMD_WATCH;
  if (slotAlive(SlotB)) CommanderB->Phase = ControlSummonBoltCommander::CMD_WATCH;
  order(SlotA, Wait);
  order(SlotB, Wait);
  order(SlotC, CondenserTalk);
  MoveViewFlagSt3 = 1;
}

char ControlEvent3_1::process()
{
  switch (Phase) {
    case EV31_TRIGGER:
      if (triggerAndFreeze()) Phase = EV31_WALK;
      break;
    case EV31_WALK:
      faceLeaders(0);
      walkPair(waits(), Mark1X, Mark1Y, Mark2X, Mark2Y);
      Phase = EV31_ARRIVE;
      break;
    case EV31_ARRIVE:
      faceLeaders(0);
      if (arrived(waits(), 10, 7)) {
        MoveViewFlagSt3 = 0;
        faceLive(0);
        Phase = EV31_TALK1;
      }
      break;
    case EV31_TALK1:
      faceLeaders(0);
      if (panned(ViewTargetX, ViewTargetY, 0)) talk1_.tick(*this, Page);
      break;
    case EV31_TALK2:
      if (panned(ViewTarget2X, ViewTarget2Y, 123)) talk2_.tick(*this, Page);
      break;
    case EV31_TALK3:
      faceLeaders(1);
      // Tested only while the camera still pans, so the table is settled before page 0 and cannot
      // change in the middle of the talk.
      if (ViewReady == 0) talk3_.pages = bothLive() ? std::span<const TalkPage>(Talk3Two) : std::span<const TalkPage>(Talk3One);
      if (panned(ViewTargetX, ViewTargetY, 193)) talk3_.tick(*this, Page);
      break;
    case EV31_RELEASE:
      release();
      Phase = EV31_FIGHT;
      break;
    case EV31_FIGHT:
      if (done({SlotA, SlotB})) {
        EffectList.addActor(new ControlEvent3_2(SlotA, SlotB, SlotC));
        Stage3SAVE[8] = 0;
        return 0;
      }
      break;
    default: break;
  }
  return 1;
}

const TalkPager* ControlEvent3_1::pager() const
{
  switch (Phase) {
    case EV31_TALK1: return &talk1_;
    case EV31_TALK2: return &talk2_;
    case EV31_TALK3: return &talk3_;
    default: return nullptr;
  }
}

void ControlEvent3_1::show()
{
  const TalkPager* talk = pager();
  if (ViewReady == 0 || talk == nullptr) return;
  talk->showPage(*this, Page);
  TalkPager::showPrompt(*this);
}

// talk_ holds a span over pages_, which is still all zeros here; startTalk() fills the array in
// place and the pager sees the result. pages_ must stay declared before talk_, and a copy of this
// object would have a pager looking into the old one.
ControlEvent3_2::ControlEvent3_2(int a, int b, int c) : EventActor(), SlotA(a), SlotB(b), SlotC(c), talk_(pages_)
{
  Phase = EV32_CLEAR;
  if (!slotAlive(c)) EnemyList.addActor(new E3_CONDENSER(1487, 858, c));
  order(c, CondenserTalk);
  setTrigger({1418, 856, 1526, 887});
  ViewTargetX = 1270;
  ViewTargetY = 340;

  talk_.pressAllowed = [](int page) { return page != 19; };
  // With one hero alive page 4, the far hero's line, is left out.
  talk_.pageAfter = [](int page) { return page == 3 && !bothLive() ? 5 : page + 1; };
  talk_.kindOf = [](int page) {
    if (page == 19) return PageKind::WaitUntil;
    return page == 25 ? PageKind::ActAtOnce : PageKind::Text;
  };
  // Page 19 holds until the condenser has handed the key over and stands again; it takes the
  // order a tick after the page starts, so the page waits to see it in the hand-over first.
  talk_.waitOver = [this](int) {
    const Realactor* condenser = steer(SlotC);
    if (condenser == nullptr) return false;
    if (condenser->CurState == CondenserHandOver) handingOver_ = true;
    return handingOver_ && condenser->CurState == CondenserStand;
  };
  talk_.startPage = [this](int page) {
    // The hero numbers are 1 and 2, so 3 - near gives the other one.
    const int near = nearHero(), far = 3 - near;
    switch (page) {
      case 0: case 11: case 15: heroOrder(near, Speak); order(SlotC, CondenserStand); break;
      case 1: case 7: case 12: case 16: heroOrder(near, Listen); order(SlotC, CondenserNod); break;
      case 3: order(SlotC, CondenserStand); heroOrder(near, Speak); break;
      case 4: order(SlotC, CondenserStand); heroOrder(far, Speak); heroOrder(near, Listen); break;
      case 5: heroOrder(1, Listen); heroOrder(2, Listen); heroOrder(near, Speak); break;
      case 19: order(SlotC, CondenserHandOver); break;
      case 25:
        if (auto* condenser = steerAs<E3_CONDENSER>(SlotC)) {
          condenser->TargetX = 1414;
          condenser->TargetY = 1000;
          condenser->NextState = CondenserWalk;
        }
        // EV32_LEAVE waits for the condenser's slot to become empty, which lets the walk finish
        // before the heroes are released.
        Phase = EV32_LEAVE;
        ViewReady = 0;
        Page = 0;
        break;
      default: break;
    }
  };
}

// Builds the page table when the camera has arrived, because the frames depend on who is alive and
// who is near. It must run before the first talk_.tick(), and it sets ViewReady so that it runs
// once.
void ControlEvent3_2::startTalk()
{
  const bool two = bothLive();
  const auto run = [two](int twoFirst, int twoLast, int oneFirst, int oneLast) {
    return two ? std::pair{twoFirst, twoLast} : std::pair{oneFirst, oneLast};
  };
  // For example, page 2 is 289 to 300 with two heroes and 278 to 287 with one. Pages 3 and 4 trade
  // frames with Swapped: page 3 is 302 to 310 when hero 1 is near and 312 to 316 when hero 2 is.
  // Page 19 only waits and page 25 only acts, so both are zero.
  const std::pair<int, int> frames[26] = {
      {250, 266}, {268, 276}, run(289, 300, 278, 287),
      Swapped == 0 ? std::pair{302, 310} : std::pair{312, 316},
      Swapped == 0 ? std::pair{312, 316} : std::pair{302, 310},
      run(332, 346, 318, 330), {348, 361}, {363, 379}, {381, 395}, run(411, 425, 397, 409), {427, 441},
      run(457, 471, 443, 455), {473, 489}, {491, 504}, {506, 523}, {525, 538}, {540, 553}, {555, 577}, {579, 600},
      {0, 0}, {602, 611}, {613, 633}, {635, 651}, {653, 666}, {668, 676}, {0, 0},
  };
  for (int page = 0; page < 26; ++page) {
    const Place at = rescuePlace(page);
    pages_[static_cast<size_t>(page)] = {frames[page].first, frames[page].second, at.x, at.y};
  }
  ViewReady = 1;
  CurFrame = 0;
  StateCount = 0;
  Page = 0;
}

// Page serves as a step counter here: 0 waits for both leaders, 1 sets off one mine every ten
// ticks. Three mines go at counts 0, 10 and 20; the search at 30 finds none, puts Page back to 0
// for the talk and opens the trigger. The bounds are exclusive, so X runs from 1317 to 1532.
void ControlEvent3_2::clearMines()
{
  if (Page == 0) {
    if (done({SlotA, SlotB})) {
      Page = 1;
      StateCount = 0;
    }
    return;
  }
  if (StateCount % 10 == 0) {
    Itemactor* mine = ItemList.head;
    for (; mine != nullptr; mine = mine->next) {
      auto* item = dynamic_cast<ItemPickup*>(mine);
      if (item != nullptr && item->kind == 33 && item->CurState == 19 && 1316 < item->X && item->X < 1533 &&
          855 < item->Y && item->Y < 952)
        break;
    }
    if (mine == nullptr) {
      Page = 0;
      Phase = EV32_TRIGGER;
      StateCount = 0;
      return;
    }
    // The loop stops early only on an ItemPickup, so the cast holds. State 20 no longer matches
    // the search, which makes the next round find another mine.
    static_cast<ItemPickup*>(mine)->CurState = 20;
  }
  StateCount += 1;
}

char ControlEvent3_2::process()
{
  const int near = nearHero();
  switch (Phase) {
    case EV32_CLEAR: clearMines(); break;
    case EV32_TRIGGER: {
      const ScriptRect yard{Trigger2Left, Trigger2Top, Trigger2Right, Trigger2Bottom};
      if (triggerAndFreeze({.second = &yard})) Phase = EV32_WALK;
      break;
    }
    case EV32_WALK:
      if (bothLive()) {
        const ScriptHero one = hero(1);
        // The hero in the first trigger area becomes the near one. With hero 1 at 1450, 870
        // Swapped is 0; with hero 1 at 1350, 900, inside the second area only, it is 1 and hero 2
        // takes the first mark.
        Swapped = trigger().contains(one.object->X, one.object->Y) ? 0 : 1;
        walkTo(Swapped == 0 ? 1 : 2, Mark1X, Mark1Y);
        walkTo(Swapped == 0 ? 2 : 1, Mark2X, Mark2Y);
      } else if (const int lone = firstLive()) {
        Swapped = lone == 2 ? 1 : 0;
        walkTo(lone, Mark1X, Mark1Y);
      }
      CPUWait = FANWait = 0;
      Phase = EV32_ARRIVE;
      break;
    case EV32_ARRIVE:
      if (arrived(waits(), 10, 7)) {
        faceLive(0);
        MoveViewFlagSt3 = 0;
        Phase = EV32_TOCONDENSER;
      }
      break;
    case EV32_TOCONDENSER:
      walkTo(near, 1485, 865);
      // The wait byte is cleared with each new walk order, so the arrival test starts afresh.
      waits().of(near) = 0;
      Phase = EV32_ATCONDENSER;
      break;
    case EV32_ATCONDENSER:
    case EV32_BACKARRIVE:
      if (arrivedOne(near, waits(), 7)) {
        face(near, 0);
        MoveViewFlagSt3 = 0;
        // Both walks share this arrival test; the phase still held tells the way to the condenser
        // from the way back.
        Phase = Phase == EV32_ATCONDENSER ? EV32_USEKEY : EV32_TALK;
      }
      break;
    case EV32_USEKEY:
      if (const ScriptHero h = hero(near); h.isLive()) {
        h.object->NextState = UseKey;
        h.object->StateTime = 0;
      }
      Phase = EV32_BACK;
      break;
    case EV32_BACK:
      // State 1 is awaited so that the walk order does not replace the key use.
      if (const ScriptHero h = hero(near); h.isLive() && h.object->CurState == 1) {
        walkTo(near, Mark1X, Mark1Y);
        waits().of(near) = 0;
        order(SlotC, CondenserStand);
        Phase = EV32_BACKARRIVE;
      }
      break;
    case EV32_TALK:
      if (ViewReady == 0) {
        // The pan takes the first ticks of this phase; the talk itself starts on the tick after
        // startTalk().
        if (panTo(ViewTargetX, ViewTargetY, {}, &MoveViewFlagSt3, this)) startTalk();
        break;
      }
      if (Page == 20 && StateCount == 1) order(SlotC, CondenserBow);
      talk_.tick(*this, Page);
      break;
    case EV32_LEAVE:
      if (!slotAlive(SlotC)) Phase = EV32_END;
      break;
    case EV32_END:
      releaseLive({.scene = this});
      MoveViewFlagSt3 = 1;
      Stage3SAVE[9] = 0;
      return 0;
    default: break;
  }
  return 1;
}

void ControlEvent3_2::show()
{
  if (Phase != EV32_TALK || ViewReady == 0) return;
  if (Page != 19) talk_.showPage(*this, Page);
  TalkPager::showPrompt(*this);
}
