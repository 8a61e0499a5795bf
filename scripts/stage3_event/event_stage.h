// Stage 3's event stage, entered through stage 3's door and left back into stage 3: the
// glass-floor room, then the meeting room with its scene and the final wave. A descriptor of the
// common stage module.
#pragma once

struct StageModule;

// 0 in the glass-floor room, 1 in the tick it is solved (the meeting room fades in), 2 after.
extern char NowRoom;
// Set once the final wave is over: the stage is left at the end of that tick.
extern char EventOVERFlag;

const StageModule& stage3EventModule();

char loadStage3Event();
char initStage3Event();
char playStage3Event();
// Frees the stage's glass sound.
void deleteStage3Event();
