/*
 * Runs a state machine in which bumps and blows advance the bomb's size until it is lit. Form is
 * both the growth stage and the offset added to the walk, stand, jump and land frames, so one
 * layout serves every size. process() runs the current state, then enemyTail() and
 * commitPending(). A state changes at once through CurState, or through NextState, which waits for
 * that commit. OldState holds the state to resume after a stand or a fall, so it must be set on
 * entering either.
 */
#include "enemies/walk_bomb/walk_bomb.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "engine/system/fatal.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/quake.h"
#include "objects/items/blasts.h"
#include "objects/items/bounce_height.h"
#include "objects/items/item_drops.h"

namespace {

// Nothing in this class enters the states from 52 up. They are requested from outside, as when
// Realactor::setThunderAttacked() sets NextState to 75.
constexpr char E_STAND = 1, E_JUMP = 2, E_FALL = 3, E_LAND = 4, E_GROW1 = 5, E_GROW2 = 6, E_KNOCKED = 7,
               E_KICKED = 9, E_EXPLODE = 10, E_WALK = 30, E_ATTACKED3LV1 = 52, E_ATTACKED3LV1BACK = 53,
               E_STEPPED = 73, E_BLOWNAWAY = 74, E_THUNDERED = 75;
constexpr EnemyFrameSet Set = EnemyFrameSet::Set4;
constexpr int LastFrame = 969;
constexpr int Ledge = 40;
// Values of the acceleration index. Integer division makes 35 to 39 all stand still: 39 / 5 - 7 is
// 0, while 34 gives -1 and 74 gives 7.
constexpr int Standstill = 35, FullMinus = 0, FullPlus = 74;
constexpr int SoundBump = 70, SoundSwell = 71, SoundHit = 6;

// The speed steps of the acceleration index / 5: -7 .. 7.
constexpr int stepOf(int accel) { return accel / 5 - 7; }

// The mask needs a power of two: 4 gives mask 3 and true one time in four, but 3 would give mask 2
// and true every second time.
bool oneIn(int n) { return (rand() & (n - 1)) == 0; }

}  // namespace

WalkBomb::WalkBomb(int x, int y, int spare, int slot, char approach, char mayDrop) {
  X = x;
  Y = y;
  FixedX = x * 256;
  FixedY = y * 256;
  Gems = 2;
  HP = 60;
  MayDrop = mayDrop;
  Approach = approach;
  // Only a bomb without a slot gets a respawner. The 0 handed on as its slot lets the bomb it
  // brings back get one in turn.
  linkSlot(*this, slot, slot > 0 ? nullptr : new ControlWalkBomb(x, y, spare, 0, approach, mayDrop, 0));
  Player* one = liveHero(1);
  Player* two = liveHero(2);
  if (one != nullptr && two != nullptr) {
    Partner = (rand() & 1) ? one : two;
  } else {
    Partner = firstLiveHero();
  }
  Z = FloorHeight = getZHeight(x, y);
  CurState = E_WALK;
  Flip = 1;
  Attribute = 1;
  setBox();
  FootHalfWidth = 4;
  HittableBy1 = HittableBy2 = 1;
  // Speed for one step of stepOf(). At most 7 * 61 = 427 in 8.8, about 1.7 pixels a tick.
  WalkSpeedX = 30 + (rand() & 31);
  WalkSpeedY = 16 + (rand() & 7);
  if (Partner != nullptr) {
    AimX = Partner->X;
    AimY = Partner->Y;
  }
}

void WalkBomb::setBox() {
  if (Form == FormSmall) {
    HalfWidth = 4;
    BodyHeight = 12;
    HalfDepth = 2;
  } else if (Form == FormMedium) {
    HalfWidth = 10;
    BodyHeight = 24;
    HalfDepth = 4;
  } else {
    HalfWidth = 16;
    BodyHeight = 36;
    HalfDepth = 8;
  }
}

// The index moves by one a tick toward the aim point, so the bomb overshoots and swings back:
// turning from 74 to 0 takes 74 ticks. Approach must not be negative, as it indexes the offsets;
// values above 3 share the last one.
bool WalkBomb::calcAccel() {
  const Realactor* t = heroTarget(Partner);
  if (t == nullptr) {
    // Aiming at its own position would still count it up: with nobody to chase it stands.
    MoveX = MoveY = 0;
    return false;
  }
  static constexpr int OffsetX[5] = {0, -16, 16, 16, -16};
  static constexpr int OffsetY[5] = {0, -16, -16, 16, 16};
  const int a = Approach <= 3 ? Approach : 4;
  AimX = t->X + OffsetX[a];
  AimY = t->Y + OffsetY[a];
  AccelX = AimX < X ? std::max(0, AccelX - 1) : std::min(FullPlus, AccelX + 1);
  AccelY = AimY < Y ? std::max(0, AccelY - 1) : std::min(FullPlus, AccelY + 1);
  MoveX = stepOf(AccelX) * WalkSpeedX;
  MoveY = stepOf(AccelY) * WalkSpeedY;
  return true;
}

