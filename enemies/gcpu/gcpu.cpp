/*
 * Runs an enemy tied to one hero. Each tick process looks the hero up, runs the current state and
 * counts StateCount on; lurk lets the enemy rise when that count is a multiple of Interval. From
 * rise it goes to pounce, charge or sink by where the hero is by then, charge leads to strike, and
 * each path leads back to lurk. The two attacks share scanAttack, Struck and HitStop.
 */
#include "enemies/gcpu/gcpu.h"

#include <array>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/hero_targets.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

namespace {

constexpr char E_LURK = 0, E_RISE = 1, E_POUNCE = 2, E_CHARGE = 3, E_STRIKE = 4, E_SINK = 5, E_THUNDERED = 75;

// The pounce: up 48 pixels and down again.
constexpr std::array<short, 32> ActGCPUJUMPZ = {0, 0,  5,  4, 6,  6,  3,  5,  2,  4,  2,  2,  2,  3,  0,  4,
                                                0, 0, -4, 0, -3, -2, -2, -2, -4, -2, -5, -3, -6, -6, -4, -5};
constexpr int RiseTicks = 59, SinkTicks = 58, StunTicks = 68, PounceTicks = 30, StrikeTicks = 51;
constexpr int ChargeReach = 90, StrikeReach = 54, ChargeStep = 4;

}  // namespace

// An interval below 1 becomes 1, since lurk divides by it. A negative startTick puts off the first
// rise out of lurk, which waits for a StateCount above 0.
Gcpu::Gcpu(Player* hero, char heroNo, int interval, int startTick, char active)
    : Hero(hero), Interval(interval < 1 ? 1 : interval), HeroNo(heroNo), Active(active) {
  StateCount = startTick;
  CurState = active ? E_RISE : E_LURK;
  if (hero != nullptr) {
    X = hero->X;
    Y = hero->Y;
    Z = hero->Z;
    Flip = hero->Flip;
  }
  FixedX = X * 256;
  FixedY = Y * 256;
  HalfWidth = 12;
  BodyHeight = 42;
  HalfDepth = 4;
  CurFrame = 23;
}

char Gcpu::setAttacked(char, char, char) { return 0; }

char Gcpu::setThunderAttacked(char) {
  // Hidden under the hero it cannot be stunned. In any other state a new hit starts the stun over,
  // whatever the damage.
  if (CurState == E_LURK) return 0;
  CurState = E_THUNDERED;
  StateTime = 0;
  return 1;
}

char Gcpu::process() {
  // The pointer is fetched anew each tick so that a hero who has left play is not followed through
  // an old one.
  Hero = HeroNo == 1 ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR;
  if (Hero == nullptr || !(HeroNo == 1 ? CPUIsLive : FANIsLive)) return 0;
  switch (CurState) {
    case E_LURK: lurk(); break;
    case E_RISE: rise(); break;
    case E_POUNCE: pounce(); break;
    case E_CHARGE: charge(); break;
    case E_STRIKE: strike(); break;
    case E_SINK: sink(); break;
    case E_THUNDERED: thunder(); break;
    default: break;
  }
  // Clearing Active cuts short whatever it is doing, a stun included, and sends it down.
  if (CurState != E_LURK && CurState != E_SINK && Active == 0) {
    CurState = E_SINK;
    StateTime = 0;
  }
  StateCount += 1;
  return 1;
}

void Gcpu::backToLurk() {
  CurState = E_LURK;
  // After a hit the count starts over, which gives nearly a whole Interval of rest; after a miss
  // it just runs on.
  if (Struck) StateCount = 1;
}

void Gcpu::lurk() {
  CurFrame = 23;
  Attribute = 4;
  X = Hero->X;
  Y = Hero->Y;
  Z = Hero->Z;
  Flip = Hero->Flip;
  if (Active && StateCount > 0 && StateCount % Interval == 0 && Hero->InAir == 0) {
    CurState = E_RISE;
    X += Flip == 1 ? 30 : -30;  // behind the hero
    StateTime = 0;
  }
}

