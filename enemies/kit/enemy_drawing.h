// Drawing an enemy: its shadow on the floor below it and its body, shaking while it is hit.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/enemy_frames.h"

// x offsets of the shadow left of X for the six sizes, facing left and facing right.
struct ShadowOffsets {
  int left[6];
  int right[6];
};
inline constexpr ShadowOffsets SoldierShadow = {{17, 16, 15, 14, 13, 12}, {13, 12, 11, 10, 9, 8}};

// The shadow sized by the height above the floor (none from 110 up): sprites 247 to 258 of
// bank 4, alternating every tick.
void showHeightShadow(const Enemy& enemy, const ShadowOffsets& offsets);
// A shadow of one size: sprite `first` of bank 4 alternating with the next every tick, at X -
// left (facing left) or X - right, `rise` rows above the floor.
void showFixedShadow(const Enemy& enemy, int first, int left, int right, int rise = 2);

enum class ShakeSide {
  Screen,  // +Shake on odd and -Shake on even HitStop ticks
  Facing,  // the same facing left, mirrored facing right
};
// The body: CurFrame + frameOffset at (X + shake, Y + BaseHeight - Z) while HitStop runs.
void showShakingBody(const Enemy& enemy, EnemyFrameSet set, int frameOffset = 0, ShakeSide side = ShakeSide::Screen);