// With no live hero the old Partner stays, so callers still check the target through heroTarget().
void WalkBomb::selectCurEnemy() {
  if (Player* hero = nearestLiveHeroInX(X, HeroTie::Hero2)) Partner = hero;
}

char WalkBomb::canJump() { return probesRiseAtMost(*this, Ledge) ? 1 : 0; }
char WalkBomb::canGoDown() { return MayDrop != 0 && probesDropAtMost(*this, Ledge) ? 1 : 0; }

char WalkBomb::canChase() {
  const Realactor* t = heroTarget(Partner);
  return t != nullptr && std::abs(t->Z - Z) <= 40 ? 1 : 0;
}

// Hero 1 is tested first and one touch ends the scan. The feet must be at exactly the same height.
// An unlit bomb deals 3 to a hittable hero and turns to face him; a lit one deals nothing here,
// since walkState() then sends it to explode.
char WalkBomb::scanTouch() {
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    if (hero == nullptr || hero->CurState == 8) continue;
    if (std::abs(hero->Y - Y) >= HalfDepth + hero->HalfDepth || std::abs(hero->X - X) >= HalfWidth + hero->HalfWidth ||
        hero->Z != Z)
      continue;
    if (!lit()) {
      const char side = hero->X < X ? 1 : 0;
      if (hero->Attribute & 1) hero->setAttacked(3, side, 0);
      Flip = side;
    }
    playSoundStereo(SoundBump, X, Y, 0);
    return 1;
  }
  return 0;
}

void WalkBomb::scanAttack() {
  blastScenery(X, Y, Z, 13, Flip);
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    if (hero == nullptr || (hero->Attribute & 1) == 0) continue;
    // The height window is open at both ends: a blast at Z 40 reaches heroes whose feet are at 21
    // to 69.
    if (std::abs(hero->Y - Y) < 25 && std::abs(hero->X - X) < 50 && Z - 20 < hero->Z && hero->Z < Z + 30)
      hero->setAttacked(13, hero->X < X ? 1 : 0, 0);
  }
}

// The first two sizes pass through a growing animation that changes Form at its end. Large turns
// lit at once and keeps its box and speed, because growState() is not run for it.
void WalkBomb::grow() {
  StateTime = 0;
  if (Form == FormSmall) {
    CurState = E_GROW1;
  } else if (Form == FormMedium) {
    CurState = E_GROW2;
  } else {
    Form = FormLit;
    CurState = E_STAND;
    OldState = E_WALK;
  }
}

// Lasts 77 ticks, drawing frame + 0 to frame + 76. Speeds are divided before they are multiplied,
// so they lose the remainder: 61 becomes 12 * 4 = 48, then 9 * 4 = 36 at the next size.
void WalkBomb::growState(int frame, int nextForm) {
  CurFrame = frame + StateTime;
  Attribute = 4;
  StateTime += 1;
  if (StateTime == 45) playSoundStereo(SoundSwell, X, Y, 0);
  if (StateTime <= 76) return;
  WalkSpeedX = WalkSpeedX / 5 * 4;
  WalkSpeedY = WalkSpeedY / 5 * 4;
  Form = nextForm;
  setBox();
  AccelX = AccelY = Standstill;
  InAir = 0;
  CurState = E_WALK;
  StateTime = 0;
}

// Plays 13 frames for two ticks each, moved by the frame's own step, then picks the nearest hero
// and grows. A fall on the way comes back here through OldState, so the growth is delayed, not
// lost.
void WalkBomb::knockedState() {
  CurFrame = Form + 200 + StateTime / 2;
  Attribute = 1;
  InAir = 1;
  MoveX = frameStepX(Set, CurFrame, Flip);
  if (MoveX != 0) {
    getHeightX();
    if (!canMove()) {
      MoveX = 0;
    } else if (canFall()) {
      CurState = E_FALL;
      FallIndex = 0;
      OldState = E_KNOCKED;
      return;
    } else {
      setCurHeight();
    }
  }
  StateTime += 1;
  if (StateTime / 2 > 12) {
    selectCurEnemy();
    grow();
  }
}

