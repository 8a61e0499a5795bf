/*
 * Loads the gauge pictures of the status bar, blits them into the drawing buffer and animates the
 * mark that leaves the energy bar on damage. loadStatusBar fills the four shared picture pointers,
 * and until it has run the gauge blitters draw nothing, since a null picture is skipped. Each
 * blitter turns its position into an address and leaves the limits of picture and buffer to
 * copyBarRows.
 */
#include "heroes/status_bar.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/entry_reader.h"
#include "engine/system/fatal.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"

unsigned char* EnergyBar = nullptr;
unsigned char* EnergyBar2 = nullptr;
unsigned char* EnergyBar3 = nullptr;
unsigned char* HeatGauge = nullptr;

void loadStatusBar(int entry)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    // Checked before any copy: three layers of 432 bytes and a gauge of 324 need 1620 bytes. A
    // longer entry passes and its tail is ignored.
    if (bytes.size() < static_cast<size_t>(3 * EnergyBarBytes + HeatGaugeBytes))
        fatalError("\n%s: Status bar data of entry %d is damaged!", FMerg5.name, entry);
    const unsigned char* at = bytes.data();
    struct Gauge {
        // A reference to the global pointer, so freeing and storing through it change the global
        // itself.
        unsigned char*& image;
        int size;
        const char* noMemory;
    } gauges[] = {{EnergyBar, EnergyBarBytes, "\nNot enough Memory to load EnergyBar"},
                  {EnergyBar2, EnergyBarBytes, "\nNot enough Memory to load EnergyBar"},
                  {EnergyBar3, EnergyBarBytes, "\nNot enough Memory to load EnergyBar"},
                  {HeatGauge, HeatGaugeBytes, "\nNot enough Memory to load"}};
    for (Gauge& g : gauges) {
        // Frees the picture of an earlier load, so the bar can be loaded again; on the first load
        // the pointer is null and delete[] does nothing.
        delete[] g.image;
        g.image = newLoadedBytes(static_cast<size_t>(g.size), g.noMemory);
        std::memcpy(g.image, at, static_cast<size_t>(g.size));
        // The order of the table is the layout of the entry: the layers start at bytes 0, 432 and
        // 864, the heat gauge at 1296.
        at += g.size;
    }
}

// Unlike loadStatusBar this replaces *image without freeing what it held; an earlier picture is
// the caller's to release.
void loadBar(int entry, unsigned char** image, int size)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    if (size < 0 || bytes.size() < static_cast<size_t>(size))
        fatalError("\n%s: Bar data of entry %d is damaged!", FMerg5.name, entry);
    *image = newLoadedBytes(static_cast<size_t>(size), "\nNot enough Memory to load");
    std::memcpy(*image, bytes.data(), static_cast<size_t>(size));
}

namespace {

// Copies `rows` rows of `length` bytes (at most `width`) of a picture to `at`, rows 384 bytes
// apart; bytes outside the drawing buffer are skipped.
void copyBarRows(unsigned char* at, const unsigned char* image, int width, int rows, int length)
{
    const Canvas canvas = drawingCanvas();
    if (at == nullptr || image == nullptr || canvas.pixels == nullptr)
        return;
    // A negative length draws nothing and one beyond the width stops at the picture's edge, so
    // image is never read into the next row.
    length = std::clamp(length, 0, width);
    const unsigned char* end = canvas.pixels + static_cast<ptrdiff_t>(canvas.stride) * canvas.height;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < length; ++i) {
            // Compared as addresses: a bar row pushed off the buffer is dropped, not wrapped.
            const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(at) + static_cast<std::uintptr_t>(r * SCREEN_STRIDE + i);
            if (p >= reinterpret_cast<std::uintptr_t>(canvas.pixels) && p < reinterpret_cast<std::uintptr_t>(end))
                *reinterpret_cast<unsigned char*>(p) = image[r * width + i];
        }
}

// Where a window position lies in the drawing buffer, as an address that may be outside it.
unsigned char* windowAddress(unsigned char* origin, int x, int y)
{
    if (origin == nullptr)
        return nullptr;
    // Computed on integers, because C++ does not define pointer arithmetic that leaves the array.
    // With rows 384 bytes apart, x = 10 and y = 2 give an offset of 778.
    return reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(origin) +
                                            static_cast<std::uintptr_t>(static_cast<ptrdiff_t>(y) * SCREEN_STRIDE + x));
}

constexpr int DECEFFECT[13] = {457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 468};
// Offsets from the starting height, not steps to add up. Both tables need one entry for each count
// from 0 to 12.
constexpr int DECEFFECTY[13] = {0, -1, -2, -4, -5, -6, -7, -8, -8, -8, -8, -8, -8};

}  // namespace

void putBar(int x, int y, int, int, int length, unsigned char* image)
{
    copyBarRows(windowAddress(VirtualBuffer, x, y), image, BossBarWidth, BossBarRows, length);
}

void putEnergyBar(int length, int x, unsigned char* image)
{
    // y is 0 because the origin already points at the bar's first row.
    copyBarRows(windowAddress(EnergyBarOffsetY, x, 0), image, EnergyBarWidth, EnergyBarRows, length);
}

void putHeatGauge(int length, int x)
{
    // The gauge shares the energy layers' width of 108, so that is its row length here too.
    copyBarRows(windowAddress(HeatGaugeOffsetY, x, 0), HeatGauge, EnergyBarWidth, HeatGaugeRows, length);
}

void putTimeNumber(int) {}

Deceffect::Deceffect(int x, int y)
{
    X = x;
    Y = y;
    CurFrame = DECEFFECT[0];
}

char Deceffect::process()
{
    // Counts 0 to 12 index the 13 table entries; at 13 the mark reports its end before it could
    // read past them.
    if (StateCount > 12)
        return 0;
    CurFrame = DECEFFECT[StateCount];
    YOffset = DECEFFECTY[StateCount];
    ++StateCount;
    return 1;
}

void Deceffect::show() { putFixedSprite(X, Y + YOffset, 4, CurFrame); }
