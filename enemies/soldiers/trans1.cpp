/*
 * Runs a soldier that drops in, walks to a spot in front of its hero and punches, or charges from
 * afar when the hero is near its row. Each tick process runs one state handler through runState,
 * then commits pending changes and does the shared tail; a handler that returns 0 ends the tick
 * before both. The soldier's own actions count in ActCount, which enterOwn clears, while reactions
 * to blows mostly count in StateTime. OldState names the state to resume after a turn, a stand or
 * a fall, so it must be set before entering one.
 */
#include "enemies/soldiers/trans1.h"

#include <array>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_end.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/enemy_tick.h"
#include "enemies/kit/ground_rules.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/motion_table.h"
#include "enemies/kit/slot_link.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"
#include "world/effects/quake.h"

namespace {

constexpr char E_STAND = 1, E_TURNFRONT = 2, E_TURNBACK = 3, E_PUNCH = 4, E_DASH = 6, E_DASHATTACK = 7,
               E_ATTACKED3LV2STANDUP = 8, E_THROWNSTANDUP = 9, E_THROWNFRONTSTANDUP = 10, E_FALL = 11,
               E_LONGIDLE = 12, E_DORMANT = 13, E_THINK = 30, E_DROPIN = 33, E_ATTACKED1 = 50,
               E_ATTACKED3LV1 = 52, E_ATTACKED3LV2 = 54, E_THROWNUP = 79, E_CATCHED = 80, E_DEAD = 81;
constexpr int SoundLight = 4, SoundHeavy = 6;
constexpr int Front = 40;  // it punches from this far in front of its hero
constexpr EnemyFrameSet Set = EnemyFrameSet::Set2;

// Ticks 0 to 11 show frames 64 to 69, ticks 12 to 21 frames 70 to 79, and the rest 80 to 89 at two
// ticks each.
constexpr auto ActEnemyPUNCH = generatedTable<42>([](int i) { return i < 12 ? 64 + i / 2 : (i < 22 ? 58 + i : 80 + (i - 22) / 2); });
// Bit 2 is set on ticks 15 to 25 only, and punchState scans for a hit only while it is.
constexpr auto AtrEnemyPUNCH = generatedTable<42>([](int i) { return i >= 15 && i <= 25 ? 3 : 1; });
constexpr auto MovEnemyPUNCH = generatedTable<42>([](int i) {
  return i == 12 || i == 13 || i == 28 || i == 32 || i == 34 || i == 36 || i == 38 ? 1 : 0;
});
// Nine frames up and back down: entry 8 is frame 98 and entry 16 is frame 90 again.
constexpr auto ActEnemyROTATEFRONT = generatedTable<17>([](int i) { return 90 + (i <= 8 ? i : 16 - i); });
constexpr auto ActEnemyROTATEBACK = generatedTable<17>([](int i) { return 99 + (i <= 8 ? i : 16 - i); });
constexpr auto ActEnemyATTACKED1 = generatedTable<23>([](int i) { return i == 0 ? 112 : 113 + (i - 1) / 2; });
constexpr auto ActEnemyATTACKED3LV1 = generatedTable<42>([](int i) { return i < 6 ? 126 + i / 2 : 129 + (i - 6) / 3; });
constexpr std::array<short, 42> MovXEnemyATTACKED3LV1 = {0, 0, 0, 0, 1, 0, 1, 0, 0, 3, 0, 0, 3, 0, 0, 2, 0, 0, 2, 0, 0,
                                                         0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0};
constexpr auto AtrEnemyDASHATTACK = generatedTable<38>([](int i) { return i <= 20 ? 2 : 1; });

struct VariantValues {
  int hp, gems, light, heavy, punch, dash;
};
// Damage below light makes it flinch, below heavy knocks it back, and from heavy on sends it
// flying.
constexpr VariantValues Variants[3] = {{40, 2, 3, 5, 4, 7}, {90, 4, 7, 10, 5, 9}, {64, 3, 4, 7, 4, 8}};
struct SpeedValues {
  int x, y, patience;
};
// Speed classes 0 to 3; any other class walks as class 0.
constexpr SpeedValues Speeds[4] = {{90, 32, 0}, {128, 64, 100}, {160, 96, 200}, {192, 128, 250}};

// The states that stand still while PauseFlag is 1. Reactions, falls and stand-ups are not listed,
// so they play on.
bool paused(char s) {
  return s == E_STAND || s == E_TURNFRONT || s == E_TURNBACK || s == E_PUNCH || s == E_DASH || s == E_DASHATTACK ||
         s == E_THINK;
}

}  // namespace

