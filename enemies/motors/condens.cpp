/*
 * Runs an enemy tied to a home area, the cells where getAttrWarp gives HomeCell. idleState and
 * decide choose between standing, walking and two attacks while a hero is inside; a state that
 * ends outside leads through warpHome to the spawn point and on to revival. stateWork calls one
 * handler a tick, and the handlers step through frame runs by ActCount or StateTime. HitStop
 * freezes a run, newFrame limits work to once per frame, and HitGuard remembers which strike
 * window has landed. The conditions name absolute frame numbers, so they have to move together
 * with the runs.
 */
#include "enemies/motors/condens.h"

#include <cstdlib>

#include "enemies/kit/hero_targets.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"

namespace {

constexpr char E_STAND = 1, E_ATTACK = 3, E_STRUCK1 = 4, E_STRUCK2 = 5, E_STRUCK3 = 6, E_SATTACK = 9, E_STAND2 = 10,
               E_IDLE = 11, E_DECIDE = 12, E_WARPHOME = 13, E_FALL = 14, E_REVIVAL = 15, E_AIRSTRUCK = 18,
               E_WALK = 30, E_START = 33, E_ATTACKED3LV2 = 54, E_THROWNBACK = 70, E_THROWNFRONT = 71,
               E_CATCHHIT = 72, E_STEPPED = 73, E_BLOWNAWAY = 74, E_THUNDERED = 75, E_THROWNUP = 79,
               E_CATCHED = 80, E_DEAD = 81;

// The first number is the run's first frame and the second the offset of its last: ATTACK covers
// 121 to 169 and STRUCK1 begins at 170.
constexpr FrameRun STAND{0, 79, 3}, STAND2{576, 10, 3}, WALK{80, 27, 1}, ATTACK{121, 48, 1}, STRUCK1{170, 25, 2},
    STRUCK2{196, 99, 1}, STRUCK3{296, 84, 1}, STEPPED{381, 20, 2}, DEFEND{402, 41, 1}, SATTACK{444, 131, 1},
    REVIVAL{668, 51, 1}, DEAD{587, 80, 1}, UTHROW{720, 89, 2};
constexpr int AwayFrame = 79;
constexpr int WalkTicks = 53;
constexpr char HomeCell = 32;

const FamilyHitRows CondensRows = [] {
  FamilyHits rows{};
  // With these two limits a damage of 3 is all that is left for the medium row.
  rows.lightBelow = 3;
  rows.heavyFrom = 4;
  rows.dead = {E_DEAD, 0, 8, 2, true, 6};
  rows.light = {E_STRUCK1, 0, 4, 1, true, 4};
  rows.medium = {E_STRUCK2, 0, 8, 2, true, 5};
  rows.heavy = {E_STRUCK3, 0, 8, 2, true, 6};
  rows.kind50 = {E_STRUCK1, 0, 4, -1, true, 4};
  rows.kind78 = {E_STRUCK1, 0, 4, 1, true, 4};
  rows.kind79 = {E_THROWNUP, 0, 12, -1, false, 6, true};
  rows.kind48 = {E_AIRSTRUCK, 0, 8, 2, false, 6};
  rows.kind76 = {E_STRUCK2, 0, 8, -1, false, 4};
  return familyHitRows(rows);
}();

constexpr FamilyStates CondensStates{E_FALL, E_DECIDE, E_DEAD, E_STRUCK1, E_STEPPED};

bool heroAtHome(int n) {
  const Player* h = liveHero(n);
  return h != nullptr && getAttrWarp(h->X, h->Y) == HomeCell;
}

}  // namespace

Condens::Condens(int x, int y, char facing, int walkOdds, int attackOdds, int spare1, int dropsGems, int slot)
    : FrameFamily({EnemyFrameSet::Set8, 0, false, 12, CondensStates}) {
  place(x, y, facing, walkOdds, attackOdds, slot,
        slot > 0 ? nullptr : new ControlCondens(x, y, facing, walkOdds, attackOdds, spare1, 0, 0, 0));
  HP = 32;
  // Any value of dropsGems but 0 gives the same 2 gems.
  Gems = dropsGems == 0 ? 0 : 2;
  HalfWidth = 17;
  FootHalfWidth = 8;
  CurState = OldState = E_START;
}

HitRows Condens::hitRows() const { return {CondensRows, 0}; }

int Condens::CheckLimitAreaOnly() const { return getAttrWarp(X, Y) == HomeCell ? 1 : 0; }

