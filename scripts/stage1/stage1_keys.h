// The two key scripts of stage 1: a key that appears once the view has moved a little into the
// stage, and the diode room whose key appears when all sixteen of its diodes are gone.
#pragma once

#include "engine/actors/actors.h"
#include "engine/actors/enemy_control.h"

class Diod;
class KeyPlace;

class ControlKey1Stage1 : public Enemycontrol {
 public:
  ControlKey1Stage1();
  char process() override;

  KeyPlace* Key;  // on EffectList, where it stays until this script triggers it
};

// The room's counter: two blinking digits over the room, 32 ticks a blink.
class DigitalNum : public Effectactor {
 public:
  explicit DigitalNum(int number);
  char process() override;
  void show() override;

  int Number;
};

class ControlKey2Stage1 : public Enemycontrol {
 public:
  enum : char { KEY2_WAIT = 0, KEY2_DROPS = 1, KEY2_REFILL = 2 };
  static constexpr int DropCount = 7;

  ControlKey2Stage1(int firstSlot, int lastSlot);
  // The diodes still waiting for their drop are in no list: they go with the script.
  ~ControlKey2Stage1() override;
  char process() override;

  int FirstSlot, LastSlot, SlotCount;
  int RefillBClock = 0;  // counter is group A's clock
  char RefillALeft = 3, RefillBLeft = 3;
  char BlueRefill[3] = {1, 1, 1};
  char Phase = KEY2_WAIT;
  Diod* Diods[DropCount] = {};  // not yet dropped; null once handed to Enemy2List
  // Both stay on EffectList until the stage is left, longer than this script lives.
  KeyPlace* Key;
  DigitalNum* Counter;

 private:
  void drop();
  void refill();
};
