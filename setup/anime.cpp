/*
 * Moves the glyphs of a text line from a start to a target, one tick per play call, and groups
 * such lines into a list. Creating a line turns its text into glyph numbers and advances, from
 * which build lays out one record per glyph; playing then draws each glyph and steps it on. A line
 * counts its arrived glyphs, while a list keeps one bit per finished line and compares the bits
 * with a full mask. Hiding swaps start and target, so the same play calls carry the glyphs back.
 */
#include "setup/anime.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include "setup/driver.h"
#include "setup/glyphs.h"
#include "setup/light.h"
#include "setup/video.h"

namespace {

// 2^n - 1: the finished mask of a list of n lines.
constexpr int ANDValues[] = {0, 1, 3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095};
// The table has 13 entries, for 0 to 12 lines, so a list holds at most 12.
constexpr int kMaxListLines = static_cast<int>(sizeof(ANDValues) / sizeof(ANDValues[0])) - 1;

int sign(int v)
{
    return (v > 0) - (v < 0);
}

int& field(_ani& a, int type)
{
    // The order must match the numbers of AnimeAttr, since the type is used directly as the index.
    // There is no range check here; ChangeAttr lets only 0 to 11 through.
    static int _ani::*const fields[] = {&_ani::sx,    &_ani::sy,   &_ani::tx,   &_ani::ty,
                                        &_ani::pos,   &_ani::err,  &_ani::total, &_ani::step,
                                        &_ani::num,   &_ani::speed, &_ani::show, &_ani::done};
    return a.*fields[type];
}

// Lighting of a glyph number: lines made from strings hold Latin glyphs only; lines made from
// glyph rows also hold Korean glyphs, whose lit forms lie 67 further on.
int lightNumber(int n, bool text, int on)
{
    if (n < 0)
        return n;
    // Asking for the state a glyph already has changes nothing: with on set, 3 becomes 43 and 43
    // stays 43.
    if (text)
        return on ? (n < GLYPH_LIT ? n + GLYPH_LIT : n) : (n >= GLYPH_LIT ? n - GLYPH_LIT : n);
    if (on) {
        if (n < GLYPH_LIT)
            return n + GLYPH_LIT;
        if (n >= GLYPH_KOREAN && n < GLYPH_KOREAN_LIT)
            return n + GLYPH_KOREAN_LIT_SHIFT;
        return n;
    }
    if (n >= GLYPH_KOREAN_LIT)
        return n - GLYPH_KOREAN_LIT_SHIFT;
    if (n >= GLYPH_LIT && n < GLYPH_KOREAN)
        return n - GLYPH_LIT;
    return n;
}

}  // namespace

CAnime::~CAnime()
{
    DestroyAnime();
}

void CAnime::Create(int sx, int sy, int x, int y, const char* text, int /*style*/, int speed, int show)
{
    DestroyAnime();
    // The first call passes null arrays and only counts the glyphs; the second, after the
    // allocations, fills the arrays. Characters without a glyph are not counted, so n can be less
    // than the length of the text.
    int n = GetCharNumNGap(text, nullptr, nullptr, nullptr, 0);
    ani = new (std::nothrow) _ani[n ? n : 1];
    if (!ani)
        ErrorMsg("Initial Anime Error.\n%d %d %d %d %s", sx, sy, x, y, text);
    int* numbers = new (std::nothrow) int[n + 1];
    if (!numbers)
        ErrorMsg("Strnum init error!");
    int* advances = new (std::nothrow) int[n + 1];
    if (!advances)
        ErrorMsg("gapx init error!");
    int* offsets = new (std::nothrow) int[n + 1];
    if (!offsets)
        ErrorMsg("gapy init error!");
    GetCharNumNGap(text, numbers, advances, offsets, 0);
    count = n;
    textflag = 1;
    build(sx, y, x, numbers, advances, offsets, speed, show);
    delete[] numbers;
    delete[] advances;
    delete[] offsets;
}

void CAnime::Create(int sx, int sy, int x, int y, const int* row, int /*style*/, int speed, int show)
{
    DestroyAnime();
    int n = row[0];
    // The count takes the first of the row's 20 ints, which leaves room for 19 glyphs. The check
    // must come before the count is used as an array size or a loop limit.
    if (n < 0 || n >= GLYPH_ROW_INTS)
        ErrorMsg("InitialStringAnime Error %d strings", n);
    ani = new (std::nothrow) _ani[n ? n : 1];
    if (!ani)
        ErrorMsg("Initial Anime Error.\n%d %d %d %d", sx, sy, x, y);
    int advances[GLYPH_ROW_INTS], offsets[GLYPH_ROW_INTS];
    GetCharNumNGapNum(row + 1, n, advances, offsets);
    count = n;
    textflag = 0;
    build(sx, y, x, row + 1, advances, offsets, speed, show);
}

