/*
 * Runs a soldier as a state machine: each tick process() takes the fall, a reaction or the class's
 * free state by CurState, then commits the pending move and tests for loss. In the reactions
 * StateTime is both the clock and the index into the frame and motion tables, so a tick that does
 * not advance it holds the picture. A fall interrupts a state, and OldState names the one it
 * returns to. Flights end through flight() in a stand-up or in dying, and the stand-ups end in
 * recover(), which picks attack or thought.
 */
#include "enemies/kit/soldier_base.h"

#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "enemies/kit/soldier_tables.h"
#include "enemies/kit/table_drop.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

using namespace soldier;

namespace {

constexpr char E_FALL = 13, E_THINK = 30, E_DEAD = 81, E_CATCHED = 80;

// Knock-backs push away from the facing: toward +x when facing left.
int backwards(const Enemy& e, int pixels) { return (e.Flip == 1 ? pixels : -pixels) * 256; }

}  // namespace

SoldierBase::SoldierBase(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner, int hp, int gems,
                         int firstFrame) {
  Partner = nullptr;
  CurState = E_FALL;
  OldState = E_THINK;
  NextState = 0;
  linkSlot(*this, slot, respawner);
  HP = hp;
  Gems = gems;
  placeEnemy(*this, x, y, speedX, speedY);
  Flip = 1;
  MoveX = MoveY = 0;
  BodyHeight = 38;
  HalfWidth = 12;
  HalfDepth = 5;
  FootHalfWidth = 7;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  InAir = 0;
  StateCount = scatteredStateCount();
  StateTime = 0;
  CurFrame = firstFrame;
  HitStop = 0;
  AttackPause = 0;
  Shake = 1;
}

Realactor* SoldierBase::target() const { return heroTarget(Partner); }

// Both limits are strict: with HalfDepth 5 a target 4 away in depth and 39 in x is in reach, one 5
// or 40 away is not. With no live hero the answer is false, so recover() then goes to thinking.
bool SoldierBase::targetInReach(bool testDepth) const {
  const Realactor* t = target();
  if (t == nullptr) return false;
  return (!testDepth || std::abs(Y - t->Y) < HalfDepth) && std::abs(X - t->X) < 40;
}

void SoldierBase::enter(char state) {
  CurState = state;
  StateTime = 0;
}

void SoldierBase::stopOnFloor() {
  MoveX = MoveY = 0;
  getHeight();
  setCurHeight();
}

// The marks at the end are set after the branch, so they hold for both ways out and override what
// enterAttack() may have put there. StateTime is reset here only on the way to thinking; the
// attack's own start is left to enterAttack().
void SoldierBase::recover() {
  if (targetInReach()) {
    enterAttack();
  } else {
    enter(E_THINK);
    OldState = 50;
    AttackHit = 0;
  }
  InAir = 0;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
}

void SoldierBase::fallLanded() {
  IdleCount = 0;
  setJumpGate();
}

// The cast matters where char is signed: state 180 is stored as -76, and without it the range 180
// to 185 would never match and the stand-ups would run as free states.
bool SoldierBase::isReaction(char state) const {
  const unsigned char s = static_cast<unsigned char>(state);
  return (s >= 50 && s <= 55) || (s >= 70 && s <= 81) || (s >= 180 && s <= 185);
}

char SoldierBase::setAttacked(char damage, char fromFacing, char kind) {
  // Damage and kind are widened as unsigned, so a value above 127 does not reach the hit table as
  // a negative number.
  return applyHitTable(*this, hitTable(), static_cast<unsigned char>(damage), fromFacing,
                       static_cast<unsigned char>(kind));
}

void SoldierBase::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, EnemyFrameSet::Set1, {.frameOffset = FrameOffset});
}

char SoldierBase::process() {
  endResult_ = 1;
  if (CurState == E_FALL) {
    const FallResult r = fallStep(*this, fall());
    if (r == FallResult::Lost) return loseEnemy(*this, LossFrom::Fall);
    if (r == FallResult::Landed) fallLanded();
  } else if (isReaction(CurState)) {
    // A reaction answers 0 only when the soldier has died, and the tick then ends before the
    // commit and the tail touch it again.
    if (reaction() == 0) return endResult_;
  } else {
    freeState();
  }
  commitPending(*this, {&CarryX, &CarryY, true, 54}, target());
  if (!enemyTail(*this, {})) return loseEnemy(*this, LossFrom::Tail);
  return 1;
}

Flight SoldierBase::flight(char state, int dz, int minTicks, int maxTicks, char onLand, char deadTurns) {
  const Flight result = flyStep(*this, fall(), state, dz, minTicks, maxTicks);
  // A beaten soldier dies where a knock-back lands it; blown away or launched, it lands into its
  // stand-up whatever its hit points, and only the fall that follows a flight too long ends it.
  const bool landingDies = state == 52 || state == 54;
  switch (result) {
    case Flight::Landed:
      OldState = state;
      enter(HP <= 0 && landingDies ? E_DEAD : onLand);
      // On the ground again: the stand-up reads the mark to tell a sink from a stand.
      InAir = 0;
      break;
    case Flight::Fell:
      // OldState is rewritten after flyStep has begun the fall, so the landing leads on instead of
      // back into the flight: state 74 with no hit points left turns round and comes back as 81,
      // otherwise as 183.
      if (HP <= 0) {
        if (deadTurns) Flip ^= 1;
        OldState = E_DEAD;
      } else {
        OldState = onLand;
      }
      break;
    case Flight::Flying:
      ++StateTime;
      break;
  }
  return result;
}

