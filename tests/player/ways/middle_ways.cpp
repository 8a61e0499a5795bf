// The ways through the middle of the game as goals, read off the tables of ways beside the data:
// stage 3 from where a loaded game sets the heroes down, the event stage, stage 3 again, stage 4.
#include "tests/fixtures/dataset/stages/dataset_stage3.h"
#include "tests/fixtures/dataset/stages/dataset_stage3_event.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "scripts/stage3_event/glass_room.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

Leg theAmbushToTheDoor();
Leg theExtraLifeAndBack();

// Stage 3 from the warp's spot, where a loaded game sets the heroes down: east up onto the middle
// gate's yard and down into the yard of the ambush; then on to the door as below.
Leg stage3ToTheDoor()
{
    const Stage3Floor& yard = DatasetSt3Yard;
    Leg way = {
        walkTo(DatasetSt3Ramps[5].area.x0 + 40, middle(DatasetSt3WarpSpot.y0, DatasetSt3WarpSpot.y1),
               "east along the warp's spot onto the ramp"),
        walkTo(DatasetSt3Ramps[5].area.x1 - 20, 900, "up the ramp"),
        walkTo(middle(DatasetSt3BossGateYard.x0, DatasetSt3BossGateYard.x1), 916, "onto the middle gate's yard"),
        walkTo(yard.x0 + 150, 905, "down into the yard"),
    };
    const Leg rest = theAmbushToTheDoor();
    way.insert(way.end(), rest.begin(), rest.end());
    return way;
}

// Stage 3 from its first gate, where boss 1's end sets the heroes down: east down the ramp to the
// door's floor, up the ramp onto the condenser's way out, east up the band to its flat part, up
// its north edge and west into the yard, where the ambush stops them; then on as above. From the
// door's floor they go round to the extra life and back first (below).
Leg stage3FromTheFirstGate()
{
    const Stage3Floor& out = DatasetSt3WayOut;
    const Stage3Ramp& down = DatasetSt3Ramps[0];
    const int foot = middle(DatasetSt3Door.y0, DatasetSt3Ramps[1].area.y1);
    const int north = DatasetSt3Ramps[3].area.y0 + 12;
    const int bandEast = DatasetSt3Ramps[3].area.x1 + 40;
    Leg way = {
        walkTo(down.area.x0 + 20, middle(down.area.y0, down.area.y1), "east onto the ramp down"),
        walkTo(DatasetSt3Door.x0 + 20, middle(down.area.y0, down.area.y1), "down it to the door's floor"),
    };
    const Leg life = theExtraLifeAndBack();
    way.insert(way.end(), life.begin(), life.end());
    way.insert(way.end(), {
        walkTo(DatasetSt3Door.x1 - 14, foot, "to the foot of the ramp up", 3),
        walkTo(out.x1 - 40, foot, "up the ramp", 3),
        walkTo(out.x1 - 40, middle(out.y0, out.y1), "onto the condenser's way out"),
        walkTo(bandEast, 930, "east up the band to its flat part"),
        walkTo(bandEast, north, "onto the yard's north edge"),
        walkTo(DatasetSt3Yard.x1 - 150, north, "west along it into the yard"),
    });
    const Leg rest = theAmbushToTheDoor();
    way.insert(way.end(), rest.begin(), rest.end());
    return way;
}

// The extra life lies on the ground north of the first gate's yard, walled in by the floors about
// it, and a drop off any of them falls out of the picture: the one way there is from the door's
// floor east down the ramp to the ground, north round every floor beyond the last gate's yard,
// west along their north side and south to it; and the same way back. The heroes take it on
// their way, running the long stretches: a life more for the fights ahead, which two heroes,
// who come to the final boss with a life or two, need as much as one alone.
Leg theExtraLifeAndBack()
{
    const Stage3Floor& ramp = DatasetSt3Ramps[6].area;
    const int lifeX = 249, lifeY = 959;
    const int rampRow = middle(ramp.y0, ramp.y1);
    const int east = DatasetSt3LastGateYard.x1 + 40;
    const int north = DatasetSt3Yard.y0 - 20;
    const int west = DatasetSt3FirstGateYard.x1 - 50;  // west of the floor the life lies by
    return {
        walkTo(DatasetSt3Door.x1 - 20, rampRow, "east across the door's floor to the ramp down"),
        dashPast(east, rampRow, "down it onto the ground and east beyond the last gate's yard"),
        walkPast(east, north, "north past it"),
        dashPast(west, north, "west along the floors' north side"),
        walkPast(west, lifeY, "south to the extra life's row"),
        pick(lifeX, lifeY, "the extra life"),
        walkPast(west, north, "back north"),
        dashPast(east, north, "east along the floors' north side"),
        walkPast(east, rampRow, "south beyond the last gate's yard"),
        dashPast(DatasetSt3Door.x1 - 20, rampRow, "west up the ramp onto the door's floor"),
    };
}

