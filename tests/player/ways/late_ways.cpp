// The ways from boss 3 to stage 7 as goals, read off the tables of ways beside the data: boss 3
// fought out, stage 4 from the cave back to the gate to stage 3, stage 3 from its last gate to the
// middle gate, boss 2 fought out, and stage 7's arrival; and stage 4 from the spot where a warp or
// a loaded game sets the heroes down, up to the cave.
#include "tests/fixtures/dataset/stages/dataset_stage3.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/boss_foes.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

// Boss 3: east along the corridor through the roaches' three waves, then the machine's three
// coolers struck until it breaks; its end takes the heroes back to stage 4.
Leg boss3()
{
    return {fightBoss(playtest::roachOrCooler, playtest::eastToTheMachine, "the corridor and the machine")};
}

// Stage 4 from the cave, where boss 3's end sets the heroes down: a drop south onto the statue
// waves' ground (and, `withTheRock`, the big rock broken there and its key taken), east onto the
// landing, down ramp C onto the first wave's ground (its wave comes on every visit) and past the
// wave, down ramps B and A to the low floor and west, north of its two pits, to the gate to
// stage 3.
Leg stage4FromTheCave(bool withTheRock)
{
    const FloorRamp& b = DatasetSt4RampB;
    const FloorRamp& c = DatasetSt4RampC;
    const int rampB = middle(b.y0, b.y1);
    const int bTop = DatasetSt4FirstWave.y1 - 16;
    Leg way = {walkTo(DatasetSt4Cave.x1 - 100, DatasetSt4Cave.y1 + 30, "south off the cave onto the statue waves' ground")};
    if (withTheRock) {
        const Leg rock = bigRocksKey();
        way.insert(way.end(), rock.begin(), rock.end());
    }
    // Heroes worn down by the cave-in do not outlast the first wave (a motor's heavy blow lands
    // again each time a hero gets up; two fighting it lost 2-4 lives there): they go down ramp C
    // along its south edge, the farthest from where the wave waits, and run on past it: walked,
    // the way met the wave's stander at the ramp's foot, and its blows took a hero that came out
    // of boss 3 low a life there.
    way.insert(way.end(), {
        walkTo(c.x1 - 8, middle(DatasetSt4Landing.y0, DatasetSt4Landing.y1), "east onto the landing"),
        walkTo(c.x1 - 8, bTop, "south along ramp C's top to its south edge"),
        dashPast(b.x1 - 8, bTop, "west down it, past the first wave, to the top of ramp B"),
        walkPast(b.x1 - 8, rampB, "south into it"),
        walkPast(b.x0 + 8, rampB, "west down it"),
    });
    way.push_back(walkTo(b.x0 + 8, DatasetSt4RingGround.y0 + 30, "south onto the ring's ground"));
    const Leg down = downRampA();
    way.insert(way.end(), down.begin(), down.end());
    const Leg on = {
        walkTo(DatasetSt4PitA.x0 - 30, DatasetSt4PitA.y0 - 40, "west, clear of the two pits"),
        walkTo(DatasetSt4PitA.x0 - 30, 2336, "south, short of the first pit"),
        gate(54, 2336, "the gate to stage 3"),
    };
    way.insert(way.end(), on.begin(), on.end());
    return way;
}

// Stage 3 from its last gate: west down the band to its flat part, north onto its edge and west
// up it into the yard, across the yard and up into the middle gate's yard; the middle gate leads
// to boss 2 once boss 3 is beaten.
Leg stage3ToBoss2()
{
    const Stage3Floor& yard = DatasetSt3Yard;
    const Stage3Floor& gateYard = DatasetSt3BossGateYard;
    const int north = DatasetSt3Ramps[3].area.y0 + 12;
    const int bandEast = DatasetSt3Ramps[3].area.x1 + 40;  // where the band is flat up to its north edge
    const int yardRow = middle(gateYard.y0, gateYard.y1);
    // The nuts, the motor, the brawlers and the bolts on the band come back on every visit, and
    // stand about its middle rows from the last gate's yard to its flat part: the heroes keep to
    // the band's south rows, out of their blows' reach. The way walks on past them all, turning
    // only on one that holds a hero up. A lone hero keeps its thunder there for a crowd of three:
    // the two it knocks down at its elbows are up again while it still stands in the thunder's
    // pose, and called again and again it took more of its energy than their blows did.
    const int south = DatasetSt3Ramps[2].area.y1 - 12;
    Leg way = {walkPastKeepingThunder(DatasetSt3LastGateYard.x0 + 20, DatasetSt3LastGateYard.y1 - 12, "south-west across the last gate's yard"),
               walkPastKeepingThunder(bandEast, south, "west along the band's south rows to its flat part")};
    Goal middleGate = gate(1094, 904, "the middle gate");
    middleGate.past = true;
    way.insert(way.end(), {
        walkPastKeepingThunder(bandEast, north, "north onto its edge"),
        walkPastKeepingThunder(yard.x1 - 20, north, "west up it into the yard"),
        walkPastKeepingThunder(yard.x0 + 10, yardRow, "west across the yard"),
        // Up onto the yard east of the gate's doorway: a hero pushed off the straight line on
        // the way to a spot in the doorway walks into the gate before it has stood on the spot.
        walkPastKeepingThunder(gateYard.x1 - 30, yardRow, "up into the middle gate's yard"),
        middleGate,
    });
    return way;
}

