// The keypad puzzle: fourteen floor keys laid out like a numeric keypad and the wall panel that
// shows what was entered. Seven keys and Enter with the right code bring the big lift.
#pragma once

#include "scripts/stage7/floor_pad.h"

class KeyButton : public FloorPad {
 public:
  enum : char { KEY_UP = 0, KEY_PRESSED = 1, KEY_HELD = 10 };

  // width x depth cells from (x, y), its picture at (picX, picY) of the map picture.
  KeyButton(int x, int y, int picX, int picY, int width, int depth, int base, int frame);
  char process() override;
  void show() override;

  char State = KEY_UP;  // KEY_PRESSED lasts exactly the tick of the press
  int PicX, PicY;
};

// The wide 0: its picture is two frames.
class KeyZero : public KeyButton {
 public:
  using KeyButton::KeyButton;
  void show() override;
};

class ControlKeyScreen : public Effectactor {
 public:
  enum : char { SCREEN_INPUT = 0, SCREEN_ERROR = 1, SCREEN_ACCEPTED = 2 };
  static constexpr int KeyCount = 14, EnterKey = 13, MaxEntered = 10;

  // Adds its keys to EffectList; the placement adds the screen after them, so the keys have run
  // when the screen reads them.
  explicit ControlKeyScreen(char state);
  char process() override;
  void show() override;
  // At most seven keys entered, and the first seven entries (0 where nothing was entered) equal
  // the code.
  char checkPass() const;

  char State;
  KeyButton* Keys[KeyCount] = {};  // owned by EffectList, which outlives the screen's use of them
  char Entered[MaxEntered] = {};
  int Count = 0;
  int Cursor = 0;
};
