/*
 * Turns a blow into lost HP, a sound and a pending reaction. Both functions write NextState and
 * leave CurState alone, so the enemy changes state only when the pending state is committed.
 * applyHitTable decides by fixed kinds and two damage limits, while applyHitRows stops at the
 * first matching row, which makes the order of the rows matter.
 */
#include "enemies/kit/hit_table.h"

#include "engine/audio/sound_effects.h"

char applyHitTable(Enemy& enemy, const HitTable& table, unsigned char damage, char fromFacing, unsigned char kind) {
  enemy.HP -= damage;
  enemy.HittableBy1 = enemy.HittableBy2 = 0;
  // Equal facings mean the blow came from behind; the reaction states come in pairs, with the odd
  // one for behind.
  const char back = fromFacing == enemy.Flip ? 1 : 0;
  int sound = table.soundHeavy;
  if (kind <= 43) {
    // With light 10 and heavy 30, a grounded enemy hit from the front gets 50 for damage 9, 52 for
    // 29 and 54 for 30.
    if (damage < table.light) {
      const bool air = enemy.InAir == 1;
      enemy.NextState = static_cast<char>((air ? 52 : 50) + back);
      sound = table.soundLight;
      const int stop = air ? table.lightAirStop : table.lightStop;
      if (stop >= 0) enemy.HitStop = stop;
    } else {
      enemy.NextState = static_cast<char>((damage < table.heavy ? 52 : 54) + back);
      enemy.HitStop = table.knockStop;
    }
  } else if (kind == 50 || kind == 78) {
    enemy.NextState = static_cast<char>(50 + back);
    sound = table.soundLight;
    enemy.HitStop = 4;
  } else if (kind == 48) {
    enemy.NextState = static_cast<char>(54 + back);
    enemy.HitStop = table.knockStop;
  } else if (kind == 79) {
    enemy.NextState = 79;
    enemy.Attribute = enemy.HP > 0 ? 1 : 0;
    if (back) enemy.Flip ^= 1;
  } else if (kind == 76 || kind == 77) {
    enemy.NextState = 74;
    sound = table.soundLight;
  } else {
    // Here the blow's kind is itself the number of the reaction state.
    enemy.NextState = static_cast<char>(kind);
  }
  playSoundStereo(sound, enemy.X, enemy.Y, 0);
  return static_cast<char>(damage);
}

char applyHitRows(Enemy& enemy, const HitRows& table, unsigned char damage, char fromFacing, unsigned char kind) {
  enemy.HittableBy1 = enemy.HittableBy2 = 0;
  enemy.HP -= damage;
  for (const HitRow& row : table.rows) {
    if (kind < row.kindFrom || kind > row.kindTo || damage < row.damageFrom || damage > row.damageTo) continue;
    if (row.beaten && enemy.HP > 0) continue;
    const bool behind = fromFacing == enemy.Flip;
    if (behind && row.behindState != 0) {
      enemy.NextState = row.behindState;
    } else {
      enemy.NextState = static_cast<char>(row.state + (behind && row.fromBehind ? 1 : 0));
    }
    if (row.hitStop >= 0) enemy.HitStop = row.hitStop;
    if (row.shake >= 0) enemy.Shake = static_cast<char>(row.shake);
    if (row.byHP) enemy.Attribute = enemy.HP > 0 ? 1 : 0;
    if (row.turns) enemy.Flip = fromFacing == 0 ? 1 : 0;
    playSoundStereo(row.sound >= 0 ? row.sound : table.sound, enemy.X, enemy.Y, 0);
    if (row.halfBlow) {
      // `beaten` and `byHP` were judged on the full damage. For damage 9, 4 HP come back, so 5 are
      // lost and 5 is returned; for 8, 4 are lost and 5 is returned.
      enemy.HP += damage / 2;
      return static_cast<char>(damage / 2 + 1);
    }
    return static_cast<char>(damage);
  }
  return static_cast<char>(damage);
}
