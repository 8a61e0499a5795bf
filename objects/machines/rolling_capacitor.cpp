/*
 * Sends capacitors rolling over the height map. CreateRollingCondenser drops one into ItemList
 * each period; from then on process runs the handler of the current state, which sets Step, and
 * adds Step and Momentum to FixedX in 1/256 pixels. Floor heights are read along Row, which stays
 * fixed. A roll turns into a fall at a drop and a hard landing into a rise, while coming to rest
 * leads to flickering out; sinking below Lowest removes it in whatever state.
 */
#include "objects/machines/rolling_capacitor.h"

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/pang_effects.h"

namespace {

constexpr int CapacitorBank = 14;
enum : char { Stopped = 25, Rolling = 26, Vanishing = 27, Falling = 28, Rising = 29 };
constexpr int RollSample = 57;
constexpr int ClangSample = 58;
constexpr int LingerFrames = 100;

// The capacitors are heard only where the slope is.
void capacitorSound(int n, int x, int y) {
  if (ViewX > 1100 && ViewY < 690) playSoundStereo(n, x, y, 0);
}

}  // namespace

CreateRollingCondenser::CreateRollingCondenser(int x, int y, int slope, int lowest, int period)
    : Slope(slope), Lowest(lowest), Period(period) {
  X = x;
  Y = y;
  CurState = 27;
}

char CreateRollingCondenser::process() {
  // The sparkle leads the capacitor by 25 counts. Period must be above 25, since a smaller one
  // never reaches the second phase and 0 cannot divide.
  int phase = StateCount % Period;
  if (phase == 0) {
    int h = getZHeight(X, Y);
    EffectList.addActor(new EffectItemPang(X, Y + 2, Y - h + BaseHeight - 14, 556, 8, 4));
  } else if (phase == 25) {
    ItemList.addActor(new RollingCondenser(X, Y, Y, Slope, Lowest));
  }
  return endFrame();
}

RollingCondenser::RollingCondenser(int x, int y, int row, int slope, int lowest)
    : Slope(slope), FixedX(x << 8), Row(row), Lowest(lowest) {
  X = x;
  Y = y;
  CurFrame = 0;
  CurState = Rolling;
  Flip = 1;
  Z = getZHeight(x, row);
}

int RollingCondenser::rollFrame() const {
  int s = Speed + Momentum;
  int c = StateCount;
  if (s > 384) return 217 - c % 14;
  if (s > 256) return 217 - (c / 2) % 14;
  if (s > 128) return 217 - (c / 3) % 14;
  if (s > 0) return 217 - (c / 4) % 14;
  if (s > -128) return 204 + (c / 3) % 14;
  if (s > -256) return 204 + (c / 2) % 14;
  return 204 + c % 14;
}

void RollingCondenser::roll() {
  CurFrame = rollFrame();
  const bool left = Flip != 0;
  // d is the drop 8 pixels ahead: 6 or more is an edge, less but positive is downhill, negative is
  // uphill. Rolling left, d 2 with Slope 20 gives Step -40.
  int d = Z - getZHeight(left ? X - 8 : X + 8, Row);
  if (d >= 6) {
    CurState = Falling;
    FallSpeed = 0;
    Step = 0;
    return;
  }
  // The rules for rolling right mirror those for rolling left.
  const int dir = left ? -1 : 1;
  Step = dir * d * Slope;
  // Slowing down gives back less momentum than speeding up builds.
  if (dir * Step < dir * Speed)
    Momentum -= dir * (Friction - 4);
  else
    Momentum += dir * Friction;
  if (dir * Momentum < 0) Momentum = 0;
  // On the flat the old Speed carries on, losing 1 at counts 0, 2, 4 and 6 of every 16.
  if (Step == 0 && Speed != 0) Step = (StateCount & 9) == 0 ? Speed - dir : Speed;
  if (dir * Step < 0) {
    // Pushed back up the slope.
    if (Speed == 0) {
      Step = 0;
    } else if (dir * Step < -7) {
      Step = -(Step / 2);
      Speed = -(Speed / 2);
      Momentum = -Momentum;
      Flip = left ? 0 : 1;
    } else {
      Step = Speed - dir;
    }
  }
  // left holds the direction from before a turn, so a turn skips both lines and the halved Speed
  // survives. Otherwise a left Step weaker than 30 or a right one weaker than 40 ends the carried
  // Speed.
  if (left && Flip) Speed = Step <= -30 ? Step : 0;
  if (!left && !Flip) Speed = Step >= 40 ? Step : 0;
  if (Step == 0) {
    CurState = Stopped;
    StateCount = 0;
    Momentum = 0;
  }
  // Looks up the spot process is about to move to, so Step and Momentum must be final here.
  Z = getZHeight((FixedX + Step + Momentum) >> 8, Row);
  hitHeroes();
}