// A bit mask, 1 for hero 1 and 2 for hero 2, so 3 means both; walkTarget switches on these values.
int Condens::CheckPlayerIsInThisArea() const { return (heroAtHome(1) ? 1 : 0) | (heroAtHome(2) ? 2 : 0); }

int Condens::CheckLimitArea() {
  if (CheckLimitAreaOnly()) {
    EdgeTurned = 0;
    return 1;
  }
  // Turns only once per trip outside. EdgeTurned is cleared again only inside the area; without it
  // the enemy would turn back and forth on every tick until it was in.
  if (EdgeTurned == 0 && (CurState == E_WALK || CurState == E_ATTACK)) {
    MoveX = -MoveX;
    MoveY = -MoveY;
    Flip ^= 1;
    EdgeTurned = 1;
    return 0;
  }
  return 1;
}

Realactor* Condens::walkTarget() {
  switch (CheckPlayerIsInThisArea()) {
    case 1: return liveHero(1);
    case 2: return liveHero(2);
    // With both heroes at home the family's own choice decides. A hero outside the area is not
    // walked to while only the other is in it.
    case 3: return FrameFamily::walkTarget();
    default: return nullptr;
  }
}

// Strikes every live hero in a box around the body, in front and behind alike: with HalfWidth 17 a
// reachX of 30 covers 47 pixels to either side. It forces the hero's next state and takes the HP
// directly, not through setAttacked. With unhittableToo only bit 4 of Attribute spares a hero;
// otherwise bit 1 must be set.
char Condens::discharge(char power, char heroState, int reachX, int reachZ, bool unhittableToo) {
  char hit = 0;
  for (int n = 1; n <= 2; ++n) {
    Player* h = liveHero(n);
    if (h == nullptr) continue;
    if (unhittableToo ? (h->Attribute & 4) != 0 : (h->Attribute & 1) == 0) continue;
    if (h->Y < Y - HalfDepth || h->Y > Y + HalfDepth) continue;
    if (h->X < X - HalfWidth - reachX || h->X > X + HalfWidth + reachX) continue;
    if (h->Z < Z - 6 || h->Z > Z + reachZ) continue;
    h->EnergyLossFlag = 1;
    h->NextState = heroState;
    h->HP -= static_cast<unsigned char>(power);
    hit = 1;
  }
  return hit;
}

char Condens::scanAttackExt(char power, char heroState, int reachX, int reachZ) {
  return discharge(power, heroState, reachX, reachZ, false);
}

char Condens::scanAttackExt2(char power, char heroState, int reachX, int reachZ) {
  return discharge(power, heroState, reachX, reachZ, true);
}

void Condens::afterTick() {
  // The upper bits count ticks, so a grab (which needs exactly 1) works once in 16 ticks.
  Attribute = static_cast<char>(static_cast<unsigned char>(Attribute) + 16);
}

void Condens::goHomeOr(char state) {
  if (CheckLimitAreaOnly()) {
    enter(state);
  } else {
    enter(E_WARPHOME);
  }
}

bool Condens::stateWork() {
  switch (CurState) {
    case E_START: start(); break;
    case E_IDLE: idleState(); break;
    case E_DECIDE: decide(); break;
    case E_STAND:
    case E_STAND2: stand(); break;
    case E_WALK: walk(); break;
    case E_ATTACK: attack(); break;
    case E_SATTACK: chargedAttack(); break;
    // Whether thrown, kneed or held, it answers with the same discharge instead of a throw
    // reaction.
    case E_THROWNBACK:
    case E_THROWNFRONT:
    case E_CATCHHIT:
    case E_CATCHED: defend(); break;
    case E_STRUCK1: struck1(); break;
    case E_STRUCK2: struck2(); break;
    case E_STRUCK3:
    case E_AIRSTRUCK:
    case E_THROWNUP: knockDown(CurState); break;
    case E_DEAD: return dying();
    case E_FALL: return fallTick();
    case E_WARPHOME: warpHome(); break;
    case E_REVIVAL: revival(); break;
    case E_ATTACKED3LV2:
    case E_STEPPED: stepped(); break;
    case E_BLOWNAWAY:
      // Set before thundered so that struck2, if it follows, keeps the body out of reach from its
      // first new frame.
      Armour = 1;
      thundered();
      break;
    case E_THUNDERED: thundered(); break;
    default: break;
  }
  return true;
}

void Condens::start() {
  CurFrame = 0;
  Z = FloorHeight = getZHeight(X, Y);
  enter(E_IDLE);
}

