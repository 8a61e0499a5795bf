// The attacks an item lends the hero: the bomb thrown and the mine laid from the thunder's slot
// while one is the hand item, and the fists the rocket punch fires from the attack slot. The two
// heroes differ only in their frames, ticks and samples.
#include "engine/actors/process_lists.h"
#include "engine/system/hooks.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/attacks/attack_steps.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/player.h"
#include "heroes/hero_hooks.h"

namespace {

struct ItemAttackKind {
  int bombFrame, bombThrowTick, bombLift, bombSample, bombLast;
  int mineFrame, mineLast;
  int punchFrame;
  HeroStateFunc thunder;
};

constexpr ItemAttackKind CPUItemAttacks = {1622, 23, 20, 18, 32, 1709, 29, 1657, CPU_ThunderAttack};
constexpr ItemAttackKind FANItemAttacks = {1618, 27, 16, 19, 46, 1720, 33, 1667, FAN_ThunderAttack};

constexpr int MineBehind = 20, MineRoom = 15;

// One bomb or mine used up. A count of 0 or less is the last one, so a missing entry ends the
// hand item too instead of throwing on for ever: the thunder comes back and the hero stands.
bool useHandItem(Player& hero, const ItemAttackKind& k, char code)
{
  hero.ItemScreen->addItem(code, -1);
  hero.HandItemCount = static_cast<char>(hero.ItemScreen->getNumberItem(code));
  if (static_cast<int8_t>(hero.ItemScreen->getNumberItem(code)) > 0) return false;
  hero.ItemScreen->removeItem(code);
  hero.HandItem = 31;
  hero.HandItemCount = 0;
  hero.constants().table[50] = k.thunder;
  hero_moves::settle(hero, 1);
  return true;
}

void throwBomb(Player& hero, const ItemAttackKind& k)
{
  const int t = hero.AttackCount;
  hero.Attribute = 1;
  hero.CurFrame = k.bombFrame + t;
  if (t == k.bombThrowTick) {
    filledHook(HeroHooks.throwBomb, "throwBomb")(hero.X, hero.Y, hero.Z + k.bombLift, hero.Flip);
    const bool last = useHandItem(hero, k, 32);
    playSoundStereo(k.bombSample, hero.X, hero.Y, 0);
    if (last) return;
  }
  if (t > k.bombLast) return hero_moves::settle(hero, 1);
  hero.AttackCount = t + 1;
}

void dropMine(Player& hero, const ItemAttackKind& k)
{
  const int t = hero.AttackCount;
  hero.Attribute = 1;
  hero.CurFrame = k.mineFrame + t;
  const int behindX = hero.X - MineBehind * hero_moves::facing(hero);
  if (t == 5) {
    const int h = getZHeight(behindX, hero.Y);
    if (h > hero.Z + MineRoom || h < hero.Z - MineRoom) return hero_moves::settle(hero, 1);
  }
  if (t == 20) {
    filledHook(HeroHooks.layMine, "layMine")(behindX, hero.Y, hero.Z);
    const bool last = useHandItem(hero, k, 33);
    playSoundStereo(15, hero.X, hero.Y, 0);
    if (last) return;
  }
  if (t > k.mineLast) return hero_moves::settle(hero, 1);
  hero.AttackCount = t + 1;
}

// Hero 1 fires every 26 ticks while attack is pressed between shots, hero 2 every 28; the speed
// glove skips the wind-up and fires every 11.
void rocketPunch(Player& hero, const ItemAttackKind& k)
{
  int t = hero.AttackCount;
  hero.Attribute = 1;
  hero.CurFrame = k.punchFrame + t;
  if (t == 0 && hero.SpeedGloveTime != 0) t = 28;
  if (t == 30) {
    filledHook(HeroHooks.fireRocketPunch, "fireRocketPunch")(hero.X + 25 * hero_moves::facing(hero), hero.Y, hero.Z, hero.Flip, hero.heroIndex());
    playSound(26);
  }
  if (hero_attacks::attackPressed(hero)) hero.AttackHit = 1;
  auto again = [&](int from) {
    hero.AttackHit = 0;
    hero.AttackCount = from;
  };
  if (hero.SpeedGloveTime != 0 && t > 37 && hero.AttackHit != 0) return again(28);
  if (hero.heroIndex() == 1) {
    if (t > 49) return hero.AttackHit != 0 ? again(25) : hero_moves::settle(hero, 1);
  } else {
    if (t > 45 && hero.AttackHit != 0) return again(19);
    if (t > 50) return hero_moves::settle(hero, 1);
  }
  hero.AttackCount = t + 1;
}

}  // namespace

void PlayerCPU::A_ThrowBomb() { throwBomb(*this, CPUItemAttacks); }
void PlayerFAN::A_ThrowBomb() { throwBomb(*this, FANItemAttacks); }
void PlayerCPU::A_DropMine() { dropMine(*this, CPUItemAttacks); }
void PlayerFAN::A_DropMine() { dropMine(*this, FANItemAttacks); }
void PlayerCPU::A_RocketPunch() { rocketPunch(*this, CPUItemAttacks); }
void PlayerFAN::A_RocketPunch() { rocketPunch(*this, FANItemAttacks); }
