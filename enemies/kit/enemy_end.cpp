/*
 * Takes an enemy out of play: heroes let go of it, its slot is told and, for a beaten one, burst
 * and drop follow as the rule asks; the enemy itself is not deleted here.
 */
#include "enemies/kit/enemy_end.h"

#include "enemies/kit/hero_targets.h"
#include "enemies/kit/slot_link.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/bursts.h"
#include "objects/items/item_drops.h"

void releaseFromHeroes(const Enemy& enemy) {
  for (int n = 1; n <= 2; ++n) {
    Player* hero = liveHero(n);
    // A hero whose Partner is some other actor keeps it.
    if (hero != nullptr && hero->Partner == &enemy) hero->Partner = nullptr;
  }
}

char dieWithDrop(Enemy& enemy, const DeathRule& rule) {
  releaseFromHeroes(enemy);
  if (rule.burst) {
    EffectList.addActor(new EffectEnemyDie(enemy.X, enemy.Y, enemy.Y - enemy.Z + BaseHeight - 12, enemy.Flip));
    playSoundStereo(41, enemy.X, enemy.Y, 0);
  }
  if (rule.reportSlot) endSlot(enemy, rule.end, rule.clearActor);
  // Only a negative count falls back to Gems; 0 is passed on as 0.
  if (rule.drop) processItemCreate(enemy.X, enemy.Y, rule.gems < 0 ? enemy.Gems : rule.gems);
  return 0;
}

char loseEnemy(Enemy& enemy, LossFrom from, bool clearActor) {
  if (from == LossFrom::Tail) releaseFromHeroes(enemy);
  endSlot(enemy, SlotEnd::Lost, clearActor);
  return 0;
}
