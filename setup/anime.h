// Text animation: every glyph of a text flies on its own along a straight line from its start
// to its place, a few pixels per tick, and flies back when the text is hidden. A CAnime is one
// line of text, a CAnimeList a menu of lines with at most one highlighted.
#pragma once

#include <cstdint>

// One glyph in flight. The fields are numbered as the attribute types of ChangeAttr.
struct _ani {
    int sx, sy;       // 0, 1: start
    int tx, ty;       // 2, 3: target
    int pos;          // 4: current position, x + y * 352
    int err;          // 5: line-walk error term
    int total;        // 6: steps of the walk, -1 until the first play
    int step;         // 7: steps taken
    int num;          // 8: glyph number, -1 for a space
    int speed;        // 9: line steps per tick
    int show;         // 10: keep drawing after arrival
    int done;         // 11: arrived
};

enum AnimeAttr {
    ANI_SX = 0, ANI_SY, ANI_TX, ANI_TY, ANI_POS, ANI_ERR, ANI_TOTAL, ANI_STEP, ANI_NUM, ANI_SPEED,
    ANI_SHOW, ANI_DONE,
    ANI_SWAP_X = 12, ANI_SWAP_Y = 13, ANI_LIGHT = 14,
};

// A Korean text line: the glyph count, then up to 19 glyph numbers; a list of rows ends with a
// row whose count is ROW_LIST_END.
constexpr int GLYPH_ROW_INTS = 20;
constexpr int ROW_LIST_END = -255;
using GlyphRow = int[GLYPH_ROW_INTS];

class CAnime {
public:
    CAnime() = default;
    ~CAnime();
    CAnime(const CAnime&) = delete;
    CAnime& operator=(const CAnime&) = delete;

    // Builds the line from a string or from a glyph row, replacing an earlier one. Every glyph
    // flies horizontally from `sx` at its own row; `sy` and `style` do not change the flight.
    void Create(int sx, int sy, int x, int y, const char* text, int style, int speed, int show);
    void Create(int sx, int sy, int x, int y, const int* row, int style, int speed, int show);
    // Plays one tick; 1 when every glyph has arrived.
    int AnimePlay();
    void HideAnime();
    void SkipAnime();
    void ChangeAttr(int type, int value);
    // Shows `value` ("%X" or "%d") in the first glyphs, plain or lit; the positions stay.
    void ChangeNum(int value, int hex, int lit);
    void DestroyAnime();

    int count = 0;
    int finished = 0;
    char textflag = 0;
    _ani* ani = nullptr;

private:
    void build(int sx, int y, int x, const int* numbers, const int* advances, const int* offsets,
               int speed, int show);
    int playOne(_ani& a);
    void draw(int number, int x, int y);
};

class CAnimeList {
public:
    CAnimeList() = default;
    ~CAnimeList();
    CAnimeList(const CAnimeList&) = delete;
    CAnimeList& operator=(const CAnimeList&) = delete;

    // Line i is a CAnime at y + i * (gap + 14), aimed at x + xoffset. `texts` ends with null;
    // `rows` ends with a row of count ROW_LIST_END.
    // 0 when the lines cannot be allocated.
    int Create(int sx, int sy, int x, int y, const char* const* texts, int style, int speed,
                int xoffset, int gap, int show);
    int Create(int sx, int sy, int x, int y, const GlyphRow* rows, int style, int speed, int xoffset,
                int gap, int show);
    int AnimeListPlay();
    // On one line, or on every line for -1; attribute ANI_LIGHT with 1 makes it the lit line.
    void ChangeAttr(int line, int type, int value);
    void HideAnimeListAll();
    void DestroyAnimeList();

    int count = 0;
    int finished = 0;
    int all = 0;
    int lit = -1;
    CAnime* lines = nullptr;

private:
    int allocate(int n);
};