Trans1::Trans1(int x, int y, int dashTop, int dashBottom, char aggression, char speedClass, int reserve, int extra,
               int slot, char variant, char dormant, char dormantFlip) {
  placeOnFloor(x, y);
  Variant = variant;
  const VariantValues& v = Variants[variant == 0 ? 0 : (variant == 1 ? 1 : 2)];
  HP = v.hp;
  Gems = v.gems;
  LightLimit = v.light;
  HeavyLimit = v.heavy;
  PunchPower = v.punch;
  DashPower = v.dash;
  // Only a soldier without a positive slot creates its own respawner, and neither dormant nor
  // dormantFlip is handed to it.
  linkSlot(*this, slot,
           slot > 0 ? nullptr
                    : new ControlTrans1(x, y, dashTop, dashBottom, aggression, speedClass, reserve, extra, 0, 0, variant));
  Aggression = aggression;
  // Read as unsigned, so a negative aggression takes the last branch, the same as 3 and above.
  const unsigned char a = static_cast<unsigned char>(aggression);
  // Aggression 0 may dash on every 256th count from more than 220 pixels; 3 may on every 64th from
  // more than 100.
  DashPeriod = a == 0 ? 256 : (a == 1 ? 128 : (a == 2 ? 96 : 64));
  DashRange = a == 0 ? 220 : (a == 1 ? 170 : (a == 2 ? 130 : 100));
  // Unsigned again, so -1 becomes 255 and falls back to class 0 instead of indexing before the
  // table.
  const unsigned char c = static_cast<unsigned char>(speedClass);
  const SpeedValues& s = Speeds[c < 4 ? c : 0];
  WalkSpeedX = s.x;
  WalkSpeedY = s.y;
  WalkPatience = s.patience;
  Partner = firstLiveHero();
  // Starting from the position spreads the dash ticks of soldiers placed at different spots.
  StateCount = x + y;
  Attribute = 1;
  setBox(34, 16, 8, 10);
  Flip = Partner != nullptr && Partner->X <= X ? 1 : 0;
  if (dormant != 0) {
    CurState = E_DORMANT;
    Flip = dormantFlip;
  } else {
    CurState = E_DROPIN;
  }
  HittableBy1 = HittableBy2 = 1;
  DashTop = dashTop;
  DashBottom = dashBottom;
  Shake = 0;
}

Realactor* Trans1::target() const { return heroTarget(Partner); }

char Trans1::process() {
  // A paused soldier skips its handler but still gets the commit and the tail below.
  if (PauseFlag == 1 && paused(CurState)) {
    if (CurState == E_THINK || CurState == E_DASHATTACK) Attribute = 1;
  } else if (runState() == 0) {
    return 0;
  }
  commitPending(*this, {.resetInAir = false, .dyingState = 0, .clearMotion = false}, nullptr);
  enemyTail(*this, {.lossBelow200 = false, .clampDepth = false});
  return 1;
}

