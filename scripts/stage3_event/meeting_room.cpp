/*
 * Plays a long scripted scene as a chain of phases held in Phase, and then sets up the wave of
 * enemies that follows it. Talking phases are run by one TalkPager each, whose last page shows no
 * text and sets the next phase; the other phases are steps in process or in a helper that uses
 * Page as its step counter. enterPhase resets Page and StateCount between the two kinds.
 * Characters are steered through their slots by writing a target and a NextState, and a slot whose
 * character has gone counts as arrived, so the scene can't wait for it. The number of live heroes
 * and oldManFreed choose between texts and branches.
 */
#include "scripts/stage3_event/meeting_room.h"

#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "enemies/bolts/nut1.h"
#include "enemies/soldiers/trans1.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "scripts/stage3/bolt_commander.h"
#include "scripts/stage3/e3_puppets.h"
#include "scripts/stage3_event/event_stage.h"
#include "world/stage_state.h"

namespace {

constexpr TalkPage None{0, 0, 0, 0};  // a page that acts at once shows nothing

constexpr TalkPage Talk1[] = {{0, 8, 162, 183}, {10, 17, 97, 146}, None};
constexpr TalkPage Talk2a[] = {{19, 29, 162, 183}, None};
// Pages 3 to 6 are the old man's; with one hero some pages say it differently.
constexpr TalkPage Talk2Two[] = {
    {31, 43, 97, 149},   {45, 62, 97, 149},   {64, 74, 68, 169},   {97, 118, 68, 169},
    {133, 146, 150, 149}, {169, 189, 150, 149}, {191, 198, 150, 149}, {200, 211, 68, 162},
    {213, 230, 68, 162}, {232, 235, 68, 169}, {237, 247, 68, 162},  None,
};
// Differs from Talk2Two on pages 3, 4, 5 and 8. Both tables need the same length, since the page
// numbers in the constructor serve either one.
constexpr TalkPage Talk2One[] = {
    {31, 43, 97, 149},   {45, 62, 97, 149},   {64, 74, 68, 169},   {76, 95, 68, 169},
    {120, 131, 150, 149}, {148, 167, 150, 149}, {191, 198, 150, 149}, {200, 211, 68, 162},
    {976, 991, 68, 162}, {232, 235, 68, 169}, {237, 247, 68, 162},  None,
};
constexpr TalkPage OldManTalk[] = {{249, 264, 68, 162}, {278, 288, 68, 162}, None};
constexpr TalkPage NoOldManTalk[] = {
    {266, 276, 68, 162}, {1004, 1014, 68, 162}, {290, 312, 68, 162}, {314, 331, 68, 162}, {333, 340, 68, 169}, None,
};
// Page 5 is for two heroes only.
constexpr TalkPage Talk4[] = {
    {342, 361, 68, 169}, {363, 381, 68, 162}, {383, 399, 68, 162}, {401, 410, 68, 169}, {412, 419, 68, 169},
    {421, 442, 80, 198}, {444, 458, 68, 162}, {460, 479, 68, 162}, {481, 496, 68, 162}, {498, 510, 68, 162},
    {512, 515, 68, 169}, {517, 532, 68, 162}, {534, 542, 68, 162}, {544, 562, 68, 162}, {564, 579, 68, 162},
    {581, 596, 68, 169}, {598, 608, 68, 169}, {610, 612, 68, 169}, {614, 631, 68, 169}, {633, 654, 68, 169},
    {656, 679, 68, 162}, {681, 695, 68, 162}, {697, 715, 68, 162}, {717, 727, 68, 162}, {729, 743, 68, 162},
    {745, 762, 68, 162}, {764, 771, 68, 162}, {773, 786, 68, 169}, {788, 803, 68, 162}, {805, 823, 68, 162},
    {825, 836, 68, 162}, {838, 850, 68, 169}, {852, 866, 68, 162}, {868, 881, 68, 162}, {883, 899, 68, 162},
    None,
};
// Page 4 is for two heroes, page 5 for one.
constexpr TalkPage Talk5Two[] = {
    {901, 923, 138, 205}, {925, 935, 138, 205}, {937, 947, 68, 169}, {949, 965, 68, 162},
    {967, 974, 80, 203},  {967, 974, 68, 169},  None,
};
constexpr TalkPage Talk5One[] = {
    {901, 923, 138, 205}, {925, 935, 138, 205}, {993, 1002, 68, 169}, {949, 965, 68, 162},
    {967, 974, 80, 203},  {967, 974, 68, 169},   None,
};

// The characters' states.
constexpr char Stand = 1, CapGreets = 23, Gesture = 25, BoltWalkIn = 31, Walk = 34, CondenserWalk = 16;
// The condenser is placed in state 15, which is also its waiting state, so it stands waiting until
// talk 1 orders it to speak.
constexpr char CondenserTalks = 14, CondenserWaits = 15, DiskStart = 1, CondenserStart = 15, OldManStart = 27;
constexpr char Speak = 85, Listen = 86;
constexpr int DoorX = 1146, DoorY = 333;  // where the leaving characters pass one by one
constexpr int OutX = 1000, OutY = 390;    // left of the fixed view: they leave it there
constexpr int WaveX = 1428, WaveY = 380;

void order(int slot, char state)
{
  // The order is left in NextState for the character to take up, and it is dropped when the slot
  // holds no such character.
  if (auto* p = steerAs<E3Puppet>(slot)) p->NextState = state;
}

void turn(int slot, char flip)
{
  if (auto* p = steerAs<E3Puppet>(slot)) p->Flip = flip;
}

template <class T>
void place(T* puppet, char flip, char pending)
{
  puppet->Flip = flip;
  // A pending state of 0 means the character keeps the NextState its constructor gave it.
  if (pending != 0) puppet->NextState = pending;
  EnemyList.addActor(puppet);
}

// A character's state and the talker's pose at the start of a page.
void cue(int slot, char state, char talk)
{
  order(slot, state);
  talkerPose(talk);
}

// actPage has to be the index of the closing None entry in that talk's table: Talk4 has texts 0 to
// 34, so its number is 35. Adding a page means moving this number and the cases of startPage
// together.
PageKind actsAt(int page, int actPage) { return page == actPage ? PageKind::ActAtOnce : PageKind::Text; }

}  // namespace

