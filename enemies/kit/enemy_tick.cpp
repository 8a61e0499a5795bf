/*
 * Holds the shared start and end of an enemy's tick: a requested state is taken over first, and
 * the tail later turns the gathered MoveX and MoveY into a new position. Positions are kept in
 * 1/256 pixels, with X and Y derived from them.
 */
#include "enemies/kit/enemy_tick.h"

#include <algorithm>
#include <cstdlib>

#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

// Held, thrown and kneed enemies finish their sequence before the knock-down takes over.
bool sparedFromKnockDown(char state) { return state == 70 || state == 71 || state == 72 || state == 80; }

}  // namespace

bool commitPending(Enemy& enemy, const CommitRule& rule, const Realactor* target) {
  if (enemy.NextState == 0) return false;
  if (rule.resetInAir) enemy.InAir = 0;
  enemy.StateTime = 0;
  enemy.CurState = enemy.NextState;
  enemy.NextState = 0;
  // The carried motion must be saved before the clearing below wipes it.
  if (rule.carryX != nullptr) *rule.carryX = enemy.MoveX;
  if (rule.carryY != nullptr) *rule.carryY = enemy.MoveY;
  if (rule.clearMotion) {
    enemy.MoveX = 0;
    enemy.MoveY = 0;
  }
  const bool targetSpares = target != nullptr && target->CurState == 38;
  const bool spared = sparedFromKnockDown(enemy.CurState) ||
                      (rule.alsoSpared != 0 && enemy.CurState == rule.alsoSpared) ||
                      static_cast<unsigned char>(enemy.CurState) < rule.dyingFrom;
  if (rule.dyingState != 0 && !spared && enemy.HP <= 0 && !targetSpares) {
    // With dyingState 54, a target facing the same way as the enemy gives 55; facing the other
    // way, or no target, gives 54.
    enemy.CurState = static_cast<char>(rule.dyingState + (target != nullptr && target->Flip == enemy.Flip ? 1 : 0));
  }
  return true;
}

void placeEnemy(Enemy& enemy, int x, int y, int speedX, int speedY) {
  enemy.Partner = CPUIsLive ? static_cast<Realactor*>(PlayerCPUPTR) : static_cast<Realactor*>(PlayerFANPTR);
  enemy.X = x;
  enemy.Y = y;
  enemy.FixedX = x * 256;
  enemy.FixedY = y * 256;
  enemy.WalkSpeedX = speedX;
  enemy.WalkSpeedY = speedY;
  enemy.Z = enemy.FloorHeight = getZHeight(x, y);
}

int scatteredStateCount() {
  // Separate statements fix which value is divided; within one expression the order of the two
  // calls would be open.
  const int first = rand();
  const int second = rand();
  return std::abs((first / 10) * second);
}

bool enemyTail(Enemy& enemy, const TailRule& rule) {
  enemy.FixedX += enemy.MoveX;
  enemy.FixedY += enemy.MoveY;
  // On a loss X, Y, the motion and StateCount keep their old values, though FixedX and FixedY have
  // already moved.
  if (rule.lossBelow200 && enemy.Z < 200) return false;
  enemy.MoveX = 0;
  enemy.MoveY = 0;
  if (rule.clampDepth) enemy.FixedY = std::min(enemy.FixedY, (MapYSize * 16 - 10) * 256);
  // The fraction stays in FixedX: 25600 + 384 = 25984 shows as X 101 and carries 128 on.
  enemy.X = enemy.FixedX >> 8;
  enemy.Y = enemy.FixedY >> 8;
  enemy.StateCount += 1;
  return true;
}
