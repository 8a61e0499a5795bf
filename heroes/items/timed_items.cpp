/*
 * Applies each timed effect when its object is built, counts down a word kept in the hero on every
 * process(), and reverses what needs reversing once that word is below 1. Several effects work by
 * swapping functions in the hero's state table. The speed glove and the rocket punch share slots 1
 * and 100, so each looks at the other's word, and the rocket punch wins while both run.
 * startTimedItem() turns an item code into a new timer or refills the one already running.
 */
#include "heroes/items/timed_items.h"

#include "engine/files/sprites.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"

namespace {

constexpr int16_t kStartTime = 1000;
constexpr int16_t kGodStartTime = 1200;
constexpr int16_t kJumpShoesStartTime = 400;

// The owner's table with its own trampolines.
struct AttackSlots {
  // The live table that the effects write to; the other members are the functions to choose from
  // for this hero.
  HeroStateFunc* table;
  HeroStateFunc stand, attack1, countlessStand, countlessAttack1, rocketPunch;
  HeroStateFunc walk, walkUp, run, walkFast, walkUpFast, runFast;
};

AttackSlots slotsOf(const Player* owner)
{
  if (owner->heroIndex() == 1)
    return {CPUCurStateFuncPTR, CPU_Stand,    CPU_Attack1,    CPU_CountlessAttackStand,
            CPU_CountlessAttack1, CPU_RocketPunch, CPU_Walk, CPU_WalkUp, CPU_Run,
            CPU_WalkFast, CPU_WalkUpFast, CPU_RunFast};
  return {FANCurStateFuncPTR, FAN_Stand,    FAN_Attack1,    FAN_CountlessAttackStand,
          FAN_CountlessAttack1, FAN_RocketPunch, FAN_Walk, FAN_WalkUp, FAN_Run,
          FAN_WalkFast, FAN_WalkUpFast, FAN_RunFast};
}

void bindCountless(const AttackSlots& s)
{
  s.table[1] = s.countlessStand;
  s.table[100] = s.countlessAttack1;
}

// One tick of a timer on the owner's word: 0 once the word has run out.
char tick(Itemtime& timer, int16_t& word)
{
  // Time takes the word before the decrement, so a word of 1 still counts as a running tick and
  // the next call returns 0.
  timer.Time = word;
  if (timer.Time < 1)
    return 0;
  --word;
  return 1;
}

// Icons blink faster as the time runs out.
void showIcon(const Itemtime& timer, int x, int icon, int y = 20)
{
  int t = timer.Time;
  // Steady from 250 up; from 80 to 249 hidden for 4 ticks in 16 (99 hidden, 100 shown); below 80
  // hidden for 2 in 4.
  bool shown = t >= 250 || (t >= 80 ? t % 16 >= 4 : t % 4 >= 2);
  if (shown)
    putFixedSprite(x, y, 4, icon);
}

// The powers the power glove doubles (level parameter bytes), per hero.
constexpr int kCPUGlovePowers[] = {3, 4, 5, 6, 8, 9, 13, 14, 15, 16};
constexpr int kFANGlovePowers[] = {3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16};

// Start and end walk the same bytes, so halving undoes doubling. Values are handled as unsigned:
// 100 becomes 200 and returns to 100, and the round trip is exact up to 127.
template <class Change>
void changeGlovePowers(Player* owner, Change change)
{
  if (auto* cpu = dynamic_cast<PlayerCPU*>(owner)) {
    for (int byte : kCPUGlovePowers)
      cpu->param(byte) = static_cast<char>(change(static_cast<unsigned char>(cpu->param(byte))));
  } else if (auto* fan = dynamic_cast<PlayerFAN*>(owner)) {
    for (int byte : kFANGlovePowers)
      fan->param(byte) = static_cast<char>(change(static_cast<unsigned char>(fan->param(byte))));
  }
  owner->RocketPunchPower = static_cast<char>(change(static_cast<unsigned char>(owner->RocketPunchPower)));
}

}  // namespace

Speedglovetime::Speedglovetime(Player* owner) : Itemtime(owner)
{
  Time = kStartTime;
  owner->SpeedGloveTime = kStartTime;
  // A running rocket punch keeps the slots; its end binds the countless pair if this word is still
  // counting.
  if (owner->RocketPunchTime == 0)
    bindCountless(slotsOf(owner));
}

char Speedglovetime::process()
{
  if (tick(*this, Owner->SpeedGloveTime))
    return 1;
  // While the rocket punch runs, the slots are left to it, and its end restores the normal attack.
  if (Owner->RocketPunchTime == 0) {
    AttackSlots s = slotsOf(Owner);
    s.table[1] = s.stand;
    s.table[100] = s.attack1;
  }
  return 0;
}

void Speedglovetime::show(int x) { showIcon(*this, x, 113); }

Powerglovetime::Powerglovetime(Player* owner) : Itemtime(owner), SavedPlayerID(owner->PlayerID)
{
  Time = kStartTime;
  owner->PowerGloveTime = kStartTime;
  // The old PlayerID was saved in the initialiser list, before this overwrites it; process() puts
  // it back.
  owner->PlayerID = 0;
  changeGlovePowers(owner, [](unsigned char v) { return static_cast<unsigned char>(v * 2); });
}

