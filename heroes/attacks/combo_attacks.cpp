// The ground combo up to its third step and the charged blow. Hero 1 chains on a press right
// after a hit; hero 2 queues a press and chains at the end of its longer swing.
#include "engine/audio/sound_effects.h"
#include "heroes/attacks/attack_steps.h"
#include "heroes/hero_math.h"
#include "heroes/moves/hero_moves.h"

using namespace hero_attacks;
using hero_moves::levelParam;

namespace {

// Both bounds are inclusive, so this jab scans on ticks 0 and 1. The methods test the stored value
// before they scan: 3 in the combo steps, 2 in the charged blow.
constexpr auto Atr1ATTACK1 = striking<7>(0, 1);
constexpr auto Atr1ATTACK2 = striking<16>(1, 5);
constexpr auto Atr1ATTACK3 = striking<30>(7, 15);
constexpr auto FANAtr1ATTACK1 = striking<22>(3, 6);
constexpr auto FANAtr1ATTACK2 = striking<28>(11, 18);
constexpr auto AtrPOWERATTACK = striking<33>(5, 26, 2);
constexpr auto FANAtrPOWERATTACK = striking<38>(3, 15, 2);

// The right or left press that breaks out of a step into the stand, facing that way.
bool turnAway(Player& hero, char lastAction, bool groundCheck)
{
  // Right wins when both directions are pressed in the same frame.
  const bool right = rightPressed(hero);
  if (!right && !leftPressed(hero)) return false;
  hero.CurState = 1;
  if (groundCheck) hero.GroundCheck = 1;
  hero.LastAction = lastAction;
  hero.InAir = 0;
  hero.Flip = right ? 0 : 1;
  return true;
}

// A fresh jab from tick 0.
void restartJab(Player& hero)
{
  // AttackHit needs no reset, since both callers come here only after a miss. AttackHeld returns
  // to 1 because the press that restarts the jab may be held on into a charge.
  hero.AttackCount = 0;
  hero.AttackHeld = 1;
  hero.HeatDelta += 1;
}

void powering(Player& hero, int chargeBase, int loopBase)
{
  const int n = hero.ActCount;
  // The loop repeats the last six charging frames: for hero 1, tick 119 shows 1417 + 119 = 1536
  // and tick 120 goes back to 1531.
  hero.CurFrame = n <= 119 ? chargeBase + n : loopBase + n % 6;
  const short channel = hero.constants().voiceChannel;
  // The sound starts again only once its channel is silent, so the falling value is sampled at
  // each restart: 1712 at tick 0, 688 at tick 256, then 684 for good.
  if (!SBCHISPLAYING(static_cast<unsigned char>(channel))) playChSoundStereoOct(10, hero.X, hero.Y, channel, n > 256 ? 684 : 1712 - 4 * n, 0);
  if (attackReleased(hero)) {
    SBCHSTOP(channel);
    if (n < 30) {
      hero.ActCount = 0;
      endAttack(hero, 9);
      return;
    }
    // Without this re-arming, the blow would miss enemies the combo has just struck. From here
    // ActCount carries the length of the hold, capped at 256, and AttackCount counts the blow's
    // ticks.
    hero.setNormalEnemy();
    hero.CurState = 10;
    hero.AttackCount = 0;
    hero.InAir = 0;
    hero.ActCount = n > 256 ? 256 : n;
    return;
  }
  // The first extra heat comes at tick 128, then one more every 16 ticks for as long as the button
  // is held.
  if (n > 119 && n % 16 == 0) hero.HeatDelta += 1;
  hero.ActCount = n + 1;
}

template <std::size_t N>
void powerAttack(Player& hero, int frame, const std::array<char, N>& attributes, int divisorByte, int lastTick, bool scan2)
{
  const int t = hero.AttackCount;
  hero.CurFrame = frame;
  hero.Attribute = at(attributes, t);
  if (t == 0) playSoundStereo(12, hero.X, hero.Y, 0);
  if (lunge(hero)) return;
  if (hero.Attribute == 2) {
    // A hold of 100 ticks with a divisor of 8 adds 100 / 8 = 12 to the base power, or 200 / 8 = 25
    // with the glove. A zero divisor leaves the base power alone.
    const int charge = hero.ActCount * (hero.PowerGloveTime != 0 ? 2 : 1);
    const int divisor = static_cast<unsigned char>(levelParam(hero, divisorByte));
    const char power = static_cast<char>((divisor != 0 ? charge / divisor : 0) + static_cast<unsigned char>(levelParam(hero, 3)));
    if (scan2) hero.scanAttack2(power, 0);
    else hero.scanAttack(power, 0);
  }
  if (t > lastTick) endAttack(hero, 10);
  else hero.AttackCount = t + 1;
}

}  // namespace

