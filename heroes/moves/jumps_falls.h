// The standing jump, shared by the plain jump and the shoes' high jump.
#pragma once

#include <array>
#include <cstdint>

#include "heroes/moves/hero_moves.h"

namespace hero_moves {

// readFloor: with nothing held the plain jump also reads the floor under it.
void jump(Player& hero, const std::array<int8_t, 32>& heights, int depthSpeed, bool readFloor);

}  // namespace hero_moves
