// Checks that a stage of the built data set is a place to play, one small function each, for any
// stage a test enters: where the heroes come in and whether they take their stand in the view,
// whether each gate stands on the floor its picture is drawn for, whether what the placement laid
// out is still on its lists, where the level rows are spread, where a hero can walk, and whether a
// boss coming back near a hero finds ground under him.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/actors/process_lists.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "objects/machines/trash.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/gates.h"
#include "stages/placement/level_data.h"
#include "tests/stages/placement/census.h"
#include "tests/stages/stage_fixture.h"
#include "world/camera.h"
#include "world/stage_state.h"

namespace playable {

using census::membersOf;

// ---- the gates ----

// The door's lower leaf is drawn from 36 rows under the gate's drawing row, 35 rows high: a hero
// in the doorway stands on the floor drawn 71 rows under that row.
constexpr int GateDoorFoot = 71;

// The floor a gate's picture is drawn for: its front row at that height is drawn at the foot of
// its door.
inline int impliedFloor(const StageGate& gate) { return gate.Y + BaseHeight - gate.DrawRow - GateDoorFoot; }

// Every stage gate of EffectList whose floor is not the one its picture is drawn for.
inline std::vector<std::string> gatesOffTheirFloor()
{
    std::vector<std::string> off;
    for (StageGate* g : membersOf<StageGate>(EffectList))
        if (g->Floor != impliedFloor(*g))
            off.push_back("gate at (" + std::to_string(g->X) + ", " + std::to_string(g->Y) + ") on floor " +
                          std::to_string(g->Floor) + ", its picture is drawn for " + std::to_string(impliedFloor(*g)));
    return off;
}

// ---- the heroes ----

// The live heroes, hero 1 first.
inline std::vector<Player*> liveHeroes()
{
    std::vector<Player*> heroes;
    if (CPUIsLive && PlayerCPUPTR)
        heroes.push_back(PlayerCPUPTR);
    if (FANIsLive && PlayerFANPTR)
        heroes.push_back(PlayerFANPTR);
    return heroes;
}

inline int livesLeft() { return (CPUIsLive ? PlayerCPU::PlayerNumber : 0) + (FANIsLive ? PlayerFAN::PlayerNumber : 0); }

// The hero's feet on the screen: the row it is drawn at, relative to the view.
inline int screenRow(const Player& h) { return h.Y + BaseHeight - h.Z - ViewY; }

inline bool inView(int x, int row) { return x >= ViewX && x < ViewX + 320 && row >= 0 && row < SCRHeight; }

// Whether the floor under a standing hero still holds it, as the hero's own footing test sees
// it: the hero drops when the floor under its middle lies more than a step below it and a foot
// is off its height.
inline bool floorHolds(const Player& h)
{
    constexpr int kStep = 6;
    const int left = getZHeight(h.X - 8, h.Y), middle = getZHeight(h.X, h.Y), right = getZHeight(h.X + 8, h.Y);
    return middle + kStep >= h.Z || (left == h.Z && right == h.Z);
}

// A hero that has taken its stand: state 1, feet on the floor it last found under it, that floor
// still holding it (a hero whose floor a script took away stands on only until it moves), inside
// the play window.
inline bool standsInView(const Player& h)
{
    return h.CurState == 1 && h.InAir == 0 && h.Z == h.FloorHeight && floorHolds(h) && inView(h.X, screenRow(h));
}

// The floor under a hero where it comes in, inside the view it comes into and firm.
inline bool floorInView(const Player& h)
{
    const int floor = getZHeight(h.X, h.Y);
    return floor != ZHeightPit && floor < ZHeightOffMap && inView(h.X, h.Y + BaseHeight - floor - ViewY);
}

inline std::string describe(const Player& h)
{
    std::ostringstream s;
    s << "hero at (" << h.X << ", " << h.Y << ") z " << h.Z << " floor " << getZHeight(h.X, h.Y) << " state "
      << int(h.CurState) << " screen (" << h.X - ViewX << ", " << screenRow(h) << ")";
    return s.str();
}

// The heroes that are not on firm floor inside the view, described.
inline std::vector<std::string> heroesOffFloorOrView()
{
    std::vector<std::string> off;
    for (Player* h : liveHeroes())
        if (!floorInView(*h))
            off.push_back(describe(*h));
    return off;
}

inline bool heroesStandInView()
{
    for (Player* h : liveHeroes())
        if (!standsInView(*h))
            return false;
    return true;
}

// ---- what the placement laid out ----

// The enemies of both lists and the floor trash a stage has placed, to look for again later.
struct Placed {
    std::vector<const void*> enemies, trash;
    std::vector<std::string> names;
};

inline Placed placedNow()
{
    Placed p;
    auto enemy = [&](Realactor* a) {
        p.enemies.push_back(a);
        p.names.push_back(census::className(typeid(*a)) + " at (" + std::to_string(a->X) + ", " +
                          std::to_string(a->Y) + ")");
    };
    for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
        enemy(a);
    for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next)
        enemy(a);
    for (Trash1* t : membersOf<Trash1>(EffectList))
        p.trash.push_back(t);
    return p;
}

