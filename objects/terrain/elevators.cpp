/*
 * Moves a platform one unit per step between two heights and carries its riders by adding the same
 * unit to each. Riders are recognised by being at exactly the platform's current height inside its
 * footprint, so they are lifted before the height changes, and the Z-map block is rewritten last.
 * The variants differ only in footprint, block and drawing.
 */
#include "objects/terrain/elevators.h"

#include <initializer_list>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "objects/items/item_base.h"
#include "objects/terrain/terrain_cells.h"

namespace {

constexpr char BackBank = 14;
// States in which a hero holds an enemy that rides along with it.
constexpr char CatchState = 41, CatchMiddleAttackState = 38;

template <class Carried>
void lift(Carried& a, int step)
{
    a.Z += step;
    a.FloorHeight += step;
}

}  // namespace

Elevator::Elevator(int x, int y, int drawY, int heightA, int heightB, int frame, int period)
    : height(heightA), heightA(heightA), heightB(heightB), baseRow(drawY + BaseHeight), step(1),
      viewRow(y - heightA + BaseHeight), period(period)
{
    X = x;
    Y = y;
    CurFrame = frame;
    StateCount = 0;
}

char Elevator::process()
{
    StateCount += 1;
    // period must not be 0 here, since the remainder would be undefined; a platform made with the
    // default constructor has to set it before the first call.
    if (StateCount % period != 0)
        return 1;
    // Off screen the platform waits where it is.
    if (X > ViewX + 340 || X < ViewX - 80 || viewRow < ViewY - 100 || viewRow > ViewY + 300)
        return 1;
    terrain::forLiveHeroes([&](Player& hero) {
        if (hero.Z != height)
            return;
        // Three points 8 pixels apart, so a hero with only one side on the platform rides along
        // too.
        if (IsIn(hero.X, hero.Y) == 0 && IsIn(hero.X - 8, hero.Y) == 0 && IsIn(hero.X + 8, hero.Y) == 0)
            return;
        lift(hero, step);
        if ((hero.CurState == CatchState || hero.CurState == CatchMiddleAttackState) && hero.Partner != nullptr)
            lift(*hero.Partner, step);
    });
    for (ActorProcesslist* list : {&EnemyList, &Enemy2List})
        for (Realactor* e = list->head; e != nullptr; e = e->next)
            if (e->Z == height && IsIn(e->X, e->Y) != 0)
                lift(*e, step);
    for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
        auto* item = static_cast<ItemBase*>(i);
        if (item->Z == height && IsIn(item->X, item->Y) != 0)
            lift(*item, step);
    }
    height += step;
    // step starts at +1, so heightB must lie above heightA. From 100 to 103 the heights run 101,
    // 102, 103, 102, 101, 100 and up again.
    if (height == heightB || height == heightA)
        step = -step;
    changeBlockHeight(X, Y, static_cast<unsigned short>(height));
    return 1;
}

char Elevator::inBox(int x, int y, int width, int depth) const
{
    return x >= X && x < X + width && y >= Y && y < Y + depth ? 1 : 0;
}

char Elevator::IsIn(int x, int y) { return inBox(x, y, 56, 24); }
char Elevator2::IsIn(int x, int y) { return inBox(x, y, 40, 16); }
char Elevator3::IsIn(int x, int y) { return inBox(x, y, 72, 24); }

void Elevator::changeBlockHeight(int x, int y, unsigned short h)
{
    terrain::writeCornerBlock(x / 8, y / 8, 7, h);
}

void Elevator2::changeBlockHeight(int x, int y, unsigned short h) { terrain::writeFlatBlock(x / 8, y / 8, 5, 2, h); }
void Elevator3::changeBlockHeight(int x, int y, unsigned short h) { terrain::writeFlatBlock(x / 8, y / 8, 9, 3, h); }

void Elevator::showColumn(int extraRows)
{
    // The top rises as fast as the row count grows, so the lower edge stays at baseRow - heightA +
    // extraRows: with 23 extra rows, a rise of 40 draws 63.
    putSizeChangeSprite(X, baseRow - height, BackBank, CurFrame, height - heightA + extraRows);
}

void Elevator::show() { showColumn(23); }
void Elevator2::show() { showColumn(27); }
void Elevator3::show() { showBackFrame(X, baseRow - height, CurFrame); }
