// The hero's reactions to a hit that the attacker chose. A reaction runs with the attribute the
// setter left at 0, so no second blow lands meanwhile; getting up gives it back.
#include <array>
#include <cstdint>

#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/hits/hits.h"
#include "heroes/moves/hero_moves.h"

namespace hero_hits {

namespace {

constexpr char StandState = 1, FallState = 7, KnockDownState = 13, LyingState = 17, StandUpState = 49,
               ThunderState = 50, FallZState = 67, SparkState = 15;
constexpr int SparkSample = 47, ZapSample = 46;
constexpr char NoHandItem = 31;

struct Flinch {
  int frameBase[2];  // hero 1, hero 2
  int getUpAfter[2];
  bool turns;        // a blow from behind: the knock-down it leads to faces the other way
};

constexpr Flinch Front = {{476, 481}, {9, 10}, false};
constexpr Flinch Back = {{560, 577}, {16, 16}, true};

// Jump and attack together strike back with the thunder, never with a held bomb or mine.
bool thunderCounter(Player& hero)
{
  const HeroConstants& c = hero.constants();
  if (!hero_moves::isDown(*c.jump) || !hero_moves::isDown(*c.attack)) return false;
  if (hero.HandItem != NoHandItem) {
    hero.HandItem = NoHandItem;
    hero.HandItemCount = 0;
    c.table[static_cast<int>(ThunderState)] = hero.heroIndex() == 1 ? CPU_ThunderAttack : FAN_ThunderAttack;
  }
  hero.CurState = ThunderState;
  hero.setMood(0);
  hero.AttackCount = 0;
  hero.InAir = 0;
  return true;
}

// The knock-down's arc and the hop back onto the feet, hero 1's own.
constexpr std::array<short, 40> ActCPUHITLARGE = {
    488, 489, 490, 491, 492, 493, 494, 495, 496, 497, 498, 499, 500, 501, 502, 503, 504, 505, 506,
    506, 506, 506, 506, 507, 507, 507, 507, 507, 507, 507, 507, 507, 507, 507, 507, 507, 507, 507,
    507, 507};
constexpr std::array<int8_t, 40> MovCPUHITLARGEZ = {
    1, 0, 1, 0, 2, 4, 3, 4, 3, 4, 1, 0, 1, 4, -1, -3, -4, -9, -5, -4, -5, -6, -7, -8, -9, -10, -11,
    -12, -13, -14, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24};
constexpr std::array<uint8_t, 40> MovCPUHITLARGE = {
    0, 0, 2, 2, 4, 3, 5, 8, 7, 5, 3, 3, 5, 3, 2, 5, 5, 5, 3, 5, 3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<short, 70> ActCPUSTANDUP1 = {
    508, 509, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 525, 526,
    527, 528, 528, 529, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540, 541, 542, 543, 544,
    545, 546, 547, 548, 549, 550, 551, 552, 553, 554, 555, 556, 557, 558, 558, 558, 558, 558, 558,
    558, 558, 558, 558, 558, 558, 558, 558, 558, 558, 558, 558, 558};
constexpr std::array<int8_t, 70> MovCPUSTANDUP1Z = {
    0, 0, 1, 2, 4, 4, 3, 2, 1, 1, 0, -1, -2, -5, -5, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 6, -9, -4, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11,
    -12, -13, -14, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24};
// Negative steps carry the hero forward in the hop.
constexpr std::array<int8_t, 70> MovCPUSTANDUP1 = {
    1, 0, 1, 0, 1, 1, 2, 1, 1, 2, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, -1, -2, -6, -8, -13, -6, -1, -5, -3, -2, -2, 0, -1, -1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The spark: 17 ticks held still, then thrown backwards in a short arc. The two heroes share the
// motion; the frames run from their own first one and hold the last.
constexpr std::array<short, 71> sparkFrames(short first)
{
  std::array<short, 71> a{};
  for (int t = 0; t < 71; ++t) a[t] = static_cast<short>(t <= 34 ? first + t : first + 34);
  return a;
}
constexpr std::array<short, 71> ActCPUSPARKSHOCK = sparkFrames(695);
constexpr std::array<short, 71> ActFANSPARKSHOCK = sparkFrames(694);
constexpr std::array<int8_t, 70> MovCPUSPARKSHOCKZ = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 7, 4, 5, 4, 1, 2, 1, -2, -2, -4, -5, -3,
    -7, -3, -2, -2, -3, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -15, -16, -17,
    -18, -19, -20, -21, -22, -23, -24, -25, -26, -27, -28, -29, -30, -31, -32, -33, -34, -35};
constexpr std::array<int8_t, 70> MovCPUSPARKSHOCK = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -5, -4, -4, -4, -2, -3, -6, -4, -3, -10, -4,
    -3, -8, -7, -7, -4, -1, -3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

enum class Slide { Moved, Blocked, Drop };

// The frame's own slide on the ground, away from the facing.
Slide slide(Player& hero)
{
  hero.MoveX = hero_moves::facing(hero) * hero_moves::frameMoveX(hero) * 256;
  if (!hero.canGoLTRT()) {
    hero.MoveX = 0;
    return Slide::Blocked;
  }
  if (hero.canFall()) return Slide::Drop;
  hero.setCurHeight();
  return Slide::Moved;
}

// Off an edge into the plain fall.
bool slideWithEdgeFall(Player& hero)
{
  if (slide(hero) != Slide::Drop) return false;
  hero.CurState = FallState;
  hero.InAir = 1;
  hero.FallCount = 0;
  return true;
}

// The ground dropped away: the depth fall lands the hero back in `code`.
void dropInto(Player& hero, char code)
{
  hero.CurState = FallZState;
  hero.FallZPush = 0;
  hero.LastAction = code;
  hero.InAir = 1;
  hero.FallCount = 0;
  hero.Attribute = 0;
}

// The frame's slide (with a depth step for the side zaps), kept on the floor under the right
// probe; true when the ground dropped away into the depth fall.
bool slideWithLedgeDrop(Player& hero, int dy, char code)
{
  hero.MoveX = hero_moves::facing(hero) * hero_moves::frameMoveX(hero) * 256;
  hero.MoveY = dy;
  if (!(dy != 0 ? hero.canGoDIAGONAL() : hero.canGoLTRT())) {
    hero.MoveX = hero.MoveY = 0;
    hero.setHeight();
  }
  hero.FloorHeight = hero.FloorProbe[2];
  if (hero.canFall()) {
    dropInto(hero, code);
    return true;
  }
  hero.setCurHeight();
  return false;
}

void getUp(Player& hero)
{
  hero.CurState = StandState;
  hero.InAir = 0;
  hero.GroundCheck = 1;
  hero.Attribute = 1;
}

void getUpAs(Player& hero, char lastAction)
{
  getUp(hero);
  hero.ActCount = 0;
  hero.LastAction = lastAction;
}

void turnAround(Player& hero) { hero.Flip = hero.Flip == 1 ? 0 : 1; }

int who(const Player& hero) { return hero.heroIndex() == 1 ? 0 : 1; }

// The knock-downs strike back only on their first tick, and only with energy left.
bool firstTickCounter(Player& hero)
{
  return hero.StateTime == 0 && alive(hero) && thunderCounter(hero);
}

void flinch(Player& hero, const Flinch& f)
{
  hero.InAir = 0;
  hero.CurFrame = f.frameBase[who(hero)] + hero.StateTime;
  if (!alive(hero)) {
    hero.CurState = KnockDownState;
    hero.NextState = 0;
    hero.StateTime = 0;
    hero.Attribute = 0;
    if (f.turns) turnAround(hero);
    return;
  }
  if (thunderCounter(hero) || slideWithEdgeFall(hero)) return;
  if (hero.StateTime > f.getUpAfter[who(hero)]) {
    getUp(hero);
    return;
  }
  ++hero.StateTime;
}


// Hero 1's knock-down: the arc of its own tables, then the stand-up hop once landed.
void cpuKnockDown(Player& hero)
{
  if (firstTickCounter(hero)) return;
  const int t = hero.StateTime % 40;
  hero.InAir = 1;
  hero.CurFrame = ActCPUHITLARGE[t];
  hero.Z += MovCPUHITLARGEZ[t];
  hero.Attribute = 4;
  hero_moves::airStep(hero, -hero_moves::facing(hero) * MovCPUHITLARGE[t] * 256, 0);
  if (hero.StateTime > 13 && hero.canStandGround()) {
    if (!alive(hero)) {
      startDeathBounce(hero);
      return;
    }
    hero.CurState = StandUpState;
    hero.InAir = 0;
    hero.ActCount = 0;
    return;
  }
  if (hero_moves::offScreen(hero)) return;
  ++hero.StateTime;
}

void standUp(Player& hero)
{
  const int n = hero.ActCount % 70;
  hero.CurFrame = ActCPUSTANDUP1[n];
  hero.Z += MovCPUSTANDUP1Z[n];
  hero_moves::airStep(hero, -hero_moves::facing(hero) * MovCPUSTANDUP1[n] * 256, 0);
  // Reaching the ground cuts the bounce after the fall short.
  if (hero.ActCount > 10 && hero.ActCount < 16 && hero.canStandGround()) hero.ActCount = 16;
  if (hero.ActCount > 43 && hero.canStandGround()) {
    getUpAs(hero, StandUpState);
    return;
  }
  if (hero_moves::offScreen(hero)) return;
  ++hero.ActCount;
}

// A knock-down in one state, moved by its frames: it flies until it lands, then lies until it
// gets up; a hero that misses the ground drops on into the depth fall.
struct KnockDown {
  int frameBase[2];
  int landTestAfter, afterLanding, airDropTick;
  int getUpAfter[2];
  char code;
  bool heroOneTurns;
  bool followView;
};

constexpr KnockDown FanKnockDown = {{0, 494}, 6, 14, 13, {0, 80}, 13, false, false};
constexpr KnockDown HeavyKnockDown = {{1814, 1829}, 10, 29, 28, {163, 168}, 72, true, true};

void knockDown(Player& hero, const KnockDown& k)
{
  if (firstTickCounter(hero)) return;
  hero.CurFrame = k.frameBase[who(hero)] + hero.StateTime;
  hero.Z -= hero_moves::frameMoveY(hero);
  hero.Attribute = 4;
  hero.InAir = 1;
  if (hero.StateTime == 0) hero.GroundCheck = 0;
  hero_moves::airStep(hero, hero_moves::facing(hero) * hero_moves::frameMoveX(hero) * 256, 0);
  if (hero.GroundCheck == 0) {
    if (hero.StateTime > k.landTestAfter && hero.canStandGround()) {
      if (!alive(hero)) {
        startDeathBounce(hero);
        return;
      }
      hero.StateTime = k.afterLanding;
      hero.GroundCheck = 1;
      return;
    }
    if (hero.StateTime == k.airDropTick) {
      hero.CurState = FallZState;
      hero.LastAction = k.code;
      hero.FallZPush = hero.MoveX > 0 ? 1024 : -1024;
      hero.InAir = 1;
      hero.FallCount = 7;
      hero.Attribute = 0;
      return;
    }
  } else {
    hero.InAir = 0;
    if (hero.canFall()) {
      dropInto(hero, k.code);
      return;
    }
    hero.setCurHeight();
    if (hero.StateTime > k.getUpAfter[who(hero)]) {
      getUpAs(hero, k.code);
      if (k.heroOneTurns && hero.heroIndex() == 1) turnAround(hero);
      return;
    }
  }
  if (k.followView) hero.ViewOffsetY = BaseHeight - hero.Z;
  ++hero.StateTime;
}

void knockDownFromBehind(Player& hero)
{
  if (firstTickCounter(hero)) return;
  const bool one = hero.heroIndex() == 1;
  hero.CurFrame = (one ? 579 : 596) + hero.StateTime;
  hero.InAir = 0;
  hero.Attribute = 4;
  if (!alive(hero)) {
    hero.CurState = KnockDownState;
    hero.NextState = 0;
    hero.StateTime = 0;
    hero.Attribute = 0;
    turnAround(hero);
    return;
  }
  if (slide(hero) == Slide::Drop) {
    // Hero 2 lying late in the state no longer slides off.
    if (one || hero.StateTime <= 39) {
      dropInto(hero, 14);
      return;
    }
    hero.MoveX = 0;
  }
  if (hero_moves::offScreen(hero)) return;
  if (hero.StateTime > (one ? 82 : 64)) {
    getUp(hero);
    return;
  }
  ++hero.StateTime;
}

void spark(Player& hero, bool fromBehind)
{
  const int t = hero.StateTime;
  hero.CurFrame = at(hero.heroIndex() == 1 ? ActCPUSPARKSHOCK : ActFANSPARKSHOCK, t);
  hero.Z += fallStep(MovCPUSPARKSHOCKZ, t);
  if (t == 0) {
    playSoundStereo(SparkSample, hero.X, hero.Y, 0);
    *hero.constants().itemFlag = 0;
  }
  hero_moves::airStep(hero, hero_moves::facing(hero) * at(MovCPUSPARKSHOCK, t) * 256, 0);
  if (t > 24 && hero.canStandGround()) {
    if (!alive(hero)) {
      startDeathBounce(hero);
      return;
    }
    hero.CurState = LyingState;
    hero.Attribute = 0;
    hero.StateTime = 0;
    hero.InAir = 0;
    return;
  }
  if (hero_moves::offScreen(hero)) return;
  if (fromBehind && t == 17) turnAround(hero);
  ++hero.StateTime;
}

// The reactions that lie or stagger on the ground for a fixed time; their energy is not tested.
struct Lying {
  int frameBase[2];
  int getUpAfter[2];
  char dropCode, lastAction;
  bool turns;
  bool clearsAttribute;
};

constexpr Lying SparkLying = {{730, 729}, {94, 94}, 17, 17, true, false};
constexpr Lying Attacked5Lying = {{1021, 1031}, {28, 28}, 17, 71, false, true};
constexpr Lying Attacked7Lying = {{1052, 1062}, {72, 52}, 73, 73, false, true};

void lie(Player& hero, const Lying& l)
{
  if (l.clearsAttribute) hero.Attribute = 0;
  hero.CurFrame = l.frameBase[who(hero)] + hero.StateTime;
  if (slideWithLedgeDrop(hero, 0, l.dropCode)) return;
  if (hero.StateTime > l.getUpAfter[who(hero)]) {
    getUpAs(hero, l.lastAction);
    if (l.turns) turnAround(hero);
    return;
  }
  ++hero.StateTime;
}

// The zaps: 68 in place, 69 away from the viewer, 70 towards it. A ledge drop lands the first
// two lying (17); the third goes on zapping.
void zap(Player& hero, char state, int depth)
{
  hero.Attribute = 0;
  hero.CurFrame = (hero.heroIndex() == 1 ? 664 : 663) + hero.StateTime;
  if (hero.StateTime == 0) {
    *hero.constants().itemFlag = 0;
    if (!alive(hero)) {
      hero.CurState = SparkState;
      return;
    }
    playSoundStereo(ZapSample, hero.X, hero.Y, 0);
  }
  if (slideWithLedgeDrop(hero, depth * hero.WalkSpeedY, state == 70 ? 70 : LyingState)) return;
  if (hero.StateTime > 28) {
    getUpAs(hero, state);
    return;
  }
  ++hero.StateTime;
}
}  // namespace

}  // namespace hero_hits

ZINDLE_BOTH_HEROES(Attacked1Front, hero_hits::flinch(*this, hero_hits::Front))
ZINDLE_BOTH_HEROES(Attacked1Back, hero_hits::flinch(*this, hero_hits::Back))

void PlayerCPU::A_Attacked2Front() { hero_hits::cpuKnockDown(*this); }
void PlayerFAN::A_Attacked2Front() { hero_hits::knockDown(*this, hero_hits::FanKnockDown); }
void PlayerCPU::A_StandUp1() { hero_hits::standUp(*this); }
ZINDLE_BOTH_HEROES(Attacked2Back, hero_hits::knockDownFromBehind(*this))
ZINDLE_BOTH_HEROES(Attacked3Front, hero_hits::spark(*this, false))
ZINDLE_BOTH_HEROES(Attacked3Back, hero_hits::spark(*this, true))
ZINDLE_BOTH_HEROES(Attacked3Stand, hero_hits::lie(*this, hero_hits::SparkLying))
ZINDLE_BOTH_HEROES(Attacked4_1, hero_hits::zap(*this, 68, 0))
ZINDLE_BOTH_HEROES(Attacked4_2, hero_hits::zap(*this, 69, -1))
ZINDLE_BOTH_HEROES(Attacked4_3, hero_hits::zap(*this, 70, 1))
ZINDLE_BOTH_HEROES(Attacked5, hero_hits::lie(*this, hero_hits::Attacked5Lying))
ZINDLE_BOTH_HEROES(Attacked6, hero_hits::knockDown(*this, hero_hits::HeavyKnockDown))
ZINDLE_BOTH_HEROES(Attacked7, hero_hits::lie(*this, hero_hits::Attacked7Lying))
