// The people of the story scenes: the old man locked in stage 1's jail, the jail itself, and the
// little kid of stage 2. They only play the states their scripts give them through NextState (and
// the old man walks to the target they set); the old man and the kid each hand over a special key.
#pragma once

#include "engine/actors/actors.h"

// What the three share: a state their scripts set through NextState, and a figure of the event
// frame set over a flickering shadow.
class EventCharacter : public Effectactor {
 public:
  char CurState;
  int NextState = 0;  // 0 none

 protected:
  explicit EventCharacter(int x, int y, char state);
  // A pending state becomes the state, its count from 0; true when there was one.
  bool takeNextState();
  // Shadow sprite 257 or 258 (by the count) at (shadowX, shadowRow), then the frame at (X, row),
  // mirrored when facing left.
  void showFigure(int shadowX, int shadowRow, int row) const;
};

class OldMan : public EventCharacter {
 public:
  // extra is not kept.
  OldMan(int x, int y, int row, int extra);
  ~OldMan() override;
  OldMan(const OldMan&) = delete;
  OldMan& operator=(const OldMan&) = delete;
  char process() override;
  void show() override;

  int TargetX, TargetRow;
  int DrawRow;
  int StepX = 0, StepRow = 0;  // this frame's steps, 8.8
  int FixedX, FixedRow;        // 8.8

 private:
  // One 8.8 step of `step` from `at` toward `target` (none when there).
  static int toward(int at, int target, int step) { return at < target ? step : at > target ? -step : 0; }
  void walk();
  char walkAway();
  bool outOfView() const;
};

class Jail : public EventCharacter {
 public:
  Jail(int x, int y, int row);
  ~Jail() override;
  Jail(const Jail&) = delete;
  Jail& operator=(const Jail&) = delete;
  char process() override;
  void show() override;

  // States: 1 closed, 2 the door blinks, 3 the body lifts.
  int BodyRow;
  int DoorVisible = 1;

  int doorX() const { return X + 43; }
  int doorRow() const { return BodyRow + 27; }
};

class LittleKid : public EventCharacter {
 public:
  LittleKid(int x, int y, int row);
  ~LittleKid() override;
  LittleKid(const LittleKid&) = delete;
  LittleKid& operator=(const LittleKid&) = delete;
  char process() override;
  void show() override;

  int DrawRow;
};

// Set by the placement when it builds each of them, cleared by their destructors and by
// resetStageState(); null whenever one is not in play, so every user tests for null.
extern OldMan* OldManPTR;
extern Jail* JailPTR;
extern LittleKid* LittleKidPTR;
