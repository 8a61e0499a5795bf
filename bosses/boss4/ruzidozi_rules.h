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

}  // namespace ruzidozi
