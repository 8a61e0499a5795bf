/*
 * Holds the globals that the stage loop, the camera gates and the save data share, and two
 * separate resets for them. One puts the one-shot flags back; the other only calls through a hook.
 */
#include "world/stage_state.h"
#include "engine/system/hooks.h"

#include <cstring>


char NextStage = 0;
char StartPoint = 0;
char PAUSEDFlag = 0;
char EXITFlag = 0;
int PaletCount = 0;
char CurStage = 0;
char CanScroll = 0, MoveViewFlagSt3 = 0, Stage7MovFlag = 0;
char ChangeStageToEvent = 0;
char ConveyerFlag = 0, SparkFlag = 0;
char ScreenSizeFlag = 0;

char Stage1SAVE[42];
char Stage2SAVE[50];
char Stage3SAVE[40];
char Stage4SAVE[40];
char Stage5SAVE[40];
char Stage6SAVE[40];
char Stage7SAVE[40];

char WarpPosition = 1;
WARPSTAGE WarpStage[8];

void resetStageFlags()
{
    // memset fills bytes, which suits these arrays because each flag is a single char.
    std::memset(Stage1SAVE, 1, sizeof Stage1SAVE);
    std::memset(Stage2SAVE, 1, sizeof Stage2SAVE);
    std::memset(Stage3SAVE, 1, sizeof Stage3SAVE);
    std::memset(Stage4SAVE, 1, sizeof Stage4SAVE);
    std::memset(Stage5SAVE, 1, sizeof Stage5SAVE);
    std::memset(Stage6SAVE, 1, sizeof Stage6SAVE);
    std::memset(Stage7SAVE, 1, sizeof Stage7SAVE);
}

void (*ForgetStageObjectsPTR)() = nullptr;

// The hook must be filled before the first stage starts or ends.
void resetStageState()
{
    filledHook(ForgetStageObjectsPTR, "ForgetStageObjectsPTR")();
}