// Those of `before` that are no longer on their list, by name (trash by its number).
inline std::vector<std::string> lostSince(const Placed& before)
{
    const Placed now = placedNow();
    auto has = [](const std::vector<const void*>& v, const void* a) {
        for (const void* b : v)
            if (a == b)
                return true;
        return false;
    };
    std::vector<std::string> lost;
    for (size_t i = 0; i < before.enemies.size(); ++i)
        if (!has(now.enemies, before.enemies[i]))
            lost.push_back(before.names[i]);
    for (size_t i = 0; i < before.trash.size(); ++i)
        if (!has(now.trash, before.trash[i]))
            lost.push_back("trash " + std::to_string(i));
    return lost;
}

// Every floor trash lies on a floor that keeps it.
inline void expectTrashOnKeepingFloor()
{
    for (Trash1* t : membersOf<Trash1>(EffectList))
        EXPECT_GE(getZHeight(t->X, t->Y), LevelLowestFloor) << "a trash at " << t->X << ", " << t->Y;
}

// The columns the view can show: from the stage's left stop to a few short of the map's right edge.
inline std::pair<int, int> reachableColumns(int stage)
{
    return {stage == 0 ? Stage0ViewLeft : 0, static_cast<int>(_MapXSize) * 16 - 2};
}

// The level rows of a stage's table: no two on one cell, each inside the columns the view shows
// and on walkable floor.
inline void expectLevelRowsSpread(int stage, std::span<const LevelRow> rows)
{
    const LevelData level(rows, stage == 0 ? Stage0ViewLeft : 0);
    const auto [left, right] = reachableColumns(stage);
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelSpot at = level.spotOf(i);
        EXPECT_TRUE(cells.insert({at.x / 8, at.y / 8}).second) << "row " << i << " shares the cell at " << at.x << ", " << at.y;
        EXPECT_TRUE(at.x >= left && at.x < right) << "row " << i << " at x " << at.x;
        const unsigned short h = getZHeight(at.x, at.y);
        EXPECT_TRUE(h != ZHeightPit && h != ZHeightOffMap) << "row " << i;
        // Capacitors keep to their home cells, whatever their floor; the rest would be lost below it.
        if (rows[i].cls != LevelClass::Condens) {
            EXPECT_GE(h, LevelLowestFloor) << "row " << i << " at " << at.x << ", " << at.y;
        }
    }
}

// ---- playing a stage from its load step ----

// One way into a stage: its load step, the entry point it is loaded with and a flag byte the
// way there has cleared (null: none), as a boss beaten before the way back.
struct WayIn {
    const char* name;
    char (*load)();
    char startPoint;
    char* cleared = nullptr;
};

// Sets up what the way in leaves behind it: its entry point and its cleared byte.
inline void comeInBy(const WayIn& way)
{
    StartPoint = way.startPoint;
    if (way.cleared)
        *way.cleared = 0;
}

// Plays a stage from its load step: `each(frame)` runs once the init step has placed the heroes
// (frame 0) and in every frame of the loop, and the stage is left after `frames` frames unless
// something took the heroes before.
template <class Each>
void playFrames(char (*load)(), int frames, Each each)
{
    CurTimeCount = 0;
    stagetest::loadAndInit(load);
    each(0);
    ControlList.addControl(new stagetest::FrameProbe([&, frames](int frame) {
        each(frame);
        if (frame == frames)
            NextStage = 30;
    }));
    (*MainProcessPTR)();
}

// ---- where a hero walks ----

// The height a hero meets in the middle of cell (column, row).
inline int cellFloor(int column, int row) { return getZHeight(column * 8 + 4, row * 8 + 4); }

// A hero feels the floor with three probes, under its feet and 8 pixels to either side: standing
// with its feet in a cell, it reads that cell and the one on each side of it in its row, and
// stands on the highest of the three. It moves on only where all three probes it would take
// there are at most this much above where it stands; lower ones it steps or drops down to. A pit
// or the map's wall under any probe holds it back.
constexpr int kStepUp = 6;
inline bool standable(int h) { return h != ZHeightPit && h < ZHeightOffMap; }

// The heights a hero can stand at on each cell: the floor, or on a lift's cells anything its top
// passes between, lowest first.
struct CellTops {
    int lowest, highest;
};

inline std::vector<CellTops> cellTopsNow()
{
    std::vector<CellTops> tops(static_cast<size_t>(X_ZTile * Y_ZTile));
    for (int r = 0; r < Y_ZTile; ++r)
        for (int c = 0; c < X_ZTile; ++c)
            tops[static_cast<size_t>(r * X_ZTile + c)] = {cellFloor(c, r), cellFloor(c, r)};
    for (Elevator* lift : membersOf<Elevator>(EffectList))
        for (int r = lift->Y / 8 - 1; r <= lift->Y / 8 + 4; ++r)
            for (int c = lift->X / 8 - 1; c <= lift->X / 8 + 10; ++c)
                if (c >= 0 && r >= 0 && c < X_ZTile && r < Y_ZTile && lift->IsIn(c * 8 + 4, r * 8 + 4))
                    tops[static_cast<size_t>(r * X_ZTile + c)] = {lift->heightA, lift->heightB};
    return tops;
}

