/*
 * Looks up a hero by number and runs the steps that scenes share. A scene normally goes from
 * rectTrigger() to freeze(), which puts event handlers in slots 1 and 2 of the hero's state table,
 * then to walkTo() or walkPair(), then arrived() each tick, and last release(), which puts the
 * normal handlers back. CurState 1 means standing and 2 walking throughout, and the wait bytes
 * belong to the caller.
 */
#include "scripts/kit/script_heroes.h"

#include "engine/video/screen.h"
#include "heroes/items/item_select_screen.h"
#include "scripts/kit/script_world.h"

ScriptHero hero(int number)
{
  ScriptHero h;
  if (number == 1) {
    h = {1, &CPUIsLive, PlayerCPUPTR, CPUCurStateFuncPTR, &EventCPUx, &EventCPUy, &CPUItemFlag,
         CPU_Stand, CPU_Walk, CPU_StandEvent, CPU_StandEvent2, CPU_WalkEvent};
  } else if (number == 2) {
    h = {2, &FANIsLive, PlayerFANPTR, FANCurStateFuncPTR, &EventFANx, &EventFANy, &FANItemFlag,
         FAN_Stand, FAN_Walk, FAN_StandEvent, FAN_StandEvent2, FAN_WalkEvent};
  }
  // Any other number leaves the pointers null, so isLive() is false and the functions below do
  // nothing for it.
  return h;
}

int firstLive()
{
  if (hero(1).isLive()) return 1;
  if (hero(2).isLive()) return 2;
  return 0;
}

int talker() { return CPUIsLive || !FANIsLive ? 1 : 2; }

bool bothLive() { return hero(1).isLive() && hero(2).isLive(); }

namespace {

bool inside(const ScriptHero& h, const ScriptRect& rect, bool ground)
{
  // Reads the object unchecked, so callers test isLive() first.
  return rect.contains(h.object->X, h.object->Y) && (!ground || h.object->InAir == 0);
}

}  // namespace

bool rectTrigger(const ScriptRect& rect, const TriggerOptions& options)
{
  const ScriptHero a = hero(1), b = hero(2);
  bool fired;
  if (a.isLive() && b.isLive()) {
    const ScriptRect& other = options.second != nullptr ? *options.second : rect;
    // Two heroes who both stand only in the second rectangle do not fire it: one must be in the
    // first.
    fired = (inside(a, rect, options.ground) && (inside(b, rect, options.ground) || inside(b, other, options.ground))) ||
            (inside(b, rect, options.ground) && inside(a, other, options.ground));
  } else if (a.isLive() || b.isLive()) {
    fired = inside(a.isLive() ? a : b, rect, options.ground);
  } else {
    return false;
  }
  return fired && (!options.extra || options.extra());
}

bool viewInside(const ScriptRect& window) { return window.contains(ViewX, ViewY); }

void freeze(int number, WaitBytes waits, const FreezeOptions& options)
{
  const ScriptHero h = hero(number);
  if (h.table == nullptr || (!h.isLive() && !options.evenIfOut)) return;
  h.table[1] = options.standEvent2 ? h.standEvent2 : h.standEvent;
  if (!options.slot1Only) h.table[2] = h.walkEvent;
  if (options.setStand && h.object != nullptr) h.object->CurState = 1;
  *h.itemFlag = 0;
  waits.of(number) = options.wait;
  if (options.markHere && h.object != nullptr) {
    *h.markX = h.object->X;
    *h.markY = h.object->Y;
  }
}

void freezeLive(WaitBytes waits, const FreezeOptions& options)
{
  freeze(1, waits, options);
  freeze(2, waits, options);
}

void walkTo(int number, int x, int y)
{
  const ScriptHero h = hero(number);
  if (!h.isLive()) return;
  *h.markX = x;
  *h.markY = y;
  h.object->CurState = 2;
}

void walkPair(WaitBytes waits, int x1, int y1, int x2, int y2)
{
  if (bothLive()) {
    walkTo(1, x1, y1);
    walkTo(2, x2, y2);
  } else if (int lone = firstLive()) {
    walkTo(lone, x1, y1);
  }
  // The freeze left its own value here, 1 by default, so the arrival count must start over.
  waits.cpu = 0;
  waits.fan = 0;
}

bool arrived(WaitBytes waits, int limitTwo, int limitOne)
{
  const ScriptHero a = hero(1), b = hero(2);
  if (!a.isLive() && !b.isLive()) return false;
  const bool standing = (!a.isLive() || a.object->CurState == 1) && (!b.isLive() || b.object->CurState == 1);
  if (standing) {
    if (a.isLive()) waits.cpu += 1;
    if (b.isLive()) waits.fan += 1;
  }
  // Two standing heroes add 2 a tick, so from 0 the default 10 is passed on the sixth tick (12),
  // the same tick on which a lone hero passes 5 with 6.
  if (a.isLive() && b.isLive()) return waits.cpu + waits.fan > limitTwo;
  return waits.of(a.isLive() ? 1 : 2) > limitOne;
}

bool arrivedOne(int number, WaitBytes waits, int limit)
{
  const ScriptHero h = hero(number);
  if (!h.isLive()) return false;
  if (h.object->CurState == 1) waits.of(number) += 1;
  // walkTo() does not clear the byte: after a default freeze it starts at 1 and passes 7 on the
  // seventh standing tick.
  return waits.of(number) > limit;
}

void release(int number, const ReleaseOptions& options)
{
  const ScriptHero h = hero(number);
  if (h.table == nullptr || (!h.isLive() && !options.evenIfOut)) return;
  h.table[1] = h.stand;
  if (!options.slot1Only) h.table[2] = h.walk;
  const bool stateToo = h.isLive() || (!options.liveOnlyState && h.object != nullptr);
  if (options.setStand && stateToo) h.object->CurState = 1;
}

void releaseLive(const ReleaseOptions& options)
{
  release(1, options);
  release(2, options);
  // The gates are given back here, while release() alone leaves them shut; the scene must be the
  // same pointer that was given to panTo().
  giveBackFollowGates(options.scene);
}

void releaseBoth(const ReleaseOptions& options)
{
  ReleaseOptions both = options;
  // A hero who dropped out during the scene would otherwise keep the event handlers in its table.
  both.evenIfOut = true;
  releaseLive(both);
}

void face(int number, char flip)
{
  const ScriptHero h = hero(number);
  if (h.isLive()) h.object->Flip = flip;
}

void faceLive(char flip)
{
  face(1, flip);
  face(2, flip);
}

void pose(int number, char state)
{
  if (Player* p = hero(number).object) p->NextState = state;
}

void talkerPose(int state) { pose(talker(), static_cast<char>(state)); }

bool liveOnTheGround()
{
  for (int n = 1; n <= 2; ++n)
    if (const ScriptHero h = hero(n); h.isLive() && h.object->InAir != 0) return false;
  // Also true when no hero is live.
  return true;
}
