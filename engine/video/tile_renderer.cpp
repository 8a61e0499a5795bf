/*
 * Fills the window of VirtualBuffer with 16 x 16 map cells for the camera position. setView1
 * splits ViewX and ViewY into a cell and a pixel offset, drawCellRow walks the columns, and
 * drawCell copies a solid tile, a tile mixed with background, or background alone. The putBack
 * functions draw into the background picture instead, so they must run before setView1 for their
 * result to show in the same frame.
 */
#include "engine/video/tile_renderer.h"

#include <cstring>

#include "engine/files/frames.h"
#include "engine/files/pictures.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"

int _BackX = 0, _BackY = 0;

namespace {

constexpr int Cell = 16;
constexpr int ColumnsDrawn = 21;
constexpr int FullRows = 12;
constexpr int Stride = SCREEN_STRIDE;
// Cells below this value name solid tiles; those above it name, in their low 14 bits, tiles with
// see-through runs. The value itself leaves the buffer as it is.
constexpr unsigned short Untouched = 0x8000;
constexpr int BackObjectBank = 14;

// Rounds down for negative a as well, so the pixel offset stays in 0..15: ViewX = -1 gives cell -1
// and offset 15, where plain division would give 0 and -1.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

unsigned short cellAt(int column, int row)
{
    if (!_Map || column < 0 || row < 0 || column >= _MapXSize || row >= MapYSize)
        return 0;
    return _Map[row * _MapXSize + column];
}

// n background pixels from window position (sx, sy) on; what lies outside the picture is black.
void copyBackground(unsigned char* dst, int sx, int sy, int n)
{
    long at = static_cast<long>(_BackY + sy) * BackGroundStride + _BackX + sx;
    if (_BackGround && at >= 0 && static_cast<size_t>(at) + n <= BackGroundSize) {
        std::memcpy(dst, _BackGround + at, static_cast<size_t>(n));
        return;
    }
    // A span reaching past the picture's start or end goes pixel by pixel, so that only the
    // outside pixels turn black.
    for (int i = 0; i < n; ++i) {
        long p = at + i;
        dst[i] = (_BackGround && p >= 0 && static_cast<size_t>(p) < BackGroundSize) ? _BackGround[p] : 0;
    }
}

// Rows firstRow .. firstRow + rows - 1 of one cell, whose top-left pixel row firstRow lands at
// window (wx, wy).
void drawCell(unsigned short v, int wx, int wy, int firstRow, int rows)
{
    unsigned char* dst = VirtualBuffer + wy * Stride + wx;
    if (v == Untouched)
        return;
    if (v < Untouched && v != 0 && v < NumPTile) {
        const unsigned char* tile = _Tile[v] + firstRow * Cell;
        for (int r = 0; r < rows; ++r, dst += Stride, tile += Cell)
            std::memcpy(dst, tile, Cell);
        return;
    }
    int masked = v & 0x3FFF;
    if (v > Untouched && masked < NumBTile) {
        const unsigned char* p = skipRunRows(_BTile[masked], firstRow);
        for (int r = 0; r < rows; ++r, dst += Stride) {
            int pen = 0;
            // A row is a series of pairs, skip and count, each followed by count pixels: (4, 6)
            // shows four background pixels, then six of the tile. Count 255 ends the row, after
            // its skip has been filled.
            for (;;) {
                int skip = p[0];
                int count = p[1];
                p += 2;
                copyBackground(dst + pen, wx + pen, wy + r, skip);
                pen += skip;
                if (count == 255)
                    break;
                std::memcpy(dst + pen, p, static_cast<size_t>(count));
                p += count;
                pen += count;
            }
        }
        return;
    }
    // Cell 0, and a cell naming a tile the set does not have, show the background.
    for (int r = 0; r < rows; ++r, dst += Stride)
        copyBackground(dst, wx, wy + r, Cell);
}

void drawCellRow(int mapRow, int tx, int ox, int wy, int firstRow, int rows)
{
    // At an offset of 15, 21 columns still reach 336 - 15 = 321 pixels. Cells overhang the window
    // by at most 15 columns on the left and 16 on the right, within the buffer's margin of 32.
    for (int c = 0; c < ColumnsDrawn; ++c)
        drawCell(cellAt(tx + c, mapRow), c * Cell - ox, wy, firstRow, rows);
}

}  // namespace

void setView1()
{
    if (!VirtualBuffer)
        return;
    int tx = floorDiv(ViewX, Cell), ox = ViewX - tx * Cell;
    int ty = floorDiv(ViewY, Cell), oy = ViewY - ty * Cell;
    drawCellRow(ty, tx, ox, 0, oy, Cell - oy);
    int wy = Cell - oy;
    for (int j = 1; j <= FullRows; ++j, wy += Cell)
        drawCellRow(ty + j, tx, ox, wy, 0, Cell);
    // The rows so far cover 16 - oy + 192 pixels, which falls short of 200 only when oy is above
    // 8. With oy = 12 they cover 196, and the last 4 come from here.
    if (oy > 8)
        drawCellRow(ty + FullRows + 1, tx, ox, wy, 0, oy - 8);
}

void putBackSprite(int x, int y, int n)
{
    const SPRITEDATA* s = findSprite(BackObjectBank, n);
    if (!s || !_BackGround)
        return;
    Canvas picture{_BackGround, BackGroundStride, BackGroundStride, static_cast<int>(BackGroundSize / BackGroundStride)};
    drawSpriteRows(picture, x, y, s->data, s->width, s->height, false);
}

void putBackSpriteFrame(int x, int y, int f)
{
    if (const FRAME* part = firstBackFramePart(f))
        putBackSprite(x + part->dx, y + part->dy, part->sprite);
}
