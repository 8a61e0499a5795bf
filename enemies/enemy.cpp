/*
 * Gives enemies their floor tests and cleans up the pointers to them when they die. A getHeight
 * call fills FloorProbe first; the can tests then compare those three heights with Z, so a test
 * without a fresh probe judges an old position. The tests that stand the enemy on the floor also
 * write Z and FloorHeight.
 */
#include "enemies/enemy.h"

#include <algorithm>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"

namespace {

constexpr int Step = 6;  // the height an enemy may step up or down in one move

template <class Hero>
void releaseHeroPartner(Hero* hero, const Realactor* gone) {
  // Only a hero still paired with this enemy is cleared; a newer partner stays.
  if (hero != nullptr && hero->Partner == gone) hero->Partner = nullptr;
}

}  // namespace

Enemy::~Enemy() {
  forgetEnemyInfoActor(this);
  releaseHeroPartner(PlayerCPUPTR, this);
  releaseHeroPartner(PlayerFANPTR, this);
  // The next heroes can hold the pointer as well, so they are cleared alongside the current ones.
  releaseHeroPartner(NextPlayerCPUPTR, this);
  releaseHeroPartner(NextPlayerFANPTR, this);
  delete Respawner;
}

void Enemy::createEnemyEffect(int x, int y, int row, char type) {
  if (type == 11) {
    EffectList.addActor(new EffectItemPang(x, y + 8, row, 1344, 3, 3));
  } else if (type == 13) {
    EffectList.addActor(new EffectItemPang(x, y + 8, row, 1348, 6, 3));
  }
}

void Enemy::probeAt(int x, int y) {
  FloorProbe[0] = getZHeight(x - FootHalfWidth, y);
  FloorProbe[1] = getZHeight(x, y);
  FloorProbe[2] = getZHeight(x + FootHalfWidth, y);
}

// The move is included but not yet applied, so a caller can still cancel it.
void Enemy::getHeightX() { probeAt((FixedX + MoveX) >> 8, Y); }
void Enemy::getHeightY() { probeAt(X, (FixedY + MoveY) >> 8); }
void Enemy::getHeightXY() { probeAt((FixedX + MoveX) >> 8, (FixedY + MoveY) >> 8); }
void Enemy::getHeight() { probeAt(X, Y); }

int Enemy::highestProbe() const {
  return std::max({FloorProbe[0], FloorProbe[1], FloorProbe[2]});
}

void Enemy::setCurHeight() {
  Z = highestProbe();
  FloorHeight = Z;
}

// With Z 20 a highest probe of 26 passes and 27 blocks; a drop of any depth passes too.
char Enemy::canMove() { return highestProbe() <= Z + Step ? 1 : 0; }

char Enemy::canMoveinAir() { return highestProbe() <= Z ? 1 : 0; }

// One foot still on a near floor holds the enemy up, since the highest probe decides.
char Enemy::canFall() { return highestProbe() < Z - Step ? 1 : 0; }

char Enemy::canStandGround() {
  if (highestProbe() < Z) return 0;
  setCurHeight();
  return 1;
}

char Enemy::canMoveLeftNotFall() {
  // Only the leading side is checked for a drop; the trailing foot may hang over an edge.
  if (FloorProbe[0] < Z - Step || highestProbe() > Z + Step) return 0;
  setCurHeight();
  return 1;
}

char Enemy::canMoveRightNotFall() {
  if (FloorProbe[2] < Z - Step || highestProbe() > Z + Step) return 0;
  setCurHeight();
  return 1;
}

char Enemy::canMoveNotFall() {
  int lowest = std::min({FloorProbe[0], FloorProbe[1], FloorProbe[2]});
  // From Z 20, probes of 14, 20 and 26 pass and lift the enemy to 26.
  if (lowest < Z - Step || highestProbe() > Z + Step) return 0;
  setCurHeight();
  return 1;
}

void Enemy::placeOnFloor(int x, int y) {
  X = x;
  Y = y;
  FixedX = x * 256;
  FixedY = y * 256;
  Z = FloorHeight = getZHeight(X, Y);
}

void Enemy::setBox(int bodyHeight, int halfWidth, int halfDepth, int footHalfWidth) {
  BodyHeight = bodyHeight;
  HalfWidth = halfWidth;
  HalfDepth = halfDepth;
  FootHalfWidth = footHalfWidth;
}
