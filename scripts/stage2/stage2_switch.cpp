/*
 * Keeps a pad's cells in step with its Down flag, which a hero's feet set and the owner clears.
 * Each tick records ground positions first, then tests for a press, and last raises the pad if it
 * is still lowered without being down.
 */
#include "scripts/stage2/stage2_switch.h"

#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"

Stage2Switch::Stage2Switch(int x, int y, int height, int frame) : DrawX(x), DrawY(y), Height(height)
{
  // Rounds down to a multiple of 8 to match the cell grid, so 939 becomes 936. The sprite keeps
  // the unrounded position.
  X = x & ~7;
  Y = y & ~7;
  CurFrame = frame;
  changeHeight(height);
}

void Stage2Switch::changeHeight(int h)
{
  for (int row = 0; row < 2; ++row)
    for (int column = -1; column <= 2; ++column) setCell((X + column * 8) / 8, (Y + row * 8) / 8, h);
}

bool Stage2Switch::underFoot(int x, int y) const
{
  // Bounds are inclusive: with X at 936 the pad reacts from 932 to 956.
  return X - 4 <= x && x <= X + PadWidth && Y <= y && y <= Y + PadDepth;
}

char Stage2Switch::process()
{
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (h.isLive() && h.object->InAir == 0) {
      GroundX[n - 1] = h.object->X;
      GroundY[n - 1] = h.object->Y;
    }
  }
  if (Down == 0) {
    // Each hero is tested on its own: two feet landing in one tick sound twice.
    for (int n = 1; n <= 2; ++n) {
      if (!underFoot(GroundX[n - 1], GroundY[n - 1])) continue;
      Down = 1;
      Lowered = 1;
      changeHeight(Height - 10);
      PressedBy = static_cast<char>(n);
      playSound(53);
    }
  }
  // True only after the owner cleared Down and no foot pressed it again this tick, so a pad under
  // a standing hero stays low.
  if (Lowered != Down) {
    changeHeight(Height);
    Lowered = 0;
  }
  return 1;
}

void Stage2Switch::show()
{
  if (Lowered == 0) putSprite(DrawX - 8, DrawY - Height + BaseHeight, 14, CurFrame);
}
