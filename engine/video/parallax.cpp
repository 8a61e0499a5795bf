/*
 * Rebuilds the part of the background picture that the window shows, using strips and sprites at
 * positions taken from the camera or a counter. Within each function the order of calls is the
 * drawing order: later strips and sprites cover earlier ones. The functions read _BackX, and most
 * also ViewX or ViewY, so the camera must be set before they run.
 */
#include "engine/video/parallax.h"

#include <cstring>

#include "engine/files/pictures.h"
#include "engine/video/screen.h"
#include "engine/video/tile_renderer.h"

const int sprY[5] = {0, -18, -12, -8, 0};
const int sprY2[5] = {0, -3, -8, -15, -12};

namespace {

constexpr int LayerWidth = 320;
constexpr int LayerRepeat = 320;  // a layer's source column stays within a 640-pixel strip
constexpr int Tile = 64;          // width of one layer sprite

// k rows of w pixels from (c, r) to (c2, r2) of the background picture; a row that would leave
// the picture is not copied.
void copyRows(int k, int c, int r, int c2, int r2, int w = LayerWidth)
{
    for (int i = 0; i < k; ++i) {
        long from = static_cast<long>(r + i) * BackGroundStride + c;
        long to = static_cast<long>(r2 + i) * BackGroundStride + c2;
        if (!_BackGround || from < 0 || to < 0 || static_cast<size_t>(from) + w > BackGroundSize ||
            static_cast<size_t>(to) + w > BackGroundSize)
            continue;
        // Source and target lie in the same picture and could overlap, which memcpy does not
        // allow.
        std::memmove(_BackGround + to, _BackGround + from, static_cast<size_t>(w));
    }
}

// Six layer sprites (of five kinds, repeating) across the window from phase c.
template <class Put>
void sixAcross(int c, Put put)
{
    // c = 130 starts with sprite 130 / 64 = 2, placed 2 pixels left of the window. Six sprites
    // span 384 pixels, enough for 320 even when shifted by 63.
    int i = ((c % LayerRepeat + LayerRepeat) % LayerRepeat) / Tile;
    int x = _BackX - (c % Tile);
    for (int n = 0; n < 6; ++n) {
        put(x, i);
        x += Tile;
        i = (i + 1) % 5;
    }
}

void makeBackScrollNear(int first, int d, int a, int b)
{
    copyRows(19, 0, 0, 0, 76, BackGroundStride);
    copyRows(28, 0, 298, 0, 146, BackGroundStride);
    // The strip grows upwards as the camera rises, while its last row stays 145, just above the
    // strip at 146. With d = 1010, a = 41 and ViewY = 600, k is 10 and 61 rows start at row 85.
    int k = (d - ViewY) / a;
    copyRows(k + 51, 0, 364, _BackX, 95 - k);
    sixAcross(_BackX, [first](int x, int i) { putBackSprite(x, sprY[i] + 136, first + i); });
    copyRows(1, 0, 298, 0, 146, Tile);
    int m = (d - ViewY) / b;
    copyRows(32, _BackX, 299 + m, _BackX, 147 + m);
    int s = ((ViewX / 2) % LayerRepeat) + 16;
    sixAcross(s, [first, m](int x, int i) { putBackSprite(x, m + 163 + sprY2[i], first + 5 + i); });
}

void frameLayer(int c, int firstFrame, int row)
{
    sixAcross(c, [firstFrame, row](int x, int i) { putBackSpriteFrame(x, row, firstFrame + i); });
}

}  // namespace

void makeBackScroll1(int first) { makeBackScrollNear(first, 1010, 41, 29); }
void makeBackScroll2(int first) { makeBackScrollNear(first, 1230, 64, 44); }

void makeBackScroll3(int t)
{
    // The three strips move by one, a half and a quarter pixel per count of t.
    copyRows(44, t % LayerRepeat, 322, _BackX, 16);
    copyRows(34, (t / 2) % LayerRepeat, 367, _BackX, 60);
    copyRows(28, (t / 4) % LayerRepeat, 402, _BackX, 94);
}

void makeBackScroll6()
{
    int c = (ViewX / 4) % LayerRepeat;
    copyRows(56, _BackX, 267, _BackX, 143);
    // Drawn before the strip at row 199, which covers whatever part of the sprites reaches below
    // that row.
    frameLayer(c, 73, 199);
    copyRows(67, c, 323, _BackX, 199);
}

void makeBackScroll7()
{
    copyRows(58, (ViewX / 8) % LayerRepeat, 265, _BackX, 54);
    int c = (ViewX / 4) % LayerRepeat;
    frameLayer(c, 58, 112);
    copyRows(57, c, 323, _BackX, 112);
    c = (ViewX / 2) % LayerRepeat;
    frameLayer(c, 63, 168);
    copyRows(96, c, 380, _BackX, 169);
}