// Boss 2: fought out; its end leaves its key, which is picked up, and leads on to stage 7.
// Two heroes come to it worn down from the stages before: they fight it guarded.
Leg boss2() { return {fightBossGuarded(playtest::bossTwoInTheWords, nullptr, "boss 2 and its key")}; }

}  // namespace

Leg downRampA()
{
    const FloorRamp& a = DatasetSt4RampA;
    const int rampA = middle(a.y0, a.y1);
    return {
        walkTo(a.x0 - 30, rampA, "to the top of ramp A"),
        walkTo(a.x1 - 8, rampA, "east down it"),
        walkTo(a.x1 - 8, DatasetSt4Start.y0 + 40, "south off its foot onto the low floor"),
    };
}

Leg bigRocksKey()
{
    const int x = DatasetSt4BigRockX, y = DatasetSt4BigRockY;
    return {
        walkTo(x + 80, DatasetSt4StatueWaves.y0 + 24, "west towards the big rock"),
        // Down its east side clear of it: close by, its bulk holds a hero back.
        walkTo(x + 80, y + 8, "south, east of it"),
        breakRock(x, y, "the big rock"),
        pick(x, y, "the big rock's special key"),
    };
}

LegPlan stage4FromTheWarpSpotToTheCave()
{
    const FloorRamp& b = DatasetSt4RampB;
    const FloorRamp& c = DatasetSt4RampC;
    const FloorRamp& d = DatasetSt4RampD;
    const int rampB = middle(b.y0, b.y1), rampC = middle(c.y0, c.y1), ledge = middle(d.y0, d.y1);
    // North of the two statues' places, in case they still stand.
    const int statues = DatasetSt4StatueWaves.y0 + 24;
    return {"stage 4 from the warp's spot",
            7,
            {
                walkTo(b.x0 + 8, DatasetSt4RingGround.y0 + 20, "west to the foot of ramp B"),
                walkTo(b.x0 + 8, rampB, "into it"),
                walkTo(b.x1 - 8, rampB, "east up it"),
                walkTo(b.x1 - 8, middle(DatasetSt4FirstWave.y0, DatasetSt4FirstWave.y1),
                       "north onto the first wave's ground"),
                fight("the first wave"),
                walkTo(c.x0 + 8, rampC, "to the foot of ramp C"),
                walkTo(c.x1 - 8, rampC, "east up it"),
                walkTo(c.x1 - 8, middle(DatasetSt4Landing.y0, DatasetSt4Landing.y1), "north onto the landing"),
                // Ramp D is walked onto from the ground west of it: it rises east more steeply
                // than a hero's feet span, and holds a hero back at its foot.
                walkTo(d.x0 - 16, statues, "west over the statue waves' ground past the foot of ramp D"),
                walkTo(d.x0 - 16, ledge, "north beside it"),
                walkTo(middle(DatasetSt4Ledge.x0, DatasetSt4Ledge.x1), ledge, "east up it onto the ledge"),
                fight("the ledge's last enemies"),
                walkTo(DatasetSt4Cave.x0 + 20, 900, "a step down east into the cave"),
                {Goal::Gate, 760, 876, 3, "the cave door"},
            }};
}

std::vector<LegPlan> bossThreeToStageSevenPlan(bool withTheRock)
{
    return {{"boss 3", 8, boss3()},
            {"stage 4 after boss 3", 7, stage4FromTheCave(withTheRock)},
            {"stage 3 to boss 2", 6, stage3ToBoss2()},
            {"boss 2", 9, boss2()},
            {"stage 7", 12, {}}};
}

}  // namespace autoplayer
