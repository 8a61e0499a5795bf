/*
 * Keeps the master palette in memory and sends colours to the VGA DAC through its index and data
 * ports. loadPal and getPalette fill the master copy; the fades compute their shades from it into
 * a local buffer and leave it unchanged, so successive steps do not pile up rounding errors. The
 * colour cycles and heat colours take their shades from tables instead and overwrite small ranges
 * of the DAC, so a later write of the whole palette replaces them until they are called again. All
 * of these writes end in writeDac.
 */
#include "engine/video/palettes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/files/archives.h"
#include "engine/system/fatal.h"
#include "platform/pc.h"

unsigned char Palette[768];
char FanPalet[5] = {38, 30, 22, 15, 0};
const char FanPalR[5] = {42, 54, 60, 63, 63};
const char FanPalG[5] = {23, 37, 44, 49, 58};
const char FanPalB[5] = {21, 27, 30, 32, 46};
const char OckPalR[7] = {22, 27, 30, 33, 36, 39, 42};
const char OckPalG[7] = {5, 4, 3, 3, 2, 1, 0};
const char OckPalB[7] = {17, 17, 17, 17, 17, 17, 18};

namespace {

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr int kPaletteSize = 768;

// The index is sent once; after every third data byte the DAC moves on to the next colour by
// itself. The bytes must therefore come as red, green, blue, with no other DAC access in between.
void writeDac(int first, const unsigned char* rgb, int colours)
{
    pc_outb(kDacWriteIndex, static_cast<uint8_t>(first));
    for (int i = 0; i < colours * 3; ++i)
        pc_outb(kDacData, rgb[i]);
}

// The DAC keeps six bits; a computed shade outside 0..63 would wrap to a wrong colour.
unsigned char dacValue(int v)
{
    return static_cast<unsigned char>(std::clamp(v, 0, 63));
}

// `out` needs room for 768 bytes. The stored size is checked before reading and the count of bytes
// after it, so a short read also stops the program instead of leaving a half-filled palette.
void readEntry(int entry, unsigned char* out)
{
    if (FMerg1.getSize(entry) < kPaletteSize)
        fatalError("\n%s: Palette %d is damaged!", FMerg1.name, entry);
    FILE* file = FMerg1.getFP(entry);
    size_t got = std::fread(out, 1, kPaletteSize, file);
    FMerg1.fileClose();
    if (got != static_cast<size_t>(kPaletteSize))
        fatalError("\n%s: Palette %d is damaged!", FMerg1.name, entry);
}

// Writes colours first..last of the master palette scaled by pct / 100.
void writeScaled(int first, int last, int pct)
{
    // Indexed like the whole palette, but only the bytes of first..last are filled and sent. Shade
    // 40 at pct 50 becomes 20; a pct above 100 brightens until dacValue stops it at 63.
    unsigned char rgb[kPaletteSize];
    for (int i = first * 3; i < (last + 1) * 3; ++i)
        rgb[i] = dacValue(Palette[i] * pct / 100);
    writeDac(first, rgb + first * 3, last - first + 1);
}

// One component of a heat colour: base + sign * (a / divisor).
struct HeatTerm {
    // The divisor must not be 0. At a = 54, {19, 5} gives 19 + 10 = 29 and {19, -8} gives 19 - 6 =
    // 13.
    int8_t base, divisor;   // a negative divisor subtracts
    int value(int a) const { return divisor > 0 ? base + a / divisor : base - a / -divisor; }
};
struct HeatColour {
    HeatTerm r, g, b;
};

template <size_t N>
void writeHeat(int first, const HeatColour (&table)[N], int heat)
{
    // Heat up to 50 shows the base colours and from 104 on nothing changes further; heat 80 gives
    // a = 30.
    const int a = std::clamp(heat - 50, 0, 54);
    unsigned char rgb[N * 3];
    for (size_t k = 0; k < N; ++k) {
        rgb[k * 3] = dacValue(table[k].r.value(a));
        rgb[k * 3 + 1] = dacValue(table[k].g.value(a));
        rgb[k * 3 + 2] = dacValue(table[k].b.value(a));
    }
    writeDac(first, rgb, N);
}

// The table's length sets how many colours are written: 15 from 44 on make 44-58, which stops just
// short of the fan colours at 59.
constexpr HeatColour kCPUBody1[15] = {
    {{19, 5}, {19, -8}, {19, -11}}, {{21, 4}, {21, -6}, {21, -8}}, {{23, 4}, {23, -5}, {23, -6}},
    {{25, 3}, {25, -4}, {25, -5}},  {{27, 3}, {27, -4}, {27, -4}}, {{29, 3}, {29, -4}, {29, -4}},
    {{31, 3}, {31, -3}, {31, -3}},  {{33, 3}, {33, -3}, {33, -3}}, {{35, 3}, {35, -3}, {35, -4}},
    {{37, 3}, {37, -3}, {37, -4}},  {{39, 3}, {39, -3}, {39, -4}}, {{41, 3}, {41, -3}, {41, -4}},
    {{43, 3}, {43, -3}, {43, -4}},  {{45, 3}, {45, -3}, {45, -4}}, {{35, 3}, {35, -3}, {35, -4}},
};
constexpr HeatColour kCPUBody2[15] = {
    {{7, 3}, {7, 8}, {7, 6}},       {{9, 2}, {9, 11}, {9, 8}},     {{11, 2}, {11, 19}, {11, 11}},
    {{13, 2}, {13, -28}, {13, 18}}, {{15, 2}, {15, -28}, {15, -28}}, {{17, 2}, {17, -28}, {17, -28}},
    {{19, 2}, {19, -9}, {19, -9}},  {{21, 2}, {21, -9}, {21, -9}}, {{23, 2}, {23, -9}, {23, -28}},
    {{25, 2}, {25, -9}, {25, -28}}, {{27, 2}, {27, -9}, {27, -28}}, {{29, 2}, {29, -9}, {29, -28}},
    {{31, 2}, {31, -9}, {31, -28}}, {{33, 2}, {33, -9}, {33, -28}}, {{35, 3}, {35, -3}, {35, -4}},
};
constexpr HeatColour kFANBody1[10] = {
    {{11, 5}, {11, -8}, {14, -11}}, {{16, 4}, {16, -6}, {20, -8}}, {{19, 4}, {19, -5}, {23, -6}},
    {{23, 3}, {23, -4}, {28, -5}},  {{28, 3}, {28, -4}, {33, -4}}, {{32, 3}, {32, -4}, {37, -4}},
    {{36, 3}, {36, -3}, {42, -3}},  {{40, 3}, {40, -3}, {46, -3}}, {{44, 3}, {44, -3}, {50, -4}},
    {{46, 3}, {46, -3}, {52, -4}},
};
constexpr HeatColour kFANBody2[10] = {
    {{3, 3}, {3, 18}, {8, 18}},     {{10, 3}, {9, -19}, {16, -19}}, {{14, 3}, {13, -11}, {20, -8}},
    {{17, 2}, {16, -8}, {24, -8}},  {{21, 2}, {20, -9}, {28, -6}},  {{25, 2}, {23, -11}, {32, -6}},
    {{28, 2}, {26, -6}, {36, -4}},  {{32, 2}, {30, -6}, {40, -4}},  {{36, 2}, {33, -7}, {44, -7}},
    {{40, 2}, {37, -6}, {48, -6}},
};

// Stage 1's shimmer: colours 242-255 follow the second wave c as base + c / divisor per component.
struct WaveColour {
    // The fields ending in d are divisors, never 0, and those ending in a are the bases they are
    // added to.
    int8_t rd, ra, gd, ga, bd, ba;
};
constexpr WaveColour kStage1Wave[14] = {
    {11, 29, 44, 5, 29, 9},  {11, 31, 44, 5, 29, 9}, {9, 32, 44, 5, 22, 9},  {8, 33, 29, 5, 22, 10},
    {7, 34, 29, 5, 18, 10},  {6, 35, 29, 5, 15, 10}, {5, 36, 29, 6, 13, 10}, {5, 37, 29, 6, 11, 10},
    {5, 38, 29, 6, 11, 11},  {4, 39, 22, 6, 10, 11}, {4, 40, 9, 6, 7, 12},   {4, 41, 6, 6, 5, 12},
    {5, 42, 4, 6, 4, 12},    {5, 44, 3, 7, 4, 13},
};
// Smaller divisors swing wider: at the wave's top of 87, red for k = 0 is 87 / 22 + 41 = 44, and
// for k = 6 it is 87 / 4 + 41 = 62.
constexpr int8_t kStage1RedDiv[7] = {22, 13, 9, 7, 6, 5, 4};
constexpr int8_t kStage1BlueDiv[7] = {44, 29, 22, 18, 15, 13, 11};

// A triangle wave of period 176 between 0 and 87.
int triangle(int t)
{
    // t = 90 gives b = 2 in the falling half, so 87 - 2 = 85.
    int b = t % 88;
    return (t / 88) % 2 ? 87 - b : b;   // counters are never negative
}

// `count` may be at most 7, the room in rgb, and each table needs that many shades.
void cycle(int first, int count, int t, const char* r, const char* g, const char* b)
{
    unsigned char rgb[7 * 3];
    // Halving t moves the colours one place every second count.
    const int s = t >> 1;
    for (int k = 0; k < count; ++k) {
        // The second modulo keeps the index in range for a negative s too. With count 5 and t = 6,
        // s is 3 and the colours take shades 3, 4, 0, 1, 2.
        const int j = ((s + k) % count + count) % count;
        rgb[k * 3] = dacValue(r[j]);
        rgb[k * 3 + 1] = dacValue(g[j]);
        rgb[k * 3 + 2] = dacValue(b[j]);
    }
    writeDac(first, rgb, count);
}

}  // namespace

