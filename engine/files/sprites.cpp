/*
 * Loads banks of run-coded sprites from FMerg4 and draws them, clipped where needed, onto a
 * canvas. An entry is checked once, by parseSpriteSet at load time; the drawing walks then follow
 * the run bytes without testing their bounds, so unchecked data must not reach drawSpriteRows. The
 * put functions look a sprite up with findSprite, work out its canvas position and end in
 * drawSpriteRows. Sprite and MaxSpriteNum go together: the tables of banks 0 to 3 must exist
 * before loadSpritePlayer fills them, while the other banks are allocated and freed here.
 */
#include "engine/files/sprites.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/byte_runs.h"
#include "engine/files/entry_reader.h"
#include "engine/system/fatal.h"
#include "engine/files/graphics_formats.h"
#include "engine/video/screen.h"

SPRITEDATA* Sprite[SpriteBankCount] = {};
int MaxSpriteNum[SpriteBankCount] = {};

namespace {

// Banks 0 to 3 point into start-up's fixed pools and are never freed here.
constexpr int FirstLoadedBank = 4;

constexpr int WindowLeft = SCREEN_MARGIN_X;
constexpr int WindowTop = SCREEN_MARGIN_Y;
constexpr int WindowWidth = 320;
constexpr int WindowHeight = 200;

// A run never writes past its own pixels, since the skipped ones are transparent.
template <bool Flip, SpriteInk Ink>
void blitInside(unsigned char* row, int stride, const unsigned char* p, int rows)
{
    // A row is a chain of records: a skip byte, a count byte, then count pixels. Count 255 ends
    // the row and has no pixels, so one run holds at most 254. The bytes 2 3 A B C 0 255 leave two
    // columns free, put A B C in columns 2 to 4 and end the row.
    for (int r = 0; r < rows; ++r, row += stride) {
        unsigned char* pen = row;
        for (;;) {
            const int count = p[1];
            if (count == 255)
                break;
            const int skip = p[0];
            const unsigned char* src = p + 2;
            // The next run's place is all the walk waits for; the copy runs beside it.
            p += count + 2;
            if constexpr (Flip) {
                // When mirrored, the pen starts on the sprite's rightmost column and walks left:
                // from 100, a skip of 2 and a count of 3 fill 98, 97 and 96 and leave the pen on
                // 95.
                pen -= skip;
                if constexpr (Ink == SpriteInk::Copy)
                    byteruns::copyMirrored(pen, src, count);
                else
                    for (int k = 0; k < count; ++k)
                        pen[-k] |= 0xF0;
                pen -= count;
            } else {
                pen += skip;
                // Mist uses only the shape of the run, not its pixels: it sets the high four bits
                // of what is already there and keeps the low four, so 37h becomes F7h.
                if constexpr (Ink == SpriteInk::Copy)
                    byteruns::copy(pen, src, count);
                else
                    for (int k = 0; k < count; ++k)
                        pen[k] |= 0xF0;
                pen += count;
            }
        }
        // Steps over the end record's two bytes to the first record of the next row.
        p += 2;
    }
}

// The same walk for a sprite that reaches past the canvas: rows above it are stepped over, rows
// below it are not read, and each run is cut to the canvas's columns.
template <bool Flip, SpriteInk Ink>
void blitClipped(const Canvas& c, int x, int y, const unsigned char* p, int rows)
{
    const int first = std::max(0, -y);
    const int last = std::min(rows, c.height - y);
    if (first >= last)
        return;
    // Rows differ in length and store none, so the hidden ones have to be walked to find where the
    // first visible one begins.
    p = skipRunRows(p, first);
    for (int r = first; r < last; ++r) {
        unsigned char* line = c.pixels + static_cast<ptrdiff_t>(y + r) * c.stride;
        int pen = x;
        for (;;) {
            const int count = p[1];
            if (count == 255)
                break;
            const int skip = p[0];
            const unsigned char* src = p + 2;
            p += count + 2;
            // The run covers columns [from, from + count); its k-th pixel lands on pen + k, or on
            // pen - k when mirrored.
            pen += Flip ? -skip : skip;
            const int from = Flip ? pen - count + 1 : pen;
            const int lo = std::max(from, 0);
            const int hi = std::min(from + count, c.width);
            if (lo < hi) {
                if constexpr (Ink == SpriteInk::Mist) {
                    for (int col = lo; col < hi; ++col)
                        line[col] |= 0xF0;
                } else if constexpr (Flip) {
                    // The copy starts at the rightmost visible column. With pen 321, count 4 and
                    // width 320 the run covers 318 to 321; column 319 takes pixel 321 - 319 = 2
                    // and column 318 takes pixel 3.
                    byteruns::copyMirrored(line + hi - 1, src + (pen - (hi - 1)), hi - lo);
                } else {
                    // With pen -2 and count 5, lo is 0 and hi is 3: pixels 0 and 1 are dropped and
                    // pixels 2 to 4 land on columns 0 to 2.
                    byteruns::copy(line + lo, src + (lo - pen), hi - lo);
                }
            }
            // The pen moves by the full count even when the run was cut or hidden, or later runs
            // would shift.
            pen += Flip ? -count : count;
        }
        p += 2;
    }
}

// The walk for the sprite's place, mirroring and ink.
template <bool Inside, bool Flip, SpriteInk Ink>
void blit(const Canvas& c, int x, int y, const unsigned char* p, int rows)
{
    if constexpr (Inside)
        blitInside<Flip, Ink>(c.pixels + static_cast<ptrdiff_t>(y) * c.stride + x, c.stride, p, rows);
    else
        blitClipped<Flip, Ink>(c, x, y, p, rows);
}

// Turns the run-time flip and ink into template arguments once per sprite, so the pixel loops
// carry no test for them.
template <bool Inside>
void blitAs(const Canvas& c, int x, int y, const unsigned char* p, int rows, bool flip, SpriteInk ink)
{
    if (flip) {
        if (ink == SpriteInk::Copy)
            blit<Inside, true, SpriteInk::Copy>(c, x, y, p, rows);
        else
            blit<Inside, true, SpriteInk::Mist>(c, x, y, p, rows);
    } else {
        if (ink == SpriteInk::Copy)
            blit<Inside, false, SpriteInk::Copy>(c, x, y, p, rows);
        else
            blit<Inside, false, SpriteInk::Mist>(c, x, y, p, rows);
    }
}

bool onView(int x, int y, int w, int h)
{
    // The bounds are inclusive, so a sprite that merely touches the view passes; drawSpriteRows
    // does the exact clipping.
    return x + w >= ViewX && x <= ViewX + WindowWidth && y + h >= ViewY && y <= ViewY + SCRHeight;
}

bool onViewFlipped(int x, int y, int w, int h)
{
    // A mirrored sprite extends to the left of x, so its width counts against the view's right
    // edge instead of the left.
    return !(x < ViewX || x - w > ViewX + WindowWidth || y + h < ViewY || y > ViewY + SCRHeight);
}

void drawAtWindow(int wx, int wy, const SPRITEDATA& s, bool flip, SpriteInk ink = SpriteInk::Copy)
{
    drawSpriteRows(drawingCanvas(), wx + WindowLeft, wy + WindowTop, s.data, s.width, s.height, flip, ink);
}

void releaseBank(int bank)
{
    // Frees the pixels before the table that points to them. MaxSpriteNum sets how many slots are
    // read, so it must not exceed those filled in.
    for (int i = 0; i < MaxSpriteNum[bank]; ++i)
        delete[] Sprite[bank][i].data;
    delete[] Sprite[bank];
    Sprite[bank] = nullptr;
    MaxSpriteNum[bank] = 0;
}

// The records point into `bytes`, so the caller has to keep that vector alive and unchanged until
// the pixels are copied.
std::vector<SpriteRecord> readSpriteEntry(int entry, std::vector<unsigned char>& bytes)
{
    bytes = FMerg4.loadEntry(entry);
    std::vector<SpriteRecord> records;
    if (!parseSpriteSet(bytes.data(), bytes.size(), records))
        fatalError("\n%s: Sprite data of entry %d is damaged!", FMerg4.name, entry);
    return records;
}

}  // namespace