void Gcpu::rise() {
  CurFrame = StateTime + 39;
  Attribute = 0;
  if (StateTime == 0) playSoundStereo(65, X, Y, 0);
  if (StateTime < RiseTicks) {
    StateTime += 1;
    return;
  }
  const Player& h = *Hero;
  StateTime = 0;
  // It sinks when the hero is over 30 rows away, over 50 higher or over 20 lower. Otherwise a
  // distance of 90 pixels divides the pounce from the charge.
  if (Y - 30 > h.Y || Y + 30 < h.Y || Z + 50 < h.Z || Z - 20 > h.Z) {
    CurState = E_SINK;
    StateCount = Interval - 2;
  } else if (X - ChargeReach > h.X || X + ChargeReach < h.X) {
    CurState = E_CHARGE;
    Flip = X - ChargeReach > h.X ? 1 : 0;
  } else {
    CurState = E_POUNCE;
    HitStop = 0;
    Struck = 0;
  }
}

void Gcpu::pounce() {
  // The frames join up: 24 is held, ticks 10 to 22 play 25 to 37, then 37 is held.
  CurFrame = StateTime < 10 ? 24 : StateTime <= 22 ? StateTime + 15 : 37;
  Attribute = 0;
  if (HitStop > 0) {
    HitStop -= 1;
    return;
  }
  const int dz = at(ActGCPUJUMPZ, StateTime);
  Z += dz;
  // It strikes only on the way down, and once.
  if (Struck == 0 && dz < 0) {
    Struck = scanAttack(8);
    if (Struck) {
      HitStop = 4;
      return;
    }
  }
  if (StateTime <= PounceTicks) {
    StateTime += 1;
  } else {
    backToLurk();
  }
}

void Gcpu::charge() {
  CurFrame = StateTime % 23;
  Attribute = 0;
  const bool left = Flip == 1;
  // With the hero at 200, a charge from 300 steps down by 4 to 252, where 252 - 54 falls below 200
  // and the strike begins.
  if (left ? X - StrikeReach < Hero->X : X + StrikeReach > Hero->X) {
    CurState = E_STRIKE;
    StateTime = 0;
    Struck = 0;
    HitStop = 0;
    return;
  }
  X += left ? -ChargeStep : ChargeStep;
  StateTime += 1;
  if (X < ViewX || X > ViewX + 320) CurState = E_LURK;
}

void Gcpu::strike() {
  CurFrame = StateTime + 137;
  Attribute = 0;
  if (HitStop > 0) {
    HitStop -= 1;
    return;
  }
  X += frameStepX(EnemyFrameSet::Set6, CurFrame, Flip, 1);
  if (StateTime >= 5 && StateTime <= 13 && Struck == 0) {
    Struck = scanAttack(12);
    if (Struck) {
      HitStop = 8;
      return;
    }
  }
  if (StateTime <= StrikeTicks) {
    StateTime += 1;
  } else {
    backToLurk();
  }
}

void Gcpu::sink() {
  // Plays the frames of rise backwards, from 98 down to 39.
  CurFrame = 98 - StateTime;
  if (StateTime <= SinkTicks) {
    StateTime += 1;
  } else {
    CurState = E_LURK;
  }
}

void Gcpu::thunder() {
  CurFrame = StateTime % 36 + 100;
  if (StateTime <= StunTicks) {
    StateTime += 1;
  } else {
    CurState = E_LURK;
    StateCount = 1;
  }
}

char Gcpu::scanAttack(char power) {
  BlowSpec spec;
  spec.set = EnemyFrameSet::Set6;
  spec.lead = 32;
  spec.damage = static_cast<unsigned char>(power);
  spec.kind = 0;
  spec.hitsUnlessInvulnerable = true;
  spec.sparkAtLead = true;
  spec.sparkKind = 13;
  // Both scans run before their results are joined, so a hit on hero 2 does not spare hero 1.
  const char two = scanBlow(*this, liveHero(2), spec);
  const char one = scanBlow(*this, liveHero(1), spec);
  return two | one;
}

void Gcpu::show() { showEnemyFrame(EnemyFrameSet::Set6, Flip, X, BaseHeight + Y - Z, CurFrame); }
