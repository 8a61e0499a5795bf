// The ways through the last part of the game as goals, read off the tables of ways beside the
// data: stage 6 from where boss 4's end sets the heroes down to the special door, the special room
// and back, stage 6 again to its gate, stage 7 to its shaft, and the final boss.
#include "tests/fixtures/dataset/stages/dataset_special_room.h"
#include "tests/fixtures/dataset/stages/dataset_stage6.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

// The key that five special keys make, and the gate back to stage 7 on the foot terrace.
constexpr int kSpecialKey = 51;
constexpr int kStage6GateX = 1606, kStage6GateY = 1712;

}  // namespace

// Stage 6 from the warp platform, where boss 4's end sets the heroes down: south off it, each
// terrace dropping onto the one below, to the door terrace; west along it onto the special door's
// cells, where the five special keys open the door and it takes the heroes in.
Leg stage6ToTheSpecialDoor()
{
    const int column = middle(Stage6WarpX0, Stage6WarpX1);
    return {
        walkTo(column, DatasetSt6Ridge.y0 + 40, "south off the warp platform down onto the ridge"),
        walkTo(column, DatasetSt6Slope.y1 - 40, "down onto the slope"),
        walkTo(column, DatasetSt6Door.y0 + 60, "a step down onto the door terrace"),
        walkTo(middle(Stage6DoorX0, Stage6DoorX1), middle(Stage6DoorY0, Stage6DoorY1), "onto the special door's cells",
               4),
        useKey(kSpecialKey, "the five special keys at the special door"),
    };
}

// The special room plays by itself: the heroes are walked to their marks, talk, are raised to
// their special level and talk again; the room then lets them go back to stage 6.
Leg specialRoom() { return {fightOut("the room's talks and level-ups")}; }

// Stage 6 back from the special room, by the special door on the door terrace: east along its
// south edge past the top of ramp R01 (the drop from the terrace's edge to the foot terrace is
// too deep to live through), onto the ramp and west down it, off its foot between the rocks onto
// the foot terrace, round south of the rocks before the gate and into it, to stage 7.
Leg stage6ToStage7()
{
    const FloorRamp& r01 = DatasetSt6RampR01;
    const int ramp = middle(r01.y0, r01.y1);
    const int south = kStage6GateY + 60;
    return {
        walkTo(Stage6DoorX1 + 30, DatasetSt6Door.y1 - 16, "off the special door's cells"),
        walkTo(r01.x1 - 16, DatasetSt6Door.y1 - 16, "east along the door terrace's south edge"),
        walkTo(r01.x1 - 16, ramp, "onto the top of ramp R01"),
        walkTo(r01.x0 + 24, ramp, "west down it"),
        walkTo(r01.x0 + 24, south, "off its foot onto the foot terrace"),
        walkTo(kStage6GateX + 26, south, "east, south of the rocks"),
        gate(kStage6GateX, kStage6GateY, "the gate to stage 7"),
    };
}

std::vector<LegPlan> lastStagesPlan()
{
    return {{"stage 6 after boss 4", 10, stage6ToTheSpecialDoor()},
            {"the special room", 14, specialRoom()},
            {"stage 6 after the special room", 10, stage6ToStage7()},
            {"stage 7", 12, {}}};
}

}  // namespace autoplayer
