/*
 * Drives one snowman through its states: once a tick stateWork sets the frame and the move for
 * CurState and picks the next state. Standing is the hub, from which random draws lead to idling,
 * the patrol, walking or a blow, and the three blows come back to it through blowEnds. Recoveries
 * from hits go through counterChoice, which either strikes at once or stands again. StateTime is
 * the shared clock: frames, blow windows and exits are read from it, so a state that holds it
 * still, as in a hit pause, also holds its course.
 */
#include "enemies/snow/snow.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/hit_table.h"
#include "enemies/snow/snow_ball.h"
#include "engine/actors/process_lists.h"
#include "heroes/player.h"

namespace {

constexpr char E_STAND = 1, E_JUMP = 4, E_FALL = 13, E_IDLE = 16, E_ATTACK1 = 20, E_ATTACK2 = 21, E_THROW = 22,
               E_PATROL = 23, E_THINK = 30, E_RUN = 31, E_DEAD = 81;
constexpr char E_IDLE2 = 100, E_HIDE = 101, E_WAKEUP = 102, E_FROZEN = 103;
constexpr char E_STANDUP = static_cast<char>(180), E_THROWNSTANDUP = static_cast<char>(181),
               E_THROWNUPSTANDUP = static_cast<char>(183);
constexpr char Hidden = 20;  // neither hit nor grabbed

// Facing dead band 15, walls above 47, no drift when it walks off a ledge.
constexpr WalkStepRule SnowWalk{47, 20, 80, 0, 0};
constexpr HitTable SnowHits{10, 13, 4, 6, 4, 12};
constexpr int FarPart = 3;  // its far blows strike from the fourth part from the end

// One leg of the patrol's diamond: the signs of its move and its facing.
struct Leg {
  int dx, dy;
  char flip;
};
// The signs of dx and of dy each add up to zero, so a patrol that nothing hinders ends where it
// began. Flip is 1 on the two legs that go toward smaller x.
constexpr Leg Patrol[] = {{1, 1, 0}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 0}};
constexpr int LegTicks = 68;

// These are frames, not ticks. The blow starts at frame 688, so the near windows are StateTime 23
// to 27 and 33 to 48, and the far one is 70 to 83. A new first frame in doubleStrikeState means
// moving these as well.
constexpr int Blow2Near[][2] = {{711, 715}, {721, 736}};
constexpr int Blow2Far[2] = {758, 771};
constexpr int ThrowFrame = 845;

bool within(int frame, const int (&w)[2]) { return frame >= w[0] && frame <= w[1]; }

}  // namespace

Snow::Snow(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot, char facing, char variant)
    : PianoTemplate(EnemyFrameSet::Set3, SnowWalk, SnowHits, {}, FarPart) {
  // With a slot above 0 no respawner is made. Otherwise the respawner gets the start values but
  // variant 0, so even a snowman created frozen comes back hidden.
  start(x, y, speedX, speedY, slot,
        slot > 0 ? nullptr : new ControlSnow(x, y, speedX, speedY, spare, 0, 0, facing, 0, 0));
  Flip = facing;
  CurState = OldState = variant == 0 ? E_HIDE : E_FROZEN;
  HP = 86;
  Gems = 3;
  setBox(28, 12, 3, 7);
  Shake = 1;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  CurFrame = 10;
  StateCount = scatteredStateCount();
}

// Rolled once a tick, so the odds add up the longer the hero stays in range. The hero must be less
// than 10 rows away. At dx 60, for instance, a walking snowman starts the double strike on 1 tick
// in 20 and a standing one on 1 in 25; from 180 on there is no blow.
bool Snow::attackChance() {
  const Realactor* t = target();
  if (t == nullptr || std::abs(t->Y - Y) >= 10) return false;
  const int dx = std::abs(t->X - X);
  const bool walking = CurState == E_THINK;
  char blow = 0;
  if (dx < 45) {
    blow = rand() % (walking ? 20 : 25) == 0 ? E_ATTACK1 : 0;
  } else if (dx < 85) {
    blow = rand() % (walking ? 20 : 25) == 0 ? E_ATTACK2 : 0;
  } else if (dx < 180) {
    blow = rand() % (walking ? 15 : 20) == 0 ? E_THROW : 0;
  }
  if (blow == 0) return false;
  go(blow);
  return true;
}

