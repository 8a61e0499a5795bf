/*
 * Each tick stateWork() holds the calm states during a pause, turns the piano, then runs the work
 * of the current state; it can return false only from the fall and death states. StateCount is the
 * long rhythm that decides when it plays, walks or strikes, while StateTime counts the frames
 * inside one state. chooseAttack() is asked from standing, playing and recovering alike. Blows end
 * in E_THINK, and hit reactions leave through recover(), which may answer with a blow at once.
 */
#include "enemies/piano/piano.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_scans.h"
#include "enemies/kit/hit_table.h"
#include "enemies/kit/table_drop.h"
#include "engine/audio/sound_effects.h"
#include "heroes/player.h"

namespace {

constexpr char E_STAND = 1, E_JUMP = 4, E_FALL = 13, E_PLAY = 16, E_ATTACK1 = 20, E_ATTACK2 = 21, E_ATTACK3 = 22,
               E_THINK = 30, E_RUN = 31, E_DEAD = 81;

constexpr WalkStepRule PianoWalk{50, 20};
constexpr HitTable PianoHits{11, 18, 73, 74, 4, 12};

// The tune: the frames of the playing run that strike a key, and the key's sound.
struct Note {
  int frame, sound;
};
// The order does not matter, as the whole list is checked on each tick. Playing shows frame 25 +
// StateTime, so the note on frame 126 sounds at StateTime 101.
constexpr Note Tune[] = {{126, 74}, {186, 74}, {203, 74}, {143, 73}, {154, 73}, {167, 73}};

constexpr int Blow1Windows[][2] = {{411, 421}};
constexpr int Blow2Windows[][2] = {{441, 447}, {456, 466}};
constexpr int Blow3Windows[][2] = {{524, 584}};

}  // namespace

Piano::Piano(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot)
    : PianoTemplate(EnemyFrameSet::Set3, PianoWalk, PianoHits) {
  CurState = OldState = E_STAND;
  start(x, y, speedX, speedY, slot, slot > 0 ? nullptr : new ControlPiano(x, y, speedX, speedY, spare, 0, 0, 0));
  HP = 130;
  Gems = 5;
  BodyHeight = 28;
  HalfWidth = 12;
  HalfDepth = 3;
  FootHalfWidth = 7;
  Shake = 1;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
  Flip = 1;
  CurFrame = 10;
}

// A blow can start only when StateCount is a multiple of 35. At a distance of 55, E_ATTACK3 also
// needs a multiple of 14, so it comes at 70 and 140 but not at 35. With `recovery` set, the same
// distance passes to the last branch and gives E_ATTACK2. A target 5 or more away in depth is
// ignored.
bool Piano::chooseAttack(bool recovery) {
  const Realactor* t = target();
  if (t == nullptr || StateCount % 35 != 0) return false;
  const int dx = std::abs(t->X - X);
  if (std::abs(t->Y - Y) >= 5) return false;
  char blow = 0;
  if (dx < 50) {
    blow = E_ATTACK1;
  } else if (dx < 60 && !recovery) {
    if (StateCount % 14 == 0) blow = E_ATTACK3;
  } else if (dx < 110 && StateCount % 7 == 0) {
    blow = E_ATTACK2;
  }
  if (blow == 0) return false;
  go(blow);
  return true;
}

void Piano::recover(char otherwise, bool restartsRhythm) {
  Attribute = 1;
  // The blow is tried before StateCount can be reset, so it is judged by the old rhythm. When one
  // starts, the walking fields below are left alone.
  if (chooseAttack(true)) return;
  go(otherwise);
  if (otherwise != E_THINK) return;
  AttackHit = 0;
  InAir = 0;
  VelX = WalkSpeedX;
  VelY = WalkSpeedY;
  if (restartsRhythm) StateCount = 0;
}

