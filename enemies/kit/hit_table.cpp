#include "enemies/kit/hit_table.h"

#include "engine/sound_effects.h"

namespace {

constexpr int SoundLight = 4;
constexpr int SoundHeavy = 6;

void setStop(Enemy& enemy, int stop) {
  if (stop >= 0) enemy.HitStop = stop;
}

}  // namespace

char applyHitTable(Enemy& enemy, const HitTable& table, unsigned char damage, char fromFacing, unsigned char kind) {
  enemy.HP -= damage;
  enemy.HittableBy1 = enemy.HittableBy2 = 0;
  const char back = fromFacing == enemy.Flip ? 1 : 0;
  int sound = SoundHeavy;
  if (kind <= 43) {
    if (damage < table.light) {
      enemy.NextState = static_cast<char>((enemy.InAir == 1 && table.lightInAirKnocksBack ? 52 : 50) + back);
      sound = SoundLight;
      setStop(enemy, table.lightStop);
    } else if (damage < table.heavy) {
      enemy.NextState = static_cast<char>(52 + back);
      setStop(enemy, table.mediumStop);
    } else {
      enemy.NextState = static_cast<char>(54 + back);
      setStop(enemy, table.heavyStop);
    }
  } else if (kind == 50 || kind == 78) {
    enemy.NextState = static_cast<char>(50 + back);
    sound = SoundLight;
    setStop(enemy, kind == 50 ? 4 : table.kind78Stop);
  } else if (kind == 48) {
    enemy.NextState = static_cast<char>(54 + back);
    setStop(enemy, table.kind48Stop);
  } else if (kind == 79) {
    enemy.NextState = 79;
    enemy.Attribute = enemy.HP > 0 ? 1 : 0;
    if (back && table.thrownUpTurns) enemy.Flip ^= 1;
    setStop(enemy, table.thrownUpStop);
  } else if (kind == 76 || kind == 77) {
    enemy.NextState = static_cast<char>(table.bombState + (table.bombFromBehind ? back : 0));
    sound = SoundLight;
    setStop(enemy, table.bombStop);
  } else if (table.otherKindsPending) {
    enemy.NextState = static_cast<char>(kind);
  } else {
    return static_cast<char>(damage);
  }
  playSoundStereo(sound, enemy.X, enemy.Y, 0);
  return static_cast<char>(damage);
}