void WalkBomb::walkState() {
  CurFrame = Form + 75 + StateTime % 20;
  Attribute = 1;
  if (scanTouch()) {
    playSoundStereo(SoundBump, X, Y, 0);
    NextState = lit() ? E_EXPLODE : E_KNOCKED;
    return;
  }
  // With no target StateTime is not advanced either, so the walk animation holds its frame.
  if (!calcAccel()) return;
  Flip = MoveX < 0 ? 1 : 0;
  getHeightXY();
  if (canMove()) {
    if (canFall()) {
      if (canGoDown()) {
        CurState = E_FALL;
        OldState = E_WALK;
        StateTime = 0;
        FallIndex = 0;
        return;
      }
      // It turns back from the edge.
      if (oneIn(2)) AccelX = MoveX < 0 ? FullPlus : FullMinus;
      if (oneIn(2)) AccelY = MoveY < 0 ? FullPlus : FullMinus;
      // Each axis reverses on its own coin toss. If both fail, the bomb only waits this tick and
      // tries again on the next.
      MoveX = MoveY = 0;
    }
  } else {
    if (canJump()) {
      CurState = E_JUMP;
      StateTime = 0;
      OldState = E_WALK;
      MoveX = MoveY = 0;
      return;
    }
    // The diagonal step is blocked, so X is tried alone, then Y. A blocked axis gets the opposite
    // full index before its move is cleared, because the sign of the move picks the direction to
    // bounce.
    getHeightX();
    if (canMove()) {
      AccelY = MoveY < 0 ? FullPlus : FullMinus;
      MoveY = 0;
    } else {
      AccelX = MoveX < 0 ? FullPlus : FullMinus;
      MoveX = 0;
      getHeightY();
      if (!canMove()) {
        AccelY = MoveY < 0 ? FullPlus : FullMinus;
        MoveY = 0;
      }
    }
    if (oneIn(2)) selectCurEnemy();
  }
  // One tick in 128 ends the walk. Three times in four AccelX is then reset, so the bomb starts
  // again from rest; otherwise it resumes at its old pace.
  if ((rand() & 127) != 0) {
    StateTime += 1;
    return;
  }
  // It stops to look around.
  CurState = E_STAND;
  StateTime = 0;
  OldState = E_WALK;
  if ((rand() & 3) != 0) {
    AccelX = Standstill;
    if (oneIn(2)) AccelY = Standstill;
  }
}

// Only a lit bomb is kicked, so the frames 802 to 813 need no Form offset. It flies opposite to
// its facing, which setAttacked() turned toward the hitter.
char WalkBomb::kickedState() {
  CurFrame = 802 + StateTime % 12;
  Attribute = 4;
  StateTime += 1;
  // Dropping the power below 2 makes the test further down explode the bomb once it is well
  // outside the view.
  if (X < ViewX - 160 || X > ViewX + 480) BouncePower = 0;
  MoveX = Flip == 1 ? WalkSpeedX * 24 : -WalkSpeedX * 24;
  if (BouncePower < 2 || StateTime > 1000) {
    NextState = E_EXPLODE;
    HitStop = 0;
    Shake = 0;
    return 1;
  }
  // The rise shrinks as the flight goes on: with power 9, three flight ticks leave 6.
  const int v = BouncePower - FlightTicks;
  int h = getZHeight((FixedX + MoveX) >> 8, Y);
  // Higher floor ahead acts as a wall: the bomb stops for this tick, turns round, and takes the
  // floor under itself instead.
  if (h > Z) {
    MoveX = 0;
    Flip = static_cast<char>(1 - Flip);
    h = getZHeight(X, Y);
  }
  FloorHeight = h;
  // Each bounce rises as long as the last fall took, without a sound of its own: the floor shakes.
  int keptSpeed = 0;
  BombHeight height{Z, BouncePower, keptSpeed, DropTicks, FlightTicks};
  height.liftNum = height.liftDen = 1;
  height.bounceSound = false;
  if (height.step(v, h, true, 1, 1, X, Y)) {
    // The next rise starts at the full power, so on level ground every bounce is as high.
    FlightTicks = 0;
    EffectList.addActor(new EffectQuake(0));
    if (oneIn(4)) Flip = static_cast<char>(1 - Flip);
  }
  if (screenFeetRow(*this) > 280) return loseEnemy(*this, LossFrom::Fall);
  return 1;
}

// HitStop delays the blast: a light blow sets 4, while the end of a kick clears it so the bomb
// goes off without a wait.
char WalkBomb::explodeState() {
  Attribute = 4;
  if (HitStop > 0) {
    HitStop -= 1;
    return 1;
  }
  scanAttack();
  bang(X, Y, Y - Z + BaseHeight - 4);
  DeathRule rule;
  rule.burst = false;
  return dieWithDrop(*this, rule);
}

