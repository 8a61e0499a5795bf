/*
 * Moves a floor block one unit per tick, down while a hero or enemy stands on it and up while
 * nobody does. Whoever rests on it is recognised by a Z equal to the block's height, so riders and
 * items must be shifted in the same tick as the block. The new height then goes to the Z map, and
 * show draws the sprite from it.
 */
#include "objects/terrain/sunk_blocks.h"

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "objects/items/item_base.h"
#include "objects/terrain/terrain_cells.h"

namespace {

constexpr char BlockBank = 14;

}  // namespace

SunkBlock::SunkBlock(int x, int y, int rowBase, int bottom, int top, int frame, int start)
{
    X = x;
    Y = y;
    CurFrame = frame;
    StateCount = 0;
    // Adding top here lets show subtract the current height: at the top the sprite lies at
    // rowBase, and lower down it is drawn further down the screen.
    baseRow = rowBase + top;
    height = start != 0 ? start : top;
    heightA = bottom;
    heightB = top;
    viewRow = y - top + BaseHeight;
}

// Must run before height changes, because it finds the items by the old height.
void SunkBlock::carryItems(int step)
{
    for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
        auto* item = static_cast<ItemBase*>(i);
        if (item->Z == height && IsIn(item->X, item->Y) != 0) {
            item->Z = height + step;
            item->FloorHeight = height + step;
        }
    }
}

char SunkBlock::process()
{
    // Far from the view the block holds still, its cells as they are.
    if (X < ViewX - 80 || X > ViewX + 400 || viewRow < ViewY - 100 || viewRow > ViewY + 200)
        return 1;
    bool loaded = false;
    // A block below heightA takes no riders and just rises. At heightA riders still count as load,
    // which holds it down, but they are not moved.
    if (height >= heightA) {
        auto load = [&](auto& rider) {
            if (height != heightA) {
                rider.Z = height - 1;
                rider.FloorHeight = height - 1;
            }
            loaded = true;
        };
        // A hero is on it with either foot; an enemy only with its centre.
        terrain::forLiveHeroes([&](Player& hero) {
            if (hero.Z == height &&
                (IsIn(hero.X, hero.Y) != 0 || IsIn(hero.X - 8, hero.Y) != 0 || IsIn(hero.X + 8, hero.Y) != 0))
                load(hero);
        });
        for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
            if (e->Z == height && IsIn(e->X, e->Y) != 0)
                load(*e);
        if (loaded && height > heightA) {
            carryItems(-1);
            height -= 1;
        }
    }
    if (!loaded && height < heightB) {
        carryItems(1);
        height += 1;
    }
    changeBlockHeight(X, Y, static_cast<unsigned short>(height));
    return 1;
}

void SunkBlock::show() { putSprite(X, baseRow - height, BlockBank, CurFrame); }

char SunkBlock2::IsIn(int x, int y) { return inBox(x, y, 40, 24); }

void SunkBlock2::changeBlockHeight(int x, int y, unsigned short h) { terrain::writeCornerBlock(x / 8, y / 8, 5, h); }