// Attribute goes back to 1 first, on every path, because the recoveries run with it at 0. The
// caller's OffRow matters only when there is no target or it is 10 or more rows away; on the row
// the distance decides.
void Snow::counterChoice(OffRow offRow) {
  const Realactor* t = target();
  Attribute = 1;
  if (t == nullptr || std::abs(t->Y - Y) >= 10) {
    switch (offRow) {
      case OffRow::Stand: go(E_STAND); break;
      case OffRow::StandWithSpeeds:
        go(E_STAND);
        AttackHit = 0;
        VelX = WalkSpeedX;
        VelY = WalkSpeedY;
        break;
      // StateTime is left as it is, so standing goes on from the recovery's count.
      case OffRow::KeepCount: CurState = E_STAND; break;
      case OffRow::KeepCountFromFlinch:
        CurState = E_STAND;
        OldState = 50;
        AttackHit = 0;
        InAir = 0;
        break;
    }
    return;
  }
  const int dx = std::abs(t->X - X);
  char blow = 0;
  if (dx < 45) {
    blow = rand() % 3 == 0 ? E_ATTACK1 : 0;
  } else if (dx < 85) {
    blow = rand() % 2 == 0 ? E_ATTACK2 : 0;
  } else if (dx < 180) {
    // Between 85 and 179 pixels there is no draw: a hero at dx 100 gets a snowball after every
    // such recovery, while at dx 60 the answer comes half the time.
    blow = E_THROW;
  }
  if (blow != 0) {
    go(blow);
    return;
  }
  go(E_STAND);
  VelX = VelY = 0;
  InAir = 0;
}

bool Snow::stateWork() {
  const unsigned char state = static_cast<unsigned char>(CurState);
  const bool pauseAware = state == E_HIDE || state == E_WAKEUP || state == E_FROZEN || state == E_STAND ||
                          state == E_IDLE || state == E_IDLE2 || state == E_PATROL || state == E_THINK ||
                          state == E_RUN || state == E_ATTACK1 || state == E_ATTACK2 || state == E_THROW;
  // The hit, fall, jump and death states are missing from the list, so a flight already under way
  // runs on through a pause.
  if (PauseFlag != 0 && pauseAware) return true;
  turnFromBehind();
  // CurState is read afresh instead of reusing `state`, so that a change made by turnFromBehind
  // counts in this tick.
  switch (static_cast<unsigned char>(CurState)) {
    case E_HIDE:
    case E_FROZEN: {
      Attribute = Hidden;
      CurFrame = 1571;
      if (dropCheck(1, CurState)) break;
      const Realactor* t = target();
      // Only the hidden state tests the distance; a frozen snowman shares the frame and the drop
      // check but does not wake from here.
      if (CurState == E_HIDE && t != nullptr && std::abs(t->X - X) < 85 && std::abs(t->Y - Y) < 50) go(E_WAKEUP);
      break;
    }
    case E_WAKEUP:
      Attribute = Hidden;
      // Eleven frames of two ticks each, 1573 to 1583; the last one falls on StateTime 20 and 21,
      // and at 21 the state ends.
      CurFrame = 1573 + (StateTime / 2) % 11;
      if (StateTime > 20) {
        CurState = E_STAND;
        StateTime = 0;
        OldState = E_THINK;
        Attribute = 1;
      } else {
        ++StateTime;
      }
      break;
    case E_STAND: standState(); break;
    case E_IDLE:
    case E_IDLE2: {
      const bool first = CurState == E_IDLE;
      Attribute = 1;
      // The modulo keeps the frame inside its run, 69 to 261 or 326 to 527, whatever count the
      // state is entered with.
      CurFrame = first ? 69 + StateTime % 193 : 326 + StateTime % 202;
      if (dropCheck(1, CurState)) break;
      if (StateTime > (first ? 191 : 200)) {
        go(E_STAND);
      } else {
        ++StateTime;
      }
      break;
    }
    case E_PATROL: patrolState(); break;
    case E_THINK: thinkingState(68, 15, 160); break;
    case E_RUN: runState(529, 34, 10, 85); break;
    case E_JUMP: jumpState({564, 582, 598, 28, 52, false, false}); break;
    // Falling and dying hand on their own result; every other path through here returns true.
    case E_FALL: return fallState();
    case E_ATTACK1: punchState(); break;
    case E_ATTACK2: doubleStrikeState(); break;
    case E_THROW: throwState(); break;
    case 50: flinchState(859, 17, 128, true); break;
    case 52:
      Attribute = 0;
      InAir = 1;
      flinchState(880, 105, 256, false);
      break;
    case 54: knockedDownState(); break;
    case E_STANDUP: standUpState(); break;
    case 70: thrownState(1263, 8, 15, E_THROWNSTANDUP, -1, false); break;
    case E_THROWNSTANDUP:
      switch (thrownStandUpStep(1280, 78)) {
        case Timed::Fell: VelX = 0; break;
        case Timed::Done: counterChoice(OffRow::StandWithSpeeds); break;
        case Timed::Going: break;
      }
      break;
    case 71: thrownFrontState(); break;
    case 72: catchHitState(1362, 4); break;
    case 73:
      if (steppedStep(1119, 29, 0) == Timed::Done) counterChoice(OffRow::StandWithSpeeds);
      break;
    case 75:
      // The state is rewritten and the work of 74 is done in the same tick, so no tick is lost.
      CurState = 74;
      [[fallthrough]];
    case 74:
      if (groundPushStep(1385, 54) == Timed::Done) counterChoice(OffRow::KeepCount);
      break;
    case 79: thrownUpState(1442, 14, 25); break;
    case E_THROWNUPSTANDUP: thrownUpStandUpState(); break;
    case 80: heldState(1151, 150); break;
    case E_DEAD: return deadState(1018, 1048, 80);
    default: break;  // states without work stand until an order comes
  }
  return true;
}

