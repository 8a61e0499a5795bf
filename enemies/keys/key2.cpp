/*
 * Drives a ground enemy that stalks a hero whose back is turned. Each tick process runs stateWork,
 * then enemyTail and commitPending, and reports the end when stateWork returns false. Standing
 * leads to a turn or a blow, the turn to walking or a blow, and the walk lasts only while both
 * face the same way. Falls begun by fallTo, or by the kit through drop, share FallIndex and
 * OldState, and OldState names the state to resume after a fall or a jump. Frame numbers are
 * counted from LookBase.
 */
#include "enemies/keys/key2.h"

#include <array>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/slot_link.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"

namespace {

constexpr char E_STAND = 1, E_FALL = 2, E_TURN = 3, E_JUMP = 4, E_LAND = 5, E_ATTACK1 = 6, E_ATTACK2 = 7,
               E_ATTACK3 = 8, E_WALK = 30, E_ATTACKED1 = 50, E_ATTACKED3LV1 = 52, E_ATTACKED3LV2 = 54,
               E_THROWNBACK = 70, E_THROWNFRONT = 71, E_CATCHHIT = 72, E_STEPPED = 73, E_BLOWNAWAY = 74,
               E_THUNDERED = 75, E_THROWNUP = 79, E_CATCHED = 80, E_DEAD = 81;
constexpr EnemyFrameSet Set = EnemyFrameSet::Set1;
// Each look has its own block of 1240 frames: tick 5 of the walk is frame 5 for look 0 and frame
// 1245 for look 1.
constexpr int LookBases[] = {0, 1240, 2480};

constexpr std::array<HitRow, 8> Key2Hits = {{
    {0, 43, 0, 10, E_ATTACKED1, true, 4, 4},
    {0, 43, 11, 17, E_ATTACKED3LV1, true, 8, 6},
    {0, 43, 18, 255, E_ATTACKED3LV2, true, 12, 6},
    {48, 48, 0, 255, E_ATTACKED3LV2, true, 8, 6},
    {50, 50, 0, 255, E_ATTACKED1, true, 4, 4},
    {76, 77, 0, 255, E_ATTACKED3LV1, true, 8, 4},
    {78, 78, 0, 255, E_ATTACKED1, true, -1, 4},
    {79, 79, 0, 255, E_THROWNUP, false, 12, 6, true},
}};

// The hero stands on its row: strictly less than 10 rows away.
bool onRow(const Realactor& key, const Realactor& t) { return key.Y - 10 < t.Y && t.Y < key.Y + 10; }

}  // namespace

Key2::Key2(int x, int y, int spare, int slot, char look) {
  linkSlot(*this, slot, slot > 0 ? nullptr : new ControlKey2(x, y, spare, 0, look, 0));
  placeEnemy(*this, x, y, 170, 80);
  Look = look;
  LookBase = LookBases[look == 0 ? 0 : (look == 1 ? 1 : 2)];
  HP = 115;
  Gems = 4;
  setBox(36, 18, 5, 6);
  CurState = E_STAND;
  Flip = 1;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  CurFrame = LookBase;
}

Realactor* Key2::target() const { return heroTarget(Partner); }

void Key2::show() {
  showHeightShadow(*this, SoldierShadow);
  showShakingBody(*this, Set);
}

char Key2::setAttacked(char damage, char fromFacing, char kind) {
  return applyHitRows(*this, {Key2Hits, 6}, static_cast<unsigned char>(damage), fromFacing,
                      static_cast<unsigned char>(kind));
}

char Key2::scanAttack(char power, char kind) {
  BlowSpec blow;
  blow.set = Set;
  blow.lead = 18;
  blow.heightSlack = 12;
  blow.damage = static_cast<unsigned char>(power);
  blow.kind = kind;
  blow.sparkKind = 13;
  blow.sparkRow = 4;
  return scanBlow(*this, target(), blow);
}

char Key2::canJump() const { return probesRiseAtMost(*this, 12) ? 1 : 0; }
char Key2::canGoDown() const { return probesDropAtMost(*this, 12) ? 1 : 0; }

char Key2::process() {
  if (!stateWork()) return 0;
  enemyTail(*this, {false, false});
  commitPending(*this, {nullptr, nullptr, false, 0, false}, target());
  return 1;
}

// OldState is not touched, so a caller that needs a state to come back to must store it, as
// walkState does for its jump.
void Key2::go(char state) {
  CurState = state;
  StateTime = 0;
}

DropFields Key2::drop() { return {E_FALL, FallIndex, OldState}; }

void Key2::fallTo(char from, int index) {
  drop().start(*this, from, index);
  InAir = 1;
}

