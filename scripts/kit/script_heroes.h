// The heroes as a stage script reaches them. A script keeps a hero number (1 hero 1, 2 hero 2),
// never a Player*: a level-up replaces the hero object, so everything is looked up at the call.
// The idioms every scene shares (trigger, freeze, scripted walk, arrival wait, release) are here,
// each with the parameters that the scenes vary.
#pragma once

#include <functional>

#include "heroes/hero_states.h"
#include "heroes/player.h"

// Everything a script touches of one hero, resolved at the call.
struct ScriptHero {
  int number = 0;                 // 1 or 2; 0 for a number that names no hero
  char* live = nullptr;           // CPUIsLive or FANIsLive
  Player* object = nullptr;       // PlayerCPUPTR or PlayerFANPTR at the time of the call
  HeroStateFunc* table = nullptr; // CPUCurStateFuncPTR or FANCurStateFuncPTR
  int* markX = nullptr;           // EventCPUx / EventFANx
  int* markY = nullptr;           // EventCPUy / EventFANy
  char* itemFlag = nullptr;       // CPUItemFlag / FANItemFlag
  HeroStateFunc stand = nullptr, walk = nullptr, standEvent = nullptr, standEvent2 = nullptr,
                walkEvent = nullptr;

  // In play: its live flag set and its object there.
  bool isLive() const { return live != nullptr && *live != 0 && object != nullptr; }
  // Slot 1 of its table runs a scene's stand: a scene holds the hero.
  bool held() const { return table != nullptr && (table[1] == standEvent || table[1] == standEvent2); }
};

ScriptHero hero(int number);
// Hero 1 if live, else hero 2 if live, else 0.
int firstLive();
// Who speaks in a scene: hero 1 if hero 1 is live or hero 2 is not, else hero 2.
int talker();
// Both heroes in play.
bool bothLive();

// A script's two wait bytes (CPUWait, FANWait): set by the freeze, cleared by the walk, then
// counting the ticks in which that hero stands at its mark.
struct WaitBytes {
  char& cpu;
  char& fan;
  char& of(int number) const { return number == 2 ? fan : cpu; }
};

// A rectangle in world x and depth y; every bound is exclusive.
struct ScriptRect {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

struct TriggerOptions {
  bool ground = true;                 // heroes in the air do not count
  const ScriptRect* second = nullptr; // with two heroes: one in the first, the other in either
  std::function<bool()> extra = {};   // a further condition of the scene
};
// With both heroes live both must be inside (on the ground unless positions only); with one live
// hero, that hero alone; with none, never.
bool rectTrigger(const ScriptRect& rect, const TriggerOptions& options = {});
// The view's own position inside a window (exclusive bounds; pass INT_MIN/INT_MAX for an open side).
bool viewInside(const ScriptRect& window);

struct FreezeOptions {
  bool setStand = true;      // CurState = 1 written directly; off for a key user left in its pose
  char wait = 1;             // the wait byte's value afterwards
  bool standEvent2 = false;  // slot 1 gets the second event stand
  bool slot1Only = false;    // slot 2 keeps its handler
  bool evenIfOut = false;    // the table of a hero out of play is bound too
  bool markHere = false;     // its mark set where it stands, so the event walk keeps it there
};
// Holds hero n for a scene: slot 1 the event stand, slot 2 the event walk, item bar closed.
// A hero out of play is left alone unless evenIfOut.
void freeze(int number, WaitBytes waits, const FreezeOptions& options = {});
void freezeLive(WaitBytes waits, const FreezeOptions& options = {});

// Sends hero n to (x, y): its mark written and CurState 2.
void walkTo(int number, int x, int y);
// The pair walk: with two heroes each to its own mark, a lone hero to the first; clears both wait
// bytes.
void walkPair(WaitBytes waits, int x1, int y1, int x2, int y2);

// One tick of the arrival wait: in a tick in which every live hero stands (CurState 1), each live
// hero's byte grows by 1. True once the sum passes limitTwo with two heroes, or the lone hero's
// byte passes limitOne. The ticks need not follow each other.
bool arrived(WaitBytes waits, int limitTwo = 10, int limitOne = 5);
// The same for one hero whatever the other does: its byte grows in each tick it stands; true once
// the byte passes `limit`. A hero out of play never arrives.
bool arrivedOne(int number, WaitBytes waits, int limit = 7);

struct ReleaseOptions {
  bool setStand = true;   // CurState 1
  bool slot1Only = false; // slot 2 keeps its handler
  bool evenIfOut = false; // the table of a hero out of play is restored too (its state only when liveOnlyState is off)
  bool liveOnlyState = true;
  const void* scene = nullptr;  // the scene that ends: the follow gates its pans held open again
};
// Gives hero n back to its player: slot 1 Stand, slot 2 Walk (over an item's faster walk too).
void release(int number, const ReleaseOptions& options = {});
void releaseLive(const ReleaseOptions& options = {});
// Both tables whatever the live flags; CurState only for heroes in play.
void releaseBoth(const ReleaseOptions& options = {});

// Turns hero n, when in play, to face right (0) or left (1).
void face(int number, char flip);
void faceLive(char flip);
// Hero n's pending state (a talk pose), when it has an object.
void pose(int number, char state);
// The talker's pose through its pending state: 85 talks, 86 has done talking.
void talkerPose(int state);
// No live hero is in the air.
bool liveOnTheGround();
