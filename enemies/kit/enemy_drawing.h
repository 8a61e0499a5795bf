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
// The same over a floor the class keeps itself.
void showHeightShadow(const Enemy& enemy, const ShadowOffsets& offsets, int floor);
// A shadow of one size: sprite `first` of bank 4 alternating with the next every tick, at X -
// left (facing left) or X - right, `above` rows above the floor.
void showFixedShadow(const Enemy& enemy, int first, int left, int right, int above = 2);
// The body: CurFrame at (X + shake, Y + BaseHeight - Z), the shake +Shake on odd and -Shake on
// even HitStop ticks; with `facingRelative` the signs are turned round while it faces right.
// `frameOffset` is added to CurFrame (a leader drawn from its own run of the set); `shakes` false
// draws the body at X whatever HitStop is.
struct BodyDrawing {
  bool facingRelative = false;
  int frameOffset = 0;
  bool shakes = true;
};
void showShakingBody(const Enemy& enemy, EnemyFrameSet set, BodyDrawing how = {});
