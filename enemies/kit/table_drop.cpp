/*
 * Moves enemies whose falls run by a table: pushes, knock-downs, slides and the held states, each
 * advanced by one tick a call. A step probes the floor with the intended MoveX, gives the move up
 * when blocked, and over lower floor hands the enemy to the drop state through DropFields::start,
 * which notes the state to come back to. Callers read the returned value to learn whether the
 * state goes on, has dropped, or is over, and choose the next state themselves.
 */
#include "enemies/kit/table_drop.h"

#include "enemies/kit/enemy_scans.h"
#include "engine/audio/sound_effects.h"

// StateTime is left as it is, so a caller that wants to resume elsewhere has to set it before the
// drop.
void DropFields::start(Enemy& enemy, char from, int index) const {
  enemy.CurState = dropState;
  returnState = from;
  fallIndex = index;
}

bool pushAlongGround(Enemy& enemy, const DropFields& drop, char from) {
  enemy.getHeightX();
  if (!enemy.canMove()) {
    enemy.MoveX = 0;
    return false;
  }
  if (enemy.canFall()) {
    drop.start(enemy, from, 0);
    return true;
  }
  enemy.setCurHeight();
  return false;
}

bool slideThroughBlow(Enemy& enemy, const DropFields& drop, char from, bool settleWhenBlocked) {
  enemy.getHeightX();
  const bool free = enemy.canMove() != 0;
  if (!free) {
    enemy.MoveX = 0;
    enemy.getHeight();
  }
  // Read after the second probe, so that a blocked enemy takes the floor under its own feet and
  // not that of the place it was refused.
  enemy.FloorHeight = enemy.FloorProbe[1];
  if ((free || settleWhenBlocked) && enemy.canFall()) {
    drop.start(enemy, from, 0);
    return true;
  }
  if (free || settleWhenBlocked) enemy.setCurHeight();
  return false;
}

KnockStep knockFlightStep(Enemy& enemy, const KnockFlight& f, const DropFields& drop, char& landed) {
  enemy.CurFrame = f.frame + enemy.StateTime;
  if (f.frozenByHitStop && enemy.HitStop > 0) {
    enemy.Shake = f.shake;
    enemy.HitStop -= 1;
    return KnockStep::Frozen;
  }
  // The two freezes exclude each other: a course frozen by HitStop ignores AttackPause, so the
  // pause set by a strike below holds only the other kind.
  if (!f.frozenByHitStop && enemy.AttackPause > 0) {
    enemy.AttackPause -= 1;
    return KnockStep::Frozen;
  }
  enemy.Z -= frameRise(f.set, enemy.CurFrame);
  // Tick 0 marks a new flight. A course's landAt must therefore not be 0, or the mark would be
  // cleared again on the tick after landing.
  if (enemy.StateTime == 0) landed = 0;
  enemy.MoveX = frameStepX(f.set, enemy.CurFrame, enemy.Flip);
  enemy.getHeightX();
  if (!enemy.canMove()) {
    enemy.MoveX = 0;
    enemy.getHeight();
  }
  enemy.FloorHeight = enemy.FloorProbe[1];
  if (enemy.StateTime < f.scanBelow && scanThrown(enemy, ThrownSpark::AtBody) && f.strikePauses) enemy.AttackPause = 2;
  if (landed == 0) {
    if (enemy.StateTime >= f.landFrom && enemy.canStandGround()) {
      enemy.StateTime = f.landAt;
      landed = 1;
    } else if (enemy.StateTime == f.dropAt) {
      // The body comes back to this state once the drop lands; counted as the flight's landing,
      // or a fall-tick frame that lifts it would drop it again on that tick for ever.
      landed = 1;
      enemy.StateTime = f.landAt;
      drop.start(enemy, f.state, 7);
      enemy.Attribute = 0;
      return KnockStep::Dropped;
    } else {
      // Counts only in the air; once landed, knockDownStep advances StateTime.
      enemy.StateTime += 1;
    }
    return KnockStep::Flying;
  }
  enemy.InAir = 0;
  if (enemy.canFall()) {
    drop.start(enemy, f.state, 0);
    enemy.InAir = 1;
    enemy.Attribute = 0;
    return KnockStep::Dropped;
  }
  enemy.setCurHeight();
  return KnockStep::Grounded;
}