bool Key2::stateWork() {
  const unsigned char state = static_cast<unsigned char>(CurState);
  switch (state) {
    case E_ATTACKED1 + 1:
    case E_ATTACKED3LV1 + 1:
      // The odd states are the same reactions with the facing reversed. Clearing NextState drops a
      // waiting order that could otherwise replace the reaction at the end of the tick.
      Flip ^= 1;
      InAir = 0;
      Attribute = 1;
      CurState = static_cast<char>(state - 1);
      NextState = 0;
      break;
    case E_ATTACKED3LV2 + 1:
      Flip ^= 1;
      InAir = 1;
      CurState = E_ATTACKED3LV2;
      NextState = 0;
      break;
    default: break;
  }
  switch (static_cast<unsigned char>(CurState)) {
    case E_STAND: standState(); break;
    case E_FALL:
      switch (tableFallStep(*this, FallIndex, true)) {
        case TableFall::Landed:
          CurState = OldState;
          InAir = 0;
          break;
        case TableFall::Lost: return loseEnemy(*this, LossFrom::Fall) != 0;
        case TableFall::Falling: break;
      }
      break;
    case E_TURN: turnState(); break;
    case E_JUMP: jumpState(); break;
    case E_LAND:
      CurFrame = LookBase + 380 + StateTime;
      if (StateTime > 8) {
        go(OldState);
      } else {
        ++StateTime;
      }
      break;
    case E_ATTACK1: {
      // The limits are exclusive: the first strike is open on ticks 22 to 29, the second on 43 to
      // 49.
      static constexpr Strike strikes[] = {{21, 30, 4, 74}, {42, 50, 8, 0}};
      Attribute = 17;
      if (PauseFlag != 0) break;
      blowState(391, strikes, 2, 73, true);
      break;
    }
    case E_ATTACK2: {
      static constexpr Strike strikes[] = {{39, 53, 12, 0}};
      if (PauseFlag != 0) {
        Attribute = 1;
        break;
      }
      // Attribute stays 0 through the wind-up to tick 38 and becomes 17 just before the strike
      // opens at tick 40.
      Attribute = StateTime < 39 ? 0 : 17;
      blowState(467, strikes, 1, 71, false);
      break;
    }
    case E_ATTACK3: {
      static constexpr Strike strikes[] = {{10, 16, 9, 0}};
      Attribute = 17;
      blowState(541, strikes, 1, 37, false);
      break;
    }
    case E_WALK:
      Attribute = 1;
      if (PauseFlag != 0) break;
      CurFrame = LookBase + StateTime % 70;
      walkState();
      break;
    case E_ATTACKED1: flinchState(); break;
    case E_ATTACKED3LV1: knockedBackState(); break;
    case E_ATTACKED3LV2: knockDownState({703, 14, 21, 22, 55, 114}, true, 2, -1); break;
    case E_THROWNBACK: knockDownState({929, 8, 18, 19, 51, 123}, false, 0, -1); break;
    case E_THROWNUP: knockDownState({1133, 14, 30, 31, 50, 96}, true, 1, 29); break;
    case E_THROWNFRONT:
      InAir = 1;
      Attribute = 0;
      CurFrame = LookBase + 842 + StateTime;
      if (AttackPause > 0) {
        --AttackPause;
        break;
      }
      MoveX = frameStepX(Set, CurFrame, Flip);
      if (slideThroughBlow(*this, drop(), E_THROWNFRONT, false)) break;
      if (StateTime == 50 && HP <= 0) {
        go(E_DEAD);
      } else if (StateTime > 84) {
        go(E_WALK);
        Attribute = 1;
      } else {
        ++StateTime;
      }
      break;
    case E_CATCHHIT: catchHitStep(*this, target(), LookBase + 1057, E_ATTACKED3LV1); break;
    case E_STEPPED:
      InAir = 0;
      Attribute = 1;
      CurFrame = LookBase + 820 + StateTime;
      if (StateTime == 0) playSoundStereo(4, X, Y, 0);
      // Death is handed along: E_ATTACKED3LV1 finds no HP left and passes on to E_ATTACKED3LV2,
      // whose knockdown can end in E_DEAD.
      if (HP <= 0) {
        go(E_ATTACKED3LV1);
      } else if (StateTime > 19) {
        go(E_WALK);
      } else {
        ++StateTime;
      }
      break;
    case E_BLOWNAWAY:
    case E_THUNDERED: blownAwayState(); break;
    case E_CATCHED: {
      CurFrame = LookBase + 1057;
      Attribute = 0;
      Realactor* holder = target();
      keepInFrontOfHolder(*this, holder, true);
      // A hold that lasts past tick 200 is broken with a blow, and the holder is ordered to state
      // 1.
      if (StateTime > 200) {
        go(E_ATTACK2);
        if (holder != nullptr) holder->NextState = 1;
      } else {
        ++StateTime;
      }
      break;
    }
    case E_DEAD: return deadState();
    default: break;  // states without work only move
  }
  return true;
}