bool runRowsValid(const unsigned char* data, size_t size, int rows, int width, bool skipsDraw)
{
    size_t pos = 0;
    for (int r = 0; r < rows; ++r) {
        long pen = 0;
        for (;;) {
            // pos never passes size, because each advance is checked first; the unsigned
            // subtraction therefore cannot wrap.
            if (size - pos < 2)
                return false;
            long skip = data[pos];
            long count = data[pos + 1];
            pos += 2;
            pen += skip;
            // Tested before the end marker is looked at, so the skip of the end record counts too.
            // Where skips are transparent, one may run past the width as long as no pixels follow
            // it.
            if (skipsDraw && pen > width)
                return false;
            if (count == 255)
                break;
            if (count == 0)
                continue;
            // At width 16 and pen 14 a count of 2 just fits, while a count of 3 would reach 17 and
            // is refused.
            if (pen + count > width || size - pos < static_cast<size_t>(count))
                return false;
            pen += count;
            pos += static_cast<size_t>(count);
        }
    }
    return true;
}

// Returns the start of the row after the skipped ones. There is no size to stop at, so rows must
// not exceed the checked row count.
const unsigned char* skipRunRows(const unsigned char* p, int rows)
{
    for (int r = 0; r < rows; ++r) {
        for (;;) {
            unsigned count = p[1];
            p += 2;
            if (count == 255)
                break;
            p += count;
        }
    }
    return p;
}

