/*
 * Drives a character that does not walk: it idles, watches for a hero, swats or shields, and
 * returns to watching until a pending run-away state ends it. process runs the current state and
 * then endOfTick, which turns NextState into the new CurState. setAttacked and outside scripts
 * both speak through that one field, so a request shows on the following tick. StateTime is the
 * states' shared clock and frame index, so a change of CurState resets it, except that a fall does
 * so on landing.
 */
#include "enemies/soldiers/high_quality.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "enemies/enemy_info.h"
#include "enemies/kit/enemy_drawing.h"
#include "enemies/kit/enemy_frames.h"
#include "enemies/kit/hero_targets.h"
#include "enemies/kit/motion_table.h"
#include "enemies/kit/slot_link.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/player.h"

HighQuality* HighQualityPTR = nullptr;

namespace {

constexpr char E_STAND = 1, E_STAND2 = 2, E_ATTACK = 20, E_SHIELD = 25, E_WATCH = 30, E_FALL = 33, E_RUNAWAY = 34;
// The trigger range is wider than the blow: a hero 60 pixels away starts the swing (60 < 65) but
// is not hit if still there when it lands (60 >= 55).
constexpr int CloseX = 65, BlowX = 55, BlowY = 20;
constexpr int RunAwayTicks = 130;

constexpr auto ActEnemySTAND = generatedTable<98>([](int i) { return i; });
constexpr auto ActEnemySTAND2 = generatedTable<40>([](int i) { return 240 + i; });
constexpr auto ActEnemyATTACK1 = generatedTable<38>([](int i) { return 100 + i; });
constexpr auto ActEnemySHIELD1 = generatedTable<97>([](int i) { return 140 + i; });
// 280-287, then 288-341 two ticks each, then 342-351; the last frame holds to the end.
constexpr auto ActEnemyRUNAWAY = generatedTable<132>([](int i) {
  if (i < 8) return 280 + i;
  if (i < 116) return 288 + (i - 8) / 2;
  return std::min(342 + (i - 116), 351);
});
// Indexed by FallSpeed, so the drop grows by one per tick: -1, -2, -3 and so on down to -20.
constexpr auto ActEnemyFALLZ = generatedTable<20>([](int i) { return -(i + 1); });

}  // namespace

HighQuality::HighQuality(int x, int y, int speedX, int speedY, int /*ignored*/, int gems, int slot) {
  placeOnFloor(x, y);
  WalkSpeedX = speedX;
  WalkSpeedY = speedY;
  HP = 40;
  Gems = gems;
  linkSlot(*this, slot, nullptr);
  Partner = firstLiveHero();
  setBox(39, 11, 20, 7);
  CurFrame = 30;
  CurState = E_FALL;
  Flip = 1;
  Attribute = 1;
  HittableBy1 = HittableBy2 = 1;
}

HighQuality::~HighQuality() {
  if (HighQualityPTR == this) HighQualityPTR = nullptr;
}

Realactor* HighQuality::target() const { return heroTarget(Partner); }

char HighQuality::process() {
  // A pause freezes the states except a fall. endOfTick still runs, so blows and scripted states
  // are taken over during a pause.
  if ((PauseFlag != 1 || CurState == E_FALL) && runState() == 0) return 0;
  endOfTick();
  return 1;
}

// States 10 to 14 and 34 are taken as they are; other non-zero values count as blows and raise the
// shield, restarting it if it is already up. A blow during the run-away is dropped before
// StateTime is reset, or the run would start over.
void HighQuality::endOfTick() {
  const unsigned char next = static_cast<unsigned char>(NextState);
  NextState = 0;
  ++StateCount;
  if (next == 0) return;
  if ((next >= 10 && next <= 14) || next == E_RUNAWAY) {
    CurState = static_cast<char>(next);
  } else if (CurState == E_RUNAWAY) {
    return;
  } else {
    CurState = E_SHIELD;
    // Anything but a bomb, a mine, the rocket punch or thunder shoves its hero to the ground.
    Realactor* t = target();
    if ((next < 75 || next > 78) && t != nullptr) {
      t->NextState = 13;
      t->Flip = 0;
    }
  }
  StateTime = 0;
}

bool HighQuality::close() const {
  const Realactor* t = target();
  return t != nullptr && std::abs(Y - t->Y) < HalfDepth && std::abs(X - t->X) < CloseX;
}

// Returns true when a fall has begun; the caller must then stop, or its own state change would
// overwrite E_FALL. The interrupted state is not resumed, as landing leads to E_WATCH.
bool HighQuality::standOrDrop() {
  getHeight();
  if (canFall()) {
    OldState = CurState;
    CurState = E_FALL;
    FallSpeed = 1;
    return true;
  }
  setCurHeight();
  return false;
}

// `last` is two below the table size because the test comes after the frame is set: with 98
// entries and last 96, StateTime reaches 97, shows that final frame and leaves.
void HighQuality::standLoop(const short* table, int size, int frame, int last, bool countsRound) {
  CurFrame = table[std::clamp(frame, 0, size - 1)];
  Flip = 1;
  if (standOrDrop()) return;
  if (close()) {
    CurState = E_ATTACK;
    StateTime = 0;
    MoveX = MoveY = 0;
  } else if (StateTime > last) {
    CurState = E_WATCH;
    StateTime = 0;
    // Six finished 98-frame rounds bring IdleRounds to 6, which makes the next E_WATCH choose the
    // 40-frame loop; finishing that one clears the count.
    if (countsRound) {
      ++IdleRounds;
      if (Player* hero = nearestLiveHeroInX(X, HeroTie::Hero1)) Partner = hero;
    } else {
      IdleRounds = 0;
    }
  } else {
    ++StateTime;
  }
}

