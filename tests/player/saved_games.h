// Games saved where a stretch of the game by keys starts, with the flags playing up to there sets.
#pragma once

#include <cstring>
#include <utility>

#include "tests/fixtures/files/save_writer.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"

namespace autoplayer {

// One hero, at the first level, in stage 3 with every stage's flags as a new game has them but
// boss 1's, who is beaten.
inline fixtures::SaveFile savedInStage3()
{
    fixtures::SaveFile s;
    std::memcpy(s.name, "MID", 4);
    s.cpu.level = 1;
    s.cpu.energy = 30;
    s.cpu.lives = 4;
    s.cpu.stage = 3;
    resetStageFlags();
    Stage2SAVE[41] = 0;
    storeStageFlags(s);
    return s;
}

}  // namespace autoplayer
