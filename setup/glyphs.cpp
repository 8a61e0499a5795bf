/*
 * Maps characters to glyph numbers, gives each number its advance and vertical offset, and draws
 * run-coded glyphs into the virtual screen. Text can be drawn directly, or converted to arrays so
 * that a caller can place the glyphs itself; both ways use the same lookup and metrics, which
 * keeps their spacing equal. Sprite, MaxSpriteNum and the virtual screen must be set up before
 * anything is drawn.
 */
#include "setup/glyphs.h"

#include "setup/video.h"

SPRITEDATA* Sprite = nullptr;
int MaxSpriteNum = 0;

const int StringTab[26] = {1, 0, -1, 1, 0, -1, 0, 1, -4, -1, 0, -2, 4,
                           2, 0, 1, 0, 1, 1, -2, 1, 0, 3, 1, -1, 0};
const int NumberTab[10] = {1, -4, 0, 0, 1, 1, 1, -2, 1, 0};
// Space, "h", ":", ".", "/".
const int ExtendTab[5] = {0, 0, -3, -4, -4};

namespace {

constexpr int kBaseAdvance = 10;
constexpr int kKoreanAdvance = 15;

// The glyph number of a character, GLYPH_SPACE for a space, or -2 for one without a glyph.
int glyphOf(char c)
{
    // Of the small letters only h has a glyph; the callers skip the others without leaving a gap.
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= '0' && c <= '9')
        return GLYPH_DIGIT0 + (c - '0');
    switch (c) {
    case 'h': return GLYPH_H;
    case ':': return GLYPH_COLON;
    case '.': return GLYPH_DOT;
    case '/': return GLYPH_SLASH;
    case ' ': return GLYPH_SPACE;
    default: return -2;
    }
}

// Metrics of a glyph number in any of its forms.
void metrics(int number, int& advance, int& offset)
{
    offset = 0;
    if (number == GLYPH_SPACE) {
        advance = kBaseAdvance + ExtendTab[0];
        return;
    }
    // Must come before the lit test below, which would turn 80 into 40, a number outside the Latin
    // set.
    if (number >= GLYPH_KOREAN) {
        advance = kKoreanAdvance;
        return;
    }
    int n = number >= GLYPH_LIT ? number - GLYPH_LIT : number;
    if (n < 0) {
        advance = kBaseAdvance;
        return;
    }
    // Here n is at most 39, so the last branch reads ExtendTab entries 2 to 4, for the colon, full
    // stop and slash.
    if (n < 26)
        advance = kBaseAdvance + StringTab[n];
    else if (n >= GLYPH_DIGIT0 && n < GLYPH_DIGIT0 + 10)
        advance = kBaseAdvance + NumberTab[n - GLYPH_DIGIT0];
    else if (n == GLYPH_H)
        advance = kBaseAdvance + ExtendTab[1];
    else
        advance = kBaseAdvance + ExtendTab[2 + (n - GLYPH_COLON)];
    if (n == GLYPH_DOT)
        offset = 11;
    else if (n == GLYPH_COLON || n == GLYPH_SLASH)
        offset = 2;
}

void restoreCell(int x, int y, int size)
{
    for (int row = 0; row < size; ++row) {
        // The background has no margins, so the visible origin is subtracted to find the source
        // pixel; pixels in the margins are left alone.
        int sy = y + row - VISIBLE_TOP;
        if (sy < 0 || sy >= SCREEN_HEIGHT)
            continue;
        for (int col = 0; col < size; ++col) {
            int sx = x + col - VISIBLE_LEFT;
            if (sx < 0 || sx >= SCREEN_WIDTH)
                continue;
            VirtualVideo[(y + row) * VIRTUAL_WIDTH + x + col] = BackGround[sy * SCREEN_WIDTH + sx];
        }
    }
}

}  // namespace

void putFixedSprite(int x, int y, int number)
{
    if (number < 0 || number >= MaxSpriteNum || !Sprite || !VirtualVideo)
        return;
    const SPRITEDATA& s = Sprite[number];
    const uint8_t* p = s.data;
    const uint8_t* end = s.data + s.size;
    // Row data comes from a file: every run is clipped to the glyph's width and the screen, and
    // reading stops at the end of the glyph's data.
    for (int row = 0; row < s.height && p + 1 < end; ++row) {
        int py = y + row;
        bool visible_row = py >= 0 && py < VIRTUAL_HEIGHT;
        int col = 0;
        // A row is a series of runs, each a skip, a count and that many pixels; a count of 0xFF
        // ends the row and its skip is ignored. The bytes 2, 3, a, b, c, 0, 255 put a, b and c in
        // columns 2 to 4.
        while (p + 1 < end) {
            int skip = p[0];
            int count = p[1];
            p += 2;
            if (count == 0xFF)
                break;
            col += skip;
            // Clipped pixels are still read and counted, so that the next run starts at the right
            // byte and column.
            for (int i = 0; i < count && p < end; ++i, ++p, ++col) {
                int px = x + col;
                if (visible_row && col < s.width && px >= 0 && px < VIRTUAL_WIDTH)
                    VirtualVideo[py * VIRTUAL_WIDTH + px] = *p;
            }
        }
    }
}

void putString(int x, int y, const char* text, int lit, int restore)
{
    for (const char* c = text; *c; ++c) {
        int number = glyphOf(*c);
        if (number == -2)
            continue;
        int advance, offset;
        metrics(number, advance, offset);
        if (restore && VirtualVideo && BackGround) {
            restoreCell(x, y, 15);
            // The full stop is drawn 11 pixels lower and can reach below the 15 rows just
            // restored, so a second square is restored from its own top.
            if (number == GLYPH_DOT)
                restoreCell(x, y + offset, 11);
        }
        if (number != GLYPH_SPACE)
            putFixedSprite(x, y + offset, number + (lit ? GLYPH_LIT : 0));
        x += advance;
    }
}

// With null arrays this only counts, which lets a caller size them first. Lit or not, a space
// stays -1, since adding 40 would turn it into the number 39, the slash.
int GetCharNumNGap(const char* text, int* numbers, int* advances, int* offsets, int lit)
{
    int n = 0;
    for (const char* c = text; *c; ++c) {
        int number = glyphOf(*c);
        if (number == -2)
            continue;
        int advance, offset;
        metrics(number, advance, offset);
        if (numbers)
            numbers[n] = number == GLYPH_SPACE ? GLYPH_SPACE : number + (lit ? GLYPH_LIT : 0);
        if (advances)
            advances[n] = advance;
        if (offsets)
            offsets[n] = offset;
        ++n;
    }
    return n;
}

// The row is passed without its leading count, and the numbers may be plain or lit.
void GetCharNumNGapNum(const int* row, int count, int* advances, int* offsets)
{
    for (int i = 0; i < count; ++i) {
        int advance, offset;
        metrics(row[i], advance, offset);
        if (advances)
            advances[i] = advance;
        if (offsets)
            offsets[i] = offset;
    }
}
