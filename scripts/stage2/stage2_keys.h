// The two key rooms of stage 2: the far room whose key comes once its guards are gone, and the
// switch room whose key drops when its three floor switches read down, up, down.
#pragma once

#include "engine/actors/enemy_control.h"

class KeyPlace;
class Stage2Switch;

// A condenser and a brawler come when the view reaches the room; key 59 appears once the brawler
// was beaten and the condenser is gone. A brawler that fell off the map is sent again.
class ControlKey1Stage2 : public Enemycontrol {
 public:
  enum : char { KEY1S2_WAIT_VIEW = 0, KEY1S2_FIGHT = 1 };
  ControlKey1Stage2(int slotA, int slotB);
  char process() override;

  int SlotA, SlotB;
  char Phase = KEY1S2_WAIT_VIEW;
  KeyPlace* Key;
};

// The switch room; it stays for the whole visit. The pattern down, up, down drops key 60 once
// a game; all three down raises them and, while the key is still to come, sends a condenser (three
// at most).
class ControlKey2Stage2 : public Enemycontrol {
 public:
  ControlKey2Stage2();
  char process() override;

  KeyPlace* Key = nullptr;  // only while the key is still to come
  Stage2Switch* Switch[3];
  int Respawns = 0;
};