bool parseSpriteSet(const unsigned char* data, size_t size, std::vector<SpriteRecord>& out)
{
    out.clear();
    EntryReader in(data, size);
    in.skip(12);
    int32_t n = in.i32();
    // Every sprite needs at least its width, height and size fields.
    if (!in.ok() || n < 0 || static_cast<size_t>(n) > in.remaining() / 12)
        return false;
    out.resize(static_cast<size_t>(n));
    // All width and height pairs come first, followed by a size and its data for each sprite;
    // hence the two passes.
    for (SpriteRecord& s : out) {
        s.width = in.i32();
        s.height = in.i32();
        if (s.width < 0 || s.width > MaxSpriteSide || s.height < 0 || s.height > MaxSpriteSide)
            return false;
    }
    for (SpriteRecord& s : out) {
        int32_t bytes = in.i32();
        if (!in.ok() || bytes < 0 || static_cast<size_t>(bytes) > in.remaining())
            return false;
        s.size = bytes;
        s.data = in.bytes(static_cast<size_t>(bytes));
        if (!runRowsValid(s.data, s.size, s.height, s.width, false))
            return false;
    }
    return in.ok();
}

void loadSprite(int entry, int bank)
{
    if (bank < FirstLoadedBank || bank >= SpriteBankCount)
        fatalError("\nSprite bank %d cannot be loaded!", bank);
    std::vector<unsigned char> bytes;
    std::vector<SpriteRecord> records = readSpriteEntry(entry, bytes);

    // The old bank is released only after the new entry has been read and checked.
    freeSprite(bank);
    SPRITEDATA* table = new (std::nothrow) SPRITEDATA[records.size()];
    if (!table)
        fatalError("\n Not Enough Memory ");
    Sprite[bank] = table;
    for (size_t i = 0; i < records.size(); ++i) {
        // The slot gets a null pointer before it is counted, so at every step the counted slots
        // hold either null or data they own, as releaseBank needs.
        table[i] = {records[i].width, records[i].height, nullptr};
        MaxSpriteNum[bank] = static_cast<int>(i + 1);
        table[i].data = newLoadedBytes(records[i].size, "\nNot enough Memory for loading sprite data!");
        std::memcpy(table[i].data, records[i].data, records[i].size);
    }
    MaxSpriteNum[bank] = static_cast<int>(records.size());
}

