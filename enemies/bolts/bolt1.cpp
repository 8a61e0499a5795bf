#include "enemies/bolts/bolt1.h"

#include "enemies/kit/enemy_tick.h"
#include "engine/actors/process_lists.h"
#include "objects/items/weapons.h"

namespace {

constexpr char E_WAIT = 1, E_THINK = 30, E_ATTACK = 90, E_VANISH = 94;
// The leader's pictures follow the followers' in the set.
constexpr int LeaderFrames = 1495;

}  // namespace

Bolt1::Bolt1(int x, int y, int speedX, int speedY, int spare, int /*ignored*/, int slot)
    : BoltBase(x, y, speedX, speedY, slot, slot > 0 ? nullptr : new ControlBolt1(x, y, speedX, speedY, spare, 0, 0, 0),
               40, 2, LeaderFrames, true) {
  VelX = speedX;
  VelY = speedY;
  StateCount = scatteredStateCount();
}

void Bolt1::waitState() {
  CurFrame = 30;
  faceTarget();
  if (StateTime == 10 && OldState != E_THINK) {
    enterState(E_THINK, E_WAIT);
    VelX = WalkSpeedX;
    VelY = WalkSpeedY;
    return;
  }
  if (near()) {
    enterState(E_ATTACK, E_WAIT);
    AttackHit = 0;
    return;
  }
  if (gravity()) return;
  ++StateTime;
}

void Bolt1::beatenInHold(Realactor* holder) {
  CurState = 71;
  StateTime = 10;
  if (holder != nullptr) holder->CurState = 1;
}

bool Bolt1::poseState() {
  // The scene's poses: loops and holds that last until the next order.
  struct Pose {
    int first, loop;  // frame first + StateTime % loop; loop 0 holds the first frame
    int last;         // past this the pose goes to `then` (0: it loops on)
    char then;
  };
  constexpr Pose Poses[] = {{1485, 65, 0, 0}, {1555, 0, 0, 0},  {1565, 43, 41, 96},
                            {1615, 75, 0, 0}, {1695, 0, 0, 0}, {1705, 57, 55, 99}};
  const unsigned char state = static_cast<unsigned char>(CurState);
  if (state < 95 || state > 100) return false;
  Attribute = 1;
  const Pose& p = Poses[state - 95];
  CurFrame = p.loop == 0 ? p.first : p.first + StateTime % p.loop;
  if (gravity() || p.loop == 0) return true;
  if (p.last != 0 && StateTime > p.last) {
    CurState = p.then;
    StateTime = 0;
  } else {
    ++StateTime;
  }
  return true;
}

SummonBolt::SummonBolt(int x, int y, int speedX, int speedY, int hp, int /*ignored*/, int slot)
    : BoltBase(x, y, speedX, speedY, slot, slot > 0 ? nullptr : new ControlSummonBolt(x, y, speedX, speedY, hp, 0, 0, 0),
               hp, 0, 0, false) {}

SummonBolt::Throw SummonBolt::bombThrow(int ahead) {
  if (ahead > 160) return {10, 1024};
  if (ahead > 130) return {9, 768};
  return {8, 640};
}

void SummonBolt::waitState() {
  CurFrame = 30;
  faceTarget();
  if (gravity()) return;
  // Left without orders, it leaves the field.
  if (++StateTime > 50) enterState(E_VANISH, E_WAIT);
}

void SummonBolt::beatenInHold(Realactor* holder) {
  CurState = 52;
  StateTime = 0;
  VelX = MoveX;
  VelY = MoveY;
  MoveX = MoveY = 0;
  if (holder != nullptr) holder->CurState = 1;
}

void SummonBolt::rushTick() {
  if (StateTime != 88) return;
  const Realactor* t = target();
  // Without a hero to aim at the bomb still goes, as short as for a hero behind.
  const int ahead = t == nullptr ? 0 : (Flip == 1 ? X - t->X : t->X - X);
  const Throw th = bombThrow(ahead);
  EffectList.addActor(new EnemyBomb(X, Y, Z + 30, Flip, th.up, th.speed, 0));
}
