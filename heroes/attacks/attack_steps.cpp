/*
 * Small building blocks for attack states: they count down hit pauses, move the hero, register
 * hits, and switch to a next step, a jump, a throw or the end of the attack. They work on the
 * hero's own fields, and several return true when they have used up the frame or changed the
 * state. AttackHit links them: strike sets it, jumpCancel requires it and nextStep clears it.
 */
#include "heroes/attacks/attack_steps.h"

#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/moves/hero_moves.h"

namespace hero_attacks {

using hero_moves::isDown;

bool paused(Player& hero)
{
  if (hero.AttackPause == 0) return false;
  hero.AttackPause -= 1;
  return true;
}

bool lunge(Player& hero)
{
  // The frame's movement is scaled by 256 and mirrored for a hero with Flip 1. True is returned
  // just when the hero starts to fall; a blocked way stops the movement and returns false.
  const int dx = hero_moves::frameMoveX(hero) * 256;
  hero.MoveX = hero.Flip == 1 ? -dx : dx;
  hero.MoveY = 0;
  if (!hero.canGoLTRT()) {
    hero.MoveX = 0;
    return false;
  }
  if (hero.canFall()) {
    hero_moves::enterFall(hero);
    hero.setNormalEnemy();
    return true;
  }
  hero.setCurHeight();
  return false;
}

bool pausedAdvancing(Player& hero)
{
  if (hero.AttackPause == 0) return false;
  hero.AttackPause -= 1;
  // The count moves on in the call that uses up the pause: from 2, the first call leaves 1, the
  // second leaves 0 and adds to AttackCount, and the third returns false.
  if (hero.AttackPause == 0) hero.AttackCount += 1;
  return true;
}

bool strike(Player& hero, char hit, int pause)
{
  if (hit == 0) return false;
  hero.AttackHit = 1;
  hero.AttackPause = pause;
  return true;
}

bool jumpCancel(Player& hero)
{
  if (hero.AttackHit != 1 || hero.AttackQueued != 0 || !hero_moves::pressed(*hero.constants().jump)) return false;
  hero_moves::enterJump(hero, hero_moves::moves(hero).jumpSample);
  return true;
}

void exhaustionTest(Player& hero)
{
  // Heat up to 74 has no effect; 75 to 80 gives a TiredTime of 20, and 81 already gives 42.
  if (hero.Heat <= 74) return;
  hero.CurState = 59;
  hero.ActCount = 0;
  if (hero.Heat <= 80) hero.TiredTime = 20;
  else if (hero.Heat <= 96) hero.TiredTime = 42;
  else if (hero.Heat <= 102) hero.TiredTime = 64;
  else hero.TiredTime = 86;
}

void endAttack(Player& hero, char code)
{
  // The exhaustion test comes last so that its state 59 stands over whatever settle has set.
  hero_moves::settle(hero, 1);
  hero.LastAction = code;
  exhaustionTest(hero);
}

void startCharging(Player& hero)
{
  hero.CurState = 9;
  hero.ActCount = 0;
  hero.InAir = 0;
}

void nextStep(Player& hero, char state, int t)
{
  hero.HeatDelta += 1;
  hero.setNormalEnemy();
  hero.AttackCount = t;
  hero.AttackHit = 0;
  hero.AttackQueued = 0;
  hero.CurState = state;
  hero.AttackPause = 0;
  hero.InAir = 0;
  hero.AttackHeld = 1;
}

bool attackDown(const Player& hero) { return isDown(*hero.constants().attack); }
bool attackPressed(const Player& hero) { return hero_moves::pressed(*hero.constants().attack); }
bool attackReleased(const Player& hero) { return !attackDown(hero); }
bool jumpAndAttackDown(const Player& hero) { return attackDown(hero) && isDown(*hero.constants().jump); }
bool rightPressed(const Player& hero) { return hero_moves::pressed(*hero.constants().right); }
bool leftPressed(const Player& hero) { return hero_moves::pressed(*hero.constants().left); }

bool breakOffTowards(Player& hero, char state)
{
  if (!rightPressed(hero) && !leftPressed(hero)) return false;
  // Right wins when both directions are pressed.
  const char facing = rightPressed(hero) ? 0 : 1;
  hero.CurState = state;
  hero.LastAction = 99;
  hero.InAir = 0;
  if (hero.Flip != facing) {
    hero.Flip = facing;
    hero.CurFrame = 0;
  }
  return true;
}

bool comboThrow(Player& hero, int sample, int heat)
{
  if (hero.scanCatch2() == 0) return false;
  const HeroConstants& in = hero.constants();
  // Right and left throw over the back or the front by the facing; down always backwards, up
  // always forwards.
  bool back;
  // The first held direction in this order decides. With Flip 1 and right held the throw goes
  // backwards, using level parameter 10, hero state 39 and enemy code 70.
  if (hero_moves::held(*in.right)) back = hero.Flip == 1;
  else if (hero_moves::held(*in.left)) back = hero.Flip == 0;
  else if (hero_moves::held(*in.down)) back = true;
  else if (hero_moves::held(*in.up)) back = false;
  else return false;
  const char power = hero_moves::levelParam(hero, back ? 10 : 11);
  hero.ActCount = 0;
  hero.CurState = back ? 39 : 40;
  hero.InAir = 0;
  playSoundStereo(sample, hero.X, hero.Y, 0);
  hero.HeatDelta += heat;
  // Partner must be set once scanCatch2 has succeeded, as it is used here without a test. The link
  // is then made mutual and the enemy turned to the opposite Flip.
  Realactor* enemy = hero.Partner;
  enemy->setThrowAttacked(power, back ? 70 : 71);
  enemy->Partner = &hero;
  enemy->Flip = hero.Flip == 1 ? 0 : 1;
  hero.createNumberEffect(hero.X, BaseHeight + hero.Y - hero.Z, static_cast<unsigned char>(power));
  return true;
}

}  // namespace hero_attacks