void loadPal(int entry)
{
    readEntry(entry, Palette);
}

// Leaves the master palette alone, so fades keep working from Palette even while setPalette2 shows
// this one.
unsigned char* loadPal2(int entry)
{
    auto* palette = new unsigned char[kPaletteSize];
    readEntry(entry, palette);
    return palette;
}

void setBlackPalette()
{
    const unsigned char black[kPaletteSize] = {};
    writeDac(0, black, 256);
}

void setPalette()
{
    writeDac(0, Palette, 256);
}

void setPalette2(const unsigned char* palette)
{
    writeDac(0, palette, 256);
}

// Reads back what the DAC holds now, so shades written by a fade or a cycle become part of the
// master copy.
void getPalette()
{
    pc_outb(kDacReadIndex, 0);
    for (unsigned char& v : Palette)
        v = pc_inb(kDacData);
}

void fadeInOutBlack(int pct)
{
    writeScaled(0, 255, pct);
}

void fadeInOutWhite(int pct)
{
    unsigned char rgb[kPaletteSize];
    // Each component covers pct percent of its way to 63: shade 23 at pct 50 becomes 23 + 40 * 50
    // / 100 = 43.
    for (int i = 0; i < kPaletteSize; ++i)
        rgb[i] = dacValue(Palette[i] + (63 - Palette[i]) * pct / 100);
    writeDac(0, rgb, 256);
}

