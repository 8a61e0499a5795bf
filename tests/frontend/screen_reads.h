// What a whole-game test reads off the screen: the picture shown, and how much of it has changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc.h"

namespace programtest {

// The picture now, a byte per pixel (empty while none is shown).
inline std::vector<uint8_t> picture()
{
    const pc::VideoFrame f = pc::video_frame();
    if (!f.pixels)
        return {};
    return std::vector<uint8_t>(f.pixels, f.pixels + static_cast<size_t>(f.width) * f.height);
}

// Pixels of the picture now that differ from `before` (the same size, or every pixel).
inline int changedPixels(const std::vector<uint8_t>& before)
{
    const pc::VideoFrame f = pc::video_frame();
    const size_t size = static_cast<size_t>(f.width) * f.height;
    if (!f.pixels || before.size() != size)
        return static_cast<int>(size);
    int changed = 0;
    for (size_t i = 0; i < size; ++i)
        changed += f.pixels[i] != before[i];
    return changed;
}

}  // namespace programtest
