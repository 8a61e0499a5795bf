/*
 * Maps a set number to the global tables and draw functions of that set, so that enemy code can
 * work with any set through one interface. The readers go through the header lookup, which turns
 * an unloaded set or a frame out of range into nullptr, and they answer that with false or 0.
 * Drawing skips the lookup and hands the frame number straight to the set's own function.
 */
#include "enemies/kit/enemy_frames.h"

namespace {

// Holds the addresses of the global table pointers, not their values, so the null tests see
// whether a table is loaded at the moment of the call.
struct SetAccess {
  FRAMEHEADER** info;
  FRAME2** parts;  // null for the event and boss sets, whose parts are wide
  void (*show)(int, int, int);
  void (*showFlip)(int, int, int);
  FRAME** wide = nullptr;
};

SetAccess access(EnemyFrameSet set) {
  switch (set) {
    case EnemyFrameSet::Set1: return {&Enemy1FrameInfo, &Enemy1Frame, showEnemy1Frame, showFlipEnemy1Frame};
    case EnemyFrameSet::Set2: return {&Enemy2FrameInfo, &Enemy2Frame, showEnemy2Frame, showFlipEnemy2Frame};
    case EnemyFrameSet::Set3: return {&Enemy3FrameInfo, &Enemy3Frame, showEnemy3Frame, showFlipEnemy3Frame};
    case EnemyFrameSet::Set4: return {&Enemy4FrameInfo, &Enemy4Frame, showEnemy4Frame, showFlipEnemy4Frame};
    case EnemyFrameSet::Set5: return {&Enemy5FrameInfo, &Enemy5Frame, showEnemy5Frame, showFlipEnemy5Frame};
    case EnemyFrameSet::Set6: return {&Enemy6FrameInfo, &Enemy6Frame, showEnemy6Frame, showFlipEnemy6Frame};
    case EnemyFrameSet::Set7: return {&Enemy7FrameInfo, &Enemy7Frame, showEnemy7Frame, showFlipEnemy7Frame};
    case EnemyFrameSet::Set8: return {&Enemy8FrameInfo, &Enemy8Frame, showEnemy8Frame, showFlipEnemy8Frame};
    case EnemyFrameSet::Event: return {&EventFrameInfo, nullptr, showEventFrame, showFlipEventFrame, &EventFrame};
    case EnemyFrameSet::Boss: return {&BossFrameInfo, nullptr, showBossFrame, showFlipBossFrame, &BossFrame};
  }
  // Reached only by a value outside the enum, which is treated as Set1.
  return {&Enemy1FrameInfo, &Enemy1Frame, showEnemy1Frame, showFlipEnemy1Frame};
}

}  // namespace

const FRAMEHEADER* enemyFrameHeader(EnemyFrameSet set, int frame) {
  const SetAccess a = access(set);
  if (*a.info == nullptr || frame < 0 || frame >= frameCount(*a.info)) return nullptr;
  return &(*a.info)[frame];
}

bool enemyFramePartFromEnd(EnemyFrameSet set, int frame, int n, EnemyFramePart& part) {
  const FRAMEHEADER* header = enemyFrameHeader(set, frame);
  if (header == nullptr || n < 0 || n >= header->parts) return false;
  // Parts of a frame lie together in one table shared by the set: with first 100 and parts 5, n =
  // 0 gives index 104 and n = 4 gives 100.
  const int index = header->first + header->parts - 1 - n;
  const SetAccess a = access(set);
  if (a.parts == nullptr) {
    if (*a.wide == nullptr) return false;
    const FRAME& p = (*a.wide)[index];
    part = {p.sprite, p.dx, p.dy};
    return true;
  }
  if (*a.parts == nullptr) return false;
  const FRAME2& p = (*a.parts)[index];
  part = {p.sprite, p.dx, p.dy};
  return true;
}

int frameStepX(EnemyFrameSet set, int frame, char flip, int scale) {
  const FRAMEHEADER* h = enemyFrameHeader(set, frame);
  if (h == nullptr) return 0;
  // At scale 256 the result is in the 1/256 pixel units of FixedX: moveX 3 gives 768, or -768
  // facing left.
  return (flip == 1 ? -h->moveX : h->moveX) * scale;
}

int frameRise(EnemyFrameSet set, int frame) {
  const FRAMEHEADER* h = enemyFrameHeader(set, frame);
  return h == nullptr ? 0 : h->moveY;
}

void showEnemyFrame(EnemyFrameSet set, char flip, int x, int row, int frame) {
  const SetAccess a = access(set);
  (flip == 1 ? a.showFlip : a.show)(x, row, frame);
}