// An attribute of 0 leaves Attribute alone, and a negative `last` holds the pose until another
// pending state replaces it.
void HighQuality::pose(int frame, char attribute, int last, char next) {
  CurFrame = frame;
  if (attribute != 0) Attribute = attribute;
  if (standOrDrop()) return;
  if (last >= 0 && StateTime > last) {
    CurState = next;
    StateTime = 0;
  } else {
    ++StateTime;
  }
}

char HighQuality::runState() {
  switch (static_cast<unsigned char>(CurState)) {
    case E_STAND: standLoop(ActEnemySTAND.data(), 98, StateTime, 96, true); break;
    case E_STAND2: standLoop(ActEnemySTAND2.data(), 40, StateTime, 38, false); break;
    case E_WATCH:
      CurFrame = 30;
      if (close()) {
        CurState = E_ATTACK;
        StateTime = 0;
        MoveX = MoveY = 0;
      } else if (StateTime > 30) {
        CurState = IdleRounds > 5 ? E_STAND2 : E_STAND;
        StateTime = 0;
      } else {
        ++StateTime;
      }
      break;
    case E_ATTACK:
      CurFrame = at(ActEnemyATTACK1, StateTime);
      if (StateTime == 0) playSound(44);
      if (StateTime == 5) swat();
      if (StateTime > 36) {
        CurState = E_WATCH;
        StateTime = 0;
      } else {
        ++StateTime;
      }
      break;
    case E_SHIELD:
      CurFrame = at(ActEnemySHIELD1, StateTime);
      if (StateTime > 95) {
        CurState = E_WATCH;
        StateTime = 0;
        Attribute = 1;
      } else {
        ++StateTime;
      }
      break;
    case E_FALL: fall(); break;
    case E_RUNAWAY:
      CurFrame = at(ActEnemyRUNAWAY, StateTime);
      Attribute = 0;
      if (StateTime >= RunAwayTicks) {
        endSlot(*this, SlotEnd::Defeated, true);
        if (HighQualityPTR == this) HighQualityPTR = nullptr;
        return 0;
      }
      ++StateTime;
      break;
    case 10: pose(561 + (StateTime / 2) % 98, 4, -1, 10); break;
    case 11: pose(471 + StateTime % 82, 4, -1, 11); break;
    case 12: pose(472 + StateTime, 4, 86, 15); break;
    case 13:
      Flip = 1;
      // Halving StateTime shows each frame for two ticks, so ticks 0 to 587 make exactly three
      // passes of 196 before state 14 takes over.
      pose(at(ActEnemySTAND, (StateTime / 2) % 98), 0, 586, 14);
      break;
    case 14:
      Flip = 1;
      pose(at(ActEnemySTAND2, StateTime), 0, 38, 13);
      break;
    case 15:
      // Plays frames 306 down to 282 backwards. State 12 leads here; 15 as a pending value would
      // count as a blow.
      CurFrame = 306 - StateTime;
      Attribute = 4;
      if (StateTime > 23) {
        CurState = 13;
        StateTime = 0;
      } else {
        ++StateTime;
      }
      break;
    default: break;
  }
  return 1;
}

void HighQuality::swat() {
  Realactor* t = target();
  // Range and life are tested here because the hero has had five ticks to move since the swing
  // began.
  if (t == nullptr || std::abs(Y - t->Y) >= BlowY || std::abs(X - t->X) >= BlowX || t->Energy + t->HP <= 0) return;
  t->NextState = 13;
  createEnemyEffect(X - (X - t->X) / 2, Y, t->Y - 10 - Z + BaseHeight, 13);
  playSoundStereo(5, X, Y, 0);
  t->HP -= 4;
  t->EnergyLossFlag = 1;
  if (t->Flip == 1) t->Flip = 0;
}

void HighQuality::fall() {
  CurFrame = 30;
  Z += at(ActEnemyFALLZ, FallSpeed);
  for (int i = 0; i < 3; ++i) FloorProbe[i] = static_cast<unsigned short>(getZHeight(X + (i - 1) * 8, Y));
  FloorHeight = FloorProbe[1];
  // Touching any of the three probes, at X - 8, X and X + 8, ends the fall, so an edge under one
  // side is enough.
  if (FloorProbe[0] >= Z || Z <= FloorHeight || FloorProbe[2] >= Z) {
    setCurHeight();
    OldState = E_FALL;
    CurState = E_WATCH;
    StateTime = 0;
    Attribute = 1;
    HittableBy1 = HittableBy2 = 1;
  } else {
    ++FallSpeed;
  }
}

// Damage below 4 gives 50, more gives 54, plus 1 when fromFacing equals Flip: damage 3 with equal
// facings gives 51. Kinds 75 to 78 pass through unchanged so that endOfTick can spare the hero the
// shove.
char HighQuality::setAttacked(char damage, char fromFacing, char kind) {
  HittableBy1 = HittableBy2 = 0;
  HP -= static_cast<unsigned char>(damage);
  playSound(45);
  const unsigned char k = static_cast<unsigned char>(kind);
  if (k >= 75 && k <= 78) {
    NextState = kind;
  } else {
    const char back = fromFacing == Flip ? 1 : 0;
    NextState = static_cast<char>((static_cast<unsigned char>(damage) < 4 ? 50 : 54) + back);
  }
  return 0;
}

void HighQuality::show() {
  showHeightShadow(*this, SoldierShadow);
  showEnemyFrame(EnemyFrameSet::Event, Flip, X, Y + BaseHeight - Z, CurFrame);
}
