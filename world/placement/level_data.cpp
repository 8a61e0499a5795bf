/*
 * Builds a stage's objects from a table of rows, a few at a time. A row either names its position
 * or gets one picked from the walkable tiles, spread by its place among the rows of its class.
 * That same place number also varies some of the objects. build() resolves each row's spot and
 * hands the new object to the effect, enemy or item list.
 */
#include "world/placement/level_data.h"

#include "enemies/roaches/walk_bomb.h"
#include "enemies/stander1.h"
#include "engine/process_lists.h"
#include "engine/sprites.h"
#include "engine/zmap.h"
#include "world/items/pickups.h"
#include "world/machines/trash.h"
#include "world/terrain/scenery.h"

namespace {

constexpr int SceneryBank = 14;

bool walkable(unsigned short h) { return h != ZHeightPit && h != ZHeightOffMap; }

// What the row's class is, counted among the rows of that class before it.
std::size_t ordinalOf(std::span<const LevelRow> rows, std::size_t index)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < index; ++i)
        n += rows[i].cls == rows[index].cls;
    return n;
}

std::size_t countOf(std::span<const LevelRow> rows, LevelClass cls)
{
    std::size_t n = 0;
    for (const LevelRow& r : rows)
        n += r.cls == cls;
    return n;
}

void buildRow(const LevelRow& row, const LevelSpot& at, std::size_t ordinal)
{
    switch (row.cls) {
    case LevelClass::Backobj: {
        // The picture's foot stands on the floor at its sort row.
        const SPRITEDATA* s = findSprite(SceneryBank, row.arg);
        // A sprite that is not found counts as height 0, so the object is still built, with its
        // top at floor level.
        const int height = s != nullptr ? s->height : 0;
        EffectList.addActor(new Backobj(at.x, at.y, at.y - at.floor + BaseHeight - height, row.arg, 0));
        break;
    }
    case LevelClass::Trash1:
        // The two variants repeat every four: ordinals 0 to 3 give (0, 0), (1, 1), (2, 0), (3, 1).
        EffectList.addActor(new Trash1(at.x, at.y, static_cast<int>(ordinal % 4), static_cast<char>(ordinal % 2)));
        break;
    case LevelClass::Stander1:
        EnemyList.addActor(new Stander1(at.x, at.y, 70, 32, 40, 0, 0, 0));
        break;
    case LevelClass::ItemTimeWatch1:
        ItemList.addActor(new ItemTimeWatch1(at.x, at.y, 0, 1, nullptr));
        break;
    case LevelClass::ItemDrink:
        ItemList.addActor(new ItemDrink(at.x, at.y, 0, row.arg, nullptr));
        break;
    case LevelClass::ItemEnergy3:
        ItemList.addActor(new ItemEnergy3(at.x, at.y, 0, nullptr));
        break;
    case LevelClass::WalkBomb:
        // Without a slot, each its own way of closing in, as the stage's slotted bombs.
        EnemyList.addActor(new WalkBomb(at.x, at.y, 0, 0, static_cast<char>(ordinal % 5), 1));
        break;
    case LevelClass::ItemGod:
        ItemList.addActor(new ItemGod(at.x, at.y, 0, 1, nullptr));
        break;
    case LevelClass::ItemEnergy2:
        ItemList.addActor(new ItemEnergy2(at.x, at.y, 0, nullptr));
        break;
    case LevelClass::Count:
        break;
    }
}

}  // namespace

std::vector<LevelSpot> walkableSpots()
{
    std::vector<LevelSpot> spots;
    for (int row = 0; row < Y_ZTile; ++row)
        for (int column = 0; column < X_ZTile; ++column) {
            // The centre of the 8 by 8 tile stands for the whole tile.
            const int x = column * 8 + 4, y = row * 8 + 4;
            const unsigned short h = getZHeight(x, y);
            if (walkable(h))
                spots.push_back({x, y, h});
        }
    return spots;
}

// The spots are gathered once, here, so the height map must be loaded before this runs.
LevelData::LevelData(std::span<const LevelRow> rows) : rows_(rows), spots_(walkableSpots()) {}

LevelSpot LevelData::spotOf(std::size_t index) const
{
    const LevelRow& row = rows_[index];
    // Position (0, 0) means "not placed", so a row cannot ask for that exact point.
    if (row.x != 0 || row.y != 0)
        return {row.x, row.y, getZHeight(row.x, row.y)};
    if (spots_.empty())
        return {0, 0, 0};
    const std::size_t n = countOf(rows_, row.cls), i = ordinalOf(rows_, index);
    // Takes the middle of the i-th of n equal shares of the spots: with 10 spots and 3 rows,
    // indexes 1, 5 and 8. The index stays below the size, since 2 * i + 1 is less than 2 * n. With
    // more rows than spots, some rows share one.
    return spots_[(2 * i + 1) * spots_.size() / (2 * n)];
}

void LevelData::build(std::size_t count)
{
    // next_ lives on between calls, so each call continues where the last one stopped, and a count
    // beyond the table's end is cut short.
    for (; count > 0 && next_ < rows_.size(); --count, ++next_)
        buildRow(rows_[next_], spotOf(next_), ordinalOf(rows_, next_));
}
