// The weapon forms of the bomb, the mine and the rocket fist (the same classes as their
// pick-ups, in other states), and the bomb the enemies throw.
#pragma once

#include "objects/items/item_base.h"

class ItemBomb : public ItemPickup {
 public:
  // The pick-up: always on the floor, with a sparkle.
  static ItemBomb* pickUp(int x, int y, int amount, char* flag);
  // A bomb thrown from (x, y, z), flying left when flip is set.
  static ItemBomb* thrown(int x, int y, int z, char flip);

  void show() override;
  // The blast at the bomb: enemies, bodies, scenery, armed mines, heroes; the flash and the bang.
  void scanAttack();

  int Direction = 1;
  int HSpeed = 0;   // 8.8
  int VSpeed = 0;
  int FallTicks = 0;
  int RiseTicks = 0;
  int FixedX8 = 0;  // x in 8.8
  char Gap = 0;     // over a cell without floor: falls through everything

 protected:
  ItemBomb() = default;
  char stepOther() override;
  void give(Player& hero) override;
};

class ItemMine1 : public ItemPickup {
 public:
  static ItemMine1* pickUp(int x, int y, int z, int amount, char* flag);
  // A mine laid at (x, y, z): it lands in its first frame and arms.
  static ItemMine1* laid(int x, int y, int z);

  void show() override;
  // The step test of an armed mine: 1 when a grounded foot set it off.
  char scanStepOn();

  char Blink = 0;
  int WarnHalfWidth = 60;
  int WarnHalfDepth = 30;
  char Warned = 0;

 protected:
  ItemMine1() = default;
  char stepOther() override;
  void showShadow() override;
  void give(Player& hero) override;
};

class ItemRocketPunch : public ItemPickup {
 public:
  static ItemRocketPunch* pickUp(int x, int y, int z, char flip, int amount, char* flag);
  // The fist fired by hero `owner` (1 or 2), 30 above the floor or above z.
  static ItemRocketPunch* fired(int x, int y, int z, char flip, char owner);

  void show() override;
  // The first target the flying fist reaches, hit with `power`; 1 on a hit.
  char scanAttack(char power);

  int Step = 0;
  char Owner = 0;   // the firing hero's index; its power is read every frame
  char Flying = 0;

 protected:
  ItemRocketPunch() = default;
  char stepOther() override;
  void give(Player& hero) override;
};

class EnemyBomb : public Effectactor {
 public:
  EnemyBomb(int x, int y, int z, char flip, int vspeed, int hspeed, char depthStep);
  char process() override;
  void show() override;
  // The burst: scenery and heroes only, never enemies.
  void scanAttack();

  int Z = 0;
  int ShadowFloor = 0;
  int StepX = 0, StepY = 0;  // 8.8
  int Direction = 1;
  int HSpeed = 0;            // 8.8
  int VSpeed = 0;
  int FixedX8 = 0, FixedY8 = 0;
  int FallTicks = 0;
  int RiseTicks = 0;
  int DepthSpeed = 0;        // 8.8
};

// Height of the rocket fist while it drops, by half frame.
inline constexpr int MoveRocketHeight[23] = {6, 6, 6, 5, 5, 4, 3, 2, 1, 0, -1, -1, -1, -2, -2, -3, -3, -4, -4, -5, -5, -6, -6};
