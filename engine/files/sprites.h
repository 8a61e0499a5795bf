// Run-length sprites: the twenty sprite banks, their loaders and the blitters that draw them into
// the drawing buffer (window rows of 384 bytes) or into any other byte buffer.
#pragma once

#include <cstddef>

// One sprite: `height` rows of runs {skip, count, count pixels}; a count of 255 ends a row.
struct SPRITEDATA {
    int width;
    int height;
    unsigned char* data;
};

constexpr int SpriteBankCount = 20;

// Banks 0 to 3 (the heroes and their portraits) are tables of the fixed pools that start-up
// allocates; every other bank is allocated by loadSprite and freed by freeSprite.
extern SPRITEDATA* Sprite[SpriteBankCount];
extern int MaxSpriteNum[SpriteBankCount];

void loadSprite(int entry, int bank);
// Fills a hero bank's preallocated table (MaxSpriteNum[bank] slots) with row data packed into
// `pool`; an entry with more sprites or more data than fit is refused.
void loadSpritePlayer(int entry, int bank, unsigned char* pool, int poolSize);
void freeSprite(int bank);

// World coordinates, culled as a whole sprite against the view.
void putSprite(int x, int y, char bank, int n);
void putFlipSprite(int x, int y, char bank, int n);  // x is the right edge
// World coordinates, the caller has culled.
void putFrameSprite(int x, int y, int bank, int n);
void putFlipFrameSprite(int x, int y, int bank, int n);
void putFrameSpriteMist(int x, int y, int bank, int n);
// Window coordinates.
void putFixedSprite(int x, int y, char bank, int n);
void putFixedSprite2(int x, int y, char bank, int n);  // skipped when wholly off the window
// Only the first r rows / all but the first r rows (drawn from y down).
void putSizeChangeSprite(int x, int y, char bank, int n, int r);
void putSizeChangeSprite2(int x, int y, char bank, int n, int r);
// Into a buffer of `stride` bytes per row and `height` rows.
void putSpriteBuffer(unsigned char* buf, int stride, int x, int y, int bank, int n, int height);

void drawFilledBox(int x, int y, int w, int h, unsigned int value);
void bltBuffer2Buffer(int dx, int dy, int sx, int sy, int w, int h, unsigned char* src, int srcStride,
                      unsigned char* dst, int dstStride);

// ---- Shared with the other drawers of run-length data ----------------------------------------

// A byte buffer that writes are clipped to.
struct Canvas {
    unsigned char* pixels;  // top-left of the whole buffer
    int stride;
    int width;
    int height;
};

// The whole drawing buffer, margins included.
Canvas drawingCanvas();

enum class SpriteInk { Copy, Mist };

// Draws `rows` rows of a sprite's data (from `data`) with the pen of its first row at canvas
// column x, row y; mirrored sprites run leftwards from x. Nothing is written outside the canvas.
void drawSpriteRows(const Canvas& canvas, int x, int y, const unsigned char* data, int width, int rows,
                    bool flip, SpriteInk ink = SpriteInk::Copy);
// The data after `rows` rows of runs (validated data only).
const unsigned char* skipRunRows(const unsigned char* p, int rows);
// The sprite, or nullptr when the bank has no such sprite.
const SPRITEDATA* findSprite(int bank, int n);
