// What a running stage keeps in globals: the loop's flags, the camera follow gates, the way in
// and the way out, and the one-shot flags of every stage, which live for the whole run and go
// into the save files.
#pragma once

#include <cstdint>

// Index into ProcessPTR of the screen state to leave for; 0 while the stage goes on.
extern char NextStage;
// The way into the next stage (0 its ordinary beginning); set by whatever leaves a stage, read by
// the next stage's camera start and placement. The init step does not reset it.
extern char StartPoint;
extern char PAUSEDFlag;   // 1 while the game is paused, by F12 or by the quit prompt
extern char EXITFlag;     // 1 while the pause is the quit prompt
extern int PaletCount;    // the stage's frame counter: palette cycles and some back scrolls
extern char CurStage;     // stage number as the save files store it
// Camera follow gates: while a stage's gate is 0 the heroes do not push the view.
extern char CanScroll, MoveViewFlagSt3, Stage7MovFlag;
extern char ChangeStageToEvent;  // a door of stage 3 or 6 asks for the event stage
extern char ConveyerFlag, SparkFlag;
extern char ScreenSizeFlag;

// One byte per one-shot object or event: 1 not yet happened, 0 happened. Stages 0 and 1 share
// Stage1SAVE; Stage5SAVE belongs to no stage but is reset and saved with the others.
extern char Stage1SAVE[42];
extern char Stage2SAVE[50];
extern char Stage3SAVE[40];
extern char Stage4SAVE[40];
extern char Stage5SAVE[40];
extern char Stage6SAVE[40];
extern char Stage7SAVE[40];
// A new game: every flag byte of every stage back to 1.
void resetStageFlags();

#pragma pack(push, 1)
// One position of the warp map (1 to 6 stand for stages 1, 2, 3, 4, 6 and 7).
struct WARPSTAGE {
    uint8_t Unlocked;
    int32_t IconX, IconY;    // the icon on the map picture
    int32_t ViewPosX, ViewPosY;  // the map view while the cursor rests there
    int32_t LabelX, LabelY;  // the animated label on the map picture
};
#pragma pack(pop)
static_assert(sizeof(WARPSTAGE) == 25);

extern char WarpPosition;
extern WARPSTAGE WarpStage[8];

// Clears what must not outlive a stage: every EnemyInfo slot and the globals through which
// scripts reach objects of the stage. Run when a stage is left and by every init step before
// its objects are built; whoever adds such a global clears it in the function behind
// ForgetStageObjectsPTR.
void resetStageState();
// The part of that reset which belongs to the floors above this one (the enemies' records, the
// placed objects' pointers): the stage content fills it in at start-up (installStageHooks).
extern void (*ForgetStageObjectsPTR)();
