#include "stages/placement/level_data.h"

#include <algorithm>
#include <iterator>

#include "enemies/chips/chips.h"
#include "enemies/bolts/nut1.h"
#include "enemies/motors/condens.h"
#include "enemies/motors/motor.h"
#include "enemies/motors/mouse.h"
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/piano/piano.h"
#include "enemies/keys/enter.h"
#include "enemies/keys/key2.h"
#include "enemies/monitor/monitor.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "enemies/snow/snow.h"
#include "enemies/soldiers/stander1.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/machines/trash.h"
#include "objects/terrain/scenery.h"

namespace {

constexpr int SceneryBank = 14;

// The walking speeds of stage 7's free pianos, in their rows' order, after the two of the puzzle.
constexpr int kPianoSpeeds[][2] = {{140, 90}, {80, 60}, {100, 50}, {120, 40}, {70, 80}, {90, 60}, {95, 90}};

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
        const int height = s != nullptr ? s->height : 0;
        EffectList.addActor(new Backobj(at.x, at.y, at.y - at.floor + BaseHeight - height, row.arg, 0));
        break;
    }
    case LevelClass::Trash1:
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
    case LevelClass::Condens:
        EnemyList.addActor(new Condens(at.x, at.y, 0, 4, 2, 40, 3, 0));
        break;
    case LevelClass::Chip1:
        // Thinking on its belt, with a patrol of 90 either side.
        Enemy2List.addActor(new Chip1(at.x, at.y, 90, 504, 30, 0, 0, 0));
        break;
    case LevelClass::Disc1:
        EnemyList.addActor(new Disc1(at.x, at.y, 110, 40, 40, 0, 0));
        break;
    case LevelClass::Trans1:
        // Its lane: 40 rows either side of where it stands.
        EnemyList.addActor(new Trans1(at.x, at.y, at.y - 40, at.y + 40, 1, 1, 40, 0, 0, 0, 0, 0));
        break;
    case LevelClass::Tracer1:
        EnemyList.addActor(new Tracer1(at.x, at.y, 128, 64, 40, 0, 0));
        break;
    case LevelClass::WalkBomb:
        // Without a slot, each its own way of closing in, as the stage's slotted bombs.
        EnemyList.addActor(new WalkBomb(at.x, at.y, 0, 0, static_cast<char>(ordinal % 5), 1));
        break;
    case LevelClass::ItemGod:
        ItemList.addActor(new ItemGod(at.x, at.y, 0, 1, nullptr));
        break;
    case LevelClass::Snow: {
        // The snowmen's walking speeds in placement order; the seventh and eighth face right.
        struct Pace {
            int x, y;
        };
        constexpr Pace kPaces[] = {{192, 124}, {100, 64}, {140, 90}, {110, 100}, {90, 60},
                                   {120, 80},  {70, 50},  {60, 50},  {70, 40}};
        const Pace& p = kPaces[ordinal % std::size(kPaces)];
        const char facing = ordinal == 6 || ordinal == 7 ? 0 : 1;
        EnemyList.addActor(new Snow(at.x, at.y, p.x, p.y, 40, 3, 0, facing, 0));
        break;
    }
    case LevelClass::ItemEnergy2:
        ItemList.addActor(new ItemEnergy2(at.x, at.y, 0, nullptr));
        break;
    case LevelClass::Monitor:
        EnemyList.addActor(new Monitor(at.x, at.y, 0, 0));
        break;
    case LevelClass::Piano: {
        const auto& speed = kPianoSpeeds[ordinal % std::size(kPianoSpeeds)];
        EnemyList.addActor(new Piano(at.x, at.y, speed[0], speed[1], 0, 0, 0));
        break;
    }
    case LevelClass::ItemMine1:
        // Unguarded: every visit lays them out again, one mine each.
        ItemList.addActor(ItemMine1::pickUp(at.x, at.y, 0, 1, nullptr));
        break;
    case LevelClass::ItemEnergy1:
        ItemList.addActor(new ItemEnergy1(at.x, at.y, 0, nullptr));
        break;
    case LevelClass::Motor:
        // As the stage-4 waves bring them: facing right, steady odds.
        EnemyList.addActor(new Motor(at.x, at.y, 1, 1, 1, 60, 3, 0, static_cast<char>(row.arg)));
        break;
    case LevelClass::Mouse:
        EnemyList.addActor(new Mouse(at.x, at.y, 1, 1, 1, 0, 0, 0));
        break;
    case LevelClass::Nut1:
        // The speeds of the snowfield's nut respawner.
        EnemyList.addActor(new Nut1(at.x, at.y, 128, 64, 40, 0, 0));
        break;
    case LevelClass::Key2:
        EnemyList.addActor(new Key2(at.x, at.y, 0, 0, static_cast<char>(ordinal % 3)));
        break;
    case LevelClass::Enter: {
        constexpr int kSpeeds[][2] = {{100, 60}, {120, 80}, {110, 70}, {80, 50}, {90, 90}, {70, 60}, {120, 50}, {80, 70}};
        const auto& speed = kSpeeds[ordinal % std::size(kSpeeds)];
        EnemyList.addActor(new Enter(at.x, at.y, speed[0], speed[1], 40, 3, 0));
        break;
    }
    case LevelClass::Count:
        break;
    }
}

}  // namespace