char Powerglovetime::process()
{
  if (tick(*this, Owner->PowerGloveTime))
    return 1;
  Owner->PlayerID = SavedPlayerID;
  changeGlovePowers(Owner, [](unsigned char v) { return static_cast<unsigned char>(v / 2); });
  return 0;
}

void Powerglovetime::show(int x) { showIcon(*this, x, 106); }

Rollerskatetime::Rollerskatetime(Player* owner) : Itemtime(owner)
{
  Time = kStartTime;
  owner->RollerSkateTime = kStartTime;
  AttackSlots s = slotsOf(owner);
  s.table[2] = s.walkFast;
  s.table[3] = s.walkUpFast;
  s.table[18] = s.runFast;
}

char Rollerskatetime::process()
{
  if (tick(*this, Owner->RollerSkateTime))
    return 1;
  AttackSlots s = slotsOf(Owner);
  // Slot 2 is reset only if it still holds the fast walk, so another function bound there
  // meanwhile survives.
  if (s.table[2] == s.walkFast)
    s.table[2] = s.walk;
  s.table[18] = s.run;
  s.table[3] = s.walkUp;
  return 0;
}

void Rollerskatetime::show(int x) { showIcon(*this, x, 33, 18); }

Rocketpunchtime::Rocketpunchtime(Player* owner) : Itemtime(owner)
{
  Time = kStartTime;
  owner->RocketPunchTime = kStartTime;
  AttackSlots s = slotsOf(owner);
  // Also displaces the countless stand of a running speed glove.
  s.table[1] = s.stand;
  s.table[100] = s.rocketPunch;
}

char Rocketpunchtime::process()
{
  if (tick(*this, Owner->RocketPunchTime))
    return 1;
  AttackSlots s = slotsOf(Owner);
  // Hands both slots back to a speed glove still running. Otherwise only slot 100 changes, as the
  // constructor already put the normal stand in slot 1.
  if (Owner->SpeedGloveTime != 0)
    bindCountless(s);
  else
    s.table[100] = s.attack1;
  return 0;
}

void Rocketpunchtime::show(int x) { showIcon(*this, x, 120); }

Godtime::Godtime(Player* owner) : Itemtime(owner)
{
  Time = kGodStartTime;
  owner->GodTime = kGodStartTime;
  owner->BlinkTime = kGodStartTime;
}

// Nothing is undone at the end, so the tick's result is passed straight on.
char Godtime::process() { return tick(*this, Owner->GodTime); }

void Godtime::show(int x) { showIcon(*this, x, 92); }

Timeclocktime::Timeclocktime(Player* owner) : Itemtime(owner)
{
  Time = kStartTime;
  owner->TimeClockTime = kStartTime;
  PauseFlag = 1;
}

char Timeclocktime::process()
{
  PauseFlag = 1;
  if (tick(*this, Owner->TimeClockTime))
    return 1;
  PauseFlag = 0;
  return 0;
}

void Timeclocktime::show(int x) { showIcon(*this, x, 53); }

// The word starts lower than the object's own copy, which shows the full time until the first tick.
JumpShoestime::JumpShoestime(Player* owner) : Itemtime(owner)
{
  Time = kStartTime;
  owner->JumpShoesTime = kJumpShoesStartTime;
  (owner->heroIndex() == 1 ? CPUCurStateFuncPTR : FANCurStateFuncPTR)[4] =
      owner->heroIndex() == 1 ? CPU_JumpHigh : FAN_JumpHigh;
}

char JumpShoestime::process()
{
  // The first tick drops Time from 1000 to 400; both are above 250, so the icon stays steady.
  if (tick(*this, Owner->JumpShoesTime))
    return 1;
  (Owner->heroIndex() == 1 ? CPUCurStateFuncPTR : FANCurStateFuncPTR)[4] =
      Owner->heroIndex() == 1 ? CPU_Jump : FAN_Jump;
  return 0;
}

void JumpShoestime::show(int x) { showIcon(*this, x, 44); }

void startTimedItem(Player* owner, char code)
{
  struct TimedItem {
    char code;
    int16_t Player::*word;
    Itemtime* (*start)(Player*);
  };
  static constexpr TimedItem kItems[] = {
      {34, &Player::PowerGloveTime, [](Player* p) -> Itemtime* { return new Powerglovetime(p); }},
      {35, &Player::SpeedGloveTime, [](Player* p) -> Itemtime* { return new Speedglovetime(p); }},
      {36, &Player::RocketPunchTime, [](Player* p) -> Itemtime* { return new Rocketpunchtime(p); }},
      {37, &Player::RollerSkateTime, [](Player* p) -> Itemtime* { return new Rollerskatetime(p); }},
  };
  for (const TimedItem& item : kItems) {
    if (item.code != code)
      continue;
    // A running effect is refilled, not lengthened: 300 left becomes 1000, not 1300. Building a
    // second power glove instead would double the powers twice.
    if (owner->*item.word != 0)
      owner->*item.word = kStartTime;
    else
      owner->ItemTimeList.addItemtime(item.start(owner));
    return;
  }
}
