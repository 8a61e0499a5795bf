/*
 * Turns palette-indexed VGA pictures into host pixels and works out where they sit in a window.
 * dac_to_argb() builds a table of the kind indices_to_argb() looks each pixel up in, while
 * fit_picture() works on sizes alone. No state is kept between calls.
 */
#include "platform/present/frame_view.h"

#include <algorithm>
#include <cstddef>

namespace pc {

void dac_to_argb(const uint8_t* dac, uint32_t argb[256])
{
    for (int i = 0; i < 256; ++i) {
        const uint8_t* rgb = dac + 3 * i;
        argb[i] = 0xFF000000u | uint32_t{dac_level_to_8bit(rgb[0])} << 16 |
                  uint32_t{dac_level_to_8bit(rgb[1])} << 8 | dac_level_to_8bit(rgb[2]);
    }
}

void indices_to_argb(const uint8_t* pixels, int width, int height, const uint32_t palette[256],
                     uint32_t* out, int out_pitch)
{
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = pixels + static_cast<size_t>(y) * width;
        // The pitch counts bytes and may exceed four times the width, so rows are stepped in
        // bytes.
        uint32_t* dst = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                                     static_cast<size_t>(y) * out_pitch);
        for (int x = 0; x < width; ++x)
            dst[x] = palette[src[x]];
    }
}

PictureRect fit_picture(int width, int height, int out_width, int out_height)
{
    if (width <= 0 || height <= 0 || out_width <= 0 || out_height <= 0)
        return {};
    // The shape the picture has on screen, as a ratio aspect_w : aspect_h.
    int64_t aspect_w = width, aspect_h = height;
    if (width == 320 && height == 200) {
        aspect_w = 4;
        aspect_h = 3;
    }
    PictureRect r;
    // Cross-multiplied to compare shapes without fractions. For 320x200 in 1920x1080, 5760 >=
    // 4320, so the height limits: 1440x1080 at x = 240.
    if (int64_t{out_width} * aspect_h >= int64_t{out_height} * aspect_w) {
        r.height = out_height;
        r.width = static_cast<int>((int64_t{out_height} * aspect_w * 2 + aspect_h) / (2 * aspect_h));
    } else {
        r.width = out_width;
        r.height = static_cast<int>((int64_t{out_width} * aspect_h * 2 + aspect_w) / (2 * aspect_w));
    }
    // A very thin picture can round to zero, so each side keeps at least one pixel.
    r.width = std::min(std::max(r.width, 1), out_width);
    r.height = std::min(std::max(r.height, 1), out_height);
    r.x = (out_width - r.width) / 2;
    r.y = (out_height - r.height) / 2;
    return r;
}

}  // namespace pc