char WalkBomb::process() {
  switch (CurState) {
    case E_STAND:
      CurFrame = Form + 41 + StateTime;
      Attribute = 1;
      InAir = 0;
      StateTime += 1;
      if (StateTime > 32) {
        // Each round lasts 33 ticks, and one time in four another follows.
        if ((rand() & 3) != 0) CurState = OldState;
        StateTime = 0;
      }
      break;
    case E_JUMP:
      CurFrame = Form + 96 + StateTime;
      Attribute = 4;
      InAir = 1;
      // The rise is subtracted, so a negative frame value lifts the bomb.
      Z -= frameRise(Set, CurFrame);
      calcAccel();
      getHeightXY();
      if (!canMoveinAir()) {
        MoveX = MoveY = 0;
        getHeight();
      }
      FloorHeight = FloorProbe[1];
      if (StateTime > 30) {
        if (canStandGround()) {
          CurState = E_LAND;
          StateTime = 0;
          InAir = 0;
        } else {
          CurState = E_FALL;
          // No ground at the end of the jump: the fall starts at table entry 5 and ends in the
          // landing pose through OldState.
          FallIndex = 5;
          OldState = E_LAND;
        }
      } else {
        StateTime += 1;
      }
      break;
    case E_FALL:
      Attribute = 4;
      switch (tableFallStep(*this, FallIndex, true)) {
        case TableFall::Landed:
          CurState = OldState;
          InAir = 0;
          break;
        case TableFall::Lost: return loseEnemy(*this, LossFrom::Fall);
        case TableFall::Falling: break;
      }
      break;
    case E_LAND:
      CurFrame = Form + 137 + StateTime;
      Attribute = 1;
      if (StateTime > 7) {
        CurState = E_WALK;
        StateTime = 0;
      } else {
        StateTime += 1;
      }
      break;
    case E_GROW1: growState(815, FormMedium); break;
    case E_GROW2: growState(893, FormLarge); break;
    case E_KNOCKED: knockedState(); break;
    case E_KICKED:
      if (kickedState() == 0) return 0;
      break;
    case E_EXPLODE:
      if (explodeState() == 0) return 0;
      break;
    case E_WALK: walkState(); break;
    case E_ATTACKED3LV1:
    case E_ATTACKED3LV1BACK:
      // An unlit bomb reacts as to any bump and grows; a lit one gets the short freeze and
      // explodes.
      if (lit()) {
        NextState = E_EXPLODE;
        HitStop = 4;
        Shake = 2;
      } else {
        knockedState();
      }
      break;
    case E_STEPPED:
      if (lit()) {
        NextState = E_EXPLODE;
        break;
      }
      CurFrame = Form + 147 + StateTime;
      StateTime += 1;
      if (StateTime == 20) grow();
      break;
    case E_BLOWNAWAY:
    case E_THUNDERED:
      CurFrame = Form + 41 + StateTime % 33;
      Attribute = 1;
      StateTime += 1;
      if (StateTime > 100) {
        NextState = E_WALK;
        if (oneIn(2)) AccelX = Standstill;
        if (oneIn(2)) AccelY = Standstill;
      }
      break;
    default: break;
  }
  TailRule tail;
  tail.lossBelow200 = false;
  tail.clampDepth = false;
  enemyTail(*this, tail);
  Attribute |= 16;
  CommitRule commit;
  commit.resetInAir = false;
  commit.dyingState = 0;
  commitPending(*this, commit, nullptr);
  return 1;
}

// The highest frame used is the last of the second growth, 893 + 76 = 969, which is just
// LastFrame.
void WalkBomb::show() {
  if (CurFrame < 0 || CurFrame > LastFrame)
    fatalError("\nCurFrame = %d\nCurState = %d\nCommonCount = %d", CurFrame, CurState, StateTime);
  showFixedShadow(*this, 257, 11, 9);
  showShakingBody(*this, Set);
}

// HP is left alone, though the full damage is returned. For a lit bomb, damage above 6 or a kind
// from 40 to 43 kicks it; damage 6 of another kind sets it off. The unsigned casts make a negative
// char count as a large value.
char WalkBomb::setAttacked(char damage, char fromFacing, char kind) {
  HittableBy1 = HittableBy2 = 0;
  const unsigned char d = static_cast<unsigned char>(damage);
  const unsigned char k = static_cast<unsigned char>(kind);
  if (lit()) {
    if ((k >= 40 && k <= 43) || d > 6) {
      NextState = E_KICKED;
    } else {
      NextState = E_EXPLODE;
      HitStop = 4;
      Shake = 2;
    }
  } else {
    NextState = E_KNOCKED;
  }
  Attribute = 20;
  Flip = fromFacing == 0 ? 1 : 0;
  playSoundStereo(SoundHit, X, Y, 0);
  return damage;
}