void Condens::idleState() {
  Attribute = 1;
  if (PauseFlag) {
    CurFrame = 0;
    return;
  }
  if (CheckPlayerIsInThisArea() != 0) {
    enter(E_DECIDE);
    return;
  }
  const Realactor* p = target();
  // The tick count and the hero's row vary the stand; the null test comes first because the row is
  // read from the target. Only E_STAND watches for a hero coming close.
  enter(p == nullptr || (StateCount + p->Y) % 3 == 0 ? E_STAND : E_STAND2);
}

void Condens::decide() {
  Attribute = 1;
  if (PauseFlag) {
    CurFrame = 0;
    return;
  }
  // The order matters: being away from home and having no floor are settled before any attack or
  // walk is considered.
  if (!CheckLimitAreaOnly()) {
    enter(E_WARPHOME);
    return;
  }
  getHeight();
  if (canFall()) {
    startFall(E_DECIDE, 0);
    return;
  }
  if (g_random(AttackOdds) == 0) {
    // The nearer range is tested first, so a hero close by meets the charged attack and the plain
    // one is left for the wider range.
    if (CheckPlayerAttackingArea(40)) {
      enter(E_SATTACK);
      return;
    }
    if (CheckPlayerAttackingArea(80)) {
      enter(E_ATTACK);
      return;
    }
  }
  if (CheckPlayerIsInThisArea() == 0) {
    enter(E_IDLE);
    return;
  }
  // Only a draw of 0 goes on to the walk; any other draw picks one of the two stands at random. If
  // WalkProcess then refuses, the state stays and decides again next tick.
  if (g_random(WalkOdds) != 0) {
    enter((g_random(10) & 1) ? E_STAND : E_STAND2);
    return;
  }
  if (WalkProcess()) enter(E_WALK);
}

void Condens::stand() {
  if (PauseFlag) {
    // Takes back a count while the game is paused, so the stand goes on later from where it was.
    ActCount -= 1;
    return;
  }
  if (CurState == E_STAND && CheckPlayerAttackingArea(40)) {
    frameOf(STAND, ActCount);
    enter(E_SATTACK);
    return;
  }
  idle(CurState == E_STAND ? STAND : STAND2, E_IDLE);
}

void Condens::walk() {
  if (PauseFlag) {
    ActCount -= 1;
    return;
  }
  frameOf(WALK, ActCount);
  MoveX = WalkX;
  MoveY = WalkY;
  getHeightXY();
  if (!canMove()) MoveX = MoveY = 0;
  CheckLimitArea();
  // Probed again because CheckLimitArea may just have reversed the move.
  getHeightXY();
  setCurHeight();
  if (ActCount >= WalkTicks) {
    // The walk hands over to the decision without forgetting the frame it acted on.
    const int last = LastFrame;
    enter(E_DECIDE);
    LastFrame = last;
  }
}

void Condens::attack() {
  frameOf(ATTACK, ActCount);
  if (!frozen(ActCount)) {
    // The frame's own x motion is taken only when a new frame begins, not again on each tick that
    // shows it.
    if (newFrame()) takeFrameMoveX();
    getHeightX();
    if (canMove()) {
      CheckLimitArea();
      getHeightXY();
    } else {
      MoveX = 0;
      getHeight();
    }
    setCurHeight();
    // Each window lands at most once: a hit sets HitGuard to the window's own value, which shuts
    // it but leaves the later one open. As the windows do not overlap, keeping the latest value is
    // enough.
    if (CurFrame >= 142 && CurFrame <= 145 && windowOpen(1) && scanAttack(2, 11)) {
      HitStop = 2;
      HitGuard = 1;
    }
    if (CurFrame >= 153 && CurFrame <= 156 && windowOpen(2) && scanAttack(2, 11)) {
      HitStop = 2;
      HitGuard = 2;
    }
  }
  if (ActCount >= ATTACK.last()) enter(E_DECIDE);
}

void Condens::chargedAttack() {
  frameOf(SATTACK, ActCount);
  // Charged: it strikes but cannot be struck, also while a discharge holds it still.
  Attribute = CurFrame >= 455 && CurFrame <= 504 ? 2 : 1;
  if (!frozen(ActCount) && newFrame(true)) {
    Z -= frameMoveY();
    if (CurFrame >= 531) HitGuard = 0;
    // Three discharges follow one another without a gap, each reaching farther than the last: with
    // HalfWidth 17 they cover 47, 52 and 62 pixels to either side. A hero caught by all three
    // loses 3 + 3 + 6 = 12.
    const struct {
      int first, last, bit;
      char power, heroState;
      int reachX, reachZ, hitStop;
    } windows[] = {{455, 479, 1, 3, 11, 30, 30, 2}, {480, 494, 2, 3, 68, 35, 40, 4}, {495, 504, 4, 6, 15, 45, 40, 12}};
    for (const auto& w : windows) {
      if (CurFrame < w.first || CurFrame > w.last || !windowOpen(w.bit)) continue;
      if (scanAttackExt2(w.power, w.heroState, w.reachX, w.reachZ)) {
        HitStop = w.hitStop;
        Shake = 0;
        HitGuard = static_cast<unsigned char>(w.bit);
      }
    }
  }
  if (ActCount >= SATTACK.last()) enter(E_DECIDE);
}