char Trans1::runState() {
  switch (static_cast<unsigned char>(CurState)) {
    case E_STAND: standState(); break;
    case E_TURNFRONT: turnState(ActEnemyROTATEFRONT.data(), 17); break;
    case E_TURNBACK: turnState(ActEnemyROTATEBACK.data(), 17); break;
    case E_PUNCH: punchState(); break;
    case E_DASH: dashState(); break;
    case E_DASHATTACK: ramState(); break;
    case E_ATTACKED3LV2STANDUP: return standUpState(416, 42, 87, true);
    case E_THROWNSTANDUP: return standUpState(186, 23, 73, false);
    case E_THROWNFRONTSTANDUP: return standUpState(288, 25, 69, false);
    case E_FALL: return fallState();
    case E_LONGIDLE: longIdleState(); break;
    case E_DORMANT:
      CurFrame = 730 + (ActCount / 2) % 217;
      ++ActCount;
      break;
    case E_THINK: thinkState(); break;
    case E_DROPIN: return dropInState();
    // The odd states turn the soldier round and step down to the even reaction below: 53 becomes
    // 52, whose handler runs on the next tick.
    case 51:
    case 53:
    case 55:
      Flip ^= 1;
      InAir = 0;
      if (CurState == 51) Attribute = 1;
      NextState = 0;
      CurState = static_cast<char>(CurState - 1);
      break;
    case E_ATTACKED1: flinchState(); break;
    case E_ATTACKED3LV1: knockBackState(); break;
    case E_ATTACKED3LV2:
      Attribute = 0;
      InAir = 1;
      // Set before the freeze test, so the frame is right while HitStop holds the flight.
      CurFrame = 398 + StateTime;
      if (frozen(2)) break;
      return flightState(398, 9, 15, E_ATTACKED3LV2STANDUP, 0, false);
    case 70: return flightState(166, 11, 17, E_THROWNSTANDUP, 5, true);
    case 71: return flightState(262, 18, 23, E_THROWNFRONTSTANDUP, 0, true);
    case 72: catchHitState(); break;
    case 73: steppedState(); break;
    case 74:
    case 75:
      InAir = 0;
      AttackPause = 2;
      CurState = E_ATTACKED3LV2;
      break;
    case E_THROWNUP: return thrownUpState();
    case E_CATCHED: caughtState(); break;
    case E_DEAD: return deadState();
    default: break;
  }
  return 1;
}

void Trans1::enterOwn(char state) {
  CurState = state;
  ActCount = 0;
}

// Starts the punch at tick `from`, with AttackHit cleared so that the new swing can land its one
// blow.
void Trans1::enterPunch(int from) {
  enterOwn(E_PUNCH);
  ActCount = from;
  AttackHit = 0;
}

DropFields Trans1::drop() { return {E_FALL, FallIndex, OldState}; }

// True means a fall has begun and the caller must leave its tick; landing resumes `from`.
bool Trans1::fallCheck(char from) {
  getHeight();
  if (!canFall()) return false;
  drop().start(*this, from, 0);
  return true;
}

bool Trans1::lostBelowView() const { return screenFeetRow(*this) > 280; }

// After its last frame it resumes OldState and takes the nearest live hero as its new partner,
// keeping the old one when none is live.
void Trans1::standState() {
  Attribute = 1;
  InAir = 0;
  CurFrame = 539 + ActCount;
  if (ActCount > 61) {
    enterOwn(OldState);
    if (Player* hero = nearestLiveHeroInX(X, HeroTie::Hero1)) Partner = hero;
  } else {
    ++ActCount;
  }
}

// Each table entry lasts three ticks. Flip changes at tick 27, entry 9, just past the middle of
// the turn; the last tick, 50, reads entry 16, so the index stays in the table.
void Trans1::turnState(const short* table, int size) {
  CurFrame = table[std::min(ActCount / 3, size - 1)];
  Attribute = 1;
  InAir = 0;
  if (ActCount == 27) Flip ^= 1;
  if (ActCount > 49) {
    enterOwn(OldState);
  } else {
    ++ActCount;
  }
}

// Callers set MoveX in the facing direction before asking and clear it when the answer is true.
bool Trans1::stepForwardBlocked() {
  getHeightX();
  return (Flip == 1 ? canMoveLeftNotFall() : canMoveRightNotFall()) == 0;
}

void Trans1::punchState() {
  CurFrame = at(ActEnemyPUNCH, ActCount);
  Attribute = static_cast<char>(at(AtrEnemyPUNCH, ActCount));
  InAir = 0;
  // The pause returns before the step and the count, so a landed blow holds the frame for 14 ticks
  // without repeating a move.
  if (AttackPause > 0) {
    --AttackPause;
    return;
  }
  const int step = at(MovEnemyPUNCH, ActCount);
  if (step != 0) {
    // One table unit is a pixel; the seven marked ticks carry the punch seven pixels forward on
    // open ground.
    MoveX = (Flip == 1 ? -step : step) * 256;
    if (stepForwardBlocked()) MoveX = 0;
  }
  // AttackHit limits a swing to one blow, though bit 2 stays set for eleven ticks.
  if (AttackHit == 0 && (Attribute & 2) != 0 && scanAttack(static_cast<char>(PunchPower), 13)) {
    AttackPause = 14;
    AttackHit = 1;
  }
  if (ActCount > 40) {
    enterOwn(E_THINK);
    AttackHit = 0;
  } else {
    ++ActCount;
  }
}