// StateTime picks the step, held at the last entry beyond the table. It recovers on the tick after
// `last`, so a table needs last + 2 entries: state 180 passes 68 and uses indices 0 to 69. With
// `fromHeader` the step comes from the frame and the table is not read, which is why 185 may pass
// a null one.
void SoldierBase::standUp(const short* table, int size, int frame, int last, bool sinks, bool fromHeader) {
  Attribute = 0;
  CurFrame = frame;
  if (fromHeader) {
    MoveX = frameStepX(EnemyFrameSet::Set1, CurFrame + FrameOffset, Flip);
  } else {
    MoveX = backwards(*this, table[StateTime < size ? StateTime : size - 1]);
  }
  getHeightX();
  if (!canMoveNotFall()) {
    if (sinks) {
      // A sinking soldier gives up its step and probes where it stands. Over lower floor it drops
      // 4 a tick and returns before StateTime counts, so the same frame is held until it reaches
      // the floor.
      MoveX = 0;
      getHeight();
      if (canFall()) {
        Z -= 4;
        InAir = 1;
        return;
      }
      setCurHeight();
    } else if (canMove() && canFall()) {
      startFall(*this, fall(), CurState, 0);
      return;
    } else {
      MoveX = 0;
    }
  }
  // Sunk onto a floor again, whether its step was refused or not: it gets up at once.
  if (sinks && InAir) {
    recover();
    return;
  }
  if (StateTime > last) {
    recover();
    return;
  }
  ++StateTime;
}

