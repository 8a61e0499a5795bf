// Scenery that is part of the floor while it stands: rocks, big rocks, capacitors and iron posts.
// Each raises its block of Z-map cells when made, shakes and cracks under blows, keeps its damage
// in its flag byte, and when it breaks lowers the block, sets off the mines lying on it, makes the
// heroes look at their footing again and leaves its item.
#pragma once

#include "engine/actors/actors.h"

// Horizontal shake offsets by shake count.
inline constexpr int MX[8] = {-1, 0, 1, 0, -1, 0, 1, 0};

class Breakable : public Backactor {
 public:
  int HitPoints = 0;
  int ShakeCount = 0;  // 0: not shaking
  int Offset = 0;      // horizontal shake offset of the picture
  char NextState = 0;  // the state a shake returns to
  int DrawRow = 0;
  int BaseFrame = 0;
  char ItemCode = 0, Amount = 0;
  char* Save = nullptr;  // the object's byte in a stage flag array, or nullptr

 protected:
  Breakable(int x, int y, int drawRow, int bodyHeight, int halfWidth, int depth, char* save);
  // Both heroes' current swings have landed on it.
  void takeBlow() { HittableBy1 = HittableBy2 = 0; }
  void startShake(char returnTo);
  // One tick of a shake: 1 when it has ended.
  char stepShake(bool rumble);
  void setSave(char value);
  // The frame to draw: a shaking rock flashes between two frames.
  int shownFrame(int shakeFrame) const { return ShakeCount % 2 == 0 && ShakeCount != 0 ? shakeFrame : CurFrame; }
  // The rocks' block of 8 x 3 cells from (x - 32) / 8 comes down: the mines on it go off and the
  // heroes look at their footing again.
  void crumbleRockBlock();
  virtual void changeHeight(char raised) = 0;
};

class Rock : public Breakable {
 public:
  Rock(int x, int y, int drawRow, int frame, char itemCode, char amount, char* save, char flip);
  char setAttacked(char damage, char, char) override;
  char process() override;
  void show() override;
  void changeHeight(char raised) override;
};

class BigRock : public Breakable {
 public:
  BigRock(int x, int y, int drawRow, int frame, char itemCode, char amount, char useSave, char* save, char flip);
  char setAttacked(char damage, char, char) override;
  char process() override;
  void show() override;
  void changeHeight(char raised) override;

  char UseSave;

  // Its states: 0 to LastStage standing, each cracked further, then crumbling; Shaking under a
  // blow that left it standing, back to NextState after.
  static constexpr char LastStage = 3, Crumbling = 5, Shaking = 6;
};

// The capacitor and the iron post: they shake under blows and explode once their hit points are
// spent, throwing off whoever stands on them.
class ExpBreakable : public Breakable {
 public:
  char setAttacked(char damage, char, char) override;
  char process() override;

 protected:
  using Breakable::Breakable;
  // The tick after the explosion: what is left behind; returns 0.
  virtual char leave() = 0;
  void changeHeight(char raised) override { changeBlockHeight(raised); }
  virtual void changeBlockHeight(char raised) = 0;
};

class ExpCondenser : public ExpBreakable {
 public:
  ExpCondenser(int x, int y, int drawX, int drawRow, int frame, char itemCode, char amount, char standing,
               char bodyHeight, char debrisStyle, char* save);
  void show() override;
  void changeBlockHeight(char raised) override;

  int DrawX;
  char DebrisStyle;

 protected:
  char leave() override;
};

class ExpIronPost : public ExpBreakable {
 public:
  ExpIronPost(int x, int y, int drawRow, int sprite, char bodyHeight, char* save);
  void show() override;
  // Writes the block h above the floor.
  void changeBlockHeight(char h) override;

 protected:
  char leave() override;
};
