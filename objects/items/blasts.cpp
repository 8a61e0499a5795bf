/*
 * Hits the scenery in a bomb's blast and, separately, shows and sounds its explosion.
 */
#include "objects/items/blasts.h"

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "world/effects/pang_effects.h"

void blastScenery(int x, int y, int z, char power, char flip)
{
  for (Backactor* b = BackList.head; b != nullptr; b = b->next) {
    // The limits are strict: a piece of HalfWidth 20 is hit from 49 away but not from 50.
    if (b->Y - 10 < y && y < b->Y + b->Depth + 10 && std::abs(b->X - x) < b->HalfWidth + 30 &&
        std::abs(b->FloorHeight - z) < 20)
      b->setAttacked(power, 0, flip);
  }
}

void bang(int x, int y, int row)
{
  EffectList.addActor(new EffectItemPang(x, y, row, 461, 11, 2));
  playSoundStereo(17, x, y, 0);
}
