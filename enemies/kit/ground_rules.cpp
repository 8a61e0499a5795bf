/*
 * Moves enemies against the floor for one tick: a step sets Z or the motion, probes the floor
 * through one of the getHeight calls, and lets the enemy's can... tests decide whether to keep the
 * motion, drop it, stand or fall. A dropped motion is usually followed by a new probe, because the
 * probes taken ahead no longer fit. Nothing here writes X or Y; the motion left in MoveX and MoveY
 * is for the end of the tick. Falls live in the class's own fields, which startFall fills and
 * fallStep uses up tick by tick.
 */
#include "enemies/kit/ground_rules.h"

#include <algorithm>

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"

namespace {

constexpr int PitDepth = 90;  // a push never carries an enemy over a drop deeper than this

// One probe over a deep drop is enough to count, even when the other two have floor.
int lowestProbe(const Enemy& e) { return std::min({e.FloorProbe[0], e.FloorProbe[1], e.FloorProbe[2]}); }

}  // namespace

// FallFields holds references, so these writes reach the enemy's own fields although `fall` is
// passed by value. `from` is the state fallStep restores on landing, so it may differ from the
// state being left. StateTime is not touched.
void startFall(Enemy& enemy, FallFields fall, char from, int speed, int carryX, int carryY) {
  enemy.CurState = EnemyFallState;
  enemy.OldState = from;
  fall.fallSpeed = speed;
  fall.carryX = carryX;
  fall.carryY = carryY;
  enemy.InAir = 1;
}

bool standOrFall(Enemy& enemy, FallFields fall, char state, int speed) {
  enemy.getHeight();
  if (enemy.canFall()) {
    startFall(enemy, fall, state, speed);
    return true;
  }
  enemy.setCurHeight();
  return false;
}

bool ownWalkStep(Enemy& enemy) {
  enemy.getHeightXY();
  return enemy.canMoveNotFall() != 0;
}

void slideAlong(Enemy& enemy, int& carryY, SlideTest test, SlideY y) {
  const auto passes = [&] { return test == SlideTest::Move ? enemy.canMove() != 0 : enemy.canMoveNotFall() != 0; };
  const int moveY = enemy.MoveY;
  // MoveY is set aside so that the first test judges the x motion alone.
  enemy.MoveY = 0;
  enemy.getHeightX();
  if (!passes()) enemy.MoveX = 0;
  enemy.MoveY = moveY;
  enemy.getHeightXY();
  if (!passes()) {
    if (y == SlideY::Drop || (y == SlideY::NegateWhenXBlocked && enemy.MoveX != 0)) {
      enemy.MoveY = 0;
    } else {
      // With carryY 3 and MoveY 2, NegateMove gives -3 and -2, while TakeCarry gives -3 for both.
      // carryY stays reversed even if the turned motion is refused as well.
      carryY = -carryY;
      enemy.MoveY = y == SlideY::TakeCarry ? carryY : -enemy.MoveY;
      enemy.getHeightXY();
      if (!passes()) enemy.MoveY = 0;
    }
  }
  // MoveY may have been dropped after the last probe, so the final position is probed before the
  // height is taken from it.
  enemy.getHeightXY();
  enemy.setCurHeight();
}

void pushedAlongGround(Enemy& enemy, FallFields fall, char state) {
  enemy.getHeightX();
  if (enemy.canMoveNotFall()) return;
  // The deep drop is tested before canMove, which would let the smaller edges through. With Z 200,
  // a probe of 109 stops the push, while 110 goes on to the tests below.
  if (lowestProbe(enemy) < enemy.Z - PitDepth) {
    enemy.MoveX = 0;
    enemy.getHeight();
    // The push is already cancelled, so this fall happens only when the floor under the enemy
    // itself is gone, and it carries no movement.
    if (enemy.canFall()) startFall(enemy, fall, state, 0);
    return;
  }
  if (enemy.canMove()) {
    if (enemy.canFall()) {
      startFall(enemy, fall, state, 0, enemy.MoveX, 0);
    } else {
      enemy.setCurHeight();
    }
    return;
  }
  enemy.MoveX = 0;
}

void groundStepX(Enemy& enemy) {
  enemy.getHeightX();
  if (!enemy.canMoveNotFall()) {
    enemy.MoveX = enemy.MoveY = 0;
    enemy.getHeight();
  }
  enemy.setCurHeight();
}

void groundStepXY(Enemy& enemy) {
  enemy.getHeightXY();
  if (!enemy.canMoveNotFall()) {
    enemy.MoveX = enemy.MoveY = 0;
    enemy.getHeight();
  }
  enemy.setCurHeight();
}

bool fallWithDrift(Enemy& enemy, int& fallSpeed) {
  enemy.InAir = 1;
  enemy.Z -= fallSpeed;
  enemy.getHeightXY();
  if (enemy.MoveX != 0 && enemy.MoveY != 0 && !enemy.canMoveinAir()) {
    enemy.MoveX = enemy.MoveY = 0;
    enemy.getHeight();
  }
  enemy.FloorHeight = enemy.FloorProbe[1];
  if (enemy.canStandGround()) return true;
  // The speed grows after the move: starting at 4, the ticks drop 4, 6 and 8. A landing tick
  // leaves the speed and InAir for the caller to reset.
  fallSpeed += 2;
  return false;
}

