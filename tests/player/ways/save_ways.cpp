// The ways of the runs that save, lose and warp: the first stages' ways, with a second hero
// joining on the way through stage 0, the save-zone card used on stage 1's card cells, and stage
// 1's pit; the middle stages' ways to stage 4, where the telephone card is taken and used.
#include <algorithm>

#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

namespace {

int middleX(const FloorRect& r) { return (r.x0 + r.x1) / 2; }
int middleY(const FloorRect& r) { return (r.y0 + r.y1) / 2; }

}  // namespace

std::vector<LegPlan> saveAndGameOverPlan()
{
    const std::vector<LegPlan> first = firstStagesPlan();
    // Stage 0 as a new game plays it, the second player pressing F4 once the first walk is done;
    // here past the island, north of it, without its scene, and with the words (see below).
    const Leg island = byTheIsland();
    Leg stage0;
    for (const Goal& g : first[0].goals)
        if (std::none_of(island.begin(), island.end(), [&g](const Goal& i) { return i.what == g.what; }))
            stage0.push_back(g);
    stage0.insert(stage0.begin() + 1, join("a second player joins"));
    // Stage 1 from its first gate: out onto the yard and onto the card cells at the foot of the
    // ramp, where the save-zone card opens the save zone.
    Leg stage1 = {
        first[1].goals.front(),
        walkTo(middleX(DatasetStage1CardCells), middleY(DatasetStage1CardCells), "onto the card cells"),
        useKey(kSaveCard, "the save-zone card"),
    };
    // Back from the save zone on the card cells: south off the ramp and round to the pit's west
    // edge, and into the pit, again and again until no hero has a life left.
    const int edgeX = DatasetStage1Pit.x0 - 12;
    Leg pit = {
        walkTo(edgeX, DatasetStage1Pit.y0 - 12, "off the ramp, north-west of the pit"),
        loseLives(edgeX, middleY(DatasetStage1Pit), "the pit south of the ramp"),
    };
    // Two heroes who came by the island's scene jump into stage 1's pit and one comes back at
    // the pit's foot with a life left and no way out: this plan's stage 0 keeps its old way and
    // the words. The runs play stage 0 by the island's way without them.
    return {{"stage 0", 2, stage0, true},
            // The short walk to the card cells meets no foe: played without the words.
            {"stage 1 to the card", 3, stage1, false},
            {"stage 1 from the save zone", 3, pit, false}};
}

std::vector<LegPlan> fromTheSavePlan()
{
    // The load sets the heroes down on the card cells, where the save zone does: on up the ramp
    // by stage 1's way to its second gate.
    const std::vector<LegPlan> first = firstStagesPlan();
    const Leg stage1(first[1].goals.begin() + 1, first[1].goals.end());
    return {{"stage 1 from the load", 3, stage1}, {first[2].name, first[2].index, {}}};
}

std::vector<LegPlan> warpFromStage4Plan()
{
    // Stage 3 and the event stage as the middle stages' ways play them; in stage 4 out of the
    // gate and north of the pits as they go, then east along the low floor and down the start
    // ramp onto the first block's floor, past where the card drops; the card taken from the
    // block, off it by the lane, and onto the card cells east of it.
    const std::vector<LegPlan> middle = middleStagesPlan();
    const Leg& way = middle[3].goals;
    Leg stage4(way.begin(), way.begin() + 2);
    const FloorRect& lane = DatasetSt4BlockLane;
    // The stander by the low floor's statue comes at the hero on the walk east. Met on the walk,
    // it was thrown far back west and left behind. Fought out first, before the walk goes on, it
    // falls, and its statue breaks and leaves a bar of energy by the walk's way, which the hero
    // takes: 41 energy a play of this leg (none before), and one hero won 104 of 128 whole games,
    // against 87. Its own gems are still mostly left to break, a step out of the picture.
    constexpr int kStatueStanderSlot = 20;
    stage4.push_back(beat(kStatueStanderSlot, kStatueStanderSlot, "the stander by the low floor's statue"));
    stage4.push_back(walkTo(DatasetSt4CardDropX + 32, DatasetSt4PitA.y0 - 40, "onto the first block's floor"));
    stage4.push_back(walkTo(DatasetSt4CardX - 18, DatasetSt4BlockHole.y0 - 12, "north of the first block"));
    stage4.push_back(pick(DatasetSt4CardX, DatasetSt4CardY, "the telephone card"));
    stage4.push_back(walkTo(middleX(lane), lane.y1 - 12, "south off the sunk block, up the lane"));
    stage4.push_back(walkTo(middleX(DatasetSt4CardCells), middleY(DatasetSt4CardCells), "onto the card cells"));
    stage4.push_back(useKey(kPhoneCard, "the telephone card"));
    // The map picks stage 3, whose warp spot is only arrived at.
    // The walk to the card meets that one foe: played without the words.
    return {middle[0], middle[1], middle[2], {"stage 4 to the card", 7, stage4, false}, {"stage 3 from the warp", 6, {}}};
}

}  // namespace autoplayer
