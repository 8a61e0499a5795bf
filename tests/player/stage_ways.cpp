// The ways through the data set's stages as goals, read off the tables of ways beside the data.
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

std::vector<LegPlan> firstStagesPlan()
{
    // Stage 0 from its start: along the corridor past the island (north of it), up into the
    // arena, whose scene shuts it; its lanes fought, the closing scene breaks the back wall;
    // through the gap into the yard, up its ramp to the ledge, where the capacitor pair stands
    // before the gate.
    const int corridor = (DatasetCorridorY0 + DatasetIslandY0) / 2;
    const int arenaY = (DatasetArenaY0 + DatasetArenaY1) / 2;
    Leg stage0 = {
        walkTo(DatasetIslandX0 - 40, corridor, "the corridor to the island"),
        walkTo(DatasetArenaX0 - 120, corridor, "past the island"),
        walkTo(DatasetArenaX0 - 100, arenaY, "to the foot of the arena's ramp"),
        walkTo((DatasetArenaX0 + DatasetArenaX1) / 2, arenaY, "up into the arena"),
        scene("the arena shut"),
        fight("the arena's lanes"),
        scene("the back wall broken"),
        walkTo(DatasetBackYardX0 + 60, DatasetBackYardY0 + 40, "through the gap"),
        walkTo(DatasetBackYardX1 - 40, DatasetBackYardY0 + 40, "up the yard's ramp"),
        walkTo(DatasetBackYardX1 - 40, (DatasetLedgeY0 + DatasetLedgeY1) / 2, "onto the ledge"),
        fight("the capacitor pair"),
        gate(3014, 928, "the gate to stage 1"),
    };
    // Stage 1 from the first gate: out onto the yard, right up the ramp onto the wave floor,
    // right to the passage and up it onto the band, left past the key room and north onto the
    // band's lane, left up its ramp past the conveyor belt to the second gate's yard.
    const int band = (DatasetStage1BandY0 + DatasetStage1BandY1) / 2;
    const int lane = (DatasetStage1LaneY0 + DatasetStage1BandY0) / 2;
    const int passageX = (DatasetPassageX0 + DatasetWaveFloorX1) / 2;
    Leg stage1 = {
        walkTo(DatasetRampX - 40, 1120, "out onto the yard"),
        walkTo(DatasetRampX + 280, 1080, "up the ramp"),
        walkTo(passageX, (DatasetWaveFloorY0 + DatasetWaveFloorY1) / 2, "over the wave floor"),
        walkTo(passageX, band, "up the passage onto the band"),
        walkTo(DatasetKeyRoomX0 - 40, band, "past the key room"),
        walkTo(DatasetKeyRoomX0 - 40, lane, "north onto the band's lane"),
        walkTo(160, lane, "up the band's ramp past the belt onto the gate's yard"),
        gate(62, 720, "the gate to stage 2"),
    };
    return {{"stage 0", 2, stage0}, {"stage 1", 3, stage1}, {"stage 2", 4, {}}};
}

}  // namespace autoplayer