void airStepByFrame(Enemy& enemy, EnemyFrameSet set) {
  enemy.Z -= frameRise(set, enemy.CurFrame);
  enemy.getHeightX();
  if (!enemy.canMoveinAir()) {
    enemy.MoveX = enemy.MoveY = 0;
    enemy.getHeight();
  }
  enemy.FloorHeight = enemy.FloorProbe[1];
}

Launch launchStep(Enemy& enemy, EnemyFrameSet set, int firstFrame, int landAfter, int airLimit) {
  enemy.InAir = 1;
  enemy.CurFrame = firstFrame + enemy.StateTime;
  // The frame is already set but StateTime is not counted, so a freeze lengthens the launch
  // instead of using it up.
  if (enemy.HitStop > 0) {
    enemy.HitStop -= 1;
    return Launch::Frozen;
  }
  enemy.MoveX = frameStepX(set, enemy.CurFrame, enemy.Flip);
  airStepByFrame(enemy, set);
  if (enemy.StateTime > landAfter && enemy.canStandGround()) {
    enemy.setCurHeight();
    enemy.InAir = 0;
    return Launch::Landed;
  }
  if (enemy.StateTime > airLimit) {
    enemy.StateTime = 0;
    if (enemy.HP <= 0) enemy.Flip ^= 1;
    return Launch::Overdue;
  }
  enemy.StateTime += 1;
  return Launch::Flying;
}

void flyProbe(Enemy& enemy, int dz) {
  enemy.Z += dz;
  enemy.getHeightX();
  if (!enemy.canMoveinAir()) {
    enemy.MoveX = 0;
    enemy.getHeight();
  }
  enemy.FloorHeight = enemy.FloorProbe[1];
}

void flyByFrame(Enemy& enemy, EnemyFrameSet set, int frame) {
  enemy.MoveX = frameStepX(set, frame, enemy.Flip);
  // flyProbe adds its dz, while a frame's rise is subtracted from Z, hence the sign.
  flyProbe(enemy, -frameRise(set, frame));
}

void driftProbe(Enemy& enemy, int moveX, int moveY) {
  enemy.MoveX = moveX;
  enemy.MoveY = moveY;
  enemy.getHeightXY();
  if (!enemy.canMoveinAir()) {
    enemy.MoveX = enemy.MoveY = 0;
    enemy.getHeight();
  }
  enemy.FloorHeight = enemy.FloorProbe[1];
}

// StateTime is only read here, so the caller must count it. With minTicks 5 and maxTicks 20,
// landing is possible from 6 and the fall starts at 21.
Flight flyStep(Enemy& enemy, FallFields fall, char state, int dz, int minTicks, int maxTicks) {
  flyProbe(enemy, dz);
  if (enemy.StateTime > minTicks && enemy.canStandGround()) return Flight::Landed;
  if (enemy.StateTime > maxTicks) {
    startFall(enemy, fall, state, 4);
    return Flight::Fell;
  }
  return Flight::Flying;
}

int screenFeetRow(const Enemy& enemy) { return enemy.Y + BaseHeight - enemy.Z - ViewY; }

FallResult fallStep(Enemy& enemy, FallFields fall, int speedStep, int carryDecay) {
  enemy.Z -= fall.fallSpeed;
  fall.fallSpeed += speedStep;
  enemy.MoveX = fall.carryX;
  enemy.MoveY = fall.carryY;
  // The clamp at 0 keeps the drift from reversing: carryX 5 with a decay of 2 moves 5, 3, 1, then
  // 0.
  if (fall.carryX > 0) fall.carryX = std::max(0, fall.carryX - carryDecay);
  if (fall.carryX < 0) fall.carryX = std::min(0, fall.carryX + carryDecay);
  enemy.getHeightXY();
  if (!enemy.canMoveinAir()) {
    enemy.MoveX = 0;
    enemy.MoveY = 0;
    enemy.getHeight();
  }
  if (enemy.canStandGround()) {
    // OldState has to be read before it is overwritten with 1.
    enemy.CurState = enemy.OldState;
    enemy.OldState = 1;
    enemy.InAir = 0;
    enemy.Attribute = 1;
    enemy.HittableBy1 = enemy.HittableBy2 = 1;
    fall.fallSpeed = 0;
    return FallResult::Landed;
  }
  if (screenFeetRow(enemy) > 280) return FallResult::Lost;
  return FallResult::Falling;
}

int movZEnemyFall(int index) {
  constexpr int Entries = 40;
  const int i = std::clamp(index, 0, Entries - 1);
  // Integer halving uses each step twice: indices 0 to 3 give -1, -1, -2, -2.
  return -(i / 2 + 1);
}

TableFall tableFallStep(Enemy& enemy, int& fallIndex, bool mayBeLost) {
  enemy.InAir = 1;
  enemy.Z += movZEnemyFall(fallIndex);
  enemy.getHeight();
  enemy.FloorHeight = enemy.FloorProbe[1];
  if (enemy.canStandGround()) return TableFall::Landed;
  if (mayBeLost && screenFeetRow(enemy) > 280) return TableFall::Lost;
  fallIndex += 1;
  return TableFall::Falling;
}

bool probesRiseAtMost(const Enemy& enemy, int rise) {
  return std::max({enemy.FloorProbe[0], enemy.FloorProbe[1], enemy.FloorProbe[2]}) <= enemy.Z + rise;
}

bool probesDropAtMost(const Enemy& enemy, int drop) { return lowestProbe(enemy) >= enemy.Z - drop; }