void Condens::defend() {
  // The hero holding it is held in turn while it discharges.
  if (Realactor* holder = target()) holder->NextState = 11;
  frameOf(DEFEND, StateTime);
  Attribute = 1;
  if (!frozen(StateTime)) {
    // The first window takes no HP and only forces state 11 on the hero; the second, from frame
    // 412, takes 6 and sends the hero to state 68.
    if (CurFrame >= 403 && CurFrame <= 411 && windowOpen(1) && scanAttackExt(0, 11, 30, 30)) {
      HitStop = 12;
      Shake = 0;
      HitGuard = 1;
    }
    if (CurFrame >= 412 && CurFrame <= 436 && windowOpen(2) && scanAttackExt(6, 68, 30, 30)) {
      HitStop = 12;
      Shake = 0;
      HitGuard = 2;
    }
  }
  if (StateTime >= DEFEND.last()) enter(E_DECIDE);
}

void Condens::struck1() {
  frameOf(STRUCK1, StateTime);
  if (!frozen(StateTime)) {
    const bool fresh = newFrame();
    if (fresh) FloorHeight = FloorProbe[1];
    // A false result means the reaction is over, so the end test below must not act on it.
    if (!knockBack(fresh, Steps::Even, E_STRUCK1)) return;
  }
  if (StateTime >= STRUCK1.last()) goHomeOr(E_DECIDE);
}

void Condens::struck2() {
  frameOf(STRUCK2, StateTime);
  if (frozen(StateTime)) {
    // Tells two freezes apart: held by a blow it has received it shakes, held by its own
    // discharge, which sets HitGuard, it does not.
    Shake = HitGuard == 0 ? 2 : 0;
  } else if (newFrame()) {
    takeFrameMoveX();
    Z -= frameMoveY();
    Attribute = Armour != 0 || CurFrame > 216 ? 0 : 1;
    FloorHeight = FloorProbe[1];
  }
  // DischargeFrame lets each of the 17 frames strike once, so this window can hit repeatedly,
  // unlike those closed by HitGuard. It is set back to -1 when the reaction ends, or the next one
  // could not strike.
  if (CurFrame >= 261 && CurFrame <= 277 && HitStop == 0 && CurFrame > DischargeFrame && scanAttack(1, 11)) {
    HitStop = 4;
    Shake = 0;
    HitGuard = 1;
    DischargeFrame = CurFrame;
  }
  getHeightX();
  if (!canMove()) {
    MoveX = 0;
    getHeight();
  }
  // Up to frame 260 it falls as soon as the floor is gone. From 261 to 276 it hangs in the air
  // while it discharges, and may fall again from 277.
  if (CurFrame <= 260) {
    if (canFall()) {
      startFall(CheckLimitAreaOnly() ? E_STRUCK2 : E_WARPHOME, 0);
      return;
    }
  } else {
    Attribute = 0;
    if (CurFrame >= 277 && canFall()) {
      startFall(E_STRUCK2, 0);
      return;
    }
  }
  if (StateTime >= STRUCK2.last()) {
    // The way home skips the resets below; revival makes them at its end.
    if (!CheckLimitAreaOnly()) {
      enter(E_WARPHOME);
      return;
    }
    enter(E_DECIDE);
    Attribute = 1;
    Armour = 0;
    DischargeFrame = -1;
    StateTime = 0;
  }
}

