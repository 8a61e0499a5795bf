/*
 * Draws an enemy's shadow on the floor row and its body raised by Z; the enemy is only read, so
 * neither call depends on the other having run.
 */
#include "enemies/kit/enemy_drawing.h"

#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"

void showHeightShadow(const Enemy& enemy, const ShadowOffsets& offsets) {
  showHeightShadow(enemy, offsets, enemy.FloorHeight);
}

void showHeightShadow(const Enemy& enemy, const ShadowOffsets& offsets, int floor) {
  const int h = enemy.Z - floor;
  if (h >= 110) return;
  constexpr int Limits[6] = {10, 30, 50, 70, 90, 110};
  // The early return keeps h below the last limit, so the scan ends inside the table: h = 35
  // passes 10 and 30, giving size 2 and sprite 251 or 252.
  int size = 0;
  while (h >= Limits[size]) ++size;
  const int k = enemy.Flip == 1 ? offsets.left[size] : offsets.right[size];
  putSprite(enemy.X - k, enemy.Y - floor - 2 + BaseHeight, 4, 247 + 2 * size + (enemy.StateCount & 1));
}

void showFixedShadow(const Enemy& enemy, int first, int left, int right, int above) {
  const int k = enemy.Flip == 1 ? left : right;
  putSprite(enemy.X - k, enemy.Y - enemy.FloorHeight - above + BaseHeight, 4, first + (enemy.StateCount & 1));
}

void showShakingBody(const Enemy& enemy, EnemyFrameSet set, BodyDrawing how) {
  int shake = 0;
  if (how.shakes && enemy.HitStop > 0) shake = (enemy.HitStop & 1) ? enemy.Shake : -enemy.Shake;
  if (how.facingRelative && enemy.Flip != 1) shake = -shake;
  showEnemyFrame(set, enemy.Flip, enemy.X + shake, enemy.Y + BaseHeight - enemy.Z, enemy.CurFrame + how.frameOffset);
}