// The heights a hero with its feet in cell (c, r) stands at: the highest its three probes read.
// Beyond the map's left and right edges a probe reads 1, as the map answers there.
inline CellTops feetTops(const std::vector<CellTops>& tops, int c, int r)
{
    CellTops feet{0, 0};
    for (int k = c - 1; k <= c + 1; ++k) {
        const CellTops t = k < 0 || k >= X_ZTile ? CellTops{1, 1} : tops[static_cast<size_t>(r * X_ZTile + k)];
        feet.lowest = std::max(feet.lowest, t.lowest);
        feet.highest = std::max(feet.highest, t.highest);
    }
    return feet;
}

// Every cell a hero can walk its feet to from (x, y) on the Z map as it now stands, riding the
// lifts of EffectList: it steps onto a lift that comes down to within a step of it and off it
// wherever the lift's top rises to. Walked `backwards`: every cell from which a hero walks to (x, y).
inline std::vector<bool> walkableFrom(int x, int y, bool backwards = false)
{
    const std::vector<CellTops> tops = cellTopsNow();
    auto top = [&](int c, int r) { return feetTops(tops, c, r); };
    auto steps = [&](CellTops from, CellTops to) { return standable(to.lowest) && to.lowest <= from.highest + kStepUp; };
    std::vector<bool> seen(static_cast<size_t>(X_ZTile * Y_ZTile), false);
    std::vector<int> open;
    auto visit = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= X_ZTile || r >= Y_ZTile || seen[static_cast<size_t>(r * X_ZTile + c)])
            return;
        seen[static_cast<size_t>(r * X_ZTile + c)] = true;
        open.push_back(r * X_ZTile + c);
    };
    if (x >= 0 && y >= 0 && x / 8 < X_ZTile && y / 8 < Y_ZTile && standable(top(x / 8, y / 8).lowest))
        visit(x / 8, y / 8);
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        const int c = at % X_ZTile, r = at / X_ZTile;
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (c + dc < 0 || r + dr < 0 || c + dc >= X_ZTile || r + dr >= Y_ZTile)
                continue;
            const CellTops here = top(c, r), next = top(c + dc, r + dr);
            if (backwards ? standable(next.lowest) && steps(next, here) : steps(here, next))
                visit(c + dc, r + dr);
        }
    }
    return seen;
}

// Whether a hero walking over `walkable` comes to stand with its feet at (x, y).
inline bool reaches(const std::vector<bool>& walkable, int x, int y)
{
    return x >= 0 && y >= 0 && x / 8 < X_ZTile && y / 8 < Y_ZTile &&
           walkable[static_cast<size_t>(y / 8 * X_ZTile + x / 8)];
}

// Whether a hero walking over `walkable` can hop onto (x, y): from a cell it walks to at most
// `across` pixels away along the row or `deep` pixels along the column, onto feet at most `hop`
// above where it stood.
inline bool hopsTo(const std::vector<bool>& walkable, int x, int y, int hop, int across, int deep)
{
    if (x < 0 || y < 0 || x / 8 >= X_ZTile || y / 8 >= Y_ZTile)
        return false;
    const std::vector<CellTops> tops = cellTopsNow();
    const int c = x / 8, r = y / 8;
    const CellTops there = feetTops(tops, c, r);
    auto from = [&](int fc, int fr) {
        return fc >= 0 && fr >= 0 && fc < X_ZTile && fr < Y_ZTile && walkable[static_cast<size_t>(fr * X_ZTile + fc)] &&
               there.lowest <= feetTops(tops, fc, fr).highest + hop;
    };
    if (!standable(there.lowest))
        return false;
    for (int d = 1; d <= across / 8; ++d)
        if (from(c - d, r) || from(c + d, r))
            return true;
    for (int d = 1; d <= deep / 8; ++d)
        if (from(c, r - d) || from(c, r + d))
            return true;
    return false;
}

// Where a boss that reappears `distance` pixels before or behind a hero standing anywhere on the
// Z map would come down over no firm ground: (hero x, y) -> (boss x) for each such place. Ground
// lower than `hiddenBelow` keeps him hidden, so it does not count.
inline std::vector<std::string> reappearancesOverNoGround(std::initializer_list<int> distances, int hiddenBelow)
{
    std::vector<std::string> bad;
    for (int r = 0; r < Y_ZTile; ++r)
        for (int c = 0; c < X_ZTile; ++c) {
            if (!standable(cellFloor(c, r)))
                continue;
            const int x = c * 8 + 4, y = r * 8 + 4;
            for (int d : distances)
                for (int bx : {x - d, x + d})
                    if (const int g = getZHeight(bx, y); g >= hiddenBelow && !standable(g))
                        bad.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") -> " + std::to_string(bx));
        }
    return bad;
}

}  // namespace playable