void fadeOutWhite(int pct)
{
    unsigned char rgb[kPaletteSize];
    // Every colour gets the same grey, whatever the master palette holds: pct 0 is black, 50 is 31
    // and 100 is white.
    std::memset(rgb, dacValue(63 * pct / 100), sizeof rgb);
    writeDac(0, rgb, 256);
}

void setThunderPalette(int pct)
{
    // The heroes' body and cycling colours (44-63, 196-205) keep their current shades.
    writeScaled(0, 43, pct);
    writeScaled(64, 195, pct);
    writeScaled(206, 255, pct);
}

void setSpecialRoomPalette(int pct)
{
    writeScaled(226, 254, pct);
}

void changePaletteStage1(int t)
{
    const int b = triangle(t);
    // Starting 13 counts ahead keeps the two groups of colours from turning at the same moment.
    const int c = triangle(t + 13);
    unsigned char rgb[21 * 3];
    for (int k = 0; k < 7; ++k) {
        rgb[k * 3] = dacValue(b / kStage1RedDiv[k] + 41);
        rgb[k * 3 + 1] = 8;
        rgb[k * 3 + 2] = dacValue(b / kStage1BlueDiv[k] + 12);
    }
    for (int k = 0; k < 14; ++k) {
        const WaveColour& w = kStage1Wave[k];
        // The first seven colours, 235-241, take 21 bytes, so this group starts at colour 242.
        unsigned char* out = rgb + (7 + k) * 3;
        out[0] = dacValue(c / w.rd + w.ra);
        out[1] = dacValue(c / w.gd + w.ga);
        out[2] = dacValue(c / w.bd + w.ba);
    }
    writeDac(235, rgb, 21);
}

void changeFanPalette1(int t)
{
    // One table for all three components makes the cycle pure grey.
    cycle(59, 5, t, FanPalet, FanPalet, FanPalet);
}

void changeFanPalette2(int t)
{
    cycle(59, 5, t, FanPalR, FanPalG, FanPalB);
}

void changeOckPalette(int t)
{
    // Colours 242-248 also lie in the range of changePaletteStage1, so the later of the two calls
    // decides what is shown.
    cycle(242, 7, t, OckPalR, OckPalG, OckPalB);
}

void changeCPUBodyPalette1(int heat)
{
    writeHeat(44, kCPUBody1, heat);
}

void changeCPUBodyPalette2(int heat)
{
    writeHeat(44, kCPUBody2, heat);
}

void changeFANBodyPalette1(int heat)
{
    writeHeat(196, kFANBody1, heat);
}

void changeFANBodyPalette2(int heat)
{
    writeHeat(196, kFANBody2, heat);
}