void Key2::standState() {
  Attribute = 1;
  if (PauseFlag != 0) return;
  CurFrame = LookBase + 71 + StateTime;
  ++StateTime;
  // The idle loop repeats its middle.
  if (StateTime == 253) StateTime = 68;
  const Realactor* t = target();
  if (t == nullptr) return;
  const int n = StateTime;
  // At 100 and 180 it looks for a turned back on an even chance, at 245 for certain. As the count
  // goes from 253 back to 68, each further round of 185 ticks brings all three again.
  if (((n == 100 || n == 180) && (rand() & 1) != 0) || n == 245) {
    const bool backTurned = (X > t->X && t->Flip == 1) || (X < t->X && t->Flip == 0);
    if (backTurned) go(E_TURN);
  }
  // Tested last, so a blow chosen here replaces a turn chosen above. The chance is one in 16 a
  // tick, for a hero on the row and less than 60 pixels away.
  if (onRow(*this, *t) && (rand() & 15) == 0) {
    const bool left = X - 60 < t->X && t->X < X;
    const bool right = X <= t->X && t->X < X + 60;
    if (left || right) {
      Flip = left ? 1 : 0;
      go((rand() & 1) != 0 ? E_ATTACK3 : E_ATTACK1);
    }
  }
}

void Key2::turnState() {
  CurFrame = LookBase + 327 + StateTime;
  ++StateTime;
  if (StateTime <= 22) return;
  StateTime = 0;
  const Realactor* t = target();
  if (t == nullptr) {
    go(E_WALK);
    return;
  }
  // While the hero still has its back to the key, taking over its facing turns the key towards it.
  Flip = t->Flip;
  // Only the distance ahead is limited; a hero behind the key counts as near too.
  const bool near = Flip == 1 ? X - 90 < t->X : X + 90 > t->X;
  go(near && onRow(*this, *t) ? E_ATTACK1 : E_WALK);
}

void Key2::walkState() {
  const Realactor* t = target();
  if (t == nullptr) return;
  if (Flip != t->Flip) {
    go(E_STAND);
    return;
  }
  if ((rand() & 15) == 0) {
    const bool near = Flip == 1 ? X - 90 < t->X : X + 90 > t->X;
    if (near && onRow(*this, *t)) {
      go(E_ATTACK2);
      return;
    }
  }
  MoveX = X < t->X ? WalkSpeedX : -WalkSpeedX;
  MoveY = Y + 10 < t->Y ? WalkSpeedY : (Y - 10 > t->Y ? -WalkSpeedY : 0);
  getHeightXY();
  if (!canMove()) {
    // A rise of at most 12 is jumped. The directions are kept as signs because MoveX and MoveY are
    // cleared below, and the jump builds its own move from them.
    if (canJump()) {
      go(E_JUMP);
      OldState = E_WALK;
      JumpDirX = MoveX > 0 ? 1 : (MoveX < 0 ? -1 : 0);
      JumpDirY = MoveY > 0 ? 1 : (MoveY < 0 ? -1 : 0);
    } else {
      go(E_STAND);
    }
    MoveX = MoveY = 0;
    return;
  }
  if (canFall()) {
    // It goes down a drop of up to 12 but stops at the edge of a deeper one and walks on the spot.
    if (canGoDown()) {
      fallTo(E_WALK, 0);
      return;
    }
    MoveX = MoveY = 0;
  } else {
    setCurHeight();
  }
  ++StateTime;
  if (MoveX < 0) Flip = 1;
  if (MoveX > 0) Flip = 0;
}

void Key2::jumpState() {
  CurFrame = LookBase + 351 + StateTime;
  Attribute = 1;
  InAir = 1;
  Z -= frameRise(Set, CurFrame) / 2;
  driftProbe(*this, JumpDirX * WalkSpeedX, JumpDirY * WalkSpeedY);
  // Before tick 24 ground is ignored, so that the jump cannot end on the floor it leaves.
  if (StateTime > 23 && canStandGround()) {
    go(E_LAND);
    InAir = 0;
  } else if (StateTime > 27) {
    // No ground found: it falls, and OldState (the walk the jump began in) is where it lands.
    fallTo(OldState, 5);
    StateTime = 0;
  } else {
    ++StateTime;
  }
}

void Key2::attackMotion() {
  MoveX = frameStepX(Set, CurFrame, Flip);
  if (MoveX == 0) return;
  getHeightX();
  // A step into a wall or over a ledge is dropped, so a blow does not carry the key off its
  // ground. Just the side it moves towards is tested.
  if (MoveX < 0 ? !canMoveLeftNotFall() : !canMoveRightNotFall()) MoveX = 0;
}