// Start and target share one height, so dy is 0 unless ChangeAttr alters it later. The target x
// moves on by each advance: from x 100 with advances 11 and 10, the glyphs aim at 100, 111 and
// 121.
void CAnime::build(int sx, int y, int x, const int* numbers, const int* advances, const int* offsets,
                   int speed, int show)
{
    finished = 0;
    for (int i = 0; i < count; ++i) {
        _ani& a = ani[i];
        a.sx = sx;
        a.sy = y + offsets[i];
        a.tx = x;
        a.ty = y + offsets[i];
        a.pos = a.sx + a.sy * VIRTUAL_WIDTH;
        a.err = 0;
        a.total = -1;
        a.step = 0;
        a.num = numbers[i];
        a.speed = speed;
        a.show = show;
        a.done = 0;
        x += advances[i];
    }
}

void CAnime::draw(int n, int x, int y)
{
    if (n < 0)
        return;
    // The two kinds of line need different tests, because in a glyph row the numbers 80 to 146 are
    // plain Korean glyphs although they are above GLYPH_LIT.
    bool lit = textflag ? n >= GLYPH_LIT : (n >= GLYPH_LIT && n < GLYPH_KOREAN) || n >= GLYPH_KOREAN_LIT;
    if (!lit) {
        putFixedSprite(x, y, n);
        return;
    }
    // A lit glyph is its plain shape under the light; the lit full stop stays unlit.
    int plain = n >= GLYPH_KOREAN_LIT ? n - GLYPH_KOREAN_LIT_SHIFT : n - GLYPH_LIT;
    putFixedSprite(x, y, plain);
    if (n != GLYPH_LIT + GLYPH_DOT)
        LightEffectShow(x, y);
}

// Returns 1 only on the tick a glyph arrives, so that the caller can add the results up. Drawing
// comes before stepping: from x 0 to 10 at speed 4, total is 11, the glyph is drawn at 0, 4 and 8,
// and the fourth tick draws it at 10. Overshoot does not show, since arrival draws at the target
// and not at pos. The speed must be positive, or step never reaches total.
int CAnime::playOne(_ani& a)
{
    int dx = a.tx - a.sx, dy = a.ty - a.sy;
    int adx = std::abs(dx), ady = std::abs(dy);
    bool xmajor = adx > ady;
    if (a.total == -1)
        a.total = (xmajor ? adx : ady) + 1;
    if (a.done) {
        if (a.show)
            draw(a.num, a.tx, a.ty);
        return 0;
    }
    if (a.step < a.total) {
        draw(a.num, a.pos % VIRTUAL_WIDTH, a.pos / VIRTUAL_WIDTH);
        for (int s = 0; s < a.speed; ++s) {
            ++a.step;
            if (xmajor) {
                a.pos += sign(dx);
                // The err field gathers the distance of the shorter axis; each time it passes the
                // limit, the walk also moves one pixel along that axis. In a level flight it stays
                // 0.
                a.err += ady;
                if (a.err > adx) {
                    a.err -= adx;
                    a.pos += sign(dy) * VIRTUAL_WIDTH;
                }
            } else {
                a.pos += sign(dy) * VIRTUAL_WIDTH;
                a.err += adx;
                if (a.err > 0) {
                    a.err -= ady;
                    a.pos += sign(dx);
                }
            }
        }
        return 0;
    }
    draw(a.num, a.tx, a.ty);
    a.done = 1;
    return 1;
}

int CAnime::AnimePlay()
{
    for (int i = 0; i < count; ++i)
        finished += playOne(ani[i]);
    // Once complete this stays true on later ticks, while playOne goes on drawing the glyphs that
    // have show set. A line without glyphs is complete at once.
    return finished >= count;
}

// The distance is the same both ways, so total stays valid, and pos is kept so that the glyphs
// turn back from where they are. Clearing show makes them vanish after they arrive.
void CAnime::HideAnime()
{
    for (int i = 0; i < count; ++i) {
        _ani& a = ani[i];
        std::swap(a.sx, a.tx);
        std::swap(a.sy, a.ty);
        a.step = 0;
        a.done = 0;
        a.show = 0;
    }
    finished = 0;
}

