/*
 * Picks the spark for a landed blow, then puts it on EffectList. hitSpark only computes a
 * description, which it returns by value; addHitSpark builds the matching effect object from it
 * and appends that. Level row matters only to the first step, hero index only to the second.
 */
#include "heroes/hero_sparks.h"

#include <new>

#include "engine/system/fatal.h"
#include "engine/actors/process_lists.h"
#include "world/effects/bursts.h"
#include "world/effects/pang_effects.h"

namespace {

constexpr int SmallFrames[6] = {9, 9, 10, 10, 12, 12};
constexpr int LargeFirst[6] = {12, 12, 12, 12, 14, 14};
constexpr int LargeFrames[6] = {11, 11, 10, 10, 14, 14};

}  // namespace

// levelRow indexes the frame tables directly, so it must be 0 to 5.
HitSpark hitSpark(int levelRow, int heroY, int x, int drawRow, char power, char kind)
{
    // A combo blow always makes the small spark, however hard it is.
    if (kind == 50) return {false, x, heroY + 4, drawRow + 4, 0, SmallFrames[levelRow]};
    // The burst is built from its position alone, so first and frames stay zero.
    if (kind == 73) return {true, x, heroY, drawRow, 0, 0};
    if (power < 3) return {false, x, heroY + 2, drawRow + 4, 0, SmallFrames[levelRow]};
    // At level row 4, power 2 gives 12 frames from 0, while power 3 gives 14 frames from 14.
    return {false, x, heroY + 4, drawRow + 4, LargeFirst[levelRow], LargeFrames[levelRow]};
}

void addHitSpark(int heroIndex, const HitSpark& spark)
{
    Effectactor* effect;
    if (spark.attacked8) {
        effect = new (std::nothrow) EffectAttacked8(spark.x, spark.y, spark.row);
    } else if (heroIndex == 2) {
        effect = new (std::nothrow) EffectAttack2Pang(spark.x, spark.y, spark.row, spark.first, spark.frames, 1);
    } else {
        effect = new (std::nothrow) EffectAttack1Pang(spark.x, spark.y, spark.row, spark.first, spark.frames, 1);
    }
    if (effect == nullptr) fatalError("\nNot Enough Memory");
    EffectList.addActor(effect);
}