void Key2::blowState(int offset, const Strike* strikes, int count, int last, bool endsTickOnHit) {
  CurFrame = LookBase + offset + StateTime;
  InAir = 0;
  if (AttackPause > 0) {
    --AttackPause;
    return;
  }
  attackMotion();
  for (int i = 0; i < count; ++i) {
    const Strike& s = strikes[i];
    // Nothing marks a strike as used: after the five ticks of pause the scan runs again while the
    // window is open. With endsTickOnHit the return also keeps StateTime, so the tick of the hit
    // is played again.
    if (StateTime > s.after && StateTime < s.before && scanAttack(s.power, s.kind) != 0) {
      AttackPause = 5;
      if (endsTickOnHit) return;
    }
  }
  if (StateTime > last) {
    go(E_STAND);
  } else {
    ++StateTime;
  }
}

// A scale of 256 gives the frame's full travel in 8.8, and 128 gives half. Unlike attackMotion
// this lets the key be pushed over a ledge; true means it now falls and the caller must stop.
bool Key2::hitMotion(int scale) {
  MoveX = frameStepX(Set, CurFrame, Flip, scale);
  getHeightX();
  if (!canMove()) {
    MoveX = 0;
    getHeight();
  }
  if (canFall()) {
    fallTo(CurState, 0);
    return true;
  }
  setCurHeight();
  return false;
}

void Key2::flinchState() {
  CurFrame = LookBase + 582 + StateTime;
  Attribute = 1;
  InAir = 0;
  if (HP <= 0) {
    go(E_ATTACKED3LV1);
    NextState = 0;
    return;
  }
  if (HitStop > 0) {
    --HitStop;
    return;
  }
  if (hitMotion(128)) return;
  // Tick 18 strikes back one time in 4. If it does not, tick 19 draws again and otherwise stands,
  // so the chance in all is 1/4 + 3/4 * 1/4 = 7/16.
  const bool strikesBack = (StateTime == 18 && (rand() & 3) == 0) || (StateTime > 18 && (rand() & 3) == 0);
  if (StateTime >= 18 && (strikesBack || StateTime > 18)) {
    go(strikesBack ? E_ATTACK2 : E_STAND);
    Attribute = 1;
  } else {
    ++StateTime;
  }
}

void Key2::knockedBackState() {
  if (HP <= 0) {
    go(E_ATTACKED3LV2);
    NextState = 0;
    return;
  }
  CurFrame = LookBase + 604 + StateTime;
  Attribute = 0;
  InAir = 1;
  if (HitStop > 0) {
    Shake = 2;
    --HitStop;
    return;
  }
  if (hitMotion(256)) return;
  if (StateTime == 60 && HP <= 0) {
    go(E_DEAD);
  } else if (StateTime > 95) {
    const int r = rand() & 3;
    go(r < 2 ? E_STAND : (r == 2 ? E_ATTACK2 : E_ATTACK1));
    Attribute = 1;
  } else {
    ++StateTime;
  }
}

void Key2::knockDownState(const KnockTicks& k, bool frozenByHitStop, char shake, int hittableUntil) {
  const KnockCourse knock{{CurState, Set, LookBase + k.offset, frozenByHitStop, shake, 0, false, k.window + 1,
                           k.landCount, k.fallTick},
                          k.deathTick, k.getUpTick, hittableUntil};
  // Kept from before the step, which may change CurState, because only a key knocked down by
  // E_ATTACKED3LV2 can get up striking; after a throw it walks.
  const char state = CurState;
  switch (knockDownStep(*this, knock, drop(), Landed)) {
    case KnockEnd::Dead: go(E_DEAD); break;
    case KnockEnd::Recovered:
      go(state == E_ATTACKED3LV2 ? ((rand() & 1) != 0 ? E_ATTACK2 : E_STAND) : E_WALK);
      break;
    case KnockEnd::Going: break;
  }
}

void Key2::blownAwayState() {
  CurFrame = LookBase + 1080 + StateTime;
  InAir = 1;
  // FallIndex serves as a hold counter here. The clock is put back to 28 twenty times, so a state
  // of 50 ticks lasts 70 unless a fall cuts it short.
  if (StateTime == 0) FallIndex = 20;
  Attribute = 0;
  if (HP <= 0) NextState = E_ATTACKED3LV1;
  MoveX = frameStepX(Set, CurFrame, Flip);
  if (slideThroughBlow(*this, drop(), CurState, false)) return;
  if (StateTime > 48) {
    go(E_WALK);
    Attribute = 1;
    return;
  }
  ++StateTime;
  // The pose at 28 is held for the twenty ticks FallIndex counts.
  if (FallIndex > 0 && StateTime > 28) {
    StateTime = 28;
    --FallIndex;
  }
}

bool Key2::deadState() {
  Attribute = 0;
  // The body lies for 31 ticks, and the tick after them removes it.
  if (StateTime <= 30) {
    ++StateTime;
    return true;
  }
  return dieWithDrop(*this) != 0;
}
