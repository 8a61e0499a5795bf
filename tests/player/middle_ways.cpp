// The ways through the middle of the game as goals, read off the tables of ways beside the data:
// stage 3 from where a loaded game sets the heroes down, the event stage, stage 3 again, stage 4.
#include "tests/fixtures/dataset/stages/dataset_stage3.h"
#include "tests/fixtures/dataset/stages/dataset_stage3_event.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

// Stage 3 from the warp's spot: east up onto the middle gate's yard and down into the yard of
// the ambush, where the squads are fought and the rescued condenser leaves key disk 62; east
// along the yard's north edge onto the band's flat part, west down the band to the condenser's
// way out, down the ramp to the door's floor, and key 62 used on its cells in front of the door.
Leg stage3ToTheDoor()
{
    const Stage3Floor& yard = DatasetSt3Yard;
    const Stage3Floor& out = DatasetSt3WayOut;
    const Stage3Floor& cells = DatasetSt3DoorKeyCells;
    const int north = DatasetSt3Ramps[3].area.y0 + 12;
    return {
        walkTo(DatasetSt3Ramps[5].area.x0 + 40, middle(DatasetSt3WarpSpot.y0, DatasetSt3WarpSpot.y1),
               "east along the warp's spot onto the ramp"),
        walkTo(DatasetSt3Ramps[5].area.x1 - 20, 900, "up the ramp"),
        walkTo(middle(DatasetSt3BossGateYard.x0, DatasetSt3BossGateYard.x1), 916, "onto the middle gate's yard"),
        walkTo(yard.x0 + 150, 905, "down into the yard"),
        scene("the ambush"),
        scene("the rescue"),
        pick(1467, 865, "key disk 62"),
        walkTo(DatasetSt3Ramps[3].area.x1 + 40, north, "east along the yard's north edge"),
        walkTo(DatasetSt3Ramps[3].area.x1 + 40, 930, "onto the band's flat part"),
        walkTo(out.x1 - 60, middle(out.y0, out.y1), "west down the band to the condenser's way out"),
        walkTo(out.x1 - 100, middle(DatasetSt3Ramps[1].area.y0, DatasetSt3Ramps[1].area.y1), "onto the ramp down"),
        walkTo(DatasetSt3Door.x1 - 10, middle(DatasetSt3Ramps[1].area.y0, DatasetSt3Ramps[1].area.y1),
               "down to the door's floor"),
        walkTo(middle(cells.x0, cells.x1), middle(cells.y0, cells.y1), "onto key 62's cells", 4),
        useKey(62, "key 62 at the door"),
    };
}

}  // namespace

std::vector<LegPlan> middleStagesPlan()
{
    return {{"stage 3", 6, stage3ToTheDoor()}, {"the event stage", 11, {}}};
}

}  // namespace autoplayer
