// The ways through the last part of the game as goals, read off the tables of ways beside the
// data: stage 6 from where boss 4's end sets the heroes down to the special door, the special room
// and back, stage 6 again to its gate, stage 7 to its shaft, and the final boss.
#include "scripts/stage7/puzzle_answers.h"
#include "tests/fixtures/dataset/stages/dataset_special_room.h"
#include "tests/fixtures/dataset/stages/dataset_stage6.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/player/game_player.h"
#include "tests/player/late_boss_foes.h"

namespace autoplayer {

using namespace fixtures;

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

// The key that five special keys make, and the gate back to stage 7 on the foot terrace.
constexpr int kSpecialKey = 51;
constexpr int kStage6GateX = 1606, kStage6GateY = 1712;
// The spot on stage 6's slope where a hero calls out the hidden figure that gives a life.
constexpr int kSlopeFigureX = 1106, kSlopeFigureY = 1456;
// Stage 7's opening speaker: a hero stands on its button here; key disk 64 drops here.
constexpr int kButtonX = 1280, kButtonY = 1084;
constexpr int kKeyDisk64X = 1196, kKeyDisk64Y = 1080;
// The three power switches' pads, where a hero's feet press them (the row of their middles).
constexpr int kSwitchXs[] = {136, 176, 216};
constexpr int kSwitchY = 952;
// The piano's keyboard: its white keys, 32 pixels wide from the first's x, from depth row
// kPianoKeysY 80 rows deep (the black keys lie over the first 40 rows between them).
constexpr int kPianoWhiteKeyX0 = 896, kPianoKeysY = 912;
// The middle of the piano's play button (5 cells by 2 from 1160, 968).
constexpr int kPlayButtonX = 1180, kPlayButtonY = 968;
// The stage's two energy items: half a bar on the play button's floor, a whole one in the nook
// north of the piano ramp's foot.
constexpr int kHalfBarX = 1234, kHalfBarY = 922;
constexpr int kWholeBarX = 340, kWholeBarY = 820;
// The small figure beside the whole bar in the nook, which gives a life to the hero that takes it.
constexpr int kNookFigureX = 316, kNookFigureY = 832;

// Stage 6 from the warp platform, where boss 4's end sets the heroes down. A drop from one terrace
// to the next leaves the hero below the picture, which only follows the ground stood on, and it
// dies: the way goes down by the ramps. East along the top terrace to ramp R34's top, west down
// it onto the ridge; east along the ridge to ramp R23's top and west down it; west over the slope
// to the spot where a small figure hides, which gives a life to the hero that calls it out, and a
// step down onto the door terrace; west along its north part and south onto the special door's
// cells, where the five special keys open the door and it takes the heroes in. The mice, nuts and
// walking bombs on the way come back when beaten: the hero walks on past them. The door
// terrace's mouse stands on its south part and its nut by the door's south-west corner: a mouse
// dashes at a hero on its row and a nut strikes one on its row, and a hero that goes by rows
// away from them is left behind.
Leg stage6ToTheSpecialDoor()
{
    const FloorRamp& r34 = DatasetSt6RampR34;
    const FloorRamp& r23 = DatasetSt6RampR23;
    // Down ramp R34 along its north rows: a mouse waits on its south edge and chooses a blow only at
    // a hero within 15 rows of its own; one on the ramp's middle row it walks up to and strikes.
    const int top = r34.y0 + 10, ridge = middle(r23.y0, r23.y1);
    const int north = DatasetSt6Door.y0 + 20, door = middle(Stage6DoorX0, Stage6DoorX1);
    // On the figure's spot within a few pixels: it is called out only from there.
    Goal figure = walkPast(kSlopeFigureX, kSlopeFigureY, "west over the slope onto the hidden figure's spot");
    figure.near = 3;
    return {
        walkPast(r34.x1 - 8, r34.y0 - 10, "east along the top terrace to ramp R34's top"),
        walkPast(r34.x1 - 8, top, "south onto it"),
        walkPast(r34.x0 + 8, top, "west down it"),
        walkPast(r34.x0 + 8, r34.y1 + 20, "south onto the ridge"),
        walkPast(r23.x1 - 8, r23.y0 - 10, "east along it to ramp R23's top"),
        walkPast(r23.x1 - 8, ridge, "south onto it"),
        walkPast(r23.x0 + 8, ridge, "west down it"),
        figure,
        pick(kSlopeFigureX - 8, kSlopeFigureY - 3, "the figure that gives a life"),
        walkPast(kSlopeFigureX, north, "south over the slope's step onto the door terrace"),
        walkPast(door, north, "west along its north part"),
        walkPast(door, middle(Stage6DoorY0, Stage6DoorY1), "south onto the special door's cells"),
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

// Stage 7 from the gate to stage 6, in its sunken yard: west up the yard's ramp onto the west
// floor, east along the strip between the yard and the pad's ramp and up onto the corridor, east
// along it south of the pad's ramp and north of the lifts standing in it, north onto its north
// strip and along the bridge to the opening speaker's button, whose talk drops key disk 64. Back
// west and up the ledge ramp; key 64 on the ledge builds the lift, which rises to the switch
// ramp; up it to the switches, each stood on. Down again, back to the button, whose second talk
// raises the note bridge; over it, up the landing ramp, north over the apron to the entrance,
// whose scene shows the marks, and into the shaft, down to the final boss.
// One hero from the power switches east up the piano's ramp and along its way to the keyboard,
// and the answer's twenty notes stepped onto in turn. The black keys stand over the white ones'
// north halves: the hero goes from key to key along the strip of floor north of the keys, and
// south onto each key's south half and back, so that no other key sounds on the way. The first and last note, the key note, is walked onto from the west along the keys'
// south halves, and left that way, back west onto the switch floor.
Leg pianoPlayed()
{
    const FloorRamp& ramp = DatasetSt7PianoRamp;
    const int way = middle(ramp.y0, ramp.y1);
    const int north = kPianoKeysY - 8, south = kPianoKeysY + 60, keyNote = kPianoWhiteKeyX0 + 11;
    // The way onto the keys' south halves: east along the strip north of the slanted wall the
    // unsolved puzzle stands on the keyboard's floor, and south east of it, clear of the loft
    // and the lift's foot; near that foot, so that a walk that stops a few pixels short is still
    // clear of the wall's top cell.
    const int west = DatasetSt7Piano.x0 + 8, down = DatasetSt7PianoLiftFoot.x0 - 4;
    Leg leg = {
        // A hero come to the piano with less than half a bar eats the whole bar on its way.
        pickWhenLow(kWholeBarX, kWholeBarY, 50, "the whole bar of energy in the nook, when low"),
        walkTo(ramp.x0 - 16, way, "to the foot of the piano's ramp", 3),
        walkTo(ramp.x1 + 12, way, "east up it", 3),
        walkTo(DatasetSt7PianoWay.x1 - 8, way, "east along the piano's way", 3),
        walkTo(west, north, "onto the keyboard's floor, north of the wall", 3),
        walkTo(down, north, "east along it", 3),
        walkTo(down, south, "south, east of the wall", 3),
        // The play button stands higher above its floor than a step: it is jumped onto from
        // north of it, and its melody heard out before the answer.
        walkTo(DatasetSt7PlayButton.x0 - 6, kPlayButtonY - 12, "east along the keys, north of the play button", 3),
        walkTo(kPlayButtonX, kPlayButtonY - 12, "onto its floor", 3),
        // The notes among the keyboard's foes cost a lone hero most of a bar: it eats the half bar
        // lying on this floor first, unless the whole bar has just filled it up, and then keeps it
        // for after the notes. It lies at the foot of the second piano lift's ramp, which rises
        // west: taken from a step east of it, where the hero's feet are as low as it lies.
        pickWhenLow(kHalfBarX, kHalfBarY, 75, "the half bar of energy on the play button's floor, when low", -2),
        walkTo(kPlayButtonX, kPlayButtonY - 12, "back by the play button", 3),
        hop(kPlayButtonX, kPlayButtonY - 12, kPlayButtonY + 2, "a jump south onto the play button"),
        walkTo(keyNote, south, "west onto the key note, the answer's first", 3),
        walkTo(keyNote, north, "north off it onto the strip north of the keys", 3),
    };
    for (size_t n = 1; n < std::size(stage7::PassData); ++n) {
        // Each white key's north half runs between the black keys; clear of them by a foot
        // either side where it is wide enough (a hero that walks it stays on its key, which
        // sounds once), jumped over where it is not (the hero lands on its south half).
        constexpr int kLanes[] = {907, 944, 979, 1003, 1040, 1072, 1107, 1136};
        constexpr bool kNarrow[] = {false, true, false, false, true, true, false, false};
        const int note = stage7::PassData[n], x = kLanes[note];
        leg.push_back(walkTo(x, north, "along the strip to the next note's key", 3));
        if (kNarrow[note])
            leg.push_back(hop(x, north, kPianoKeysY + 40, "a jump south over the black keys"));
        leg.push_back(walkTo(x, south, "onto its south half", 3));
        if (n + 1 == std::size(stage7::PassData))
            break;
        leg.push_back(kNarrow[note] ? hop(x, south, kPianoKeysY, "a jump back north over the black keys")
                                    : walkTo(x, north, "back north off it", 3));
    }
    // The half bar if it was kept: the way back to the shaft costs most of a bar too. With the
    // answer played the keys no longer listen, and the hero walks over them to it and back.
    leg.push_back(pick(kHalfBarX, kHalfBarY, "the half bar of energy after the notes", -2));
    leg.push_back(walkTo(down, south, "back west off the keys", 3));
    leg.push_back(walkTo(down, north, "north, east of the wall", 3));
    leg.push_back(walkTo(west, north, "west along the strip north of it", 3));
    leg.push_back(walkTo(DatasetSt7PianoWay.x1 - 8, way, "onto the piano's way", 3));
    leg.push_back(walkTo(ramp.x1 + 12, way, "west along it", 3));
    leg.push_back(walkTo(ramp.x0 - 16, way, "down the ramp onto the switch floor", 3));
    // The whole bar in the nook beside the ramp's foot, if it was kept for after the notes.
    leg.push_back(pick(kWholeBarX, kWholeBarY, "the whole bar of energy in the nook"));
    return leg;
}

Leg stage7ToTheShaft(bool piano)
{
    const FloorRamp& yardRamp = DatasetSt7Stage6YardRamp;
    const FloorRamp& ledgeRamp = DatasetSt7LedgeRamp;
    const FloorRamp& landing = DatasetSt7LandingRamp;
    const Stage7Floor& lock = DatasetSt7Locks[0].cells;
    const int strip = middle(DatasetSt7WestPadRamp.y1, yardRamp.y0);            // north of the yard
    const int corridor = middle(DatasetSt7CorridorPadRamp.y1, 1152);             // between the pad's ramp and the lifts
    const int northX = DatasetSt7CorridorNorth.x0 - 4;                            // the corridor's east end
    const int north = middle(DatasetSt7Bridge.y0, DatasetSt7CorridorNorth.y1);   // the north strip, onto the bridge
    const int ledge = middle(ledgeRamp.y0, ledgeRamp.y1);
    const int foot = middle(DatasetSt7LedgeRampFoot.x0, DatasetSt7LedgeRampFoot.x1);
    const int lift = DatasetSt7SwitchRamp.x1 + 20, liftY = lock.y0 + 6;  // north of the ledge's south edge
    const int bridge = middle(landing.y0, landing.y1);
    std::vector<Goal> toTheButton = {
        walkTo(foot, corridor, "south into the corridor"),
        walkTo(northX, corridor, "east along the corridor"),
        walkTo(northX, north, "north onto its north strip", 3),
        walkTo(kButtonX - 32, DatasetSt7Bridge.y0 + 3, "east along it and the bridge's north edge", 3),
        walkTo(kButtonX, DatasetSt7Bridge.y0 + 3, "north of the opening speaker's button", 3),
        walkTo(kButtonX, kButtonY, "south up its doorstep onto it", 3),
    };
    Leg leg = {
        walkTo(yardRamp.x0 - 8, middle(yardRamp.y0, yardRamp.y1), "west up the yard's ramp onto the west floor"),
        walkTo(yardRamp.x0 - 8, strip, "north onto the strip north of the yard"),
        walkTo(DatasetSt7WestRamp.x0 - 16, strip, "east along it"),
        walkTo(DatasetSt7WestRamp.x0 + 20, corridor, "up the ramp onto the corridor"),
    };
    leg.insert(leg.end(), toTheButton.begin() + 1, toTheButton.end());
    const int switchNorth = kSwitchY - 22;
    std::vector<Goal> power = {
        scene("the opening speaker's tour"),
        wait(90, "key disk 64 dropping from its place"),
        pick(kKeyDisk64X, kKeyDisk64Y, "key disk 64"),
        walkTo(kKeyDisk64X, north, "north onto the bridge's north edge", 3),
        walkTo(northX, north, "back west along it, north of the stage-3 gate's yard", 3),
        walkTo(northX, corridor, "south into the corridor"),
        walkTo(foot, corridor, "west along it"),
        walkTo(foot, ledge, "north onto the ledge ramp's foot"),
        walkTo(ledgeRamp.x0 - 20, ledge, "west up it onto the ledge"),
        walkTo(middle(lock.x0, lock.x1), liftY, "onto key 64's cells", 4),
        useKey(64, "key 64 on the ledge"),
        walkTo(lift, liftY, "onto the lift", 3),
        walkTo(DatasetSt7SwitchRamp.x1 - 16, liftY, "off its top onto the switch ramp", 3),
        walkTo(DatasetSt7SwitchRamp.x0 + 8, liftY, "west up it", 3),
        walkTo(DatasetSt7SwitchRamp.x0 + 8, kSwitchY, "north onto the switch floor"),
    };
    // Each switch sinks under the hero's feet, deeper than a step: the hero comes onto it from
    // the north and jumps back out north before it goes to the next.
    for (int x : kSwitchXs) {
        power.push_back(walkTo(x, switchNorth, "north of a switch", 3));
        power.push_back(walkTo(x, kSwitchY, "onto it", 3));
        power.push_back(walkTo(x, switchNorth, "out of it, north", 3));
    }
    const std::vector<Goal> back = {
        walkTo(DatasetSt7SwitchRamp.x0 + 8, switchNorth, "west, north of the switches", 3),
        walkTo(DatasetSt7SwitchRamp.x0 + 8, liftY, "back to the switch ramp's top", 3),
        walkTo(lift, liftY, "down it onto the lift", 3),
        walkTo(ledgeRamp.x0 - 20, ledge, "off it east over the ledge"),
        walkTo(foot, ledge, "down the ledge ramp onto its foot"),
    };
    leg.insert(leg.end(), power.begin(), power.end());
    if (piano) {
        const Leg notes = pianoPlayed();
        leg.insert(leg.end(), notes.begin(), notes.end());
    } else {
        // Heroes that leave the piano be still pass near the nook by the foot of its ramp: the
        // figure there gives a life, and one come to the switches hurt eats the whole bar lying
        // beside it, which the rest of the way and the final boss, met with what a hero brings,
        // would otherwise take out of its lives.
        leg.push_back(pick(kNookFigureX, kNookFigureY, "the figure in the nook, which gives a life"));
        leg.push_back(pickWhenLow(kWholeBarX, kWholeBarY, 100, "the whole bar of energy in the nook, when hurt"));
    }
    leg.insert(leg.end(), back.begin(), back.end());
    leg.insert(leg.end(), toTheButton.begin(), toTheButton.end());
    const std::vector<Goal> over = {
        // With the power on, the speaker takes the heroes over before they stand on its button: a
        // lone hero is walked to its front, of two one is walked there and the other held where it
        // stands; they are held through the talk, the pan to the gap, the bridge's rise, the pan
        // back and the last talk, and let go (apart, when two). Standing on the button after that
        // starts nothing, and stands the heroes still among the stage's foes.
        scene("the opening speaker's talk, the note bridge rising"),
        walkTo(DatasetSt7BridgeEnd.x0 - 8, bridge, "east to the bridge's end"),
        walkTo(landing.x0 + 8, bridge, "over the raised gap"),
        // Up the landing ramp in short steps, two heroes side by side: the entrance's scene starts
        // as the view comes there and walks each hero straight to its mark, over the shaft for a
        // hero left behind at the ramp's foot.
        walkTo(middle(landing.x0, landing.x1) - 80, bridge, "east up the landing ramp"),
        walkTo(middle(landing.x0, landing.x1) + 80, bridge, "on up it"),
        walkTo(landing.x1 - 8, bridge, "to its top"),
        walkTo(landing.x1 - 24, DatasetSt7Apron.y1 - 40, "north onto the apron"),
        // The entrance's scene starts as the view gets there, wherever the heroes then are: it
        // walks them to their marks and holds them for its talk.
        walkTo(1738, 898, "west over the apron to the entrance and its scene"),
        {Goal::Gate, middle(DatasetSt7Shaft.x0, DatasetSt7Shaft.x1), middle(DatasetSt7Shaft.y0, DatasetSt7Shaft.y1), 3,
         "into the shaft"},
    };
    leg.insert(leg.end(), over.begin(), over.end());
    return leg;
}

}  // namespace

std::vector<LegPlan> lastStagesPlan(bool piano)
{
    // The heroes walk stage 7 past its foes, as on the way to stage 6, and turn only on one that
    // holds them up: a fight at the yard's gate stands in its doorway, which takes a hero back to
    // stage 6, a fight on the ramps pulls a hero onto another floor where its partner waits for
    // it, and fights on the keyboard cost more than the blows taken walking on.
    Leg stage7 = stage7ToTheShaft(piano);
    for (Goal& g : stage7)
        g.past = g.past || g.kind == Goal::Walk || g.kind == Goal::Gate;
    return {{"stage 6 after boss 4", 10, stage6ToTheSpecialDoor()},
            {"the special room", 14, specialRoom(), false},
            {"stage 6 after the special room", 10, stage6ToStage7(), false},
            {"stage 7", 12, stage7},
            // The final boss is read as a player learns it; the lone hero's run fights him
            // without the words, with the lives and energy it brings there.
            {"the final boss", 15,
             {fightBoss(playtest::finalBoss, nullptr, "the final boss, its end scene and the ending")}}};
}

}  // namespace autoplayer