// From the yard, where the ambush stops the heroes, to the door: the squads fought; up to their
// captive condenser, who, rescued, leaves key disk 62; east along the yard's north edge onto the
// band's flat part, west down the band to the condenser's way out, down the ramp to the door's
// floor, and key 62 used on its cells in front of the door.
Leg theAmbushToTheDoor()
{
    const Stage3Floor& yard = DatasetSt3Yard;
    const Stage3Floor& out = DatasetSt3WayOut;
    const Stage3Floor& cells = DatasetSt3DoorKeyCells;
    const int north = DatasetSt3Ramps[3].area.y0 + 12;
    const int bandEast = DatasetSt3Ramps[3].area.x1 + 40;  // where the band is flat up to its north edge
    const int foot = middle(DatasetSt3Door.y0, DatasetSt3Ramps[1].area.y1);
    return {
        scene("the ambush"),
        hunt("the bolt squads"),
        // A leader knocked off the yard's east edge onto the band below cannot climb back: down
        // after it, and back up by the band's flat part and the yard's north edge.
        beat(45, 50, "the squads' leaders"),
        walkTo(bandEast, 930, "east up the band to its flat part"),
        walkTo(bandEast, north, "onto the yard's north edge"),
        walkTo(yard.x1 - 20, north, "west along it into the yard"),
        sceneAt(1472, 872, "the rescue, by the condenser"),
        pick(1467, 865, "key disk 62"),
        walkTo(bandEast, north, "east along the yard's north edge"),
        walkTo(bandEast, 930, "onto the band's flat part"),
        walkTo(out.x1 - 60, middle(out.y0, out.y1), "west down the band to the condenser's way out"),
        walkTo(out.x1 - 100, middle(DatasetSt3Ramps[1].area.y0, DatasetSt3Ramps[1].area.y1), "onto the ramp down"),
        // Down along the rows where the ramp's foot meets the door's floor: north of them the
        // ground west of the ramp lies deep below.
        walkTo(DatasetSt3Door.x1 - 14, foot, "down to the door's floor", 3),
        walkTo(middle(cells.x0, cells.x1), middle(cells.y0, cells.y1), "onto key 62's cells", 4),
        useKey(62, "key 62 at the door"),
    };
}

// The event stage: the start tile gives way at once and the hero falls through; it comes back
// on that tile, and the glass is crossed by jumps that land in the colour cycle 2, 3, 1, ... and
// end on the top row's middle tile (colour 3). Off the start tile east into the lane between the
// glass columns, which is lower floor from end to end, north along it to the second row, onto its
// tile of colour 2 east of the lane, then west onto the goal tile; north of it the strip rises
// and joins the goal ledge; standing there the room takes the heroes to the meeting room's talk and its last wave.
Leg eventStage()
{
    const EventFloor& strip = DatasetEventStrip;
    const int lane = GlassX(4) + 48;  // between the glass of columns 4 and 5
    const int across = 16, down = 12;  // from a tile's corner to its middle
    return {
        walkTo(lane, GlassY(6) + down, "east off the start tile into the lane", 3),
        walkTo(lane, GlassY(1) + down, "north along the lane to the second row", 3),
        walkTo(GlassX(5) + across, GlassY(1) + down, "up onto its tile of colour 2", 3),
        walkTo(GlassX(4) + across, GlassY(0) + down, "onto the top row's middle tile", 3),
        walkTo(middle(strip.x0, strip.x1), middle(strip.y0, strip.y1), "onto the risen strip", 3),
        scene("the meeting room's talk"),
        // The wave comes in from the right, where the picture ends: met in the room's middle.
        fightOutAt(middle(DatasetEventMeetingRoom.x0, DatasetEventMeetingRoom.x1) - 40,
                   middle(DatasetEventMeetingRoom.y0, DatasetEventMeetingRoom.y1), "the meeting room's last wave"),
    };
}

