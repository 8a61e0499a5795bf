// The grab: a hero who walked into an enemy holds it in front of him, knees it, throws it over
// the shoulder or forwards, or lets it go. The held enemy follows the hero on its own (its held
// state 80); the hero only reads that state and hands the blows over.
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/attacks/attack_steps.h"
#include "heroes/hero_levels.h"
#include "heroes/moves/hero_moves.h"

using namespace hero_attacks;
using hero_moves::isDown;
using hero_moves::levelParam;

namespace {

constexpr char Held = 80, Kneed = 72, Released = 30;
constexpr int HoldRunsOutAfter = 198;
// A charged throw needs this much hold; every byte 19 ticks more adds a step of damage.
constexpr int ChargeFrom = 50;

int power(Player& hero, int byte) { return static_cast<unsigned char>(levelParam(hero, byte)); }

// Back on the feet after the hold, nothing written into the enemy.
void letGo(Player& hero)
{
  hero_moves::settle(hero, 1);
  hero.LastAction = 41;
}

// Let go by the hero: the enemy is told it is free.
void release(Player& hero, Realactor& enemy, bool rearm)
{
  letGo(hero);
  enemy.NextState = Released;
  if (rearm) enemy.Attribute = 1;
  hero.ItemHoldCount = 0;
}

// The throw out of the hold, normal or (after a long enough hold by a hero who can) charged.
void holdThrow(Player& hero, Realactor& enemy, bool back, bool charges)
{
  const int n = hero.ActCount;
  hero.HeatDelta += 2;
  hero.ActCount = 0;
  hero.InAir = 0;
  enemy.Partner = &hero;
  const int row = BaseHeight + hero.Y - hero.Z;
  if (charges && n >= ChargeFrom) {
    const int k = (n - ChargeFrom) / power(hero, 19);
    const int damage = k * (k + 1) / 2 + power(hero, 11);
    hero.CurState = back ? 82 : 83;
    playSoundStereo(9, hero.X, hero.Y, 0);
    enemy.setThrowAttacked(static_cast<char>(damage), back ? 70 : 71);
    const int x = back ? hero.X - 16 * hero_moves::facing(hero) : hero.X;
    hero.createNumberEffect(x, row - 8, damage);
    return;
  }
  const int p = power(hero, back ? 10 : 11);
  hero.CurState = back ? 39 : 40;
  playSoundStereo(hero.heroIndex() == 1 ? 8 : 9, hero.X, hero.Y, 0);
  enemy.setThrowAttacked(static_cast<char>(p), back ? 70 : 71);
  hero.createNumberEffect(hero.X, row, p);
}

// One frame of the hold (state 41). The link to the enemy is checked every frame: a hero whose
// partner levelled up, or whose enemy was deleted, has nothing left to hold.
void hold(Player& hero, int frame, bool charges)
{
  hero.CurFrame = frame;
  Realactor* enemy = hero.Partner;
  if (enemy == nullptr) return letGo(hero);
  const HeroConstants& in = hero.constants();
  if (attackPressed(hero)) {
    if (isDown(*in.right) || isDown(*in.left)) {
      // The enemy goes over the shoulder when the direction points behind the hero.
      const bool behind = isDown(*in.right) ? hero.Flip == 1 : hero.Flip == 0;
      return holdThrow(hero, *enemy, behind, charges);
    }
    hero.CurState = 38;
    hero.InAir = 0;
    hero.ActCount = 0;
    playSoundStereo(4, hero.X, hero.Y, 0);
    hero.HeatDelta += 2;
    hero.AttackCount += 1;
    // The third knee lands from the knee itself, at its impact.
    if (hero.AttackCount <= 2) enemy->setThrowAttacked(levelParam(hero, 12), Kneed);
    return;
  }
  if (hero_moves::pressed(*in.jump)) return release(hero, *enemy, true);
  // Run out: the enemy's own released state decides when it can be hit again.
  if (hero.ActCount > HoldRunsOutAfter) return release(hero, *enemy, false);
  if (enemy->CurState != Held && enemy->CurState != Kneed) return letGo(hero);
  hero.ActCount += 1;
}

// The knee (state 38): the blow lands at tick 8, then back to the hold, or to the feet after
// the third.
void knee(Player& hero, int frameBase)
{
  const int n = hero.ActCount;
  hero.CurFrame = frameBase + n;
  if (hero.Partner == nullptr) return letGo(hero);
  if (n > 20) {
    if (hero.AttackCount > 2) {
      hero_moves::settle(hero, 1);
      hero.LastAction = 38;
      return;
    }
    hero.CurState = 41;
    hero.InAir = 0;
    hero.ActCount = 0;
    return;
  }
  if (n == 8) {
    const int p = power(hero, 12);
    const int f = hero_moves::facing(hero);
    const int row = BaseHeight + hero.Y - hero.Z;
    hero.createEffect(hero.X + 10 * f, row - 34, static_cast<char>(p), 52);
    hero.createNumberEffect(hero.X + 12 * f, row - 36, p);
    if (hero.AttackCount > 2) hero.Partner->setThrowAttacked(static_cast<char>(p), 52);
  }
  hero.ActCount = n + 1;
}

// The throws (39, 40, 82, 83): the hero's own motion from the frames, then the feet again. A
// front throw of hero 2 halts at its impact (`stopAt`).
void throwing(Player& hero, int frameBase, int lastTick, bool back, bool pauses, int stopAt = -1)
{
  const int n = hero.ActCount;
  hero.CurFrame = frameBase + n;
  if (pauses && paused(hero)) return;
  if (hero_moves::frameMoveX(hero) != 0 && lunge(hero)) return;
  if (n > lastTick) {
    // Tired, or on the feet with the throw as the last action; a back throw faces the hero the
    // way it threw.
    const char state = hero.CurState;
    exhaustionTest(hero);
    if (hero.CurState != 59) {
      hero_moves::settle(hero, 1);
      hero.LastAction = state;
    }
    if (back) hero.Flip = hero.Flip == 1 ? 0 : 1;
    return;
  }
  if (n == stopAt) hero.AttackPause = 4;
  hero.ActCount = n + 1;
}

}  // namespace

void PlayerCPU::A_Catch() { hold(*this, 453, false); }
void PlayerFANCatchAttack1::A_Catch() { hold(*this, 392, false); }
void PlayerFANCatchAttack2::A_Catch()
{
  const int n = ActCount;
  hold(*this, n > 95 ? 2644 + n % 6 : 2554 + n, true);
}

void PlayerCPU::A_CatchMiddleAttack() { knee(*this, 453); }
void PlayerFAN::A_CatchMiddleAttack() { knee(*this, 458); }

void PlayerCPU::A_CatchBackAttack() { throwing(*this, 387, 28, true, false); }
void PlayerFAN::A_CatchBackAttack() { throwing(*this, 392, 28, true, false); }
void PlayerCPU::A_CatchFrontAttack() { throwing(*this, 418, 32, false, false); }
void PlayerFAN::A_CatchFrontAttack() { throwing(*this, 423, 32, false, true, 14); }
void PlayerFANCatchAttack2::A_CatchSpecialBackAttack() { throwing(*this, 2487, 28, true, false); }
void PlayerFANCatchAttack2::A_CatchSpecialFrontAttack() { throwing(*this, 2518, 33, false, true); }