std::vector<LevelSpot> walkableSpots(int viewLeft)
{
    // The view shows the map up to a few columns short of its right edge; a row nearer than a cell
    // to either end of what it shows would stand half out of the picture.
    const int left = viewLeft + 8, right = std::min(static_cast<int>(_MapXSize) * 16, X_ZTile * 8) - 8;
    const int bottom = static_cast<int>(MapYSize) * 16;
    std::vector<LevelSpot> band, low;
    for (int column = 0; column < X_ZTile; ++column)
        for (int row = 0; row < Y_ZTile; ++row) {
            const int x = column * 8 + 4, y = row * 8 + 4;
            const unsigned short h = getZHeight(x, y);
            const int drawRow = y + BaseHeight - h;
            if (x < left || x >= right || !walkable(h) || drawRow < 0 || drawRow >= bottom || getAttrWarp(x, y) != 0)
                continue;
            (h >= LevelLowestFloor ? band : low).push_back({x, y, h});
        }
    return band.empty() ? low : band;
}

std::vector<LevelSpot> homeSpots()
{
    std::vector<LevelSpot> homes;
    for (int row = 0; row < Y_ZTile; ++row)
        for (int column = 0; column < X_ZTile; ++column) {
            const int x = column * 8 + 4, y = row * 8 + 4;
            const unsigned short h = getZHeight(x, y);
            if (walkable(h) && getAttrWarp(x, y) == 32)
                homes.push_back({x, y, h});
        }
    return homes;
}

LevelData::LevelData(std::span<const LevelRow> rows, int viewLeft) : rows_(rows)
{
    const std::vector<LevelSpot> spots = walkableSpots(viewLeft), homes = homeSpots();
    std::vector<bool> spotTaken(spots.size()), homeTaken(homes.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const LevelRow& row = rows[index];
        if (row.x != 0 || row.y != 0) {
            places_.push_back({row.x, row.y, getZHeight(row.x, row.y)});
            continue;
        }
        const bool home = row.cls == LevelClass::Condens && !homes.empty();
        const std::vector<LevelSpot>& from = home ? homes : spots;
        std::vector<bool>& taken = home ? homeTaken : spotTaken;
        if (from.empty()) {
            places_.push_back({0, 0, 0});
            continue;
        }
        const std::size_t n = countOf(rows, row.cls), i = ordinalOf(rows, index);
        const std::size_t wanted = (2 * i + 1) * from.size() / (2 * n);
        // The nearest free cell, looking right first; a table longer than the band shares at last.
        std::size_t at = wanted;
        for (std::size_t d = 0; d < from.size(); ++d) {
            if (wanted + d < from.size() && !taken[wanted + d]) {
                at = wanted + d;
                break;
            }
            if (d <= wanted && !taken[wanted - d]) {
                at = wanted - d;
                break;
            }
        }
        taken[at] = true;
        places_.push_back(from[at]);
    }
}

LevelSpot LevelData::spotOf(std::size_t index) const
{
    return places_[index];
}

void LevelData::build(std::size_t count)
{
    for (; count > 0 && next_ < rows_.size(); --count, ++next_)
        buildRow(rows_[next_], places_[next_], ordinalOf(rows_, next_));
}