void Snow::standState() {
  Attribute = 1;
  CurFrame = 263 + StateTime % 62;
  if (dropCheck(1, E_STAND)) return;
  const Realactor* t = target();
  if (t == nullptr) {
    ++StateTime;
    return;
  }
  // Each test draws a new number, so the choices are tried in order and do not exclude one
  // another. A blow is considered only when the patrol, the walk and both idles have all failed,
  // and the clock moves only when nothing was chosen.
  if (rand() % 30 == 0) {
    const bool far = std::abs(t->X - X) > 180;
    go(far || rand() % 10 == 0 ? E_PATROL : E_THINK);
    if (CurState == E_PATROL) OldState = E_THINK;
  } else if (rand() % 30 == 10) {
    go(E_IDLE2);
  } else if (rand() % 30 == 0) {
    go(E_IDLE);
  } else if (!attackChance()) {
    ++StateTime;
  }
}

void Snow::patrolState() {
  Attribute = 1;
  CurFrame = StateTime % LegTicks;
  // The bound keeps the index at 3 or less. StateTime 100, for example, gives leg 1 and frame 32:
  // left and toward larger y. At 272 the snowman pauses for one tick, and at 273 it starts
  // walking.
  if (StateTime < 4 * LegTicks) {
    const Leg& leg = Patrol[StateTime / LegTicks];
    MoveX = leg.dx * WalkSpeedX;
    MoveY = leg.dy * WalkSpeedY;
    Flip = leg.flip;
    if (walkStep(E_THINK) != WalkStep::Walked) return;
  }
  if (StateTime > 4 * LegTicks) {
    go(E_THINK);
  } else {
    ++StateTime;
  }
}

// AttackHit must be cleared here, or the next punch would find it set and never strike.
bool Snow::blowEnds(int last) {
  if (StateTime <= last) return false;
  go(E_STAND);
  AttackHit = 0;
  InAir = 0;
  return true;
}

void Snow::punchState() {
  Attribute = 1;
  CurFrame = 619 + StateTime;
  xByFrame();
  // xByFrame has already set a move for this tick, so it is taken back on the way out.
  if (blowEnds(66)) {
    MoveX = 0;
    return;
  }
  if (AttackPause > 0) {
    --AttackPause;
  } else {
    // The blow can land at StateTime 20 to 24, and AttackHit limits it to one hit. The clock stops
    // for the four pause ticks that follow.
    if (AttackHit == 0 && CurFrame >= 639 && CurFrame <= 643 && scanAttack(10, blowKind(), 0) != 0) {
      AttackHit = 1;
      AttackPause = 4;
    }
    ++StateTime;
  }
  attackGroundStep(1, false);
}

