// Checks that a stage of the built data set is a place to play: the heroes come in on floor in
// the view they are shown, the gates stand on the floor their pictures are drawn for, what the
// placement lays out stays on its lists, and the level rows are spread over the part of the map
// the view shows. Each check is a small function over the entered stage, so that one table of
// stages and ways in can use them all.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/actors/process_lists.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "world/camera.h"
#include "objects/machines/trash.h"
#include "stages/placement/level_data.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace playable {

// A stage and one way into it, with the flag bytes that way implies (the gate it comes through
// has been opened, the boss behind it beaten).
struct WayIn {
  int stage;
  char startPoint;
  std::vector<std::pair<int, char>> flags;  // bytes of the stage's flag array other than 1
};

inline std::string wayName(const WayIn& w)
{
  return "Stage" + std::to_string(w.stage) + "Way" + std::to_string(static_cast<int>(w.startPoint));
}
inline void PrintTo(const WayIn& w, std::ostream* os) { *os << wayName(w); }

// The rows of the door's lower leaf end 71 rows under the gate's drawing row (the leaf is drawn
// from 36 rows down, 35 rows high): a hero in the doorway stands there.
constexpr int GateDoorFoot = 71;

// The floor a gate's picture is drawn for: its front row at that height is drawn at the foot of
// its door.
inline int impliedFloor(const StageGate& gate) { return gate.Y + BaseHeight - gate.DrawRow - GateDoorFoot; }

template <class T, class List>
std::vector<T*> membersOf(List& list)
{
  std::vector<T*> found;
  for (auto* a = list.head; a != nullptr; a = a->next)
    if (auto* t = dynamic_cast<T*>(a)) found.push_back(t);
  return found;
}

// Every gate of the stage stands on its implied floor.
inline void expectGatesOnTheirFloors()
{
  for (StageGate* gate : membersOf<StageGate>(EffectList))
    EXPECT_EQ(gate->Floor, impliedFloor(*gate)) << "the gate at " << gate->X << ", " << gate->Y;
}

// The live heroes, each with its name.
inline std::vector<std::pair<const char*, Player*>> liveHeroes()
{
  std::vector<std::pair<const char*, Player*>> heroes;
  if (CPUIsLive) heroes.emplace_back("hero 1", PlayerCPUPTR);
  if (FANIsLive) heroes.emplace_back("hero 2", PlayerFANPTR);
  return heroes;
}

// Each live hero stands on walkable floor and is drawn inside the view.
inline void expectHeroesOnFloorInView()
{
  for (auto [name, hero] : liveHeroes()) {
    const unsigned short floor = getZHeight(hero->X, hero->Y);
    EXPECT_TRUE(floor != ZHeightPit && floor != ZHeightOffMap) << name << " at " << hero->X << ", " << hero->Y;
    const int sx = hero->X - ViewX, sy = hero->Y + BaseHeight - floor - ViewY;
    EXPECT_TRUE(sx >= 0 && sx < 320 && sy >= 0 && sy < SCRHeight)
        << name << " is drawn at " << sx << ", " << sy << " of the view";
  }
}

// Each live hero stands (state 1) on the floor under it.
inline bool heroesStand()
{
  for (auto [name, hero] : liveHeroes())
    if (hero->CurState != 1 || hero->InAir != 0 || hero->Z != getZHeight(hero->X, hero->Y)) return false;
  return true;
}

// What the placement laid out that must stay: the enemies of both lists and the floor trash, each
// with what it is and where it was placed.
struct Stayer {
  const void* actor;
  std::string what;
};

inline std::vector<Stayer> placedStayers()
{
  std::vector<Stayer> placed;
  auto add = [&](const auto* a) {
    placed.push_back({a, std::string(typeid(*a).name()) + " at " + std::to_string(a->X) + ", " + std::to_string(a->Y)});
  };
  for (auto* a = EnemyList.head; a != nullptr; a = a->next) add(a);
  for (auto* a = Enemy2List.head; a != nullptr; a = a->next) add(a);
  for (Trash1* t : membersOf<Trash1>(EffectList)) add(t);
  return placed;
}

inline std::set<const void*> listed()
{
  std::set<const void*> now;
  for (const Stayer& s : placedStayers()) now.insert(s.actor);
  return now;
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
    if (rows[i].cls != LevelClass::Condens) EXPECT_GE(h, LevelLowestFloor) << "row " << i << " at " << at.x << ", " << at.y;
  }
}

}  // namespace playable
