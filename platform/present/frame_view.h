// How a VGA picture is shown on a host display: its colours through the DAC, and where it sits
// in a window of any size.
#pragma once

#include <cstdint>

namespace pc {

// A 6-bit DAC level (0..63) as an 8-bit one: 63 becomes 255, 0 stays 0. Values above 63 keep
// their low 6 bits, as the DAC does.
constexpr uint8_t dac_level_to_8bit(uint8_t level)
{
    level &= 0x3F;
    return static_cast<uint8_t>((level << 2) | (level >> 4));
}

// The DAC's 256 RGB entries (6-bit levels) as 0xFFRRGGBB pixels.
void dac_to_argb(const uint8_t* dac, uint32_t argb[256]);

// `width` x `height` palette indices (pitch `width`) into 0xFFRRGGBB rows `out_pitch` bytes apart.
void indices_to_argb(const uint8_t* pixels, int width, int height, const uint32_t palette[256],
                     uint32_t* out, int out_pitch);

// The place of a `width` x `height` picture in a window of `out_width` x `out_height` pixels:
// as large as fits, centred, bars on the sides or above and below. 320x200 fills a 4:3 area, as
// on a monitor where its pixels are 1.2 times taller than wide; other sizes keep square pixels.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PictureRect fit_picture(int width, int height, int out_width, int out_height);

}  // namespace pc
