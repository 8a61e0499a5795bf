// Measures of recorded stereo sound (signed 16-bit, L then R), over the samples [from, to).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundtest {

// Fundamental of the left channel from its rising zero crossings; 0 for fewer than two.
inline double fundamental(const std::vector<int16_t>& stereo, int rate, size_t from, size_t to = SIZE_MAX) {
    to = std::min(to, stereo.size());
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = from + 2; i + 1 < to; i += 2) {
        int a = stereo[i - 2], b = stereo[i];
        if (a < 0 && b >= 0) {
            double at = double(i / 2 - 1) + double(-a) / double(b - a);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * rate / (last - first);
}

inline double rms(const std::vector<int16_t>& stereo, size_t from, size_t to = SIZE_MAX) {
    to = std::min(to, stereo.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(stereo[i]) * stereo[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

}  // namespace soundtest