void Snow::doubleStrikeState() {
  Attribute = 1;
  CurFrame = 688 + StateTime;
  if (blowEnds(142)) return;
  // The pause returns before the clock moves, so a hit lengthens the blow and uses up none of its
  // window.
  if (AttackPause > 0) {
    --AttackPause;
    return;
  }
  xByFrame();
  // Each window strikes again once its pause is over.
  if (within(CurFrame, Blow2Near[0]) || within(CurFrame, Blow2Near[1])) {
    if (scanAttack(4, blowKind(), 1) != 0) AttackPause = 4;
  } else if (within(CurFrame, Blow2Far)) {
    if (scanAttack(14, blowKind(), 1) != 0) AttackPause = 8;
  }
  ++StateTime;
  attackGroundStep(0, false);
}

void Snow::throwState() {
  Attribute = 1;
  CurFrame = 833 + StateTime;
  xByFrame();
  if (blowEnds(23)) return;
  // This frame comes at StateTime 12. The ball starts 15 pixels ahead of the snowman, on the side
  // it faces.
  if (CurFrame == ThrowFrame)
    ItemList.addActor(Flip == 1 ? new SnowBall(X - 15, Y, Z, 1) : new SnowBall(X + 15, Y, Z, 0));
  if (attackGroundStep(0, false)) return;
  ++StateTime;
}

void Snow::flinchState(int firstFrame, int last, int scale, bool countsFrozen) {
  const char* guard = countsFrozen ? nullptr : "\n E_ATTACKED3LV1 ";
  if (flinchStep(firstFrame, last, scale, countsFrozen, E_STAND, 988, guard) == Timed::Done)
    counterChoice(OffRow::StandWithSpeeds);
}

void Snow::knockedDownState() {
  InAir = 1;
  Attribute = 0;
  CurFrame = 991 + StateTime % 27;
  guardFrame(1017, "\n E_ATTACKED3LV2 ");
  // The hit stop returns before any movement, so the body hangs on its frame until it has run out.
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  xByFrame();
  airStep();
  knockDownFlight(15, 24, false, false);
}

void Snow::standUpState() {
  Attribute = 0;
  if (groundPushStep(1018, 97, 1117, "\n E_ATTACKED3LV2STANDUP ") == Timed::Done) counterChoice(OffRow::Stand);
}

void Snow::thrownFrontState() {
  Attribute = 0;
  InAir = 1;
  CurFrame = 1151 + StateTime;
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  xByFrame();
  getHeightXY();
  if (!canMoveNotFall()) {
    if (canMove()) {
      if (canFall()) {
        startFall(71, 1, 0, 0);
        // The slide goes on from its twentieth tick after the landing.
        StateTime = std::max(StateTime, 20);
        return;
      }
    } else {
      // The refused move is dropped before getHeight, so that setCurHeight works with the place
      // where the body stays.
      MoveX = MoveY = 0;
      getHeight();
    }
  }
  setCurHeight();
  // Death is tested on this one tick, so the count must pass through 42. It rises by one at a
  // time, and the restart at 20 after a fall lies below it.
  if (StateTime == 42 && HP <= 0) {
    go(E_DEAD);
    Flip ^= 1;
  } else if (StateTime > 105) {
    counterChoice(OffRow::StandWithSpeeds);
  } else {
    ++StateTime;
  }
}

void Snow::thrownUpStandUpState() {
  Attribute = 0;
  CurFrame = 1469 + StateTime;
  xByFrame();
  getHeightX();
  if (canMove() && canFall()) {
    startFall(E_THROWNUPSTANDUP, 1, 0, 0);
    InAir = 1;
    return;
  }
  if (!canMove()) {
    MoveX = MoveY = 0;
    getHeight();
  }
  setCurHeight();
  if (StateTime > 99) {
    counterChoice(OffRow::KeepCountFromFlinch);
  } else {
    ++StateTime;
  }
}