// The saved entry works the other way round from the name: 0 means freed. It is read again at each
// call, and placing, page order and leaving must all get the same answer within one scene.
bool oldManFreed() { return Stage1SAVE[14] == 0; }

// Builds the cast and then gives each pager its rules: kindOf marks the acting page, pageAfter
// skips pages, and startPage gives the orders when a page begins. The lambdas keep the this
// pointer, so the object must stay at its address for as long as its pagers are used.
Event3control1::Event3control1(int cap, int motor, int disk, int bolt, int condenser, int oldMan, int bolt2)
    : CapSlot(cap), MotorSlot(motor), DiskSlot(disk), BoltSlot(bolt), CondenserSlot(condenser), OldManSlot(oldMan),
      Bolt2Slot(bolt2), talk1_(Talk1), talk2a_(Talk2a), talk2_(Talk2Two), oldMan_(OldManTalk),
      noOldMan_(NoOldManTalk), talk4_(Talk4), talk5_(Talk5Two)
{
  place(new E3_CAP(1127, 349, CapSlot), 0, 0);
  place(new E3_MOTOR(1118, 308, MotorSlot), 0, 0);
  place(new E3_DISK(1345, 338, DiskSlot), 1, DiskStart);
  place(new E3_BOLT(1287, 310, BoltSlot), 1, 0);
  place(new E3_CONDENSER(1151, 327, CondenserSlot), 0, CondenserStart);
  // Without him his slot stays empty, which is why later steps ask oldManFreed before they wait
  // for him.
  if (oldManFreed()) place(new E3_OldMan(1210, 326, OldManSlot), 0, OldManStart);
  EffectList.addActor(new HoloMap(90, 345, 107));

  talk1_.kindOf = [](int page) { return actsAt(page, 2); };
  talk1_.startPage = [this](int page) {
    switch (page) {
      case 0: talkerPose(Speak); break;
      case 1:
        order(CondenserSlot, CondenserTalks);
        turn(CondenserSlot, 0);
        talkerPose(Listen);
        break;
      case 2:
        order(CondenserSlot, CondenserWaits);
        // Setting Phase here is enough: process notices the change after the tick and calls
        // enterPhase.
        Phase = E3C_CONDWALK;
        break;
      default: break;
    }
  };

  talk2a_.kindOf = [](int page) { return actsAt(page, 1); };
  talk2a_.startPage = [this](int page) {
    talkerPose(page == 0 ? Speak : Listen);
    if (page == 1) Phase = E3C_REGROUP;
  };

  talk2_.kindOf = [](int page) { return actsAt(page, 11); };
  // Pages 3 to 6 belong to the old man, so without him page 2 leads straight to 7.
  talk2_.pageAfter = [](int page) { return page == 2 && !oldManFreed() ? 7 : page + 1; };
  talk2_.startPage = [this](int page) {
    switch (page) {
      case 0: order(CondenserSlot, CondenserTalks); break;
      case 2: cue(CondenserSlot, CondenserWaits, Speak); break;
      case 4: cue(OldManSlot, Gesture, Listen); break;
      case 6: order(CondenserSlot, Stand); break;
      case 7:
        order(CapSlot, Gesture);
        // Page 7 is reached with or without the old man, and he has a gesture to end only if he
        // took part.
        if (oldManFreed()) order(OldManSlot, Stand);
        talkerPose(Listen);
        break;
      case 9: cue(CapSlot, Stand, Speak); break;
      case 10: cue(CapSlot, Gesture, Listen); break;
      case 11: Phase = oldManFreed() ? E3C_OLDMAN : E3C_NOOLDMAN; break;
      default: break;
    }
  };

  oldMan_.kindOf = [](int page) { return actsAt(page, 2); };
  oldMan_.startPage = [this](int page) {
    if (page == 2) Phase = E3C_TALK4;
  };

  noOldMan_.kindOf = [](int page) { return actsAt(page, 5); };
  noOldMan_.startPage = [this](int page) {
    if (page == 4) {
      cue(CapSlot, Stand, Speak);
    } else if (page == 5) {
      talkerPose(Listen);
      Phase = E3C_TALK4;
    }
  };

  talk4_.kindOf = [](int page) { return actsAt(page, 35); };
  // Page 5 has hero 2 speaking, so a lone hero goes from 4 to 6.
  talk4_.pageAfter = [](int page) { return page == 4 && !bothLive() ? 6 : page + 1; };
  talk4_.startPage = [this](int page) {
    switch (page) {
      case 0: case 3: case 10: case 15: case 27: case 31: cue(CapSlot, Stand, Speak); break;
      case 1: case 11: case 20: case 28: case 32: cue(CapSlot, Gesture, Listen); break;
      case 5:
        pose(1, Listen);
        pose(2, Speak);
        break;
      case 6:
        talkerPose(Listen);
        // Ends the speaking pose that page 5 gave hero 2.
        if (bothLive()) pose(2, Listen);
        order(CapSlot, Gesture);
        break;
      case 35:
        order(CapSlot, Stand);
        Phase = E3C_BOLTCOMES;
        break;
      default: break;
    }
  };

  talk5_.kindOf = [](int page) { return actsAt(page, 6); };
  talk5_.pageAfter = [](int page) {
    // Pages 4 and 5 show the same text at different places, so just one of them is played: two
    // heroes go 3, 4, 6 and a lone hero goes 3, 5, 6.
    if (page == 4) return 6;
    return page == 3 && !bothLive() ? 5 : page + 1;
  };
  talk5_.startPage = [this](int page) {
    switch (page) {
      case 0: order(Bolt2Slot, Gesture); break;
      case 2: cue(Bolt2Slot, Stand, Speak); break;
      case 3: cue(CapSlot, Gesture, Listen); break;
      case 4:
        order(CapSlot, Stand);
        pose(2, Listen);
        break;
      case 5: cue(CapSlot, Stand, Speak); break;
      case 6:
        talkerPose(Listen);
        Phase = E3C_LEAVE;
        break;
      default: break;
    }
  };
}

