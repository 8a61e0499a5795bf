#include "enemies/kit/ground_rules.h"

#include <algorithm>

#include "engine/screen.h"
#include "engine/zmap.h"

namespace {

constexpr int PitDepth = 90;  // a push never carries an enemy over a drop deeper than this

int lowestProbe(const Enemy& e) { return std::min({e.FloorProbe[0], e.FloorProbe[1], e.FloorProbe[2]}); }

}  // namespace

void startFall(Enemy& enemy, FallFields fall, char from, int speed, int carryX, int carryY) {
  enemy.CurState = EnemyFallState;
  enemy.OldState = from;
  fall.fallSpeed = speed;
  fall.carryX = carryX;
  fall.carryY = carryY;
  enemy.InAir = 1;
}

bool standOrFall(Enemy& enemy, FallFields fall, char state, int speed) {
  enemy.getHeight();
  if (enemy.canFall()) {
    startFall(enemy, fall, state, speed);
    return true;
  }
  enemy.setCurHeight();
  return false;
}

bool ownWalkStep(Enemy& enemy) {
  enemy.getHeightXY();
  return enemy.canMoveNotFall() != 0;
}

void pushedAlongGround(Enemy& enemy, FallFields fall, char state) {
  enemy.getHeightX();
  if (enemy.canMoveNotFall()) return;
  if (lowestProbe(enemy) < enemy.Z - PitDepth) {
    enemy.MoveX = 0;
    enemy.getHeight();
    if (enemy.canFall()) startFall(enemy, fall, state, 0);
    return;
  }
  if (enemy.canMove()) {
    if (enemy.canFall()) {
      startFall(enemy, fall, state, 0, enemy.MoveX, 0);
    } else {
      enemy.setCurHeight();
    }
    return;
  }
  enemy.MoveX = 0;
}

Flight flyStep(Enemy& enemy, FallFields fall, char state, int dz, int minTicks, int maxTicks) {
  enemy.Z += dz;
  enemy.getHeightX();
  if (!enemy.canMoveinAir()) {
    enemy.MoveX = 0;
    enemy.getHeight();
  }
  enemy.FloorHeight = enemy.FloorProbe[1];
  if (enemy.StateTime > minTicks && enemy.canStandGround()) return Flight::Landed;
  if (enemy.StateTime > maxTicks) {
    startFall(enemy, fall, state, 4);
    return Flight::Fell;
  }
  return Flight::Flying;
}

int screenFeetRow(const Enemy& enemy) { return enemy.Y + BaseHeight - enemy.Z - ViewY; }

FallResult fallStep(Enemy& enemy, FallFields fall, int speedStep, int carryDecay) {
  enemy.Z -= fall.fallSpeed;
  fall.fallSpeed += speedStep;
  enemy.MoveX = fall.carryX;
  enemy.MoveY = fall.carryY;
  if (fall.carryX > 0) fall.carryX = std::max(0, fall.carryX - carryDecay);
  if (fall.carryX < 0) fall.carryX = std::min(0, fall.carryX + carryDecay);
  enemy.getHeightXY();
  if (!enemy.canMoveinAir()) {
    enemy.MoveX = 0;
    enemy.MoveY = 0;
    enemy.getHeight();
  }
  if (enemy.canStandGround()) {
    enemy.CurState = enemy.OldState;
    enemy.OldState = 1;
    enemy.InAir = 0;
    enemy.Attribute = 1;
    enemy.HittableBy1 = enemy.HittableBy2 = 1;
    fall.fallSpeed = 0;
    return FallResult::Landed;
  }
  if (screenFeetRow(enemy) > 280) return FallResult::Lost;
  return FallResult::Falling;
}

int movZEnemyFall(int index) {
  constexpr int Entries = 40;
  const int i = std::clamp(index, 0, Entries - 1);
  return -(i / 2 + 1);
}

TableFall tableFallStep(Enemy& enemy, int& fallIndex, bool mayBeLost) {
  enemy.InAir = 1;
  enemy.Z += movZEnemyFall(fallIndex);
  enemy.getHeight();
  enemy.FloorHeight = enemy.FloorProbe[1];
  if (enemy.canStandGround()) return TableFall::Landed;
  if (mayBeLost && screenFeetRow(enemy) > 280) return TableFall::Lost;
  fallIndex += 1;
  return TableFall::Falling;
}

bool probesRiseAtMost(const Enemy& enemy, int rise) {
  return std::max({enemy.FloorProbe[0], enemy.FloorProbe[1], enemy.FloorProbe[2]}) <= enemy.Z + rise;
}

bool probesDropAtMost(const Enemy& enemy, int drop) { return lowestProbe(enemy) >= enemy.Z - drop; }