char SoldierBase::reaction() {
  // The holder is simply this tick's target hero. It is null when no hero is live, so each use
  // below tests it first.
  Realactor* holder = target();
  switch (static_cast<unsigned char>(CurState)) {
    case 50:
    case 51: {
      // State 50 recovers at StateTime 29, the last index of its table, and state 51 at 58. With
      // Flip 1, state 51 moves by -64/256, a quarter pixel toward -x, and state 50 by 32/256, an
      // eighth toward +x.
      const bool front = CurState == 51;
      CurFrame = front ? 105 + StateTime : at(ActEnemyHITSMALL, StateTime);
      Attribute = 1;
      // 8.8 pushes: the flinch from the front backwards, the one from behind forwards.
      MoveX = (Flip == 1 ? 1 : -1) * (front ? -64 : 32);
      pushedAlongGround(*this, fall(), CurState);
      // The push may have started a fall. Going on would count a tick or recover out of the state
      // the fall has just set.
      if (CurState == E_FALL) break;
      if (StateTime > (front ? 57 : 28)) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    }
    // Turns round and becomes 52 before falling through, so the turn happens once and the first
    // tick of the knock-back is not lost.
    case 53:
      Flip ^= 1;
      CurState = 52;
      [[fallthrough]];
    case 52:
      CurFrame = 950 + StateTime;
      Attribute = 0;
      InAir = 1;
      // While HitStop lasts, neither the flight nor StateTime advances, so the soldier hangs on
      // one frame.
      if (HitStop > 0) {
        --HitStop;
        break;
      }
      MoveX = backwards(*this, at(MovxEnemyATTACKED3LV1, StateTime));
      flight(52, at(MovyEnemyATTACKED3LV1, StateTime), 7, 18, static_cast<char>(180), 0);
      break;
    case 55:
      Flip ^= 1;
      CurState = 54;
      [[fallthrough]];
    case 54:
      CurFrame = 163 + StateTime;
      Attribute = 0;
      InAir = 1;
      if (HitStop > 0) {
        --HitStop;
        break;
      }
      MoveX = backwards(*this, at(MovxEnemyATTACKED3LV2, StateTime));
      // Beaten while held: the holder lets go.
      if (flight(54, at(MovyEnemyATTACKED3LV2, StateTime), 13, 28, static_cast<char>(184), 0) != Flight::Flying &&
          HP <= 0 && holder != nullptr && holder->CurState == 41) {
        holder->NextState = 1;
      }
      break;
    case 70:
      CurFrame = 350 + StateTime;
      Attribute = 0;
      InAir = 1;
      MoveX = (Flip == 1 ? -1 : 1) * at(MovxEnemyATTACKED5, StateTime) * 256;
      scanThrown(*this);
      switch (flyStep(*this, fall(), 70, at(MovyEnemyATTACKED5, StateTime), 5, 20)) {
        case Flight::Landed:
          // The flight goes toward its facing but the dying slide goes backwards, so the turn
          // keeps the direction: with Flip 0 it flies toward +x, and after turning to Flip 1
          // backwards() also gives +x.
          if (HP <= 0) {
            Flip ^= 1;
            enter(E_DEAD);
          } else {
            startFall(*this, fall(), static_cast<char>(181), 4);
          }
          break;
        case Flight::Fell:
          if (HP <= 0) Flip ^= 1;
          OldState = HP <= 0 ? E_DEAD : static_cast<char>(181);
          break;
        case Flight::Flying:
          ++StateTime;
          break;
      }
      break;
    case 71:
      CurFrame = 538 + StateTime;
      Attribute = 0;
      MoveX = (Flip == 1 ? 1 : -1) * at(MovxEnemyATTACKED6, StateTime) * 256;
      getHeightX();
      if (!canMoveNotFall()) {
        if (canMove() && canFall()) {
          StateTime = 24;  // the slide goes on from here once it lands
          startFall(*this, fall(), 71, 1);
          break;
        }
        MoveX = 0;
      }
      if (StateTime < ThrownFrontScanTicks) scanThrown(*this);
      // Tested on a single tick: a beaten soldier slides on until StateTime 86 and only then
      // starts dying, while one with hit points left goes on to 111 and recovers.
      if (StateTime == 86 && HP <= 0) {
        enter(E_DEAD);
      } else if (StateTime > 110) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    case 72:
      CurFrame = at(ActEnemyCATCHMIDDLEATTACK, StateTime);
      Attribute = 0;
      if (StateTime == 0) playSoundStereo(4, X, Y, 0);
      // The beaten one leaves the knee at tick 9 as a knock-back and the holder is released; the
      // others play on to StateTime 32, the table's last frame, and are held again.
      if (StateTime == 9 && HP <= 0) {
        CarryX = MoveX;
        CarryY = MoveY;
        enter(52);
        if (holder != nullptr) holder->NextState = 1;
      } else if (StateTime > 31) {
        enter(E_CATCHED);
        Attribute = 1;
        HittableBy1 = HittableBy2 = 1;
      } else {
        ++StateTime;
      }
      break;
    case 73:
      CurFrame = 459 + StateTime;
      Attribute = 1;
      if (StateTime == 0) playSoundStereo(4, X, Y, 0);
      if (standOrFall(*this, fall(), 1, 0)) break;
      if (StateTime > 60) {
        recover();
      } else {
        ++StateTime;
      }
      break;
    // Both become 74 without a turn, unlike 53 and 55, so the soldier is thrown back from whatever
    // way it already faces.
    case 75:
    case 76:
      CurState = 74;
      [[fallthrough]];
    case 74:
      CurFrame = 650 + StateTime;
      InAir = 1;
      if (HitStop > 0) {
        --HitStop;
        break;
      }
      Attribute = 0;
      MoveX = backwards(*this, at(MovxEnemyATTACKED9, StateTime));
      flight(74, at(MovyEnemyATTACKED9, StateTime), 12, 21, static_cast<char>(183), 1);
      break;
    case 79: {
      CurFrame = 1040 + StateTime;
      InAir = 1;
      if (HitStop > 0) {
        --HitStop;
        break;
      }
      // Motion is read from the frame that is really drawn, so FrameOffset has to be added here as
      // in show(). The rise is negated below because frameRise counts downward, while flight()
      // takes height gained.
      MoveX = frameStepX(EnemyFrameSet::Set1, CurFrame + FrameOffset, Flip);
      flight(79, -frameRise(EnemyFrameSet::Set1, CurFrame + FrameOffset), 23, 35, static_cast<char>(185), 1);
      break;
    }
    case 80:
      CurFrame = 521;
      Attribute = 0;
      keepInFrontOfHolder(*this, holder, false);
      if (StateTime > 200) {
        enter(E_THINK);
        if (holder != nullptr) holder->CurState = 2;
        Attribute = 1;
        HittableBy1 = HittableBy2 = 1;
      } else {
        ++StateTime;
      }
      break;
    // Plays the frames and steps of stand-up 184 but stops at StateTime 100, before the body gets
    // up. The result of the drop is kept in endResult_ for process() to return.
    case E_DEAD:
      CurFrame = 193 + StateTime;
      Attribute = 0;
      MoveX = backwards(*this, at(MovxEnemyATTACKED3LV2STANDUP, StateTime));
      getHeightX();
      if (!canMoveinAir()) MoveX = 0;
      if (StateTime > 99) {
        endResult_ = dieWithDrop(*this);
        return 0;
      }
      ++StateTime;
      break;
    case 180:
      standUp(MovxEnemyATTACKED3LV1STANDUP.data(), 70, at(ActEnemyATTACKED3LV1STANDUP, StateTime), 68, false, false);
      break;
    case 184:
      standUp(MovxEnemyATTACKED3LV2STANDUP.data(), 121, 193 + StateTime, 119, true, false);
      break;
    case 181:
      standUp(MovxEnemyATTACKED5STANDUP.data(), 83, 372 + StateTime, 81, false, false);
      break;
    case 183:
      standUp(MovxEnemyATTACKED9STANDUP.data(), 109, 673 + StateTime, 107, false, false);
      break;
    case 185:
      standUp(nullptr, 0, 1077 + StateTime, LaunchStandUpLast, false, true);
      break;
    default:
      break;
  }
  return 1;
}