KnockEnd knockDownStep(Enemy& enemy, const KnockCourse& k, const DropFields& drop, char& landed) {
  enemy.Attribute = k.hittableUntil >= 0 && enemy.StateTime <= k.hittableUntil ? 1 : 0;
  enemy.InAir = 1;
  if (knockFlightStep(enemy, k.flight, drop, landed) != KnockStep::Grounded) return KnockEnd::Going;
  // Reached only on grounded ticks and tested by equality, so deathAt must not lie before landAt
  // or a beaten enemy would get up.
  if (enemy.StateTime == k.deathAt && enemy.HP <= 0) return KnockEnd::Dead;
  if (enemy.StateTime > k.recoverAfter) {
    enemy.InAir = 0;
    enemy.Attribute = 1;
    return KnockEnd::Recovered;
  }
  enemy.StateTime += 1;
  return KnockEnd::Going;
}

KnockEnd blowSlideStep(Enemy& enemy, EnemyFrameSet set, const BlowSlide& s, const DropFields& drop, bool thrown) {
  enemy.InAir = 1;
  enemy.Attribute = 0;
  enemy.CurFrame = (thrown ? s.thrownFrame : s.blownFrame) + enemy.StateTime;
  // A beaten enemy does not slide when blown: it asks for the knock-down through NextState and
  // does nothing else this tick.
  if (!thrown && enemy.HP <= 0) {
    enemy.NextState = s.knockState;
    return KnockEnd::Going;
  }
  if (thrown && enemy.AttackPause > 0) {
    enemy.AttackPause -= 1;
    return KnockEnd::Going;
  }
  enemy.MoveX = frameStepX(set, enemy.CurFrame, enemy.Flip);
  if (slideThroughBlow(enemy, drop, enemy.CurState, s.settleWhenBlocked)) return KnockEnd::Going;
  if (thrown) {
    if (enemy.StateTime < s.scanBelow && scanThrown(enemy, ThrownSpark::AtBody)) enemy.AttackPause = 2;
    if (enemy.StateTime == s.deathAt && enemy.HP <= 0) return KnockEnd::Dead;
  }
  if (enemy.StateTime > (thrown ? s.thrownUntil : s.blownUntil)) {
    enemy.Attribute = 1;
    return KnockEnd::Recovered;
  }
  enemy.StateTime += 1;
  return KnockEnd::Going;
}

void keepInFrontOfHolder(Enemy& enemy, const Realactor* holder, bool turnOnce, int gap) {
  if (holder == nullptr) return;
  if (!turnOnce || enemy.StateTime == 0) enemy.Flip = holder->Flip == 0 ? 1 : 0;
  // Covers the whole distance in one tick: a holder at 100 with Flip 0 and a gap of 25 puts the
  // enemy at 125 with Flip 1, so from 120 MoveX is 5 * 256 = 1280. If the way is blocked it stays
  // put in both directions.
  const int gx = enemy.Flip == 1 ? holder->X + gap : holder->X - gap;
  enemy.MoveX = (gx - enemy.X) * 256;
  enemy.MoveY = (holder->Y - enemy.Y) * 256;
  enemy.getHeightXY();
  if (!enemy.canMove()) enemy.MoveX = enemy.MoveY = 0;
}

bool heldStep(Enemy& enemy, Realactor* holder, int frame, int gap, int limit) {
  enemy.CurFrame = frame;
  enemy.Attribute = 0;
  keepInFrontOfHolder(enemy, holder, false, gap);
  // Counts StateTime 0 to `limit` inclusive, so with 200 it is held for 201 ticks and breaks free
  // on the next. CurState is left to the caller.
  if (enemy.StateTime <= limit) {
    enemy.StateTime += 1;
    return false;
  }
  if (holder != nullptr) holder->CurState = 2;
  enemy.InAir = 0;
  enemy.Attribute = 1;
  return true;
}

void catchHitStep(Enemy& enemy, Realactor* holder, int frame, char knockState) {
  constexpr char Held = 80;
  enemy.InAir = 0;
  enemy.Attribute = 0;
  enemy.CurFrame = frame + enemy.StateTime;
  if (enemy.StateTime == 0) playSoundStereo(4, enemy.X, enemy.Y, 0);
  // Only requests the knock-down; CurState stays and the count goes on to 10 in this same tick.
  if (enemy.StateTime == 9 && enemy.HP <= 0) {
    enemy.NextState = knockState;
    if (holder != nullptr) holder->CurState = 1;
  }
  if (enemy.StateTime > 20) {
    enemy.CurState = Held;
    enemy.StateTime = 0;
    enemy.Attribute = 1;
    enemy.HittableBy1 = enemy.HittableBy2 = 1;
  } else {
    enemy.StateTime += 1;
  }
}