// With withX the probe covers the x step too, so MoveX must be final before the call. A blocked
// step clears MoveY alone and the x step goes on.
void Trans1::closeInOnLane(const Realactor& t, bool withX) {
  MoveY = stepToward(Y, t.Y, WalkSpeedY);
  if (MoveY == 0) return;
  if (withX) {
    getHeightXY();
  } else {
    getHeightY();
  }
  if (!canMoveNotFall()) MoveY = 0;
}

void Trans1::dashState() {
  CurFrame = 141 + ActCount % 25;
  Attribute = 3;
  InAir = 0;
  const Realactor* t = target();
  if (t == nullptr) return;
  // The dash is given up once the hero's row leaves the band from DashTop to DashBottom.
  if (t->Y < DashTop || t->Y > DashBottom) {
    enterOwn(E_THINK);
    return;
  }
  const bool left = Flip == 1;
  // Goes over to the ram when the hero is less than 50 pixels ahead or already passed. Facing left
  // from 300, a hero at 250 is still chased and one at 251 is rammed.
  if (left ? t->X + 50 > X : t->X - 50 < X) {
    enterOwn(E_DASHATTACK);
    AttackHit = 0;
    return;
  }
  // Seven times the walking speed: 90 gives 630, about two and a half pixels a tick.
  MoveX = (left ? -7 : 7) * WalkSpeedX;
  if (stepForwardBlocked()) {
    MoveX = 0;
    enterOwn(E_THINK);
    return;
  }
  closeInOnLane(*t, true);
  ++ActCount;
}

// Slides forward two pixels a tick for 38 ticks. The body can hit once during the first 21, and
// contact holds it for 4 ticks.
void Trans1::ramState() {
  CurFrame = 166 + ActCount;
  Attribute = static_cast<char>(at(AtrEnemyDASHATTACK, ActCount));
  InAir = 0;
  if (AttackPause > 0) {
    --AttackPause;
    return;
  }
  MoveX = Flip == 1 ? -512 : 512;
  if (stepForwardBlocked()) MoveX = 0;
  if (AttackHit == 0 && (Attribute & 2) != 0 && scanBodyAttack()) {
    AttackPause = 4;
    AttackHit = 1;
  }
  if (ActCount > 36) {
    enterOwn(E_THINK);
  } else {
    ++ActCount;
  }
}

// Plays the rise from the ground, one frame a tick. With wakeUpPunch false it ends in a punch;
// with it true, the soldier punches only if its aggression is not 2 and a live hero is near, and
// thinks otherwise.
char Trans1::standUpState(int firstFrame, int deathTick, int lastTick, bool wakeUpPunch) {
  InAir = 0;
  if (StateTime == 0) EffectList.addActor(new EffectQuake(1));
  CurFrame = firstFrame + StateTime;
  Attribute = 0;
  const int step = frameStepX(Set, CurFrame, Flip);
  if (step != 0) {
    MoveX = step;
    if (pushAlongGround(*this, drop(), CurState)) return 1;
  }
  // A beaten soldier dies here, part way through the rise, since the reactions before it only
  // bring it down.
  if (StateTime == deathTick && HP <= 0) {
    enterOwn(E_DEAD);
  } else if (StateTime > lastTick) {
    if (!wakeUpPunch) {
      enterPunch(0);
      Attribute = 1;
    } else if (Aggression == 2) {
      enterOwn(E_THINK);
    } else {
      bool near = false;
      for (int n = 1; n <= 2 && !near; ++n) {
        const Player* hero = liveHero(n);
        if (hero == nullptr) continue;
        // Near is under 80 pixels ahead or under 10 behind: facing left at 200, a hero from 121 to
        // 209 counts.
        near = Flip == 1 ? hero->X > X - 80 && hero->X < X + 10 : hero->X > X - 10 && hero->X < X + 80;
      }
      if (near) {
        enterPunch(0);
        Attribute = 1;
      } else {
        enterOwn(E_THINK);
      }
    }
  } else {
    ++StateTime;
  }
  return 1;
}

