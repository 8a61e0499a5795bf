// The speed glove's jabs: a stand from which every attack press jabs at once, and a short jab
// that costs no heat and never tires the hero. Hero 1 restarts the jab on every press; hero 2's
// strikes in two bursts whatever is pressed.
#include "heroes/attacks/attack_steps.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/player.h"

using namespace hero_attacks;
using namespace hero_moves;

namespace {

constexpr auto Atr1COUNTLESSATTACK1 = striking<7>(0, 1);
constexpr auto FANAtr1COUNTLESSATTACK1 = [] {
  auto t = striking<19>(2, 4);
  for (int i = 12; i <= 15; ++i) t[static_cast<std::size_t>(i)] = 3;
  return t;
}();

template <std::size_t N>
char at(const std::array<char, N>& table, int t)
{
  return table[static_cast<std::size_t>(t < 0 ? 0 : t >= static_cast<int>(N) ? N - 1 : t)];
}

void countlessStand(Player& hero, int frame, char barState)
{
  const HeroConstants& in = hero.constants();
  hero.CurFrame = frame;
  hero.Attribute = 1;
  if (isDown(*in.jump) && isDown(*in.attack)) return startThunder(hero);
  if (held(*in.jump)) ++hero.ItemHoldCount;
  if (pressed(*in.jump)) return enterJump(hero, moves(hero).jumpSample);
  if (hero.ItemHoldCount > 25) return openBar(hero, 75);
  if (pressed(*in.item)) return openBar(hero, barState);
  if (hero.ActCount < 10 && ((hero.LastAction == 30 && pressed(*in.right)) || (hero.LastAction == 31 && pressed(*in.left)))) {
    hero.CurState = 18;
    hero.InAir = 0;
    hero.ActCount = 0;
    return;
  }
  if (isDown(*in.up) || isDown(*in.down) || held(*in.right) || held(*in.left)) {
    if (held(*in.right)) hero.Flip = 0;
    else if (held(*in.left)) hero.Flip = 1;
    hero.CurState = 2;
    hero.InAir = 0;
    hero.ActCount = 0;
    return;
  }
  if (hero.GroundCheck != 0 && footingTest(hero)) return;
  if (pressed(*in.attack)) {
    if (pickUp(hero)) return;
    hero.setNormalEnemy();
    hero.CurState = 100;
    hero.LastAction = 1;
    hero.InAir = 0;
    hero.AttackHeld = 1;
    hero.AttackHit = 0;
    hero.AttackCount = 0;
    hero.AttackQueued = 0;
    return;
  }
  stepHeat(hero);
  hero.ActCount += 1;
}

// The first tick of a jab begun from a walk takes back the walk's heat unit; true when the
// thunder took over.
bool jabStart(Player& hero)
{
  if (hero.LastAction != 1) {
    hero.LastAction = 1;
    hero.HeatDelta -= 1;
  }
  if (!jumpAndAttackDown(hero)) return false;
  startThunder(hero);
  return true;
}

void jabEnd(Player& hero)
{
  hero.CurState = 1;
  hero.InAir = 0;
  hero.GroundCheck = 1;
  hero.ActCount = 0;
  hero.LastAction = 99;
}

}  // namespace

void PlayerCPU::A_CountlessAttackStand() { countlessStand(*this, ActCount % 61, 75); }
void PlayerFAN::A_CountlessAttackStand() { countlessStand(*this, (ActCount / 2) % 29, 76); }

void PlayerCPU::A_CountlessAttack1()
{
  const int t = AttackCount;
  CurFrame = 1614 + t;
  Attribute = at(Atr1COUNTLESSATTACK1, t);
  if (jabStart(*this)) return;
  if (t > 5) return jabEnd(*this);
  if (rightPressed(*this) || leftPressed(*this)) {
    Flip = rightPressed(*this) ? 0 : 1;
    CurState = 2;
    LastAction = 100;
    InAir = 0;
    return;
  }
  if (Attribute == 3) scanAttack(param(3), 50);
  if (attackPressed(*this) && t > 0) {
    setNormalEnemy();
    AttackCount = 0;
    return;
  }
  AttackCount = t + 1;
}

void PlayerFAN::A_CountlessAttack1()
{
  const int t = AttackCount;
  CurFrame = 1598 + t;
  Attribute = at(FANAtr1COUNTLESSATTACK1, t);
  if (jabStart(*this)) return;
  if (t > 17) return jabEnd(*this);
  if (breakOffTowards(*this, 2)) return;
  if (Attribute == 3) scanAttack2(param(3), 50);
  if (t == 9) setNormalEnemy();
  AttackCount = t + 1;
}