// Stage 3 back from the event stage, on the door's floor: the cap's talk, and the key disk 63 it
// leaves; up the ramp onto the condenser's way out, east along the band's south rows, past the
// squads that stand about its middle rows, north into the last gate's yard, key 63 used in front
// of the last gate and through it to stage 4. Met in the yard, the squads crowd it from every
// side: the heroes walk past them. Two heroes also walk the ramp up from the door's floor past
// the foes: a fight on it for gems, each hero drawn after the other, knocks one off into the deep
// ground.
Leg stage3ToStage4(bool alone)
{
    const Stage3Floor& out = DatasetSt3WayOut;
    const Stage3Floor& yard = DatasetSt3LastGateYard;
    // The rows where the door's floor meets the ramp: north of them the ground lies deep below.
    const int foot = middle(DatasetSt3Door.y0, DatasetSt3Ramps[1].area.y1);
    Goal toTheFoot = walkTo(DatasetSt3Door.x1 - 14, foot, "to the foot of the ramp", 3);
    Goal upTheRamp = walkTo(out.x1 - 40, foot, "up the ramp", 3);
    toTheFoot.past = upTheRamp.past = !alone;
    const int south = DatasetSt3Ramps[2].area.y1 - 12;
    // South of the yard the ground lies deep below: the band is left for the yard north of it.
    const int shortOfYard = yard.x0 - 40;
    Goal cells = walkTo(middle(DatasetSt3GateKeyCells.x0, DatasetSt3GateKeyCells.x1),
                        middle(DatasetSt3GateKeyCells.y0, DatasetSt3GateKeyCells.y1), "onto key 63's cells", 4);
    Goal lastGate = gate(2398, 864, "the last gate");
    // The squads follow the heroes into the yard: they turn the key with the thunder on those at
    // their elbows and go through, fighting only what holds them up.
    cells.past = lastGate.past = true;
    return {
        scene("the cap's talk"),
        pick(1095, 1081, "key disk 63"),
        toTheFoot,
        upTheRamp,
        walkTo(out.x1 - 40, middle(out.y0, out.y1), "onto the condenser's way out"),
        walkPast(shortOfYard, south, "east along the band's south rows"),
        walkPast(shortOfYard, yard.y1 - 30, "north, short of the yard"),
        walkPast(yard.x0 + 50, yard.y1 - 30, "east into the last gate's yard"),
        cells,
        useKey(63, "key 63 at the last gate"),
        lastGate,
    };
}

// Stage 4 from the gate to stage 3, on the low floor: north of its pits and east to the capacitor
// at its east end, struck for its hint; north into ramp A's east end and west up
// it onto the ring's ground, east up ramp B and north onto the first wave's ground; east up
// ramp C, north onto the landing and west onto the statue waves; east up ramp D onto the high
// ledge and its talk, a step down east into the cave and to its door, which leads to boss 3;
// `withTheRock`, the big rock on the statue waves' ground broken on the way and its key taken.
Leg stage4ToTheCave(bool withTheRock)
{
    // The enemy slots the statue waves' scripts number their Trans1s by.
    constexpr int kFirstStatueTrans1 = 7, kSecondStatueTrans1 = 11;
    // Where the second wave's statue leaves its life when it bursts.
    constexpr int kSecondStatueLifeX = 580, kSecondStatueLifeY = 1127, kStatueBurstFrames = 45;
    const FloorRamp& a = DatasetSt4RampA;
    const FloorRamp& b = DatasetSt4RampB;
    const FloorRamp& c = DatasetSt4RampC;
    const FloorRamp& d = DatasetSt4RampD;
    const int rampA = middle(a.y0, a.y1), rampB = middle(b.y0, b.y1), rampC = middle(c.y0, c.y1);
    // North of the two statues, which stand in the way across the middle of their ground.
    const int statues = DatasetSt4StatueWaves.y0 + 24;
    const int capX = 788, capY = 2216;  // where the stage stands its hint capacitor
    Leg way = {
        walkTo(DatasetSt4PitA.x0 - 30, 2336, "out of the gate, short of the first pit"),
        walkTo(DatasetSt4PitA.x0 - 30, DatasetSt4PitA.y0 - 40, "north, clear of the two pits"),
        // The capacitor at the low floor's east end gives its hint when struck by a hero who
        // stands just west of it, level with it.
        walkTo(capX - 60, DatasetSt4PitA.y0 - 40, "east, north of the pits"),
        walkTo(capX - 60, capY, "south to the capacitor's row"),
        strikeEast(capX - 24, capY, "the capacitor, struck"),
        scene("the capacitor's hint"),
        walkTo(a.x1 - 8, DatasetSt4Start.y0 + 40, "east along the low floor"),
        walkTo(a.x1 - 8, rampA, "north into ramp A's east end"),
        walkTo(a.x0 - 30, rampA, "west up it onto the ring's ground"),
    };
    // The letter ring, met on the ring's ground.
    const Leg ring = theLetterRing();
    way.insert(way.end(), ring.begin(), ring.end());
    way.insert(way.end(), {
        walkTo(b.x0 + 8, DatasetSt4RingGround.y0 + 20, "to the foot of ramp B"),
        walkTo(b.x0 + 8, rampB, "into it"),
        walkTo(b.x1 - 8, rampB, "east up it"),
        walkTo(b.x1 - 8, middle(DatasetSt4FirstWave.y0, DatasetSt4FirstWave.y1), "north onto the first wave's ground"),
        fight("the first wave"),
        walkTo(c.x0 + 8, rampC, "to the foot of ramp C"),
        walkTo(c.x1 - 8, rampC, "east up it"),
        walkTo(c.x1 - 8, middle(DatasetSt4Landing.y0, DatasetSt4Landing.y1), "north onto the landing"),
        walkTo(middle(DatasetSt4StatueWaves.x0, DatasetSt4StatueWaves.x1), statues, "west onto the statue waves"),
        fight("the statue waves"),
    });
    // Each statue wave comes back on a later visit unless its first enemy (a Trans1) is gone, the
    // second's only when beaten: one the fight has left standing is gone after, and a hero that
    // comes back from the cave without the big rock to break finds only bananas there.
    if (withTheRock) {
        way.push_back(beat(kFirstStatueTrans1, kFirstStatueTrans1, "the first statue wave's Trans1"));
        const Leg rock = bigRocksKey();
        way.insert(way.end(), rock.begin(), rock.end());
    }
    // The ramp rises east more steeply than a hero's feet span: it is walked onto from the ground
    // west of it, not from its foot.
    way.push_back(walkTo(d.x0 - 16, statues, "west of the foot of ramp D"));
    if (withTheRock) {
        way.push_back(beat(kSecondStatueTrans1, kSecondStatueTrans1, "the second statue wave's Trans1"));
        // Its statue bursts once it is beaten and leaves a life half a second later, which a lone
        // hero takes.
        way.push_back(wait(kStatueBurstFrames, "the second statue's burst"));
        way.push_back(pick(kSecondStatueLifeX, kSecondStatueLifeY, "the second statue's life"));
    }
    way.insert(way.end(), {
        walkTo(d.x0 - 16, middle(d.y0, d.y1), "north beside it"),
        walkTo(middle(DatasetSt4Ledge.x0, DatasetSt4Ledge.x1), middle(d.y0, d.y1), "east up it onto the ledge"),
        scene("the talk on the ledge"),
        fight("the wave after the talk"),
        // A statue bars the cave door until the wave's stander is beaten.
        beat(15, 15, "the stander before the cave"),
        walkTo(DatasetSt4Cave.x0 + 20, 900, "a step down east into the cave"),
        {Goal::Gate, 760, 876, 3, "the cave door"},
    });
    return way;
}

}  // namespace