char Trans1::fallState() {
  switch (tableFallStep(*this, FallIndex, true)) {
    case TableFall::Landed: CurState = OldState; break;
    case TableFall::Lost: return loseEnemy(*this, LossFrom::Fall);
    case TableFall::Falling: break;
  }
  return 1;
}

// The opening fall keeps its place in ActCount, where fallState uses FallIndex, and lands straight
// into thinking instead of OldState.
char Trans1::dropInState() {
  Attribute = 1;
  switch (tableFallStep(*this, ActCount, true)) {
    case TableFall::Landed: enterOwn(E_THINK); break;
    case TableFall::Lost: return loseEnemy(*this, LossFrom::Fall);
    case TableFall::Falling: break;
  }
  return 1;
}

void Trans1::longIdleState() {
  CurFrame = 730 + ActCount / 2;
  // Two ticks a frame: the idle ends at ActCount 432, on frame 946.
  if (ActCount / 2 > 215) {
    enterOwn(E_THINK);
    AttackHit = 0;
  } else {
    ++ActCount;
  }
}

void Trans1::thinkState() {
  Attribute = 1;
  CurFrame = (ActCount + 48) % 64;
  // The floor is tested only on the first tick of thinking; later steps are kept off drops by the
  // NotFall tests.
  if (ActCount == 0 && fallCheck(E_THINK)) return;
  InAir = 0;
  const Realactor* t = target();
  if (t == nullptr) return;
  // For aggression 0 this needs a count divisible by 256, a hero within 29 rows and at least 221
  // pixels away.
  if (StateCount % DashPeriod == 0 && std::abs(t->Y - Y) < 30 && std::abs(t->X - X) > DashRange) {
    enterOwn(E_DASH);
    return;
  }
  walk(*t);
}

// Turns by way of the back when the hero's row is above its own, else by way of the front, and
// then thinks again.
void Trans1::turnToward(const Realactor& t) {
  OldState = E_THINK;
  enterOwn(t.Y < Y ? E_TURNBACK : E_TURNFRONT);
}

void Trans1::walk(const Realactor& t) {
  // Aims 40 pixels from the hero on the soldier's own side. With the hero at 100, a soldier at 200
  // heads for 140, while one at 120 is already inside and keeps its x.
  GoalX = t.X + Front < X ? t.X + Front : (t.X - Front > X ? t.X - Front : X);
  GoalY = t.Y;
  const bool arrived = X == GoalX && Y == GoalY;
  if (GoalX != X) {
    const bool left = GoalX < X;
    if ((Flip == 1) != left) {
      turnToward(t);
      return;
    }
    MoveX = left ? -WalkSpeedX : WalkSpeedX;
    if (stepForwardBlocked()) {
      // The way ahead is blocked: step aside, and try the other side next time.
      MoveX = 0;
      MoveY = SideStep * WalkSpeedY;
      getHeightY();
      if (!canMoveNotFall()) {
        MoveY = 0;
        // Both ways are blocked, so the sidestep changes sign and the next tick tries the other
        // row direction.
        SideStep = -SideStep;
      }
    } else {
      closeInOnLane(t, true);
    }
  } else {
    // At the right x it may still have its back to the hero, and must turn before it can punch.
    if ((Flip == 0 && t.X < X) || (Flip == 1 && t.X >= X)) {
      turnToward(t);
      return;
    }
    MoveX = 0;
    closeInOnLane(t, false);
  }
  if (arrived) {
    enterPunch(0);
  } else if (ActCount > WalkPatience + 128) {
    // Speed class 0 gives up after ActCount passes 128 and class 3 after 378; the stand that
    // follows can pick another hero.
    OldState = E_THINK;
    enterOwn(E_STAND);
  } else {
    ++ActCount;
    // Only variant 1 drops into the long idle, and only after 100 ticks of walking with the hero
    // more than 140 pixels off.
    if (Variant == 1 && ActCount > 100 && (t.X + t.Y + Y) % 4 == 0 && std::abs(t.X - X) > 140) enterOwn(E_LONGIDLE);
  }
}

