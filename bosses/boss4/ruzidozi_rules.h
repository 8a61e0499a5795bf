// The small rules every part of the fourth boss's code decides by.
#pragma once

#include "engine/system/random.h"

namespace ruzidozi {

// A chance of 1 in n; a value is drawn whatever n is, so the sequence stays the same.
inline bool oneIn(int n)
{
    const int r = rand();
    return n <= 1 || r % n == 0;
}

inline bool between(int v, int low, int high) { return low < v && v < high; }

// The heights he may stand at; outside them he is lost and goes into hiding.
constexpr int LostBelow = 200, LostAbove = 450;

}  // namespace ruzidozi