TalkPager* Event3control1::pagerOf(char phase)
{
  switch (phase) {
    case E3C_TALK1: return &talk1_;
    case E3C_TALK2: return &talk2a_;
    case E3C_TALK3: return &talk2_;
    case E3C_OLDMAN: return &oldMan_;
    case E3C_NOOLDMAN: return &noOldMan_;
    case E3C_TALK4: return &talk4_;
    case E3C_TALK5: return &talk5_;
    default: return nullptr;
  }
}

// Page has to return to 0 because the next phase counts its own steps with it. Talk 4 ends on page
// 35; if that were carried into boltComes, its first step would be skipped and the second bolt
// would not be created.
void Event3control1::enterPhase(char phase)
{
  Phase = phase;
  Page = 0;
  StateCount = 0;
  // The frames of some pages depend on how many heroes there are when the talk starts.
  if (phase == E3C_TALK3) talk2_.pages = bothLive() ? std::span<const TalkPage>(Talk2Two) : Talk2One;
  if (phase == E3C_TALK5) talk5_.pages = bothLive() ? std::span<const TalkPage>(Talk5Two) : Talk5One;
}

// The target is written along with the state, so the character has its new goal by the time it
// takes up the walk.
void Event3control1::send(int slot, int x, int y, char state) const
{
  auto* p = steerAs<E3Puppet>(slot);
  if (p == nullptr) return;
  p->TargetX = x;
  p->TargetY = y;
  p->NextState = state;
}

