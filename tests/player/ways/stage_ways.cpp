// The ways through the data set's stages as goals, read off the tables of ways beside the data.
#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/player/boss_foes.h"
#include "tests/player/game_player.h"

namespace autoplayer {

using namespace fixtures;

Goal leapOverTheBridge(const char* what)
{
    // Along the row a hero walking onto the bridge comes to, from where the run starts, to where
    // it jumps (short of the stretch where the deck cracks under a hero's feet, and of the gap it
    // leaves when it has fallen), to where the far side is stood on.
    constexpr int kRunRow = 1130, kRunX = 990, kJumpX = 1064, kFarSideX = 1160;
    return leap(kRunX, kRunRow, kJumpX, kFarSideX, what);
}

namespace {

constexpr int middle(int a, int b) { return (a + b) / 2; }

// The enemy slots of stage 0's capacitor pair, whose scene opens the gate once both are beaten.
constexpr int kCapacitorSlots[2] = {38, 39};
// Item codes of the inventory.
constexpr int kBomb = playtest::kBombItem, kMine = playtest::kMineItem, kSpeedGlove = playtest::kSpeedGloveItem,
              kRocketPunch = playtest::kRocketPunchItem, kRollerSkates = playtest::kRollerSkatesItem;

// Stage 2 from the first gate: down the yard's ramp onto the ground and round the platform's
// floor east to the foot of the boy's yard, up into it to meet him; from its south edge up the
// ramps west to the platform's floor and the bridge, over the bridge with a jump, east over
// the yard beyond, up the warp's ramp and the slope to the key room and its key; west along the
// upper corridor into the switch room for the second key; down into the hall, where key 59
// builds the lift up to the upper hall and key 61. Down the stairs off the upper hall's south
// edge to the ground and round to the boy's yard again, where key 61 frees him and he gives his special key;
// back up the same way, over the bridge again, and round by the key room and
// the hall to the lift. Down into the gauntlet and its waves; up the ramp west to the saw
// corridor, where key 60 builds the lift onto the landing and the exit gate.
// A hero the words do not keep unhurt (`fair`) keeps out of the way of the slope's capacitors and
// of the key room's on the way back; one they keep unhurt walks the middle rows as it always has.
Leg stage2FromTheFirstGate(bool fair = false)
{
    const FloorRamp& platformRamp = DatasetSt2PlatformRamp;
    const FloorRamp& bridgeRamp = DatasetSt2BridgeRamp;
    const FloorRect& platformFloor = DatasetSt2PlatformFloor;
    const FloorRect& beyond = DatasetSt2BridgeEast;
    const FloorRect& corridor = DatasetSt2UpperCorridor;
    const FloorRect& hall = DatasetSt2Hall;
    const FloorRect& hallLock = DatasetSt2HallLock;
    const FloorRect& sawLock = DatasetSt2SawLock;
    const FloorRect& landing = DatasetSt2Landing;
    const int yardY = middle(DatasetYardY0, DatasetYardY1);
    const int platformRampY = middle(platformRamp.y0, platformRamp.y1);
    const int bridgeRampY = middle(bridgeRamp.y0, bridgeRamp.y1);
    const int bridgeY = 1124;  // the bridge's middle row
    const int groundLane = platformRamp.y1 + 16;
    const int eastLane = platformFloor.x1 - 12;  // south of the platform's floor and its ramp
    // The capacitors roll down the slope along three rows and knock down a hero whose feet stand
    // within about 10 rows of one; its north rows lie clear of them all.
    const int slopeY = fair ? DatasetSlopeY0 + 2 : middle(DatasetSlopeY0, DatasetSlopeY1);
    const int corridorY = 950;
    const int switchRow = 962;  // south of the switches' pads
    // Down the stairs off the upper hall's south edge, west of the bridge's approach.
    const int stairsX = middle(DatasetSt2Stairs.x0, DatasetSt2Stairs.x1);
    // The ramp's foot is walked onto along its southern rows: along the middle ones a hero is held
    // short of it at the gauntlet's west corner.
    const int gauntletRampY = DatasetSt2GauntletRamp.y1 - 16;
    const int sawY = middle(DatasetSt2SawCorridor.y0, DatasetSt2SawCorridor.y1);
    // From the ground south of the platform's floor east and up into the boy's yard.
    const Leg toTheBoy = {
        walkTo(DatasetSt2YardRamp.x1 + 20, groundLane, "east along the ground"),
        walkTo(DatasetSt2YardRamp.x1 + 20, yardY, "to the foot of the boy's yard"),
        walkTo(DatasetYardX0 + 150, yardY, "up into the boy's yard"),
    };
    // From the yard up the ramps to the bridge's approach, and onto the bridge.
    const Leg toTheBridge = {
        walkTo(1544, platformRampY, "to the yard's south edge"),
        walkTo(platformFloor.x0 + 30, platformRampY, "up the ramp to the platform's floor"),
        // The capacitor on the platform's floor leaves a lane along its east edge, one a hero's
        // feet keep to clear of the wall south of the platform.
        walkTo(eastLane, platformRampY, "to the platform floor's east edge", 3),
        walkTo(eastLane, bridgeRampY, "north past the capacitor", 3),
        walkTo(DatasetSt2BridgeApproach.x0 + 24, bridgeRampY, "up the ramp to the bridge"),
        walkTo(DatasetSt2BridgeApproach.x0 + 24, bridgeY, "onto the bridge"),
    };
    // From beyond the bridge east along its rows, north onto the top of the ramp down to the
    // video's ledge and down it; the video is struck from where it hears the hero out (east of it,
    // level with it), and the way goes on back up the ramp.
    const FloorRamp& videoRamp = DatasetSt2VideoRamp;
    const int videoRow = 1082, videoRampY = middle(videoRamp.y0, videoRamp.y1);
    const Leg byTheVideo = {
        walkTo(videoRamp.x1 + 20, bridgeY, "east along the yard beyond"),
        walkTo(videoRamp.x1 + 20, videoRampY, "north to the top of the ramp down to the video"),
        walkTo(DatasetSt2VideoLedge.x1 - 12, videoRampY, "west down it onto the video's ledge"),
        strikeWest(1130, videoRow, "the video, struck"),
        scene("the video's hint"),
        walkTo(videoRamp.x1 + 20, videoRampY, "back up the ramp"),
    };
    // From beyond the bridge up the warp's ramp and the slope into the key room.
    const Leg toTheKeyRoom = {
        walkTo(1520, middle(beyond.y0, beyond.y1), "over the yard beyond"),
        walkTo(1520, DatasetSlopeY0 + 8, "onto the warp's ramp"),
        walkTo(DatasetSlopeX0 + 20, slopeY, "to the slope's foot"),
        walkTo(DatasetSlopeX1 - 4, slopeY, "up the slope", 3),
        walkTo(DatasetSlopeX1 - 4, 960, "north off its top into the key room", 3),
        walkTo(2000, 930, "into the key room"),
    };
    // The same way back with the key room's work done, on west along the upper corridor. In fair
    // play: the room's two capacitors stand by its north wall again and discharge at a hero that
    // comes within 40 pixels of one, so the way keeps to the room's south rows off the slope's
    // top, and walks on past what follows.
    const int southRow = DatasetSt2CorridorEnd.y1 - 10;
    Leg backThroughTheKeyRoom(toTheKeyRoom.begin(), toTheKeyRoom.end() - (fair ? 2 : 0));
    if (fair) {
        // The bar of energy that lies down the ramp west off the warp's ramp's top is left for the
        // way back, when the walks have cost what it gives: next come the corridor's crowd and
        // the gauntlet.
        backThroughTheKeyRoom.insert(backThroughTheKeyRoom.begin() + 2,
                                     pickWhenLow(1396, 1033, 70, "the bar of energy west of the warp's ramp, when hurt"));
        backThroughTheKeyRoom.insert(
            backThroughTheKeyRoom.end(),
            {walkTo(DatasetSlopeX1 - 4, southRow, "north off its top onto the key room's south rows", 3),
             walkPast(DatasetSt2CorridorEnd.x0 + 24, southRow, "west along the key room's south rows"),
             // The corridor's full bar, passed by on the walk out unless the hero ran low, is
             // taken now when hurt at all: the gauntlet lies ahead, where most of the stage's
             // energy goes.
             pickWhenLow(1348, 940, 100, "the corridor's full bar, when hurt"),
             walkPast(corridor.x0 + 84, corridorY, "west along the upper corridor")});
    } else
        backThroughTheKeyRoom.push_back(walkTo(corridor.x0 + 84, corridorY, "west along the upper corridor"));
    // From the upper corridor down into the hall and up its lift to the upper hall. A hero knocked
    // off the corridor's south edge on the way finds no way back up from the hall under it, and
    // goes on from there in fair play.
    Leg upTheLift = {
        walkTo(1250, corridorY, "back down onto the upper corridor", fair ? 26 : 6),
        walkTo(1250, middle(hall.y0, hall.y1), "down into the hall"),
        walkTo(middle(hallLock.x0, hallLock.x1), middle(hallLock.y0, hallLock.y1), "onto key 59's cells", 4),
    };
    // In fair play the crowd that gathers on the corridor there is walked past down into the
    // hall: fought on the corridor, it drew the hero east onto the key room's south rows and
    // knocked it off their edge onto the slope, from where no walk leads down into the hall but
    // the long one back round by the key room, and the straight one ran down the warp's ramp.
    if (fair)
        upTheLift[0].past = upTheLift[1].past = true;
    const Goal lift = ride(1008, 1076, 1028, 950, DatasetStage2LandingFloor, "the first lift up");
    Leg way = {
        walkTo(400, 1339, "down the yard's ramp"),
        // The platform's floor and its ramp wall the ground off up to their south edge: round them.
        walkTo(platformFloor.x0 - 40, groundLane, "south of the platform's floor"),
    };
    const auto add = [&way](const Leg& goals) { way.insert(way.end(), goals.begin(), goals.end()); };
    add(toTheBoy);
    way.push_back(scene("the boy's first meeting"));
    add(toTheBridge);
    // Jumped from short of where the deck cracks under a hero's feet, the bridge holds.
    way.push_back(leapOverTheBridge("over the bridge"));
    way.push_back(walkTo(DatasetSt2BridgeEastX + 30, bridgeY, "off the bridge"));
    add(toTheKeyRoom);
    add({
        // The pair drops in once the view has come west and north over the room.
        walkTo(1960, DatasetSt2KeyRoom.y0 + 40, "to the key room's north-west side"),
        useItem(kRocketPunch, "the rocket punch fired up for the pair"),
        hunt("the key room's pair"),
        beat(6, 7, "the key room's pair"),
        pick(1965, 854, "key disk 59"),
        // West along the upper corridor and up into the switch room; the two outer switches
        // trodden down round the middle one drop key 60.
        walkTo(corridor.x0 + 84, corridorY, "west along the upper corridor"),
        walkTo(1100, switchRow, "up into the switch room"),
        walkTo(946, switchRow, "round to the west switch"),
        walkTo(946, 935, "onto the west switch"),
        walkTo(946, switchRow, "off the west switch"),
        walkTo(1010, switchRow, "round to the east switch"),
        walkTo(1010, 935, "onto the east switch"),
        walkTo(1100, switchRow, "off the east switch"),
        pick(1124, 957, "key disk 60", 18, 6),
    });
    // Down into the hall from the corridor, the shorter drop.
    add(upTheLift);
    way.push_back(useKey(59, "key 59 on the hall's lock"));
    way.push_back(lift);
    way.push_back(pick(947, 1010, "key disk 61"));
    add({
        walkTo(stairsX, DatasetSt2UpperHall.y1 - 8, "to the upper hall's south edge"),
        // The roller skates lie on a step of the stairs, the bombs and the mine on the ground
        // west of their foot: taken on the way down, and a bomb taken in hand through the bar,
        // for the next blow. The skates are put on for the gauntlet's fight: a hero on them
        // slides, and would slide on past the cell door's cells as it uses its key there.
        pick(843, 1116, "the roller skates on the stairs", 14),
        walkTo(stairsX, DatasetSt2Stairs.y1 + 10, "down the stairs"),
        pick(651, 1167, "a bomb west of the stairs"),
        pick(651, 1150, "the mine by it"),
        pick(651, 1135, "the bomb north of it"),
        // The little figure further west on the ground gives a life.
        pick(390, 1184, "the life west of the stairs"),
        useItem(kBomb, "a bomb taken in hand"),
        walkTo(stairsX, groundLane, "south along the ground"),
    });
    add(toTheBoy);
    add({
        walkTo(middle(DatasetCellDoorX0, DatasetCellDoorX1), middle(DatasetCellDoorY0, DatasetCellDoorY1),
               "onto the cell door's cells", 4),
        useKey(61, "key 61 on the boy's cell door"),
        scene("the boy freed"),
        // He lays his key a while after his last page has been turned.
        wait(160, "the boy's key laid"),
        pick(1566, 1300, "the boy's special key"),
    });
    add(toTheBridge);
    way.push_back(leapOverTheBridge("over the bridge again"));
    // The video is heard out on the way back over the bridge, with the boy's key in hand.
    way.push_back(walkTo(DatasetSt2BridgeEastX + 30, bridgeY, "off the bridge again"));
    add(byTheVideo);
    add(backThroughTheKeyRoom);
    add(upTheLift);
    way.push_back(lift);
    add({
        // West over the upper hall's west edge where its rows meet the gauntlet's.
        walkTo(DatasetSt2UpperHall.x0 + 12, 988, "to the upper hall's west edge", 4),
        useItem(kMine, "a mine taken in hand for the gauntlet"),
        walkTo(700, 980, "down into the gauntlet"),
        // Its scene starts once both heroes stand in the arena's west part: one that waited by
        // its partner further east is brought back there.
        sceneAt(700, 980, "the gauntlet"),
    });
    // A hero the words do not keep unhurt fights the waves on its feet: on the skates it slides on
    // past the foe it turns on, its back to the others.
    if (!fair)
        way.push_back(useItem(kRollerSkates, "the roller skates put on"));
    add({
        // Each wave comes some 200 frames after the last is beaten; the fence sinks after the
        // fourth.
        fightWaves(400, "the gauntlet's waves"),
        walkTo(DatasetGauntletX0 + 16, gauntletRampY, "to the gauntlet's south-west corner"),
        walkTo(DatasetSt2GauntletRamp.x0 + 30, gauntletRampY, "up the ramp out of the gauntlet"),
        walkTo(DatasetSt2GauntletRamp.x0, sawY, "onto the saw corridor"),
        walkTo(middle(sawLock.x0, sawLock.x1), middle(sawLock.y0, sawLock.y1), "onto key 60's cells", 4),
        useKey(60, "key 60 at the corridor's west end"),
        ride(616, 596, sawY + 8, landing.x0 + 68, DatasetStage2LandingFloor, "the second lift onto the landing"),
        gate(726, 904, "the exit gate"),
    });
    return way;
}

}  // namespace

Leg byTheIsland()
{
    // At the island: the capacitor that sparks on its north edge burst, what stands on the island
    // and the corridor beside it beaten, and up the island's west ramp onto it, where the motor
    // that came out of the capacitor talks.
    const int islandY = (DatasetIslandY0 + DatasetIslandY1) / 2;
    // The island's capacitor, and the ground its scene waits to see cleared of enemies.
    constexpr int capacitorX = 1446, capacitorY = 1096;
    constexpr int clearX0 = 1310, clearY0 = 1000, clearX1 = 1590, clearY1 = 1204;
    return {burst(capacitorX, capacitorY, "the island's capacitor"),
            clear(clearX0, clearY0, clearX1, clearY1, "the island and the corridor beside it"),
            walkTo(DatasetIslandX0 - 40, islandY, "onto the island's west ramp"),
            sceneAt(DatasetIslandX0 + 40, islandY, "the island's motor")};
}

std::vector<LegPlan> islandPlan()
{
    // Stage 0's way goes by the island after the corridor's first stretch.
    const std::vector<LegPlan> first = firstStagesPlan();
    return {first[0], {first[1].name, first[1].index, {}, first[1].words}};
}

std::vector<LegPlan> firstStagesPlan(int heroes)
{
    // Stage 0 from its start: along the corridor to the island, where its capacitor is burst,
    // the ground about it cleared and its motor's scene played on it; along the corridor past
    // it, walking on past the foes that follow (those beaten come back), up into the arena,
    // whose scene shuts it; its lanes fought, the closing scene breaks the back wall;
    // through the gap into the yard, up its ramp to the ledge, where the capacitor pair stands
    // before the gate.
    const int corridor = (DatasetCorridorY0 + DatasetIslandY0) / 2;
    const int arenaY = (DatasetArenaY0 + DatasetArenaY1) / 2;
    Leg stage0 = {
        walkPast(DatasetIslandX0 - 40, corridor, "the corridor to the island"),
    };
    const Leg island = byTheIsland();
    stage0.insert(stage0.end(), island.begin(), island.end());
    stage0.insert(stage0.end(), {
        walkPast(DatasetArenaX0 - 120, corridor, "past the island"),
        walkPast(DatasetArenaX0 - 100, arenaY, "to the foot of the arena's ramp"),
        walkPast((DatasetArenaX0 + DatasetArenaX1) / 2, arenaY, "up into the arena"),
        scene("the arena shut"),
        fight("the arena's lanes"),
        // The closing scene starts once the lanes are beaten with a hero in the arena's middle
        // rows: a fight that ends on the arena's south edge waits there for it.
        sceneOrAt((DatasetArenaX0 + DatasetArenaX1) / 2, arenaY, "the back wall broken"),
        walkTo(DatasetBackYardX0 + 60, DatasetBackYardY0 + 40, "through the gap"),
        walkTo(DatasetBackYardX1 - 40, DatasetBackYardY0 + 40, "up the yard's ramp"),
        walkTo(DatasetBackYardX1 - 40, (DatasetLedgeY0 + DatasetLedgeY1) / 2, "onto the ledge"),
        fight("the capacitor pair"),
        // A capacitor held and kneed to its last hit point stands on with none: the fight leaves
        // it be as one already falling, and the gate stays shut until a last blow fells it.
        beat(kCapacitorSlots[0], kCapacitorSlots[1], "the capacitor pair, to the last"),
        gate(3014, 928, "the gate to stage 1"),
    });
    // Stage 1 from the first gate: out onto the yard, right up the ramp onto the wave floor,
    // right to the passage, where the power glove lies, and up it onto the band, left past the
    // key room and north onto the band's lane, where the old man's key lies. Back down to the wave
    // floor with it: the jail's guards beaten and the key used on the lock before the cage, the
    // old man comes out and lays his special key. Up onto the lane once more and up its ramp past
    // the conveyor belt to the second gate's yard.
    const int band = (DatasetStage1BandY0 + DatasetStage1BandY1) / 2;
    const int lane = (DatasetStage1LaneY0 + DatasetStage1BandY0) / 2;
    const int passageX = (DatasetPassageX0 + DatasetWaveFloorX1) / 2;
    const int waveFloor = (DatasetWaveFloorY0 + DatasetWaveFloorY1) / 2;
    const FloorRect& lock = DatasetStage1JailLock;
    const int hintManX = 705, hintManY = 778;  // where the stage stands its hint man
    // From the passage's foot up onto the band and left past the key room onto its lane.
    const Leg upToTheLane = {
        walkTo(passageX, band, "up the passage onto the band"),
        walkTo(DatasetKeyRoomX0 - 40, band, "past the key room"),
        walkTo(DatasetKeyRoomX0 - 40, lane, "north onto the band's lane"),
    };
    Leg stage1 = {
        walkTo(DatasetRampX - 40, 1120, "out onto the yard"),
        // The speed glove lies on the ramp, taken from where the hero's feet are as high; put on,
        // it quickens the hero's blows.
        pick(276, 1111, "the speed glove", 2),
        useItem(kSpeedGlove, "the speed glove put on"),
        walkTo(DatasetRampX + 280, 1080, "up the ramp"),
        walkTo(passageX, waveFloor, "over the wave floor"),
        pick(DatasetStage1GloveX, DatasetStage1GloveY, "the power glove"),
        // The jump shoes at the passage's head, on the way up it.
        pick(kJumpShoesX, kJumpShoesY, "the jump shoes"),
    };
    const auto add = [&stage1](const Leg& goals) { stage1.insert(stage1.end(), goals.begin(), goals.end()); };
    add(upToTheLane);
    add({
        // The man on the band west of the key room talks when a hero who stands just west
        // of him, level with him, strikes him.
        walkTo(hintManX + 28, lane, "west along the lane, north of the man on the band"),
        walkTo(hintManX - 28, lane, "past him"),
        walkTo(hintManX - 28, hintManY, "south onto his row"),
        strikeEast(hintManX - 28, hintManY, "the man on the band, struck"),
        scene("the man on the band's hint"),
        walkTo(hintManX - 28, lane, "back north onto the lane"),
        walkTo(DatasetStage1OldMansKeyX - 18, lane, "west along the lane, south of the old man's key"),
        pick(DatasetStage1OldMansKeyX, DatasetStage1OldMansKeyY, "the old man's key"),
        walkTo(DatasetKeyRoomX0 - 40, lane, "back east along the lane"),
        walkTo(DatasetKeyRoomX0 - 40, band, "south onto the band"),
        walkTo(passageX, band, "east along it to the passage"),
        walkTo(passageX, waveFloor, "down the passage onto the wave floor"),
        // The guards are fought by the cage, clear of the floor's edges, which a struck guard
        // could be knocked over.
        walkTo((lock.x0 + lock.x1) / 2, (lock.y0 + lock.y1) / 2 + 40, "west to the cage"),
        beat(7, 8, "the jail's guards"),
        walkTo((lock.x0 + lock.x1) / 2, (lock.y0 + lock.y1) / 2, "onto the jail's lock", 4),
        useKey(58, "the old man's key on the jail's lock"),
        scene("the old man let out"),
        pick(DatasetStage1SpecialKeyX, DatasetStage1SpecialKeyY, "the old man's special key"),
        walkTo(passageX, waveFloor, "back over the wave floor"),
    });
    add(upToTheLane);
    add({
        // The rocket punch lies on the lane at the foot of the band's ramp; it is kept for the
        // next stage's fights.
        pick(171, 744, "the rocket punch"),
        walkTo(160, lane, "up the band's ramp past the belt onto the gate's yard"),
        gate(62, 720, "the gate to stage 2"),
    });
    // Stage 1 is fought without the words, by one hero or two; stage 0 by one hero. Two heroes
    // lose a life or two in stage 0's arena lanes: here they keep the words there (the whole
    // game's run plays it without them, with the lives the stages lay on the way).
    return {{"stage 0", 2, stage0, heroes == 2},
            {"stage 1", 3, stage1, false},
            {"stage 2", 4, stage2FromTheFirstGate()},
            {"boss 1", 5, {fightBoss(playtest::nearestEnemy, nullptr, "boss 1")}},
            {"stage 3", 6, {}}};
}

LegPlan bossOneAsAPlayerFightsIt()
{
    return {"boss 1", 5, {fightBoss(playtest::bossOne, nullptr, "boss 1")}, false};
}

LegPlan stageTwoAsAPlayerPlaysIt()
{
    return {"stage 2", 4, stage2FromTheFirstGate(true), false};
}

}  // namespace autoplayer
