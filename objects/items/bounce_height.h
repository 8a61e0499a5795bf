// The height step of a bouncing projectile (the thrown bombs, a monitor's head): it rises by
// what is left of its lift and, once descending, lands on the floor and bounces up again with
// four fifths of its fall time as new lift (or another share), its speeds cut.
#pragma once

struct BombHeight {
  int& z;
  int& vspeed;
  int& hspeed;
  int& fall;
  int& rise;
  // A second speed cut like hspeed at each bounce (the depth speed of a flying head).
  int* speed2 = nullptr;
  // The share of the fall time that becomes the new lift.
  int liftNum = 4, liftDen = 5;
  // Whether a bounce sounds (sample 20).
  bool bounceSound = true;

  // vz up or down, and a landing on floor h (when it may land) that keeps keepNum / keepDen of
  // the speeds. Returns true on a bounce (its sound played at (x, y)).
  bool step(int vz, int h, bool mayLand, int keepNum, int keepDen, int x, int y);
};