bool Event3control1::standsAt(int slot, int x, int y) const
{
  const Realactor* p = steer(slot);
  // The match is exact, with no tolerance, so a walk has to end precisely on its target. An empty
  // slot counts as standing there.
  return p == nullptr || (p->X == x && p->Y == y);
}

// Walks the condenser over two points, first (1220, 330) and then (1276, 345). Each step gives one
// order and the next one waits for its end, so the second target can't replace the first too
// early.
void Event3control1::condenserWalk()
{
  switch (Page) {
    case 0:
      send(CondenserSlot, 1220, 330, CondenserWalk);
      Page = 1;
      break;
    case 1:
      if (!standsAt(CondenserSlot, 1220, 330)) break;
      send(CondenserSlot, 1276, 345, CondenserWalk);
      Page = 2;
      break;
    default:
      if (standsAt(CondenserSlot, 1276, 345)) enterPhase(E3C_TALK2);
      break;
  }
}

// Takes the condenser back by the same middle point to (1151, 327), where it was placed at the
// start. The heroes set off one tick after it, and their arrival is checked later, in E3C_ARRIVE2.
void Event3control1::regroup()
{
  switch (Page) {
    case 0:
      send(CondenserSlot, 1220, 330, CondenserWalk);
      Page = 1;
      break;
    case 1:
      walkPair(waits(), 1251, 350, 1261, 383);
      Page = 2;
      break;
    case 2:
      if (!standsAt(CondenserSlot, 1220, 330)) break;
      send(CondenserSlot, 1151, 327, CondenserWalk);
      Page = 3;
      break;
    case 3:
      if (!standsAt(CondenserSlot, 1151, 327)) break;
      // Flip goes back to 0, the value it was placed with, as the walk may have changed it.
      turn(CondenserSlot, 0);
      Page = 4;
      break;
    default: enterPhase(E3C_ARRIVE2); break;
  }
}

void Event3control1::boltComes()
{
  if (Page == 0) {
    auto* bolt2 = new E3_BOLT(WaveX, WaveY, Bolt2Slot);
    // Target and state are set before the bolt joins the list, so it has its walk from the first
    // tick.
    bolt2->TargetX = 1323;
    bolt2->TargetY = 389;
    bolt2->NextState = BoltWalkIn;
    EnemyList.addActor(bolt2);
    Page = 1;
  } else if (standsAt(Bolt2Slot, 1323, 389)) {
    turn(Bolt2Slot, 1);
    enterPhase(E3C_TALK5);
  }
}

// The cap, the condenser and the second bolt walk straight out, while the others first meet at the
// door point. From there Page 1 to 4 picks whose turn it is, and each one is sent on only after
// the one before has left the door.
void Event3control1::leave()
{
  if (Page == 0) {
    send(CapSlot, OutX, OutY, Walk);
    send(CondenserSlot, OutX, OutY, CondenserWalk);
    send(BoltSlot, DoorX, DoorY, Walk);
    send(Bolt2Slot, OutX, OutY, Walk);
    send(DiskSlot, DoorX, DoorY, Walk);
    send(MotorSlot, DoorX, DoorY, Walk);
    if (oldManFreed()) send(OldManSlot, DoorX, DoorY, Walk);
    Page = 1;
    return;
  }
  // Through the door one at a time: the old man, the motor, the bolt, the disk.
  const int sequence[] = {OldManSlot, MotorSlot, BoltSlot, DiskSlot};
  // Page runs from 1 to 4 here: step 0 has returned above, and reaching 5 changes the phase, so
  // the index stays within the four entries.
  const int slot = sequence[Page - 1];
  if (slot == OldManSlot && !oldManFreed()) {
    // The old man is first in the sequence, so skipping him leads to 2 and can't pass the test for
    // 5 below.
    Page += 1;
    return;
  }
  if (!standsAt(slot, DoorX, DoorY)) return;
  send(slot, OutX, OutY, Walk);
  Page += 1;
  if (Page == 5) enterPhase(E3C_WAITGONE);
}