void PlayerCPU::A_Attack1()
{
  const int t = AttackCount;
  if (jumpAndAttackDown(*this)) return hero_moves::startThunder(*this);
  // This test comes before the step's normal end, so at tick 15 a button still held charges and a
  // released one falls through to the stand.
  if (t > 14 && AttackHeld == 1) return startCharging(*this);
  if (AttackHit == 1) {
    CurFrame = 1566 + t;
    Attribute = at(Atr1ATTACK2, t);
    if (t > 14) return endAttack(*this, 100);
  } else {
    CurFrame = t <= 6 ? 1558 + t : t;
    Attribute = t <= 6 ? at(Atr1ATTACK1, t) : 1;
    if (t > 5 && AttackHeld == 0) return endAttack(*this, 99);
  }
  if (attackReleased(*this)) AttackHeld = 0;
  if (turnAway(*this, 100, true)) return;
  // Handing AttackPause back as the pause leaves it unchanged, so this jab adds no freeze of its
  // own.
  if (Attribute == 3 && strike(*this, scanAttack(param(3), 50), AttackPause)) return;
  if (attackPressed(*this) && t > 1) {
    if (AttackHit == 0) return restartJab(*this);
    return nextStep(*this, 101);
  }
  AttackCount = t + 1;
}

void PlayerFAN::A_Attack1()
{
  if (paused(*this)) return;
  const int t = AttackCount;
  CurFrame = 1546 + t;
  Attribute = at(FANAtr1ATTACK1, t);
  if (jumpAndAttackDown(*this)) return hero_moves::startThunder(*this);
  if (t > 15 && AttackHeld == 1) return startCharging(*this);
  if (t > 20) return endAttack(*this, AttackHit == 1 ? 100 : 99);
  if (attackReleased(*this)) AttackHeld = 0;
  if (breakOffTowards(*this, 1)) return;
  if (Attribute == 3 && strike(*this, scanAttack2(param(3), 50), 2)) return;
  if (attackPressed(*this)) AttackQueued = 1;
  if (AttackHit == 1) {
    // A press queued early waits here until tick 16, but a button never released has already gone
    // into charging above.
    if (AttackQueued == 1 && t > 15) return nextStep(*this, 101);
  } else if (AttackQueued == 1 && attackPressed(*this) && t > 15) {
    restartJab(*this);
    AttackQueued = 0;
    return;
  }
  AttackCount = t + 1;
}

void PlayerCPU::A_Attack2()
{
  if (paused(*this)) return;
  const int t = AttackCount;
  CurFrame = 1566 + t % 16;
  Attribute = at(Atr1ATTACK2, t % 16);
  if (t > 14 && AttackHeld == 1) return startCharging(*this);
  if (t > 14) return endAttack(*this, 101);
  if (Attribute == 3 && strike(*this, scanAttack(param(4), 50), 2)) return;
  // Only a release on ticks 11 to 14 counts here; an earlier one leaves AttackHeld as it was.
  if (t > 10 && attackReleased(*this)) AttackHeld = 0;
  if (AttackHit == 1 && attackPressed(*this) && t > 1) return nextStep(*this, 102);
  if (turnAway(*this, 101, true)) return;
  AttackCount = t + 1;
}

void PlayerFAN::A_Attack2()
{
  const int t = AttackCount;
  CurFrame = 1569 + t;
  Attribute = at(FANAtr1ATTACK2, t);
  if (paused(*this)) return;
  // The lunge follows the pause test, so the hero does not slide while frozen.
  if (lunge(*this)) return;
  if (t > 26 && AttackHeld == 1) return startCharging(*this);
  if (t > 26) return endAttack(*this, 101);
  if (attackPressed(*this)) AttackQueued = 1;
  if (t > 10 && attackReleased(*this)) AttackHeld = 0;
  if (Attribute == 3 && strike(*this, scanAttack2(param(4), 50), 2)) return;
  if (AttackHit == 1 && t > 14 && AttackQueued == 1) {
    // The struck enemies are re-armed before the throw or the next step, which could not hit them
    // otherwise.
    setNormalEnemy();
    if (comboThrow(*this, 9, 1)) return;
    return nextStep(*this, 102);
  }
  AttackCount = t + 1;
}

void PlayerCPU::A_Attack3()
{
  if (paused(*this)) return;
  const int t = AttackCount;
  CurFrame = 1583 + t;
  Attribute = at(Atr1ATTACK3, t);
  if (lunge(*this)) return;
  if (t > 28 && AttackHeld == 1) return startCharging(*this);
  if (t > 28) return endAttack(*this, 102);
  if (attackPressed(*this)) AttackQueued = 1;
  if (t > 10 && attackReleased(*this)) AttackHeld = 0;
  if (Attribute == 3 && strike(*this, scanAttack(param(5), 50), 2)) return;
  if (AttackHit == 1 && AttackQueued == 1) {
    // A direction sends the finisher off at once, three ticks in, the way it points.
    if (rightPressed(*this) || leftPressed(*this)) {
      Flip = rightPressed(*this) ? 0 : 1;
      return nextStep(*this, 103, 3);
    }
    // Without a direction the chain waits until tick 18, after the striking ticks 7 to 15 are
    // over.
    if (t > 17) return nextStep(*this, 103);
  }
  AttackCount = t + 1;
}

void PlayerCPU::A_Powering() { powering(*this, 1417, 1531); }
void PlayerFAN::A_Powering() { powering(*this, 1405, 1519); }
// AttackCount is read for the frame before powerAttack advances it, so picture and attribute
// belong to the same tick.
void PlayerCPU::A_PowerAttack() { powerAttack(*this, 2459 + AttackCount % 33, AtrPOWERATTACK, 19, 31, false); }
void PlayerFAN::A_PowerAttack() { powerAttack(*this, 2448 + AttackCount, FANAtrPOWERATTACK, 18, 36, true); }
