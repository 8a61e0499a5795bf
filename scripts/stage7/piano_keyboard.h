// The piano puzzle: thirteen floor keys that sound their notes under the heroes' feet, the last
// twenty notes remembered, and a slanted wall in the Z map that stands until they match the
// answer. The play button beside it plays the demonstration melody.
#pragma once

#include <memory>

#include "engine/actors/actors.h"
#include "scripts/stage7/floor_pad.h"

// One key. Only pressed keys are drawn: the released ones are part of the map picture.
class PianoKeyboard {
 public:
  PianoKeyboard(int x, int period, int top) : X(x), Period(period), Top(top) {}
  // The keyboard deletes its keys through this base.
  virtual ~PianoKeyboard() = default;
  virtual void show() = 0;
  // A hero at (x, y) standing at height z is on the key.
  virtual char isIn(int x, int y, int z) = 0;
  // 1 in the call that presses the key.
  char process();

  char Pressed = 0;
  int X, Y = 912;
  int Period;
  int Top;
  int Hold = 0;
  char Demo = 0;  // the demonstration presses the key at its next call

 private:
  bool heroOn(int number);
};

// The shape of a key: its area with the cut-outs of the black keys beside it, and its pressed
// picture as parts of the back-object sprites.
struct PianoKeyShape {
  int width, depth;
  bool cutLeft;   // x below 8 is left out where y is below 40
  bool cutRight;  // x from 24 on is left out where y is below 40
  struct Part {
    int sprite, dx, dy;
  } parts[3];
  int partCount;
};

extern const PianoKeyShape PianoShape1, PianoShape2, PianoShape3, PianoShape4, PianoShape5;

template <const PianoKeyShape& Shape>
class PianoKeyOf : public PianoKeyboard {
 public:
  using PianoKeyboard::PianoKeyboard;
  void show() override;
  char isIn(int x, int y, int z) override;
};

using PianoKey1 = PianoKeyOf<PianoShape1>;
using PianoKey2 = PianoKeyOf<PianoShape2>;
using PianoKey3 = PianoKeyOf<PianoShape3>;
using PianoKey4 = PianoKeyOf<PianoShape4>;
using PianoKey5 = PianoKeyOf<PianoShape5>;

class ControlPianoKeyboard : public Effectactor {
 public:
  enum : char { PIANO_FREE = 0, PIANO_LISTEN, PIANO_PAN, PIANO_DEMO };
  static constexpr int KeyCount = 13, HistoryLength = 20;
  // An empty history entry: no key has this number.
  static constexpr char NoKey = static_cast<char>(0xFF);

  explicit ControlPianoKeyboard(char solved);
  char process() override;
  void show() override;
  // The slanted wall across the way: standing (1) or open (0).
  static void makeblock(char block);
  // The history oldest first equals the answer.
  bool answered() const;

  char Solved;
  char Armed = 1;
  char State;
  std::unique_ptr<PianoKeyboard> Keys[KeyCount];
  // Newest first.
  char History[HistoryLength];
  PlayButton* Button;  // owned by EffectList, which keeps it as long as the keyboard

 private:
  // Runs every key; each press goes to the front of the history when `record`.
  void runKeys(bool record);
  void solve();
};