bool Piano::stateWork() {
  // States such as 181 do not fit a signed char and would read as -75; the cast brings the number
  // back for the comparisons and the case labels.
  const unsigned char state = static_cast<unsigned char>(CurState);
  const bool pauseAware = state == E_STAND || state == E_PLAY || state == E_THINK || state == E_RUN ||
                          state == E_ATTACK1 || state == E_ATTACK2 || state == E_ATTACK3;
  if (PauseFlag != 0 && pauseAware) return true;
  turnFromBehind();
  switch (static_cast<unsigned char>(CurState)) {
    case E_STAND:
      Attribute = 1;
      CurFrame = 272 + StateTime % 48;
      if (dropCheck(1, E_STAND)) break;
      // Playing comes at counts 100, 600 and 1100, walking at 200, 500 and 800. Both would fit at
      // 1100, and the order here lets the tune win.
      if (StateCount % 500 == 100) {
        go(E_PLAY);
      } else if (StateCount % 300 == 200) {
        go(E_THINK);
      } else if (!chooseAttack(false)) {
        ++StateTime;
      }
      break;
    case E_PLAY:
      Attribute = 1;
      CurFrame = 25 + StateTime % 246;
      if (dropCheck(1, E_PLAY)) break;
      for (const Note& n : Tune)
        if (CurFrame == n.frame) playSoundStereo(n.sound, X, Y, 0);
      if (chooseAttack(false)) break;
      if (StateTime > 244) {
        go(E_STAND);
      } else {
        ++StateTime;
      }
      break;
    case E_THINK: thinkingState(24, 10, 200); break;
    case E_RUN: runState(321, 22, 5, 60); break;
    case E_JUMP: jumpState({344, 361, 383, 27, 59}); break;
    case E_FALL: return fallState();
    case E_ATTACK1: blowState(406, 26, 8, 1, Blow1Windows, 1); break;
    case E_ATTACK2: blowState(435, 51, 12, 1, Blow2Windows, 2); break;
    case E_ATTACK3: blowState(489, 109, 12, 0, Blow3Windows, 1); break;
    case 50: flinchState(601, 10, 512, true); break;
    case 52:
      Attribute = 0;
      InAir = 1;
      flinchState(614, 29, 256, false);
      break;
    case 54: knockedDownState(); break;
    case 180:
      Attribute = 0;
      if (groundPushStep(664, 115) == Timed::Done) recover(E_THINK);
      break;
    case 70: thrownState(923, 9, 15, static_cast<char>(181), 74, true); break;
    case 71: thrownState(806, 15, 18, static_cast<char>(182), 74, true); break;
    case 181:
    case 182: {
      const bool back = state == 181;
      if (thrownStandUpStep(back ? 940 : 826, back ? 96 : 91) != Timed::Done) break;
      MoveX = MoveY = 0;
      recover(E_THINK);
      break;
    }
    case 72: catchHitState(1043, 73); break;
    case 73:
      if (steppedStep(782, 21, MoveX / 2) == Timed::Done) recover(E_THINK);
      break;
    case 75:
      // State 75 turns into 74 and does its first tick of work at once.
      CurState = 74;
      [[fallthrough]];
    case 74:
      if (groundPushStep(1215, 56) == Timed::Done) recover(E_STAND);
      break;
    case 79: thrownUpState(1066, 22, 29); break;
    case 183: thrownUpStandUpState(); break;
    case 80: heldState(1043, 200); break;
    case E_DEAD: return deadState(663, 689, 80);
    default: break;  // states without work stand until an order comes
  }
  return true;
}

void Piano::blowState(int firstFrame, int last, char power, char lastPart, const int (*windows)[2],
                      int windowCount) {
  CurFrame = firstFrame + StateTime;
  xByFrame();
  if (StateTime > last) {
    // xByFrame() has already set a step for a frame past the run, so MoveX is cleared before
    // leaving.
    go(E_THINK);
    AttackHit = 0;
    InAir = 0;
    MoveX = 0;
    return;
  }
  if (AttackPause > 0) {
    --AttackPause;
  } else {
    bool open = false;
    for (int i = 0; i < windowCount; ++i) open = open || (CurFrame >= windows[i][0] && CurFrame <= windows[i][1]);
    // AttackHit allows one hit for the whole blow: if E_ATTACK2 lands in frames 441 to 447, its
    // second window at 456 to 466 stays shut. The hit then holds the frame through four ticks of
    // AttackPause.
    if (AttackHit == 0 && open && scanAttack(power, blowKind(), lastPart) != 0) {
      AttackHit = 1;
      AttackPause = 4;
    }
    ++StateTime;
  }
  attackGroundStep();
}

void Piano::flinchState(int firstFrame, int last, int scale, bool countsFrozen) {
  if (flinchStep(firstFrame, last, scale, countsFrozen, E_THINK) != Timed::Done) return;
  recover(E_THINK, true);
  // recover() may have started a blow instead, and then OldState must stay as it is.
  if (CurState == E_THINK) OldState = 50;
}

void Piano::knockedDownState() {
  InAir = 1;
  CurFrame = 646 + StateTime;
  if (HitStop > 0) {
    // During the hit stop the frames run on, but the body does not move.
    --HitStop;
    ++StateTime;
    return;
  }
  xByFrame();
  airStep();
  knockDownFlight(12, 16, false);
}

void Piano::thrownUpStandUpState() {
  Attribute = 0;
  CurFrame = 1097 + StateTime / 2;
  MoveX = 0;
  // Each frame is shown for two ticks, so its step is taken only on the odd one; otherwise the
  // body would travel twice as far.
  if (StateTime & 1) xByFrame();
  if (standUpStep()) return;
  if (StateTime > 230) {
    Attribute = 1;
    if (chooseAttack(true)) return;
    CurState = E_THINK;
    OldState = 50;
    AttackHit = 0;
    InAir = 0;
  } else {
    ++StateTime;
  }
}

