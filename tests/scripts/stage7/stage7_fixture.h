// Stage 7's puzzles and speakers on the bare stage: objects driven call by call with the heroes
// put where a test wants them, standing at a given height.
#pragma once

#include <vector>

#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "sound/kmx_mixer.h"
#include "tests/scripts/script_fixture.h"
#include "world/stage_state.h"

namespace stage7test {

class Stage7Fixture : public scripttest::ScriptFixture {
 protected:
  void enter7(bool cpu = true, bool fan = false)
  {
    enterBare(7, cpu, fan);
    resetStageFlags();
  }
  // Hero n standing at (x, y) on a floor of height z.
  static void standAt(int n, int x, int y, int z)
  {
    Player* p = heroByIndex(n);
    p->X = x;
    p->Y = y;
    p->Z = z;
    p->FloorHeight = z;
    p->InAir = 0;
  }
  // Hero n off everything of the puzzles.
  static void stepOff(int n) { standAt(n, 200, 1200, 0); }
  static ZTILEATTR cellAt(int column, int row) { return *zCell(column, row); }
  // The periods of the mixer channels that play now.
  static std::vector<int> playingPeriods()
  {
    std::vector<int> periods;
    for (int c = 0; c < 16; ++c)
      if (SBCHISPLAYING(static_cast<unsigned char>(c)) != 0) periods.push_back(KMXGetChannel(static_cast<uint8_t>(c))->period);
    return periods;
  }
  template <class T>
  static T* process(T& object, int n = 1)
  {
    for (int i = 0; i < n; ++i) object.process();
    return &object;
  }
};

}  // namespace stage7test
