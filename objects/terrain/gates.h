// The doors between stages. A gate is a wall in the Z map while it is shut; when every hero in
// play stands before it, it opens, walks them in, shuts and names the stage to go to. An arrival
// gate lets the heroes out and shuts. The cave door of stage 4 leads to the boss-3 stage.
#pragma once

#include <cstdint>

#include "engine/actors/actors.h"

inline constexpr int8_t EyeMx1[8] = {0, -8, 0, 10, -8, -5, -2, 11};
inline constexpr int8_t EyeMy1[8] = {0, -5, -10, -6, -4, -11, 2, -7};
inline constexpr int8_t EyeMx2[8] = {0, -10, 0, 7, 7, -3, 2, -11};
inline constexpr int8_t EyeMy2[8] = {0, -5, -10, -7, -4, 2, 1, -7};
// Whether the lamps blink in each 64-tick period of a 1024-tick round.
inline constexpr char LidChange[16] = {0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0};

class StageGate : public Effectactor {
 public:
  // style: 0 locked until *save is 0, 1 shut, 6 arrival (open, letting the heroes out).
  StageGate(int x, int y, int drawRow, char style, char* save, char target, char startPoint, char flip,
            int doorSprite, int frameBase);
  char process() override;
  void show() override;
  // Shut: the gate's cells stand 84 above the floor; open: flat at the floor.
  void changeAttr(char shut);
  char IsInArea();

  char DoorState;
  char LampState;
  int DrawRow;
  int DoorSprite;  // the eyes are sprite DoorSprite - 9, the lower leaf DoorSprite + 1
  int FrameBase;
  int LampTicks = 0;
  int EyePos = 0;
  int DoorTicks = 0;
  int UpperOpen = 0;  // 0 to 16
  int LowerOpen = 0;  // 0 to 24
  int Floor;
  char Target, Entry;
  char* Save;

 private:
  void stepLamps();
  void stepDoor();
};

class CaveGate : public Effectactor {
 public:
  CaveGate(int x, int y, int drawRow, int frame, int doorSprite, char locked);
  char process() override;
  void show() override;
  // Shut: the door's cells stand 1000 above the floor; open: flat at the floor.
  void changeAttr(char shut);
  char IsInArea();

  char DoorState;
  int DoorSprite;  // the upper part is DoorSprite - 1
  int DrawRow;
  int Opening = 0;  // 0 to 60
  int Floor;
  char Down = 0;    // the door has come down behind the heroes

 private:
  // The door hits the floor: the ground shakes and dust flies.
  void quakeAndDust();
};
