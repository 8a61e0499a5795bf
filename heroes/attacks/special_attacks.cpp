// The attacks outside the ground combo: the thunder, which costs energy and flashes the screen,
// the running blow, the kick of a run jump and the two jump kicks.
#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/attacks/attack_steps.h"
#include "heroes/hero_math.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/moves/move_tables.h"
#include "world/effects/bursts.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"

using namespace hero_attacks;
using namespace hero_moves;

namespace {

// The run-jump kick's frames: one a tick up to entry 18, then the last one held.
constexpr std::array<short, 80> runJumpKick(short first)
{
  std::array<short, 80> t{};
  for (int i = 0; i < 80; ++i) t[static_cast<std::size_t>(i)] = static_cast<short>(first + (i < 18 ? i : 18));
  return t;
}
constexpr auto ActCPURUNJUMPATTACK = runJumpKick(1538);
constexpr auto ActFANRUNJUMPATTACK = runJumpKick(1526);
constexpr auto AtrCPURUNJUMPATTACK = striking<80>(12, 17);
constexpr auto AtrFANRUNJUMPATTACK = striking<80>(12, 18);
constexpr auto AtrFANRUNATTACK = striking<34>(7, 19);

struct SpecialConstants {
  int thunderBase, runAttackBase, runAttackPause, runAttackLast, jumpAttackBase;
  const std::array<short, 80>& runJumpFrames;
  const std::array<char, 80>& runJumpAttributes;
  const std::array<int8_t, 32>& jumpAttackRise;
  int jumpAttackPause, jumpAttackDescentAfter;
};

const SpecialConstants CPUSpecials = {2238, 2041, 6, 60, 324, ActCPURUNJUMPATTACK, AtrCPURUNJUMPATTACK, ActCPUJUMPHIGHZ, 4, 32};
const SpecialConstants FANSpecials = {2225, 2062, 8, 32, 329, ActFANRUNJUMPATTACK, AtrFANRUNJUMPATTACK, ActFANJUMPZ, 8, 30};

const SpecialConstants& specials(const Player& hero) { return hero.heroIndex() == 1 ? CPUSpecials : FANSpecials; }

// The thunder's tick-10 test: with the ground gone the hero falls and the flash ends at once.
bool thunderDrop(Player& hero)
{
  hero.setHeight();
  if (!hero.canFall()) return false;
  enterFall(hero);
  hero.Attribute = 1;
  setThunderPalette(100);
  return true;
}

void thunderAttack(Player& hero)
{
  if (hero.Energy < 6) {
    // Paid for part way through, the flash ends with the thunder.
    if (hero.AttackCount > 0) setThunderPalette(100);
    hero.TiredTime = 42;
    hero.CurState = 59;
    hero.Attribute = 1;
    hero.ActCount = 0;
    return;
  }
  const int t = hero.AttackCount;
  const bool cpu = hero.heroIndex() == 1;
  hero.Attribute = 4;
  hero.CurFrame = specials(hero).thunderBase + t;
  if (cpu && t == 10) {
    auto* bolt = new EffectThunder1Pang(hero.X, hero.Y, BaseHeight + hero.Y - hero.Z, 30, 12, 1);
    bolt->Flip = hero.Flip;
    EffectList.addActor(bolt);
    if (thunderDrop(hero)) return;
  }
  if (cpu && t == 0) {
    hero.scanThunderAttack(levelParam(hero, 17));
    // Hero 1 pays through the energy bar, which draws the cost down over a few frames.
    hero.HP -= 5;
    playSoundStereo(13, hero.X, hero.Y, 0);
  }
  if (!cpu && t == 5) {
    hero.scanThunderAttack(levelParam(hero, 17));
    hero.Energy -= 5;
    playSoundStereo(14, hero.X, hero.Y, 0);
  }
  if (!cpu && t == 10 && thunderDrop(hero)) return;
  setThunderPalette(t < 20 ? 100 - t : t + 58);
  if (!cpu && t == 12) EffectList.addActor(new EffectQuake(1));
  if (t > 41) {
    setThunderPalette(100);
    hero.Attribute = 1;
    settle(hero, 1);
    if (cpu) hero.LastAction = 50;
    exhaustionTest(hero);
    return;
  }
  hero.AttackCount = t + 1;
}

void runAttack(Player& hero)
{
  const SpecialConstants& k = specials(hero);
  const bool cpu = hero.heroIndex() == 1;
  int t = hero.AttackCount;
  hero.CurFrame = k.runAttackBase + t;
  hero.Attribute = cpu ? 1 : at(AtrFANRUNATTACK, t);
  if (paused(hero)) return;
  if (lunge(hero)) return;
  char hit = 0;
  if (cpu && t > 2 && t < 13) hit = hero.scanAttack(levelParam(hero, 15), 42);
  if (!cpu && hero.Attribute == 3) hit = hero.scanAttack2(levelParam(hero, 15), 42);
  if (hit != 0) {
    // Each target struck holds the frame for another pause.
    hero.AttackPause = k.runAttackPause;
    hero.AttackHit = 1;
    t -= 1;
  }
  if (t > k.runAttackLast) return endAttack(hero, 23);
  hero.AttackCount = t + 1;
}

// The height step of the run jump's flight, tick n, as the jump itself would have flown it.
int runJumpRise(const Player& hero, bool longJump, int n)
{
  if (longJump) {
    if (n >= 39) return fallStep(ActCPULONGRUNJUMPFALLZ, n - 39);
    // The long jump's rise is stored in its frames' headers.
    const FRAMEHEADER* info = *moves(hero).frameInfo;
    const int f = moves(hero).longRunJumpBase + n;
    if (info == nullptr || f >= frameCount(info)) return 0;
    return -info[f].moveY;
  }
  if (n < 31) return at(ActCPUSHORTRUNJUMPZ, n);
  return fallStep(ActCPUSHORTRUNJUMPFALLZ, n - 31);
}

void runJumpAttack(Player& hero)
{
  const SpecialConstants& k = specials(hero);
  const bool cpu = hero.heroIndex() == 1;
  const int t = hero.AttackCount, n = hero.ActCount;
  hero.CurFrame = at(k.runJumpFrames, t);
  hero.Attribute = at(k.runJumpAttributes, t);
  if (paused(hero)) return;
  if (hero.Attribute == 3) {
    const char power = levelParam(hero, 16);
    if ((cpu ? hero.scanAttack(power, 43) : hero.scanAttack2(power, 43)) != 0) hero.AttackPause = 4;
  }
  if (!cpu && t > 17) hero.Z -= 4;
  const bool longJump = hero.LastAction == 32;
  hero.Z += runJumpRise(hero, longJump, n);
  airStep(hero, facing(hero) * (longJump ? 1024 : 768), 0);
  hero.FloorHeight = hero.FloorProbe[1];
  if (hero.canStandGround()) {
    if (teeterAtEdge(hero)) return;
    hero.CurState = 34;
    landingDust(hero);
    hero.InAir = 0;
    hero.ActCount = 0;
    return;
  }
  if (offScreen(hero)) return;
  hero.AttackCount = t + 1;
  hero.ActCount = n + 1;
}

void jumpKick(Player& hero, bool moving)
{
  const SpecialConstants& k = specials(hero);
  const bool cpu = hero.heroIndex() == 1;
  const int t = hero.AttackCount, n = hero.ActCount;
  hero.CurFrame = moving ? at(moves(hero).moveAttackFrames, t) : k.jumpAttackBase + t;
  hero.Attribute = moving ? at(AtrCPUJUMPMOVEATTACK, t) : at(moves(hero).jumpAttackAttributes, t);
  if (paused(hero)) return;
  hero.Z += moving ? ActCPUJUMPZ[static_cast<std::size_t>(n % 32)] : k.jumpAttackRise[static_cast<std::size_t>(n % 32)];
  if (hero.Attribute == 3) {
    // Hero 1's moving kick is the only jump blow scanned at the last part of the frame.
    const char power = levelParam(hero, cpu == moving ? 13 : 14);
    const char kind = moving ? 41 : 40;
    const char hit = cpu && moving ? hero.scanAttack(power, kind) : hero.scanAttack2(power, kind);
    if (hit != 0) hero.AttackPause = moving ? 4 : k.jumpAttackPause;
  }
  airStep(hero, moving ? facing(hero) * 2 * hero.WalkSpeedX : 0, 0);
  if (n > 20 && hero.canStandGround()) {
    settle(hero, 1);
    hero.LastAction = 4;
    exhaustionTest(hero);
    return;
  }
  if (n > (moving ? 30 : k.jumpAttackDescentAfter)) {
    hero.FallCount = 0;
    hero.LastAction = moving ? 22 : 21;
    hero.CurState = 8;
    hero.InAir = 1;
    return;
  }
  hero.ActCount = n + 1;
  if (moving || t < 13) hero.AttackCount = t + 1;
}

}  // namespace

ZINDLE_BOTH_HEROES(ThunderAttack, thunderAttack(*this))
ZINDLE_BOTH_HEROES(RunAttack, runAttack(*this))
ZINDLE_BOTH_HEROES(RunJumpAttack, runJumpAttack(*this))
ZINDLE_BOTH_HEROES(JumpAttack, jumpKick(*this, false))
ZINDLE_BOTH_HEROES(JumpMoveAttack, jumpKick(*this, true))
