#include "scripts/stage6/stage6_lights.h"

#include "platform/pc.h"

namespace {
// The light ramp, 6-bit DAC values.
constexpr unsigned char St6PalR[6] = {40, 37, 35, 37, 40, 45};
constexpr unsigned char St6PalG[6] = {38, 35, 33, 35, 38, 42};
constexpr unsigned char St6PalB[6] = {43, 39, 37, 39, 43, 48};
}  // namespace

void changeStage6Palette(int count)
{
    pc_outb(0x3C8, 226);
    for (int k = 0; k < 6; ++k) {
        int j = (count / 8 + k) % 6;
        pc_outb(0x3C9, St6PalR[j]);
        pc_outb(0x3C9, St6PalG[j]);
        pc_outb(0x3C9, St6PalB[j]);
    }
}
