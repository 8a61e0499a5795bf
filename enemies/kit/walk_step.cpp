/*
 * Moves a walking enemy one tick over uneven floor. aimWalk sets MoveX and MoveY, then
 * walkStepWithJump lets walkOnGround deal with level floor, drops and edges, and treats only its
 * Blocked result as a rise to jump or a wall to slide along. The tests read the floor probes of
 * the latest getHeight call, so a changed move is probed again before it is judged.
 */
#include "enemies/kit/walk_step.h"

#include "enemies/kit/ground_rules.h"
#include "engine/maps/zmap.h"

namespace {

// x alone, then x and y, then y the other way; what still fails is dropped.
void slide(Enemy& e, int& velY, bool reverseOnlyWhenXBlocked) {
  e.getHeightX();
  if (!e.canMoveNotFall()) e.MoveX = 0;
  e.getHeightXY();
  if (!e.canMoveNotFall()) {
    if (reverseOnlyWhenXBlocked && e.MoveX != 0) {
      e.MoveY = 0;
    } else {
      // The turn is written to the class's own field, so it outlasts this tick; an accepted step
      // in walkOnGround sets it back to WalkSpeedY.
      velY = -velY;
      e.MoveY = velY;
    }
    e.getHeightXY();
    if (!e.canMoveNotFall()) e.MoveY = 0;
  }
  e.getHeightXY();
  e.setCurHeight();
}

void stand(Enemy& e) {
  e.MoveX = e.MoveY = 0;
  e.getHeight();
  e.setCurHeight();
}

void fall(Enemy& e, const WalkStepRule& rule, WalkStepFields f, int speed, int carryX) {
  e.CurState = rule.fallState;
  e.OldState = rule.fromState;
  f.fallSpeed = speed;
  f.velX = carryX;
  f.velY = 0;
  e.InAir = 1;
}

}  // namespace

void aimWalk(Enemy& enemy, int goalX, int goalY, int faceBand, int depthBand, int speedX, int velY) {
  if (goalX + faceBand < enemy.X) {
    enemy.Flip = 1;
  } else if (goalX - faceBand > enemy.X) {
    enemy.Flip = 0;
  }
  enemy.MoveX = enemy.Flip == 1 ? -speedX : speedX;
  if (goalY > enemy.Y + depthBand) {
    enemy.MoveY = velY;
  } else if (goalY < enemy.Y - depthBand) {
    enemy.MoveY = -velY;
  } else {
    enemy.MoveY = 0;
  }
}

WalkStep walkOnGround(Enemy& enemy, const WalkStepRule& rule, WalkStepFields fields) {
  enemy.getHeightXY();
  if (enemy.canMoveNotFall()) {
    fields.velY = enemy.WalkSpeedY;
    return WalkStep::Walked;
  }
  if (enemy.canMove()) {
    if (enemy.canFall() && probesDropAtMost(enemy, rule.pitDepth)) {
      // With the default divisor 2 a MoveX of 200 drifts on at 100; a divisor of 0 is caught
      // first, as it cannot be divided by.
      fall(enemy, rule, fields, rule.dropFallSpeed, rule.carryDivisor != 0 ? enemy.MoveX / rule.carryDivisor : 0);
      return WalkStep::Fell;
    }
    const int facingProbe = enemy.FloorProbe[enemy.Flip == 1 ? 0 : 2];
    if (facingProbe < enemy.Z - rule.pitDepth) {
      slide(enemy, fields.velY, false);
    } else {
      enemy.getHeightXY();
      enemy.setCurHeight();
    }
    return WalkStep::Walked;
  }
  return WalkStep::Blocked;
}

WalkStep walkStepWithJump(Enemy& enemy, const WalkStepRule& rule, WalkStepFields fields) {
  if (rule.gravityFirst) {
    enemy.getHeight();
    if (enemy.canFall()) {
      fall(enemy, rule, fields, 1, 0);
      return WalkStep::Fell;
    }
  }
  const WalkStep level = walkOnGround(enemy, rule, fields);
  if (level != WalkStep::Blocked) return level;
  if (!probesRiseAtMost(enemy, rule.wallHeight)) {
    slide(enemy, fields.velY, true);
    return WalkStep::Walked;
  }
  // Moves are in 1/256 pixel: from a whole-pixel FixedX, a MoveX of 200 and a lookAhead of 10 add
  // 2000, which is 7 whole pixels.
  const int aheadX = (enemy.FixedX + rule.lookAhead * enemy.MoveX) >> 8;
  const int aheadY = (enemy.FixedY + rule.lookAhead * enemy.MoveY) >> 8;
  if (getZHeight(aheadX, aheadY) < enemy.Z - rule.pitDepth) {
    stand(enemy);
    return WalkStep::Stopped;
  }
  enemy.CurState = rule.jumpState;
  enemy.OldState = rule.fromState;
  fields.jumpCount = 0;
  // The move has to be saved before stand zeroes it, or the jump would carry nothing.
  fields.velX = enemy.MoveX;
  fields.velY = enemy.MoveY;
  stand(enemy);
  enemy.InAir = 1;
  return WalkStep::Jumped;
}
