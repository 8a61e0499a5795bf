/*
 * Writes the shapes that terrain objects leave in the Z map and switches heroes between player
 * control and scripted walking. Cell writes go through zCell, and a cell it does not return is
 * skipped, so blocks may hang over the map's edge. Control changes hands by swapping functions in
 * the hero's state table: takeOver puts the event versions in slots 1 and 2, freezeInside replaces
 * slot 1, and handBack restores both.
 */
#include "objects/terrain/terrain_cells.h"

#include "engine/actors/process_lists.h"
#include "heroes/hero_states.h"
#include "objects/items/item_base.h"

namespace terrain {

namespace {

constexpr unsigned char MineKind = 33;
constexpr char MineBlastState = 20;

struct HeroTrampolines {
    HeroStateFunc stand, walk, standEvent, standEvent2, walkEvent;
};
const HeroTrampolines Trampolines[2] = {
    {CPU_Stand, CPU_Walk, CPU_StandEvent, CPU_StandEvent2, CPU_WalkEvent},
    {FAN_Stand, FAN_Walk, FAN_StandEvent, FAN_StandEvent2, FAN_WalkEvent},
};

const HeroTrampolines& trampolinesOf(const Player& hero) { return Trampolines[hero.heroIndex() == 2 ? 1 : 0]; }

}  // namespace

void writeFlat(int column, int row, int h)
{
    if (ZTILEATTR* c = zCell(column, row))
        c->Height1 = static_cast<unsigned short>(h + FlatMark);
}

void writeFlatBlock(int column, int row, int columns, int rows, int h)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            writeFlat(column + c, row + r, h);
}

void writeHalfCell(int column, int row, unsigned short marks, int h)
{
    if (ZTILEATTR* c = zCell(column, row)) {
        // Only bits 15 and 14 change; the height in the low 14 bits of the first word stays.
        c->Height1 = static_cast<unsigned short>((c->Height1 & ~SplitMarks) | marks);
        c->Height2 = static_cast<unsigned short>(h);
    }
}

void writeCornerBlock(int column, int row, int columns, int h)
{
    const int last = column + columns - 1;
    // For 7 columns, the first row gets a split cell, 5 flat cells and a plain cell without marks;
    // the middle row is 7 flat cells; the last row has half cells at both ends. The front end
    // cells keep their second word, while the back ones keep their first height.
    writeFirstWord(column, row, static_cast<unsigned short>(h + Split1Mark));
    writeFlatBlock(column + 1, row, columns - 2, 1, h);
    writeFirstWord(last, row, static_cast<unsigned short>(h));
    writeFlatBlock(column, row + 1, columns, 1, h);
    writeHalfCell(column, row + 2, 0, h);
    writeFlatBlock(column + 1, row + 2, columns - 2, 1, h);
    writeHalfCell(last, row + 2, Split1Mark, h);
}

void writeFirstWord(int column, int row, unsigned short word)
{
    if (ZTILEATTR* c = zCell(column, row))
        c->Height1 = word;
}

void writeSecondWord(int column, int row, int h)
{
    if (ZTILEATTR* c = zCell(column, row))
        c->Height2 = static_cast<unsigned short>(h);
}

void detonateMines(int left, int top, int width, int height)
{
    for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
        // The cast relies on ItemList holding nothing but ItemBase objects. Right and bottom edges
        // are exclusive, so adjoining rectangles never share a mine.
        auto* item = static_cast<ItemBase*>(i);
        if (item->kind == MineKind && item->X >= left && item->X < left + width && item->Y >= top &&
            item->Y < top + height)
            item->CurState = MineBlastState;
    }
}

void recheckHeroFooting()
{
    forLiveHeroes([](Player& hero) { hero.GroundCheck = 1; });
}

void takeOver(Player& hero, int x, int y)
{
    if (hero.heroIndex() == 2) {
        EventFANx = x;
        EventFANy = y;
    } else {
        EventCPUx = x;
        EventCPUy = y;
    }
    const HeroTrampolines& t = trampolinesOf(hero);
    HeroStateFunc* table = hero.constants().table;
    table[1] = t.standEvent;
    table[2] = t.walkEvent;
    // State 2 is the walk slot, which now holds the event walk, and clearing NextState drops a
    // pending change that could replace it. The target was stored beforehand.
    hero.NextState = 0;
    hero.CurState = 2;
}

void handBack(Player& hero)
{
    // Only the table is restored; the hero's current state is left as it is.
    const HeroTrampolines& t = trampolinesOf(hero);
    HeroStateFunc* table = hero.constants().table;
    table[1] = t.stand;
    table[2] = t.walk;
}

void freezeInside(Player& hero)
{
    hero.constants().table[1] = trampolinesOf(hero).standEvent2;
    *hero.constants().itemFlag = 0;
}

char allLiveHeroesStand()
{
    char all = 1;
    forLiveHeroes([&](Player& hero) {
        if (hero.CurState != 1)
            all = 0;
    });
    return all;
}

}  // namespace terrain
