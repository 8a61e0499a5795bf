// The simple pick-ups: energy, drinks, the timed items and the inventory items, and the
// respawner that puts the jump shoes back.
#pragma once

#include "engine/actors/enemy_control.h"
#include "objects/items/item_base.h"

// Energy: a share of the hero's maximum energy goes into the pending energy change.
class ItemEnergy : public ItemPickup {
 protected:
  ItemEnergy(int x, int y, int z, char* flag, unsigned char itemKind, const ItemLook& look, int percent);
  void give(Player& hero) override;
  int Percent;
};

class ItemEnergy1 : public ItemEnergy {
 public:
  ItemEnergy1(int x, int y, int z, char* flag);
};

class ItemEnergy2 : public ItemEnergy {
 public:
  ItemEnergy2(int x, int y, int z, char* flag);
};

class ItemEnergy3 : public ItemEnergy {
 public:
  ItemEnergy3(int x, int y, int z, char* flag);
};

class ItemDrink : public ItemPickup {
 public:
  // heat: the change of the picker's heat gauge, -80 (cooling) or +80.
  ItemDrink(int x, int y, int z, int heat, char* flag);
  int Heat;

 protected:
  void give(Player& hero) override;
};

// amount is kept and not used.
class ItemTimeWatch1 : public ItemPickup {
 public:
  ItemTimeWatch1(int x, int y, int z, int amount, char* flag);

 protected:
  void give(Player& hero) override;
};

class ItemGod : public ItemPickup {
 public:
  ItemGod(int x, int y, int z, int amount, char* flag);

 protected:
  void give(Player& hero) override;
};

// Puts the picked jump shoes back after a while.
class ControlJumpShoes : public Enemycontrol {
 public:
  // z and c are kept and never read.
  ControlJumpShoes(int x, int y, int z, char c);
  char process() override;
  int X, Y;
  int Z;
  char C;
};

class ItemJumpShoes : public ItemPickup {
 public:
  // respawn 1: the shoes come back some time after each pick.
  ItemJumpShoes(int x, int y, int z, char respawn);
  // Shoes that leave unpicked (the stage is left) take their respawner with them.
  ~ItemJumpShoes() override;
  ItemJumpShoes(const ItemJumpShoes&) = delete;
  ItemJumpShoes& operator=(const ItemJumpShoes&) = delete;

  ControlJumpShoes* Respawner = nullptr;  // owned until it goes to ControlList on the pick

 protected:
  void give(Player& hero) override;
};

// The pick-ups that put units into the inventory ring under their code.
class ItemInventory : public ItemPickup {
 protected:
  ItemInventory(int x, int y, int z, int amount, char* flag, unsigned char itemKind, char code, const ItemLook& look);
  void give(Player& hero) override;
  char Code;
};

class ItemRoller1 : public ItemInventory {
 public:
  ItemRoller1(int x, int y, int z, int amount, char* flag);
};

class ItemPowerGlove1 : public ItemInventory {
 public:
  ItemPowerGlove1(int x, int y, int z, int amount, char* flag);
};

class ItemSpeedGlove1 : public ItemInventory {
 public:
  ItemSpeedGlove1(int x, int y, int z, int amount, char* flag);
};