void CAnime::SkipAnime()
{
    for (int i = 0; i < count; ++i)
        ani[i].done = 1;
    // A glyph already marked done adds nothing in playOne, so the count has to be filled in here
    // or the line would never report completion.
    finished = count;
}

void CAnime::ChangeAttr(int type, int value)
{
    for (int i = 0; i < count; ++i) {
        _ani& a = ani[i];
        if (type >= ANI_SX && type <= ANI_DONE)
            field(a, type) = value;
        else if (type == ANI_SWAP_X)
            std::swap(a.sx, a.tx);
        else if (type == ANI_SWAP_Y)
            std::swap(a.sy, a.ty);
        else if (type == ANI_LIGHT)
            a.num = lightNumber(a.num, textflag, value);
    }
}

void CAnime::ChangeNum(int value, int hex, int lit)
{
    // The longest decimal int has 11 characters, so both arrays have room. A minus sign has no
    // glyph and is dropped.
    char text[16];
    std::snprintf(text, sizeof text, hex ? "%X" : "%d", value);
    int numbers[16];
    int n = GetCharNumNGap(text, numbers, nullptr, nullptr, lit);
    // The line keeps the glyphs it was built with; a longer number shows only its first digits.
    for (int i = 0; i < n && i < count; ++i)
        ani[i].num = numbers[i];
}

void CAnime::DestroyAnime()
{
    delete[] ani;
    ani = nullptr;
    count = 0;
    finished = 0;
}

CAnimeList::~CAnimeList()
{
    DestroyAnimeList();
}

// Drops the old list first, so after a failure the list is empty. For 3 lines the mask is 7; for
// none it is 0, and AnimeListPlay then reports completion at once.
int CAnimeList::allocate(int n)
{
    DestroyAnimeList();
    if (n > kMaxListLines)
        return 0;
    lines = new (std::nothrow) CAnime[n ? n : 1];
    if (!lines)
        return 0;
    count = n;
    all = ANDValues[n];
    finished = 0;
    lit = -1;
    return 1;
}

int CAnimeList::Create(int sx, int sy, int x, int y, const char* const* texts, int style, int speed,
                       int xoffset, int gap, int show)
{
    int n = 0;
    while (texts[n])
        ++n;
    if (!allocate(n))
        return 0;
    for (int i = 0; i < n; ++i)
        lines[i].Create(sx, sy, x + xoffset, y + i * (gap + GLYPH_CELL), texts[i], style, speed, show);
    return 1;
}

int CAnimeList::Create(int sx, int sy, int x, int y, const GlyphRow* rows, int style, int speed,
                       int xoffset, int gap, int show)
{
    int n = 0;
    while (rows[n][0] != ROW_LIST_END)
        ++n;
    if (!allocate(n))
        return 0;
    for (int i = 0; i < n; ++i)
        lines[i].Create(sx, sy, x + xoffset, y + i * (gap + GLYPH_CELL), rows[i], style, speed, show);
    return 1;
}

int CAnimeList::AnimeListPlay()
{
    // Lines whose bit is already set are still played, because AnimePlay also does their drawing.
    for (int i = 0; i < count; ++i)
        if (i != lit && lines[i].AnimePlay())
            finished |= 1 << i;
    // The lit line is drawn last, on top of its neighbours.
    if (lit >= 0 && lit < count && lines[lit].AnimePlay())
        finished |= 1 << lit;
    return (finished & all) == all;
}

void CAnimeList::ChangeAttr(int line, int type, int value)
{
    if (line < -1 || line >= count)
        ErrorMsg("Listnum error!");
    if (line == -1) {
        for (int i = 0; i < count; ++i)
            lines[i].ChangeAttr(type, value);
        return;
    }
    lines[line].ChangeAttr(type, value);
    // The old lit line keeps its lit glyphs until the caller turns it off. Comparing with lit lets
    // the caller light the new line first and put out the old one afterwards without losing the
    // new choice.
    if (type == ANI_LIGHT) {
        if (value == 1)
            lit = line;
        else if (lit == line)
            lit = -1;
    }
}

void CAnimeList::HideAnimeListAll()
{
    for (int i = 0; i < count; ++i)
        lines[i].HideAnime();
    // Old bits would make the list report completion before the glyphs have flown back.
    finished = 0;
}

void CAnimeList::DestroyAnimeList()
{
    delete[] lines;
    lines = nullptr;
    count = 0;
    finished = 0;
    all = 0;
    lit = -1;
}
