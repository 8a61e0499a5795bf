// The final boss's two projectiles. The missile is launched in a fixed direction, accelerates
// away, then steers towards its hero on each axis with a random lag until it hits the hero or the
// ground or burns out, leaving smoke and exploding. The creature flies straight and ever faster;
// once it has hit a hero it bounces up and flies on harmlessly until it leaves the view.
#pragma once

#include "engine/actors/actors.h"

class Player;

class Miss : public Effectactor {
 public:
  // Steering values 0 to 79 for each axis (39: no motion); the target is hero 1 or 2.
  Miss(int x, int y, int z, int xi, int yi, int zi, char target);
  char process() override;
  void show() override;
  // The hit on the heroes' own boxes; both heroes can be hit in one tick. 1 on a hit.
  char scanAttack();
  // One tick of the flight as it would go towards a hero at (ax, ay, az) that did not move, with
  // none of the homing's lag: its steering, speeds and position, and nothing else (no smoke, no
  // hit, no random draw). For those who foresee where it will be soonest.
  void flyTowards(int ax, int ay, int az);

  char state = 1;  // 1 launch, 2 homing
  int xi, yi, zi;
  int vx = 0, vy = 0, vz = 0;  // 8.8 per tick
  int fixedX, fixedY, fixedZ;  // 8.8
  int floor;
  int Z;
  int tailX, tailY;
  char target;

 private:
  void launch();
  void home();
  // A homing step towards (ax, ay, az); each turn lags one tick in four unless `sure`.
  void homeTowards(int ax, int ay, int az, bool sure);
  void advance();
  void speedsFromSteering();
  void explode();
  // The target hero; one out of play hands the missile to the other.
  Player* targetHero() const;
};

class Zindle : public Effectactor {
 public:
  Zindle(int x, int y, int z, int vx, int vy, int vz);
  char process() override;
  void show() override;
  char scanAttack();

  char state = 0;  // 0 flying, 1 has hit
  int fixedX, fixedY, fixedZ;  // 8.8
  int vx, vy, vz;              // 8.8 per tick
  int Z;
};

// The missile's picture by [yi / 16][zi / 16][xi / 16], and which pictures draw the exhaust
// flame in front of the body.
extern const unsigned char PicMiss_yhx[5][5][5];
extern const unsigned char Fume[66];