Leg theLetterRing()
{
    const FloorRamp& ramp = DatasetSt4RingRamp;
    const int rampY = middle(ramp.y0, ramp.y1);
    // Its switches, each a pad sunk into the ring's floor: a hero drops onto one, which sinks it
    // further, and jumps back out. The spots of the word, clockwise from the west one, beside
    // the last switch: the walk starts on the first spot stood on after the switches and goes
    // on only from spot to next spot, so the lap is walked from there and on to that spot again
    // (one landed on out of the last switch's pad a spot further round still has its lap).
    struct Spot {
        int x, y;
    };
    constexpr Spot spots[] = {{124, 1592}, {148, 1560}, {212, 1544}, {276, 1560}, {300, 1592},
                              {276, 1624}, {212, 1640}, {148, 1624}, {124, 1592}};
    Leg way = {
        walkTo(ramp.x1 + 16, rampY, "to the foot of the ring's ramp"),
        walkTo(ramp.x0 + 8, rampY, "west up it onto the ring"),
        walkTo(248, 1608, "onto the ring's east switch", 3),
        walkTo(248, 1584, "out of it, north"),
        walkTo(210, 1568, "onto the ring's north switch", 3),
        walkTo(210, 1546, "out of it, north"),
        walkTo(176, 1608, "onto the ring's west switch", 3),
    };
    for (const Spot& s : spots)
        way.push_back(walkTo(s.x, s.y, "a spot of the ring's word", 4));
    way.push_back(walkTo(ramp.x0 + 8, rampY, "east to the top of the ring's ramp"));
    way.push_back(walkTo(ramp.x1 + 16, rampY, "down it"));
    return way;
}

std::vector<LegPlan> middleStagesPlan(bool fromBossOne, int heroes, bool withTheRock)
{
    // Two heroes play the event stage without the words: they share its meeting room's last wave.
    // They walk stage 3 after it without them too, past the foes.
    return {{"stage 3", 6, fromBossOne ? stage3FromTheFirstGate() : stage3ToTheDoor()},
            {"the event stage", 11, eventStage(), heroes != 2},
            {"stage 3 after the event", 6, stage3ToStage4(heroes == 1), heroes != 2},
            {"stage 4", 7, stage4ToTheCave(withTheRock)},
            {"boss 3", 8, {}}};
}

}  // namespace autoplayer