void RollingCondenser::hitHeroes() {
  for (int index = 1; index <= 2; ++index) {
    Player* hero = nullptr;
    if (index == 1 && CPUIsLive) hero = PlayerCPUPTR;
    if (index == 2 && FANIsLive) hero = PlayerFANPTR;
    if (hero == nullptr || hero->Attribute == 0 || hero->Attribute == 4) continue;
    int lo = Row - (index == 1 ? 2 : 3) - hero->HalfDepth;
    int hi = Row + (index == 1 ? 3 : 2) + hero->HalfDepth;
    if (!(lo < hero->Y && hero->Y < hi)) continue;
    int r = Row - Z;
    int top = hero->Y - hero->BodyHeight - hero->Z;
    int feet = hero->Y - hero->Z;
    bool level = Flip ? (top < r + 9 && r - 9 < feet) : (top < r + 9 && r + 9 < feet);
    auto inside = [hero](int px) { return hero->X - hero->HalfWidth < px && px < hero->X + hero->HalfWidth; };
    if (level && (inside(X - 9) || inside(X + 9))) {
      hero->setAttacked(6, Flip, 0);
      return;  // one hero a frame
    }
  }
}

// FallSpeed grows by 1 a frame, so five frames drop 0 + 1 + 2 + 3 + 4 = 10, and landing at 4
// bounces; a softer landing goes back to rolling. The same FallSpeed then drives the rise.
void RollingCondenser::fall() {
  CurFrame = rollFrame();
  Z -= FallSpeed;
  Speed -= 1;
  Step = Speed;
  int h = getZHeight((FixedX + Step) >> 8, Row);
  if (h > Z) {
    if (h - Z >= FallSpeed && getZHeight(X, Row) - Z >= FallSpeed) Step = 0;
    if (FallSpeed < 4) {
      Z = h;
      CurState = Rolling;
    } else {
      CurState = Rising;
      capacitorSound(ClangSample, X, Y);
    }
  } else {
    FallSpeed += 1;
  }
}

void RollingCondenser::rise() {
  CurFrame = rollFrame();
  // dir is the reverse of the one in roll, so Speed and Momentum are pushed against the motion.
  // FallSpeed loses 2 a frame: without a wall, a bounce at 4 regains 4 + 2 = 6 before falling
  // again.
  const int dir = Flip ? 1 : -1;
  Z += FallSpeed;
  Speed += dir;
  Step = Speed;
  Momentum += dir * Friction;
  int h = getZHeight((FixedX + Step) >> 8, Row);
  if (h > Z) {
    // A wall: bounce back with half the speed.
    Speed = -(Speed / 2);
    Momentum = -Momentum / 2;
    Step = 0;
    Flip = Flip ? 0 : 1;
    capacitorSound(ClangSample, X, Y);
  } else if (FallSpeed < 1) {
    CurState = Falling;
    FallSpeed = 0;
  } else {
    FallSpeed -= 2;
  }
}

char RollingCondenser::process() {
  switch (CurState) {
    case Rolling: roll(); break;
    case Falling: fall(); break;
    case Rising: rise(); break;
    case Stopped:
      if (StateCount > LingerFrames) {
        CurState = Vanishing;
        StateCount = 0;
      }
      break;
    case Vanishing:
      if (StateCount > LingerFrames) return 0;
      break;
    default: break;
  }
  if (NextState != 0) {
    StateTime = 0;
    CurState = NextState;
    NextState = 0;
  }
  if (Z < Lowest) return 0;
  FixedX += Step + Momentum;
  X = FixedX >> 8;
  // Cleared so that a state which sets no Step does not slide on with the last one.
  Step = 0;
  if (StateCount % 60 == 0) capacitorSound(RollSample, X, Y);
  ++StateCount;
  return 1;
}

void RollingCondenser::show() {
  if (CurState == Vanishing && (StateCount & 1) == 0) return;
  int base = Row - Z + BaseHeight;
  putSprite(X - 20, base - 16, CapacitorBank, (StateCount & 1) ? 218 : 219);
  putSprite(X - 25, base - 25, CapacitorBank, CurFrame);
}