void Condens::knockDown(char state) {
  const bool launched = state == E_THROWNUP;
  const FrameRun& run = launched ? UTHROW : STRUCK3;
  const KnockDown k = launched ? KnockDown{735, 747, false} : KnockDown{307, 316, false};
  frameOf(run, StateTime);
  if (!frozen(StateTime)) {
    if (newFrame()) {
      if (!knockDownFrame(k)) return;
      if (state == E_STRUCK3) Attribute = 0;
      // Struck in the air it can be hit until it touches the ground, while E_STRUCK3 keeps it out
      // of reach throughout.
      if (state == E_AIRSTRUCK) Attribute = CurFrame < k.touchGround ? 1 : 0;
      // Outside its area it does not play the lying frames but warps as soon as it has touched
      // down.
      if (state == E_STRUCK3 && CurFrame >= k.touchGround && !CheckLimitAreaOnly()) {
        enter(E_WARPHOME);
        return;
      }
      if (launched && CurFrame >= k.fallStart) {
        getHeight();
        if (canStandGround()) {
          getHeightXY();
          setCurHeight();
          if (!CheckLimitAreaOnly()) {
            enter(E_WARPHOME);
            return;
          }
        }
      }
    }
    if (launched) {
      getHeightX();
      if (!canMove()) {
        MoveX = 0;
        getHeight();
      }
    }
  }
  if (StateTime >= run.last()) {
    if (state == E_STRUCK3) {
      // No check for home is needed here, as decide makes it on its first unpaused tick.
      enter(E_DECIDE);
    } else {
      goHomeOr(E_DECIDE);
    }
  }
}

bool Condens::dying() {
  Attribute = 0;
  frameOf(DEAD, StateTime);
  if (!frozen(StateTime) && newFrame(true)) {
    // The body has gone into another state, not ended, so the result is still true.
    if (!knockDownFrame({597, 607, false})) return true;
    if (CurFrame >= 644 && CurFrame <= 663 && windowOpen(1) && scanAttackExt2(5, 13, 40, 25)) {
      playSoundStereo(6, X, Y, 0);
      HitStop = 8;
      Shake = 0;
      HitGuard = 1;
    }
  }
  // die is called only once the run has played to its end; until then the first half of the test
  // keeps the enemy going.
  return StateTime < DEAD.last() || die();
}

void Condens::warpHome() {
  CurFrame = AwayFrame;
  Attribute = 0;
  // The equality shows the effect once, at the place it leaves; the body moves to the spawn point
  // only at count 40 and has Attribute cleared on each tick until then.
  if (ActCount == 1)
    EffectList.addActor(new EffectItemPang(X, Y + 2, BaseHeight + Y - getZHeight(X, Y) - 14, 556, 8, 4));
  if (ActCount >= 40) {
    X = SpawnX;
    Y = SpawnY;
    // The fixed-point position must move along with X and Y, or the next move would start from the
    // old place.
    FixedX = X * 256;
    FixedY = Y * 256;
    Z = FloorHeight = getZHeight(X, Y);
    Flip = SpawnFlip;
    enter(E_REVIVAL);
  }
}

void Condens::revival() {
  frameOf(REVIVAL, ActCount);
  if (HitStop > 0) {
    // The animation runs on through the freeze.
    HitStop -= 1;
    StateTime -= 1;
  } else if (newFrame(true)) {
    takeFrameMoveX();
    // It strikes around the spawn point as it reappears, once, during frames 668 to 699.
    if (CurFrame >= 668 && CurFrame <= 699 && windowOpen(1) && scanAttackExt2(5, 13, 20, 10)) {
      HitStop = 4;
      HitGuard = 1;
    }
  }
  if (ActCount >= REVIVAL.last()) {
    enter(E_IDLE);
    Attribute = 1;
    // Clears what a struck2 cut short by the warp has left behind; kept, the armour and the last
    // discharge frame would act on the next blow.
    Armour = 0;
    DischargeFrame = -1;
  }
}

void Condens::stepped() {
  frameOf(STEPPED, StateTime);
  // The result is not needed, since nothing moves here; the call is made for its work on the
  // freeze.
  frozen(StateTime);
  if (StateTime >= STEPPED.last()) enter(E_DECIDE);
}

void Condens::thundered() {
  // Forgets the last frame, so the first frame of the following reaction counts as new.
  LastFrame = -1;
  if (HP <= 0) {
    NextState = E_DEAD;
    HitStop = 12;
    MoveX = MoveY = 0;
    playSoundStereo(6, X, Y, 0);
    return;
  }
  getHeightX();
  // With no floor under it the body takes the air reaction, otherwise the ground one.
  CurState = canFall() ? E_AIRSTRUCK : E_STRUCK2;
}

bool Condens::fallsOutOfView() {
  // Only a beaten enemy is lost by falling out of view; a live one drops its drift and returns by
  // the warp.
  if (HP <= 0) return explodeLost();
  DriftX = 0;
  enter(E_WARPHOME);
  return true;
}

void Condens::landAlive() {
  // A fall begun with E_WARPHOME as its return state still ends in the warp, even if it lands
  // inside the area.
  if (CheckLimitAreaOnly() && OldState != E_WARPHOME) {
    CurState = OldState;
  } else {
    enter(E_WARPHOME);
  }
}