// Uses up one tick of HitStop; true tells the caller to hold its state's clock.
bool Trans1::frozen(char shake) {
  if (HitStop <= 0) return false;
  Shake = shake;
  --HitStop;
  return true;
}

// Health is tested before the freeze, so a beaten soldier goes into the flight at once and any
// HitStop left is spent there. True means the caller must return.
bool Trans1::beatenOrFrozen(char shake) {
  if (HP <= 0) {
    CurState = E_ATTACKED3LV2;
    NextState = 0;
    StateTime = 0;
    return true;
  }
  return frozen(shake);
}

void Trans1::flinchState() {
  CurFrame = at(ActEnemyATTACKED1, StateTime);
  Attribute = 1;
  InAir = 0;
  if (beatenOrFrozen(1)) return;
  if (fallCheck(E_ATTACKED1)) return;
  if (StateTime > 21) {
    enterOwn(E_THINK);
  } else {
    ++StateTime;
  }
}

void Trans1::knockBackState() {
  CurFrame = at(ActEnemyATTACKED3LV1, StateTime);
  Attribute = 1;
  InAir = 0;
  if (beatenOrFrozen(2)) return;
  const int push = at(MovXEnemyATTACKED3LV1, StateTime);
  if (push != 0) {
    // Pushes against the facing direction, at 256 units a pixel; the table adds up to 21 pixels
    // over the whole reaction.
    MoveX = (Flip == 1 ? push : -push) * 256;
    if (pushAlongGround(*this, drop(), E_ATTACKED3LV1)) return;
  }
  if (StateTime > 40) {
    enterOwn(E_THINK);
    Attribute = 1;
  } else {
    ++StateTime;
  }
}

// Flies frame by frame. Landing is not tested up to tick landFrom, so the ground it leaves does
// not end the flight at once. If it is still airborne after flyUntil, a table fall takes over and
// leads to standUp on landing: with 9 and 15, landing counts from tick 10 and the fall starts at
// 16.
char Trans1::flightState(int firstFrame, int landFrom, int flyUntil, char standUp, int fallIndex, bool pauseOnHit) {
  Attribute = 0;
  InAir = 1;
  CurFrame = firstFrame + StateTime;
  if (pauseOnHit && AttackPause > 0) {
    --AttackPause;
    return 1;
  }
  flyByFrame(*this, Set, CurFrame);
  if (scanThrowAttacked() && pauseOnHit) AttackPause = 2;
  if (StateTime <= landFrom) {
    ++StateTime;
  } else if (canStandGround()) {
    CurState = standUp;
    StateTime = 0;
  } else if (lostBelowView()) {
    return loseEnemy(*this, LossFrom::Fall);
  } else if (StateTime <= flyUntil) {
    ++StateTime;
  } else {
    drop().start(*this, standUp, fallIndex);
    StateTime = 0;
  }
  return 1;
}

void Trans1::catchHitState() {
  InAir = 0;
  Attribute = 0;
  CurFrame = 506 + StateTime;
  if (StateTime == 0) playSoundStereo(4, X, Y, 0);
  // A hold blow that kills breaks the hold: the body goes into the flight and the holder is put in
  // state 1.
  if (StateTime == 9 && HP <= 0) {
    CurState = E_ATTACKED3LV2;
    StateTime = 0;
    if (Realactor* holder = target()) holder->CurState = 1;
  } else if (StateTime > 30) {
    CurState = E_CATCHED;
    StateTime = 0;
    Attribute = 1;
    // Opened again to both heroes, so that the next blow of the hold can land.
    HittableBy1 = HittableBy2 = 1;
  } else {
    ++StateTime;
  }
}

void Trans1::steppedState() {
  InAir = 0;
  Attribute = 1;
  CurFrame = 359 + StateTime;
  if (StateTime == 0) playSoundStereo(4, X, Y, 0);
  if (HP <= 0) {
    CurState = E_ATTACKED3LV2;
    StateTime = 0;
  } else if (StateTime > 36) {
    if (Aggression != 1) {
      enterOwn(E_THINK);
    } else if ((rand() & 3) == 0) {
      enterPunch(0);
    }
  } else {
    ++StateTime;
  }
}

