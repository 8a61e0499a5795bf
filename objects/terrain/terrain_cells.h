// What the terrain objects share: writing their blocks of Z-map cells, and what they do to the
// heroes and the items around them when they rise, fall or take the heroes over.
#pragma once

#include "engine/maps/zmap.h"

class Player;

namespace terrain {

constexpr unsigned short FlatMark = 0x8000;
constexpr unsigned short SplitMarks = 0xC000;  // bits 15 and 14 of a cell's first word
constexpr unsigned short Split1Mark = 0x4000;

// Writes the first height word of a cell as flat h. Cells outside the map are never written.
void writeFlat(int column, int row, int h);
// A block of columns x rows flat cells at h.
void writeFlatBlock(int column, int row, int columns, int rows, int h);
// The diagonal end cell of a block: the mark bits of the first word replaced by `marks`, the
// second word set to h.
void writeHalfCell(int column, int row, unsigned short marks, int h);
// A platform's block of `columns` x 3 cells at h with diagonal corners: the end cells of the
// front and back rows have one half at the platform's height.
void writeCornerBlock(int column, int row, int columns, int h);
// Single words of a cell, for the block shapes that set one word and leave the rest.
void writeFirstWord(int column, int row, unsigned short word);
void writeSecondWord(int column, int row, int h);

// Sets each armed or lying mine (item kind 33) inside the pixel rectangle off.
void detonateMines(int left, int top, int width, int height);
// The floor under each live hero has changed: they look at it again.
void recheckHeroFooting();

// Calls f(hero) for hero 1 and then hero 2 while it is in play and its object exists.
template <class F>
void forLiveHeroes(F f);

// Hands a live hero to a scripted walk to (x, y): the event trampolines go into slots 1 and 2
// of its state table and it starts walking.
void takeOver(Player& hero, int x, int y);
// Gives a hero its own stand and walk back.
void handBack(Player& hero);
// Freezes a hero that has gone through a door, its item bar closed.
void freezeInside(Player& hero);
// 1 when every live hero stands in its state 1 (also when none is live).
char allLiveHeroesStand();

}  // namespace terrain

#include "heroes/player.h"

template <class F>
void terrain::forLiveHeroes(F f)
{
    if (CPUIsLive != 0 && PlayerCPUPTR != nullptr)
        f(static_cast<Player&>(*PlayerCPUPTR));
    if (FANIsLive != 0 && PlayerFANPTR != nullptr)
        f(static_cast<Player&>(*PlayerFANPTR));
}