void loadSpritePlayer(int entry, int bank, unsigned char* pool, int poolSize)
{
    if (bank < 0 || bank >= FirstLoadedBank || !Sprite[bank] || !pool)
        fatalError("\nSprite bank %d has no pool!", bank);
    std::vector<unsigned char> bytes;
    std::vector<SpriteRecord> records = readSpriteEntry(entry, bytes);

    size_t total = 0;
    for (const SpriteRecord& s : records)
        total += s.size;
    // For a pooled bank MaxSpriteNum is the table's capacity, not the number of sprites loaded,
    // and stays unchanged here so that a later, larger entry can still fit.
    if (records.size() > static_cast<size_t>(MaxSpriteNum[bank]) || poolSize < 0 ||
        total > static_cast<size_t>(poolSize))
        fatalError("\nSprite entry %d does not fit its pool!", entry);

    SPRITEDATA* table = Sprite[bank];
    unsigned char* at = pool;
    for (size_t i = 0; i < records.size(); ++i) {
        // The data pointers lead into the pool, one sprite after the other, so they must never be
        // passed to delete[].
        table[i] = {records[i].width, records[i].height, at};
        if (records[i].size)
            std::memcpy(at, records[i].data, records[i].size);
        at += records[i].size;
    }
    // Slots the entry does not fill draw nothing rather than stale pool data.
    for (int i = static_cast<int>(records.size()); i < MaxSpriteNum[bank]; ++i)
        table[i] = {0, 0, nullptr};
}

void freeSprite(int bank)
{
    if (bank < FirstLoadedBank || bank >= SpriteBankCount || !Sprite[bank])
        return;
    releaseBank(bank);
}

const SPRITEDATA* findSprite(int bank, int n)
{
    if (bank < 0 || bank >= SpriteBankCount || !Sprite[bank] || n < 0 || n >= MaxSpriteNum[bank])
        return nullptr;
    return &Sprite[bank][n];
}

Canvas drawingCanvas()
{
    // Null is handled before the offset is subtracted, since drawSpriteRows recognises a missing
    // buffer by null pixels.
    if (!VirtualBuffer)
        return {nullptr, SCREEN_STRIDE, SCREEN_STRIDE, SCREEN_ROWS};
    return {VirtualBuffer - VIRTUAL_BUFFER_OFFSET, SCREEN_STRIDE, SCREEN_STRIDE, SCREEN_ROWS};
}

void drawSpriteRows(const Canvas& c, int x, int y, const unsigned char* data, int width, int rows, bool flip,
                    SpriteInk ink)
{
    if (rows <= 0 || !c.pixels)
        return;
    // Mirrored, x is the last column: x = 100 and width 16 cover columns 85 to 100.
    int left = flip ? x - width + 1 : x;
    bool inside = left >= 0 && left + width <= c.width && y >= 0 && y + rows <= c.height;
    if (inside)
        blitAs<true>(c, x, y, data, rows, flip, ink);
    else
        blitAs<false>(c, x, y, data, rows, flip, ink);
}

void putSprite(int x, int y, char bank, int n)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (s && onView(x, y, s->width, s->height))
        drawAtWindow(x - ViewX, y - ViewY, *s, false);
}

void putFlipSprite(int x, int y, char bank, int n)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (s && onViewFlipped(x, y, s->width, s->height))
        drawAtWindow(x - ViewX, y - ViewY, *s, true);
}

