// The setup program's bitmap font: glyph numbers, their advances and vertical offsets, and
// drawing glyphs and strings into the virtual screen.
#pragma once

#include <cstdint>

struct SPRITEDATA {
    int32_t width;
    int32_t height;
    uint8_t* data;
    uint32_t size;   // bytes of row data, so drawing never reads past them
};

extern SPRITEDATA* Sprite;
extern int MaxSpriteNum;

// Glyph numbers: 0-25 A-Z, 26 "h", 27-36 digits, 37 ':', 38 '.', 39 '/', +40 highlighted;
// 80-146 Korean, +67 highlighted; -1 a space.
constexpr int GLYPH_H = 26;
constexpr int GLYPH_DIGIT0 = 27;
constexpr int GLYPH_COLON = 37;
constexpr int GLYPH_DOT = 38;
constexpr int GLYPH_SLASH = 39;
constexpr int GLYPH_LIT = 40;
constexpr int GLYPH_KOREAN = 80;
constexpr int GLYPH_KOREAN_LIT = 147;
constexpr int GLYPH_KOREAN_LIT_SHIFT = 67;
constexpr int GLYPH_COUNT = 214;
constexpr int GLYPH_SPACE = -1;
constexpr int GLYPH_CELL = 14;

extern const int StringTab[26];
extern const int NumberTab[10];
extern const int ExtendTab[5];

void putFixedSprite(int x, int y, int number);
void putString(int x, int y, const char* text, int lit, int restore);
// Converts a string to glyph numbers (+40 when lit), advances and vertical offsets; the arrays
// may be null. Returns the number of glyphs.
int GetCharNumNGap(const char* text, int* numbers, int* advances, int* offsets, int lit);
// Advances and vertical offsets for a row of glyph numbers.
void GetCharNumNGapNum(const int* row, int count, int* advances, int* offsets);
