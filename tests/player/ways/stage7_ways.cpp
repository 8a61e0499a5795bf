// The ways from boss 2's end to boss 4 as goals, read off the tables of ways beside the data:
// stage 7 from the gate to stage 3 to its gate to stage 6, stage 6 up to the warp, boss 4.
#include "tests/fixtures/dataset/stages/dataset_stage6.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/player/boss_foes.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

int stage7CorridorRow() { return DatasetSt7Stage3Yard.y0 + 24; }

int stage7GateFrontRow() { return DatasetSt7Stage3Yard.y0 + 48; }

// Where the level rows set the snowman that hides on stage 6's ridge.
constexpr int kRidgeSnowmanX = 1956, kRidgeSnowmanY = 1340;

int stage7WestStrip() { return (DatasetSt7WestPad.y1 + DatasetSt7Stage6Yard.y0) / 2; }

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

// A gate (or a warp's platform) walked into past the foes about it, as a walk past them goes.
Goal gatePast(int x, int y, const char* what)
{
    Goal g = gate(x, y, what);
    g.past = true;
    return g;
}
Goal warpPast(int x, int y, const char* what)
{
    Goal g = {Goal::Gate, x, y, 3, what};
    g.past = true;
    return g;
}

// Stage 7 from the gate to stage 3, where boss 2's end sets the heroes down in its sunken yard:
// west up the yard's ramp onto the corridor, west down the ramp onto the west floor, along the
// strip between the west pad's ramp and stage 6's yard to the high end of the yard's ramp, down
// it and into the gate. The pianos, monitors and keys on the way come back when beaten, and a
// lone hero at level 2 loses its lives to them one after another: it walks on past them, and
// turns only on one that holds it up.
Leg stage7ToStage6()
{
    const FloorRamp& up = DatasetSt7Stage3YardRamp;
    const FloorRamp& down = DatasetSt7Stage6YardRamp;
    const int corridor = stage7CorridorRow();
    const int strip = stage7WestStrip();
    const int yardRow = middle(down.y0, down.y1);
    return {
        // The gate sets the heroes down south of its doorway: west along there, clear of it.
        walkPast(up.x1 + 20, stage7GateFrontRow(), "west across the yard, south of the gate's doorway"),
        walkPast(up.x0 - 20, corridor, "west up the yard's ramp onto the corridor"),
        walkPast(DatasetSt7WestRamp.x0 - 20, strip, "west down the ramp onto the west floor"),
        walkPast(down.x0 + 4, strip, "west along the strip south of the pad's ramp"),
        walkPast(down.x0 + 4, yardRow, "into the yard ramp's high end"),
        walkPast(DatasetSt7Stage6Yard.x0 + 16, yardRow, "east down it into the yard"),
        gatePast(446, 1160, "the gate to stage 6"),
    };
}

// Stage 6 from the gate to stage 7 at the mountain's foot: out of the gate south, west south of
// the lower passage's rocks and north between their two pairs, into ramp R01's low end and up it
// to the special door's terrace, a step up onto the slope, up R23 to the ridge and R34 to the
// top, and west along it onto the warp platform, which takes the heroes to boss 4. The walking
// bombs by the rocks, the nuts and the mice on the top come back when beaten: the hero walks on
// past them, onto the warp too.
Leg stage6ToTheWarp(bool alone)
{
    const FloorRamp& r01 = DatasetSt6RampR01;
    const FloorRamp& r23 = DatasetSt6RampR23;
    const FloorRamp& r34 = DatasetSt6RampR34;
    const FloorRect& warp = DatasetSt6WarpPlatform;
    // The gate's door block stands north of its doorway; the rocks of the lower passage stand in
    // two pairs on the foot terrace, from depth 1648 to 1696, west of x 1200 and east of x 1304,
    // and one more south-west of the gate down to depth 1752.
    const int gateX = 1606, gateY = 1712;
    const int southOfRocks = gateY + 56, betweenRocks = 1250;
    const int belowRamp = r01.y1 + 4;  // the row between the ramp and the rocks
    Leg way = {
        walkPast(gateX + 26, southOfRocks, "out of the gate's doorway, south"),
        walkPast(betweenRocks, southOfRocks, "west, south of the rocks"),
        walkPast(betweenRocks, belowRamp, "north between them"),
        walkPast(r01.x0 - 4, belowRamp, "west under ramp R01's low end"),
        walkPast(r01.x0 - 4, middle(r01.y0, r01.y1), "into it"),
        walkPast(r01.x1 - 12, middle(r01.y0, r01.y1), "east up it"),
        walkPast(r01.x1 - 12, middle(DatasetSt6Door.y0, DatasetSt6Door.y1), "north onto the special door's terrace"),
        walkPast(r23.x0 - 12, middle(DatasetSt6Slope.y0, DatasetSt6Slope.y1), "a step up onto the slope"),
        walkPast(r23.x0 - 12, middle(r23.y0, r23.y1), "to the foot of ramp R23"),
        walkPast(r23.x1 - 12, middle(r23.y0, r23.y1), "east up it"),
        walkPast(r23.x1 - 12, middle(r34.y1, DatasetSt6Ridge.y1), "north onto the ridge"),
    };
    // A snowman lies hidden in the ridge's drift east of ramp R34's foot: it rises at a hero who
    // comes near, and is fought there. A lone hero comes to the ridge worn down by the walking
    // bombs below, with no partner to share the snowman's blows: it leaves the drift alone (the
    // snowman stays in it for a hero that keeps away).
    if (!alone)
        way.insert(way.end(), {
            walkPast(kRidgeSnowmanX - 70, kRidgeSnowmanY - 10, "east along the ridge, near the snowman's drift"),
            fight("the snowman risen from the drift"),
        });
    const Leg on = {
        walkPast(r34.x0 - 12, middle(r34.y1, DatasetSt6Ridge.y1), "west along it"),
        walkPast(r34.x0 - 12, middle(r34.y0, r34.y1), "to the foot of ramp R34"),
        walkPast(r34.x1 - 12, middle(r34.y0, r34.y1), "east up it"),
        walkPast(r34.x1 - 12, r34.y0 - 40, "north onto the top"),
        // Standing on it, the heroes are held there until the warp takes them.
        warpPast(middle(warp.x0, warp.x1), middle(warp.y0, warp.y1), "west onto the warp platform"),
    };
    way.insert(way.end(), on.begin(), on.end());
    return way;
}

}  // namespace

std::vector<LegPlan> stageSevenToBossFourPlan(bool alone)
{
    return {{"stage 7", 12, stage7ToStage6(), false},
            {"stage 6", 10, stage6ToTheWarp(alone), false},
            {"boss 4", 13, {fightBoss(playtest::nearestEnemy, nullptr, "boss 4 and its key", true)}},
            {"stage 6 after boss 4", 10, {}}};
}

}  // namespace autoplayer