// Does no view test, leaving that to the caller; a part outside the canvas is still clipped by
// drawSpriteRows.
void putFrameSprite(int x, int y, int bank, int n)
{
    if (const SPRITEDATA* s = findSprite(bank, n))
        drawAtWindow(x - ViewX, y - ViewY, *s, false);
}

void putFlipFrameSprite(int x, int y, int bank, int n)
{
    if (const SPRITEDATA* s = findSprite(bank, n))
        drawAtWindow(x - ViewX, y - ViewY, *s, true);
}

void putFrameSpriteMist(int x, int y, int bank, int n)
{
    if (const SPRITEDATA* s = findSprite(bank, n))
        drawAtWindow(x - ViewX, y - ViewY, *s, false, SpriteInk::Mist);
}

void putFixedSprite(int x, int y, char bank, int n)
{
    if (const SPRITEDATA* s = findSprite(bank, n))
        drawAtWindow(x, y, *s, false);
}

void putFixedSprite2(int x, int y, char bank, int n)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (!s || x + s->width < 0 || x >= WindowWidth || y + s->height < 0 || y >= WindowHeight)
        return;
    drawAtWindow(x, y, *s, false);
}

void putSizeChangeSprite(int x, int y, char bank, int n, int r)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (!s)
        return;
    // Only the top r rows are drawn. The clamp comes before the view test, which uses r as the
    // height, and keeps the walk within the sprite's rows.
    r = std::clamp(r, 0, s->height);
    if (!onView(x, y, s->width, r))
        return;
    drawSpriteRows(drawingCanvas(), x - ViewX + WindowLeft, y - ViewY + WindowTop, s->data, s->width, r, false);
}

void putSizeChangeSprite2(int x, int y, char bank, int n, int r)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (!s || !onView(x, y, s->width, s->height))
        return;
    // Here the top r rows are left out and the rest moves up to y: with height 40 and r = 10, rows
    // 10 to 39 are drawn at y to y + 29.
    r = std::clamp(r, 0, s->height);
    if (r == s->height)
        return;
    drawSpriteRows(drawingCanvas(), x - ViewX + WindowLeft, y - ViewY + WindowTop, skipRunRows(s->data, r), s->width,
                   s->height - r, false);
}

void putSpriteBuffer(unsigned char* buf, int stride, int x, int y, int bank, int n, int height)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (!s || !buf || stride <= 0 || height <= 0)
        return;
    // The stride serves as the canvas width, so pixels past a row's end are cut instead of
    // wrapping into the next row.
    drawSpriteRows({buf, stride, stride, height}, x, y, s->data, s->width, s->height, false);
}

void drawFilledBox(int x, int y, int w, int h, unsigned int value)
{
    Canvas c = drawingCanvas();
    if (!c.pixels)
        return;
    unsigned char pattern[4];
    std::memcpy(pattern, &value, 4);
    for (int r = std::max(0, y + WindowTop); r < std::min(c.height, y + WindowTop + h); ++r) {
        // The four bytes of value repeat from the box's own left edge, so cutting the box at the
        // canvas does not shift the pattern.
        for (int col = std::max(0, x + WindowLeft); col < std::min(c.width, x + WindowLeft + w); ++col)
            c.pixels[static_cast<ptrdiff_t>(r) * c.stride + col] = pattern[(col - x - WindowLeft) & 3];
    }
}

void bltBuffer2Buffer(int dx, int dy, int sx, int sy, int w, int h, unsigned char* src, int srcStride,
                      unsigned char* dst, int dstStride)
{
    // A negative w would become a huge size_t in memmove. Nothing else is clipped: the caller must
    // keep both rectangles inside their buffers.
    if (w <= 0)
        return;
    for (int r = 0; r < h; ++r)
        std::memmove(dst + static_cast<ptrdiff_t>(dy + r) * dstStride + dx,
                     src + static_cast<ptrdiff_t>(sy + r) * srcStride + sx, static_cast<size_t>(w));
}