char Event3control1::process()
{
  if (TalkPager* pager = pagerOf(Phase)) {
    // A page may change Phase during the tick. Comparing it with the old value catches that for
    // each talk in one place.
    const char before = Phase;
    pager->tick(*this, Page);
    if (Phase != before) enterPhase(Phase);
    return 1;
  }
  switch (Phase) {
    case E3C_FREEZE:
      if (liveOnTheGround()) {
        freezeLive(waits());
        Phase = E3C_WALK;
      }
      break;
    case E3C_WALK:
      order(CapSlot, CapGreets);
      walkPair(waits(), Mark1X, Mark1Y, Mark2X, Mark2Y);
      Phase = E3C_ARRIVE;
      break;
    case E3C_ARRIVE:
    case E3C_ARRIVE2:
      if (arrived(waits(), 10, 7)) {
        faceLive(1);
        // Both arrival phases share this test; the value of Phase tells which talk follows.
        enterPhase(Phase == E3C_ARRIVE ? E3C_TALK1 : E3C_TALK3);
      }
      break;
    case E3C_CONDWALK: condenserWalk(); break;
    case E3C_REGROUP: regroup(); break;
    case E3C_BOLTCOMES: boltComes(); break;
    case E3C_LEAVE: leave(); break;
    case E3C_WAITGONE: {
      // The wave uses slot numbers 1 to 10 again, and the characters were created in 1 to 7, so it
      // must not start before they are all gone.
      const bool gone = done({CapSlot, MotorSlot, DiskSlot, BoltSlot, CondenserSlot, Bolt2Slot}) &&
                        (!oldManFreed() || done({OldManSlot}));
      if (gone) Phase = E3C_WAVE;
      break;
    }
    case E3C_WAVE:
      releaseLive();
      // The wall that closes the room's left side.
      for (int y = 328; y <= 392; y += 8) changeBlockZHeight(1072, y, 999, 1);
      ControlList.addControl(new Control2EventStage3);
      return 0;
    default: break;
  }
  return 1;
}

void Event3control1::show()
{
  TalkPager* pager = pagerOf(Phase);
  // A page that only acts is turned in the tick it starts: it has nothing to show.
  if (pager == nullptr || pager->kindOf(Page) == PageKind::ActAtOnce) return;
  TalkPager::showPrompt(*this);
  pager->showPage(*this, Page);
}

HoloMap::HoloMap(int x, int y, int drawY) : DrawY(drawY)
{
  X = x;
  Y = y;
}

// Returns 1 each time, so the hologram doesn't end by itself.
char HoloMap::process()
{
  StateCount += 1;
  return 1;
}

void HoloMap::show()
{
  // Works on the remainder, so the blinking repeats every 6 ticks: counts 6 and 7 show picture 26
  // again, 8 shows nothing.
  switch (StateCount % 6) {
    case 0: case 1: putFixedSprite(X, DrawY, 14, 26); break;
    case 3: case 4: putFixedSprite(X, DrawY, 14, 27); break;
    default: break;
  }
}

Control2EventStage3::Control2EventStage3()
{
  EnemyList.addActor(new Nut1(WaveX, WaveY, 128, 64, 40, 3, 11));
  EnemyList.addActor(new Nut1(WaveX, WaveY, 128, 80, 60, 3, 12));
  EnemyList.addActor(new Trans1(WaveX, WaveY, 300, 400, 3, 1, 40, 3, 15, 0, 0, 0));
  EnemyList.addActor(new Trans1(WaveX, WaveY, 300, 400, 2, 2, 40, 3, 16, 0, 0, 0));
  // The last five numbers are the squad's slots, its leader first: process waits for 1 and 6 and
  // not for the other squad members.
  ControlList.addControl(new ControlSummonBoltCommander(WaveX, WaveY, 1, 2, 3, 4, 5));
  ControlList.addControl(new ControlSummonBoltCommander(WaveX, WaveY, 6, 7, 8, 9, 10));
}

char Control2EventStage3::process()
{
  if (!done({1, 6, 11, 12, 15, 16})) return 1;
  // The count goes from 0 to 201 before the flag is set, which leaves a pause after the last
  // enemy.
  if (ClearTicks > 200) {
    EventOVERFlag = 1;
    return 0;
  }
  ClearTicks += 1;
  return 1;
}
