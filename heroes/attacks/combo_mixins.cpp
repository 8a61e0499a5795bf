// The combo's later steps, which grow with the level: hero 1's fourth blow, final and (from
// level 5) last final; hero 2's third blow and (from level 4) final. Each level class takes its
// steps from the skill mixin it derives from.
#include <array>

#include "heroes/attacks/attack_steps.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_math.h"
#include "heroes/moves/hero_moves.h"

using namespace hero_attacks;

namespace {

using Attributes = std::array<char, 32>;
constexpr Attributes Atr1ATTACK4 = striking<32>(2, 8);
constexpr Attributes Atr2ATTACK4 = striking<32>(2, 9);
constexpr Attributes Atr1ATTACK5 = striking<32>(11, 26);
constexpr Attributes Atr2ATTACK5 = striking<32>(8, 13);
constexpr Attributes FANAtr1ATTACK3 = striking<32>(13, 18);

constexpr int Never = 1000;  // a press or release after this tick: never
constexpr int Always = -1;

// What a finisher step does each frame before its blow.
struct Step {
  int frameBase;
  const Attributes* attributes;  // nullptr: the step strikes on fixed ticks instead
  bool advancesOnPauseEnd;       // the pause that moves the step on when it runs out
  int lastTick;
  char lastAction;
  int releaseAfter;  // a release after this tick ends the hold on the button
  int queueAfter;    // a press after this tick asks for the next step
};

// The pause, the frame, the attribute, the lunge, then charging or the end past the last tick,
// then the button bookkeeping; false when the frame ends there.
bool begin(Player& hero, const Step& s)
{
  if (s.advancesOnPauseEnd ? pausedAdvancing(hero) : paused(hero)) return false;
  const int t = hero.AttackCount;
  hero.CurFrame = s.frameBase + t;
  hero.Attribute = s.attributes != nullptr ? at(*s.attributes, t) : 1;
  if (lunge(hero)) return false;
  if (t > s.lastTick) {
    if (hero.AttackHeld == 1) startCharging(hero);
    else endAttack(hero, s.lastAction);
    return false;
  }
  if (t > s.queueAfter && attackPressed(hero)) hero.AttackQueued = 1;
  if (t > s.releaseAfter && attackReleased(hero)) hero.AttackHeld = 0;
  return true;
}

// The chain into the next finisher, from its tick 0.
void chainInto(Player& hero, char state)
{
  hero.setNormalEnemy();
  hero.HeatDelta += 2;
  hero.AttackCount = 0;
  hero.AttackHit = 0;
  hero.CurState = state;
  hero.AttackPause = 0;
  hero.InAir = 0;
}

bool directionDown(const Player& hero)
{
  const HeroConstants& in = hero.constants();
  for (const char* flag : {in.right, in.left, in.down, in.up})
    if (hero_moves::isDown(*flag)) return true;
  return false;
}

bool within(int t, int from, int to) { return t >= from && t <= to; }

// Two blows on one swing: the first combo blow at `first`, then every enemy is struck again
// (from `first` + 1 to `last`) by the reaction-by-damage blow.
template <class Scan>
bool doubleBlow(Player& hero, int t, int first, int last, Scan scan)
{
  if (t == first) return scan(8, 50, 6);
  if (!within(t, first + 1, last)) return false;
  if (t == first + 1) hero.setNormalEnemy();
  return scan(9, 0, 10);
}

// ---- Hero 1 ----

// The fourth blow; mixin 1 to 4.
void attack4(PlayerCPU& hero, int mixin)
{
  static constexpr Step Steps[] = {
      {2493, &Atr1ATTACK4, false, 19, 99, 10, Always},
      {2493, &Atr2ATTACK4, false, 19, 99, 10, Always},
      {2493, &Atr2ATTACK4, false, 19, 99, 10, Always},
      {2493, nullptr, false, 17, 103, 5, Always},
  };
  if (!begin(hero, Steps[mixin - 1])) return;
  const int t = hero.AttackCount;
  const bool last = mixin == 4;
  if (last ? within(t, 9, 12) : hero.Attribute == 3) {
    // At level 4 a blow without a direction knocks the enemy up for the final to catch.
    const char kind = mixin == 3 && !directionDown(hero) ? 79 : 50;
    if (strike(hero, hero.scanAttack(hero.param(6), kind), last ? 3 : 2)) return;
  }
  if (hero.AttackHit == 1 && hero.AttackQueued == 1 && t > (last ? 7 : 10)) {
    if (comboThrow(hero, 8, 2)) return;
    chainInto(hero, 104);
    if (mixin == 1 || mixin == 4) hero.AttackHeld = 1;
    if (mixin == 4) hero.AttackQueued = 0;
    return;
  }
  if (mixin >= 3 && jumpCancel(hero)) return;
  hero.AttackCount = t + 1;
}

// The final; mixin 1 to 4.
void attackFinal(PlayerCPU& hero, int mixin)
{
  static constexpr Step Steps[] = {
      {2515, &Atr1ATTACK5, false, 30, 99, 10, Never},
      {2515, &Atr2ATTACK5, true, 26, 99, 10, Never},
      {2515, &Atr2ATTACK5, true, 26, 99, 10, Never},
      {2513, nullptr, false, 19, 104, 6, 6},
  };
  if (!begin(hero, Steps[mixin - 1])) return;
  const int t = hero.AttackCount;
  auto scan = [&hero](int byte, char kind, int pause) { return strike(hero, hero.scanAttack(hero.param(byte), kind), pause); };
  if (mixin == 1) {
    if (hero.Attribute == 3 && scan(8, 0, 6)) return;
  } else if (mixin < 4) {
    if (doubleBlow(hero, t, 8, 13, scan)) return;
  } else {
    if (within(t, 9, 15)) {
      const bool normal = directionDown(hero);
      if (scan(7, normal ? 50 : 79, normal ? 2 : 3)) return;
    }
    if (hero.AttackHit == 1 && hero.AttackQueued == 1 && t > 18) return chainInto(hero, 105);
    if (jumpCancel(hero)) return;
  }
  hero.AttackCount = t + 1;
}

void attackLastFinal(PlayerCPU& hero)
{
  static constexpr Step LastFinal = {2535, nullptr, true, 37, 99, 6, Always};
  if (!begin(hero, LastFinal)) return;
  const int t = hero.AttackCount;
  auto scan = [&hero](int byte, char kind, int pause) { return strike(hero, hero.scanAttack(hero.param(byte), kind), pause); };
  if (doubleBlow(hero, t, 14, 17, scan)) return;
  hero.AttackCount = t + 1;
}

// ---- Hero 2 ----

// The third blow; mixin 1 to 4.
void attack3(PlayerFAN& hero, int mixin)
{
  static constexpr Step Steps[] = {
      {2415, &FANAtr1ATTACK3, true, 30, 99, 10, Never},
      {2415, &FANAtr1ATTACK3, true, 30, 99, 10, Never},
      {2415, nullptr, false, 22, 99, 10, 10},
      {2415, nullptr, false, 22, 99, 10, 10},
  };
  if (!begin(hero, Steps[mixin - 1])) return;
  const int t = hero.AttackCount;
  auto scan = [&hero](int byte, char kind, int pause) { return strike(hero, hero.scanAttack2(hero.param(byte), kind), pause); };
  if (mixin == 1) {
    if (hero.Attribute == 3 && hero.AttackHit == 0 && scan(5, 0, 8)) return;
  } else if (mixin == 2) {
    // A flurry: two combo blows, a third after re-arming, and a last one by damage.
    if (hero.Attribute == 3 && within(t, 14, 17)) {
      if (t >= 16) hero.setNormalEnemy();
      if (scan(t < 16 ? 5 : t - 10, t < 17 ? 50 : 0, 8)) return;
    }
  } else {
    const int from = mixin == 3 ? 10 : 12;
    if (within(t, from, from + 2) && scan(8, 79, 4)) return;
    if (hero.AttackHit == 1 && hero.AttackQueued == 1 && t > 14) {
      chainInto(hero, 104);
      hero.AttackHeld = 1;
      return;
    }
    // The launching kick can be left for a jump whether it connected or not.
    if (hero_moves::pressed(*hero.constants().jump)) return hero_moves::enterJump(hero, hero_moves::moves(hero).jumpSample);
  }
  hero.AttackCount = t + 1;
}

// The final; mixin 3 or 4.
void attackFinalFAN(PlayerFAN& hero, int lastBlow)
{
  static constexpr Step Final = {2651, nullptr, true, 30, 99, 10, Never};
  if (!begin(hero, Final)) return;
  const int t = hero.AttackCount;
  if (within(t, 8, lastBlow) && strike(hero, hero.scanAttack2(hero.param(9), 0), 12)) return;
  hero.AttackCount = t + 1;
}

}  // namespace