// Ticks below 25 are the flight and the rest is the time on the ground. Landing and the start of a
// table fall both set StateTime to 25, so that the second half plays once the soldier is down.
char Trans1::thrownUpState() {
  InAir = 1;
  CurFrame = 613 + StateTime;
  if (StateTime == 25) Attribute = 0;
  if (frozen(1)) return 1;
  flyByFrame(*this, Set, CurFrame);
  if (StateTime < 25) {
    scanThrowAttacked();
    if (canStandGround()) {
      StateTime = 25;
    } else if (lostBelowView()) {
      return loseEnemy(*this, LossFrom::Fall);
    } else if (StateTime == 24) {
      drop().start(*this, E_THROWNUP, 4);
      StateTime = 25;
      return 1;
    }
  } else if (canFall()) {
    drop().start(*this, E_THROWNUP, 0);
    Attribute = 1;
    return 1;
  } else if (HP <= 0) {
    enterOwn(E_DEAD);
    return 1;
  }
  if (StateTime > 111) {
    OldState = E_THINK;
    enterOwn(E_STAND);
    Attribute = 1;
  } else {
    ++StateTime;
  }
  return 1;
}

void Trans1::caughtState() {
  CurFrame = 166;
  Attribute = 0;
  Realactor* holder = target();
  keepInFrontOfHolder(*this, holder, true);
  // After 200 ticks it breaks free, starting the punch at tick 15, the first that can hit, and
  // letting the holder go to state 1.
  if (StateTime > 200) {
    enterPunch(15);
    if (holder != nullptr) holder->NextState = 1;
  }
  ++StateTime;
}

// Holds the body for 31 ticks before the end with its drop.
char Trans1::deadState() {
  Attribute = 0;
  if (ActCount > 30) return dieWithDrop(*this);
  ++ActCount;
  return 1;
}

char Trans1::scanAttack(char power, char kind) {
  return scanBlow(*this, target(), reachingBlow(Set, power, kind));
}

char Trans1::scanBodyAttack() {
  Realactor* t = target();
  if (!blowTargetOpen(*this, t)) return 0;
  // Y less Z is the row of the feet on the screen; the hero's feet must lie between the top and
  // the bottom of this body.
  const int feet = t->Y - t->Z;
  if (feet < Y - Z - BodyHeight || feet > Y - Z) return 0;
  // The boxes must overlap in x; merely touching edges do not count.
  if (std::abs(X - t->X) >= t->HalfWidth + HalfWidth) return 0;
  t->setAttacked(static_cast<char>(DashPower), Flip, 0);
  t->EnergyLossFlag = 1;
  createEnemyEffect(Flip == 1 ? X - 20 : X + 20, Y, Y - BodyHeight / 2 - Z + BaseHeight, 13);
  return 1;
}

char Trans1::scanThrowAttacked() { return scanThrown(*this, ThrownSpark::AtBody); }

// Picks the reaction by kind and damage. For variant 0, with limits 3 and 5, an ordinary blow of 2
// flinches, 3 or 4 knocks back and 5 sends it flying. The damage is read as unsigned, so it always
// falls within 0 to 255.
char Trans1::setAttacked(char damage, char fromFacing, char kind) {
  // The limits are the variant's own, so the rows are laid out for each blow.
  const std::array<HitRow, 8> rows = {{
      {0, 43, 0, LightLimit - 1, E_ATTACKED1, true, 4, SoundLight},
      {0, 43, LightLimit, HeavyLimit - 1, E_ATTACKED3LV1, true, 12},
      {0, 43, HeavyLimit, 255, E_ATTACKED3LV2, true, 8},
      {48, 48, 0, 255, E_ATTACKED3LV2, true, 8},
      {50, 50, 0, 255, E_ATTACKED1, true, 4, SoundLight},
      {76, 77, 0, 255, E_ATTACKED3LV2, true, 8, SoundLight},
      {78, 78, 0, 255, E_ATTACKED1, true, -1, SoundLight},
      {79, 79, 0, 255, E_THROWNUP, false, 12, -1, true},
  }};
  return applyHitRows(*this, {rows, SoundHeavy}, static_cast<unsigned char>(damage), fromFacing,
                      static_cast<unsigned char>(kind));
}

void Trans1::show() {
  showFixedShadow(*this, 247, 17, 13, 3);
  showShakingBody(*this, Set, {.facingRelative = true});
}
