/*
 * Moves a bouncing projectile by vz and, on landing, turns its fall time into new lift.
 */
#include "objects/items/bounce_height.h"

#include "engine/audio/sound_effects.h"

bool BombHeight::step(int vz, int h, bool mayLand, int keepNum, int keepDen, int x, int y)
{
  bool bounced = false;
  z += vz;
  if (vz < 0) {
    ++fall;
    if (mayLand && h >= z) {
      z = h;
      // Must precede the clearing of fall: ten falling steps give 10 * 4 / 5 = 8.
      vspeed = fall * liftNum / liftDen;
      hspeed = hspeed * keepNum / keepDen;
      if (speed2 != nullptr)
        *speed2 = *speed2 * keepNum / keepDen;
      rise = fall = 0;
      if (bounceSound)
        playSoundStereo(20, x, y, 0);
      bounced = true;
    }
  }
  // Also runs after a bounce, which therefore leaves rise at 1.
  ++rise;
  return bounced;
}
