// The table of screen states that the stage loops leave through, and the warp-map bookkeeping
// done on the way out.
#pragma once

// Indexed by NextStage: 1 warp map, 2 stage 0, 3 stage 1, 4 stage 2, 5 boss 1, 6 stage 3,
// 7 stage 4, 8 boss 3, 9 boss 2, 10 stage 6, 11 stage-3 event, 12 stage 7, 13 boss 4, 14 special
// room, 15 final boss, 18 save zone, 30 game over. The screens stand on the floors above, so the
// front end fills it in at start-up (installProcessStates); an entry whose screen is not built yet
// stays null.
constexpr int ProcessStateCount = 31;
extern char (*ProcessPTR[ProcessStateCount])();

// The state of ProcessPTR[next]; an index outside the table or an empty entry stops the program
// with "\nScreen state %d is not available", since the game never selects one.
char (*processState(int next))();

// The warp map's bookkeeping when `stage` (0, 1, 2, 3, 4, 6 or 7) is left for `next`: leaving for
// the map puts its cursor on this stage's position and opens it; the exit that finishes the stage
// opens the position without moving the cursor.
void markWarpOnLeaving(int stage, int next);