void PlayerCPUSeqAttack1::A_Attack4() { attack4(*this, 1); }
void PlayerCPUSeqAttack1::A_AttackFinal() { attackFinal(*this, 1); }
void PlayerCPUSeqAttack2::A_Attack4() { attack4(*this, 2); }
void PlayerCPUSeqAttack2::A_AttackFinal() { attackFinal(*this, 2); }
void PlayerCPUSeqAttack3::A_Attack4() { attack4(*this, 3); }
void PlayerCPUSeqAttack3::A_AttackFinal() { attackFinal(*this, 3); }
void PlayerCPUSeqAttack4::A_Attack4() { attack4(*this, 4); }
void PlayerCPUSeqAttack4::A_AttackFinal() { attackFinal(*this, 4); }
void PlayerCPUSeqAttack4::A_AttackLastFinal() { attackLastFinal(*this); }

void PlayerFANSeqAttack1::A_Attack3() { attack3(*this, 1); }
void PlayerFANSeqAttack2::A_Attack3() { attack3(*this, 2); }
void PlayerFANSeqAttack3::A_Attack3() { attack3(*this, 3); }
void PlayerFANSeqAttack3::A_AttackFinal() { attackFinalFAN(*this, 13); }
void PlayerFANSeqAttack4::A_Attack3() { attack3(*this, 4); }
void PlayerFANSeqAttack4::A_AttackFinal() { attackFinalFAN(*this, 15); }
