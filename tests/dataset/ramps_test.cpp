// Headless, on the data set the build writes: a player holding only the direction keys walks a
// hero up each ramp and step on the stages' ways, from its foot to its top, and back down again,
// never leaving the floor. A step higher than a hero's probes allow stops it where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/keyboard.h"
#include "stages/stage_modules.h"
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/fixtures/dataset/stages/dataset_stage6.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/stages/key_steering.h"
#include "tests/stages/placement/playable.h"

namespace {

using namespace fixtures;
using Spot = std::pair<int, int>;

// The way up, from the foot through any turns to the top; the way down is the same backwards.
struct Climb {
    const char* name;
    char (*load)();
    std::vector<Spot> way;
};
void PrintTo(const Climb& climb, std::ostream* out) { *out << climb.name; }

// A ramp's row through its middle, from `beyond` pixels past its low end to as far past its high end
// (inside it when negative).
Climb along(const char* name, char (*load)(), const FloorRamp& r, int beyond = 12)
{
    const int y = (r.y0 + r.y1) / 2 / 8 * 8 + 4;
    const int lowEnd = r.rising > 0 ? r.x0 - beyond : r.x1 + beyond;
    const int highEnd = r.rising > 0 ? r.x1 + beyond : r.x0 - beyond;
    return {name, load, {{lowEnd, y}, {highEnd, y}}};
}

const int kCorridorRow = 1160;
// Stage 1's band, and its lane north past the conveyor belt, from west of the key room.
const int kBandRow = (DatasetStage1BandY0 + DatasetStage1BandY1) / 2, kLaneRow = (DatasetStage1LaneY0 + DatasetStage1BandY0) / 2;
const int kLaneX = DatasetKeyRoomX0 - 40;
const Climb kClimbs[] = {
    {"Stage0IslandUp", loadStage0, {{1200, kCorridorRow}, {1320, kCorridorRow}}},
    {"Stage0IslandDown", loadStage0, {{1710, kCorridorRow}, {1580, kCorridorRow}}},
    {"Stage0ArenaRamp", loadStage0, {{2440, kCorridorRow}, {2600, kCorridorRow}}},
    {"Stage0BackYardRamp", loadStage0, {{2800, 1040}, {3120, 1040}}},
    {"Stage1RampToWaveFloor", loadStage1, {{90, 1100}, {420, 1100}}},
    {"Stage1Passage", loadStage1, {{1200, 1000}, {1200, 780}}},
    {"Stage1BandLane", loadStage1, {{kLaneX, kBandRow}, {kLaneX, kLaneRow}, {200, kLaneRow}}},
    along("Stage2BridgeRamp", loadStage2, DatasetSt2BridgeRamp),
    along("Stage2SwitchRamp", loadStage2, DatasetSt2SwitchRamp),
    along("Stage2VideoRamp", loadStage2, DatasetSt2VideoRamp),
    along("Stage4StartRamp", loadStage4, DatasetSt4StartRamp),
    along("Stage4RingRamp", loadStage4, DatasetSt4RingRamp),
    {"Stage4RampC", loadStage4, {{908, 1304}, {1184, 1304}, {1184, 1200}}},
    along("Stage6RampR01", loadStage6, DatasetSt6RampR01),
    along("Stage6RampR23", loadStage6, DatasetSt6RampR23),
    along("Stage7KeypadRamp", loadStage7, DatasetSt7KeypadRamp),
    along("Stage7LandingRamp", loadStage7, DatasetSt7LandingRamp, -8),
};

class RampWalk : public stagetest::StageTest, public ::testing::WithParamInterface<Climb> {};

TEST_P(RampWalk, AHeroWalksUpAndBackDownByTheDirectionKeysAlone)
{
    const Climb& climb = GetParam();
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    initKey1PType1();
    StartPoint = 2;  // set down by the warp: no walk to a gate's mark follows
    // Walking pace, with room to spare: a hero makes at least a pixel a frame across, half one in depth.
    std::vector<Spot> legs(climb.way.begin() + 1, climb.way.end());
    legs.insert(legs.end(), climb.way.rbegin() + 1, climb.way.rend());
    int legFrames = 60;
    for (size_t i = 1; i < climb.way.size(); ++i)
        legFrames += std::abs(climb.way[i].first - climb.way[i - 1].first) + 2 * std::abs(climb.way[i].second - climb.way[i - 1].second);
    stagetest::KeySteering keys(1);
    size_t leg = 0;
    int legStart = 0;
    bool leftTheFloor = false;
    const char* late = nullptr;
    std::string last;
    playable::playFrames(climb.load, 2 * legFrames + 10, [&](int frame) {
        Player& h = *PlayerCPUPTR;
        if (frame == 0) {
            h.initPosition(climb.way[0].first, climb.way[0].second);
            ViewX = h.X - 160;
            ViewY = h.Y + BaseHeight - h.Z - 120;
            return;
        }
        EnemyList.delList();
        Enemy2List.delList();
        if (leg == legs.size())
            return;
        last = playable::describe(h);
        if (frame > 5 && h.InAir != 0)
            leftTheFloor = true;
        if (frame - legStart > legFrames) {
            late = leg + 1 < climb.way.size() ? "up" : "down";
            leg = legs.size();
            keys.letGo();
            NextStage = 30;
            return;
        }
        if (keys.toward(h, legs[leg].first, legs[leg].second) && h.InAir == 0) {
            ++leg;
            legStart = frame;
            if (leg == legs.size())
                NextStage = 30;
        }
    });
    EXPECT_TRUE(late == nullptr) << "no way " << late << ": " << last;
    EXPECT_FALSE(leftTheFloor) << last;
}

INSTANTIATE_TEST_SUITE_P(DataSet, RampWalk, ::testing::ValuesIn(kClimbs),
                         [](const ::testing::TestParamInfo<Climb>& info) { return std::string(info.param.name); });

// Floors whose edge drops to ground that leads nowhere back up, and is walled by a row of high
// cells: stage 1's wave floor, passage and band on the east; stage 4's cave on the north and east,
// and the ledge west of it on the north. A hero walking on over the edge along a row stops at it,
// on its floor.
struct Edge {
    const char* name;
    char (*load)();
    int x, y;          // where the hero starts, on the floor
    int toX, toY;      // where it walks, beyond the edge
    int floor;         // the floor's height
};
void PrintTo(const Edge& edge, std::ostream* out) { *out << edge.name; }

const int kWaveEdgeX = DatasetPassageX0 + 20, kBeyondWaveX = DatasetWaveFloorX1 + 80;
const Edge kEdges[] = {
    {"Stage1BandNorthRow", loadStage1, kWaveEdgeX, DatasetStage1BandY0 + 4, kBeyondWaveX, DatasetStage1BandY0 + 4, DatasetWaveFloor},
    {"Stage1BandSouthRow", loadStage1, kWaveEdgeX, DatasetStage1BandY1 - 4, kBeyondWaveX, DatasetStage1BandY1 - 4, DatasetWaveFloor},
    {"Stage1Passage", loadStage1, kWaveEdgeX, DatasetStage1BandY1 + 20, kBeyondWaveX, DatasetStage1BandY1 + 20, DatasetWaveFloor},
    {"Stage1WaveFloor", loadStage1, kWaveEdgeX, DatasetWaveFloorY0 + 40, kBeyondWaveX, DatasetWaveFloorY0 + 40, DatasetWaveFloor},
    // The cave's north rows reach further north than the ledge's: west along them, past the
    // ledge's corner.
    {"Stage4CaveNorthRowsWest", loadStage4, DatasetSt4Cave.x0 + 24, DatasetSt4Ledge.y0 - 4, DatasetSt4Ledge.x0 + 40,
     DatasetSt4Ledge.y0 - 4, DatasetSt4Cave.height},
    {"Stage4CaveNorth", loadStage4, 880, DatasetSt4Cave.y0 + 40, 880, DatasetSt4Cave.y0 - 80, DatasetSt4Cave.height},
    {"Stage4CaveEast", loadStage4, DatasetSt4Cave.x1 - 40, 960, DatasetSt4Cave.x1 + 80, 960, DatasetSt4Cave.height},
};

class FloorEdge : public stagetest::StageTest, public ::testing::WithParamInterface<Edge> {};

TEST_P(FloorEdge, AHeroWalkingOverItStopsOnTheFloor)
{
    const Edge& edge = GetParam();
    boot();
    stagetest::buildHeroes(true, false);
    initCurStateFuncPTR();
    initKey1PType1();
    StartPoint = 2;
    stagetest::KeySteering keys(1);
    bool leftTheFloor = false;
    std::string last;
    playable::playFrames(edge.load, 160, [&](int frame) {
        Player& h = *PlayerCPUPTR;
        if (frame == 0) {
            h.initPosition(edge.x, edge.y);
            ViewX = h.X - 160;
            ViewY = h.Y + BaseHeight - h.Z - 120;
            return;
        }
        EnemyList.delList();
        Enemy2List.delList();
        last = playable::describe(h);
        if (frame > 5 && (h.InAir != 0 || h.FloorHeight < edge.floor))
            leftTheFloor = true;
        keys.toward(h, edge.toX, edge.toY);
    });
    EXPECT_FALSE(leftTheFloor) << last;
}

INSTANTIATE_TEST_SUITE_P(DataSet, FloorEdge, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<Edge>& info) { return std::string(info.param.name); });

}  // namespace
