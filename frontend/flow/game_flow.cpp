/*
 * Links the screens of the program together. installProcessStates fills the table from which the
 * stage loops pick a screen by number, while loadLogo and initVESAMode are states themselves: they
 * do their set-up, store their successor in MainProcessPTR and return 1. The buffers and samples
 * shared by the menu screens are defined here too.
 */
#include "frontend/flow/game_flow.h"

#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/video/vesa.h"
#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss3/boss3_stage.h"
#include "bosses/boss4/boss4_stage.h"
#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss_modules.h"
#include "frontend/flow/game_over.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/saves/save_zone.h"
#include "frontend/flow/warp_map.h"
#include "scripts/stage3_event/event_stage.h"
#include "scripts/special_room/special_room.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"

unsigned char* VESAScreenPTR = nullptr;
unsigned char* VESATitlePTR = nullptr;
unsigned char* VESABackPTR = nullptr;
unsigned char* VESALetterPTR = nullptr;
unsigned char* BackBuffer1PTR = nullptr;
unsigned char* BackBuffer2PTR = nullptr;
unsigned char* BackBuffer3PTR = nullptr;
int16_t* TitleX = nullptr;
int16_t* TitleY = nullptr;
int16_t SelectWav1 = 0, SelectWav2 = 0, SelectWav3 = 0, TitleWav1 = 0, TitleWav2 = 0;

// Screens not built yet stay empty; the stage loops never select an empty entry.
void installProcessStates()
{
    // The position in this list is the state number, so a new screen has to replace the nullptr at
    // its number; inserting a line would shift the screens after it.
    char (*const states[ProcessStateCount])() = {
        nullptr,     // 0: stay
        loadWarp,    // 1: warp map
        loadStage0,  // 2
        loadStage1,  // 3
        loadStage2,  // 4
        loadBoss1Stage,  // 5
        loadStage3,  // 6
        loadStage4,  // 7
        loadBoss3Stage,  // 8: boss 3
        loadBoss2Stage,  // 9: boss 2
        loadStage6,  // 10
        loadStage3Event,  // 11: stage-3 event stage
        loadStage7,  // 12
        loadBoss4Stage,  // 13: boss 4
        loadStageSpecial_Event,  // 14: special room
        loadBossOckStage,  // 15: final boss
        nullptr, nullptr,
        loadSaveZone,  // 18: save zone
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        gameOver,    // 30: game over
    };
    for (int i = 0; i < ProcessStateCount; ++i)
        ProcessPTR[i] = states[i];
}

char loadLogo()
{
    useFrontEndTimer();
    MainProcessPTR = playLogo;
    return 1;
}

// Shares its name with the call in vesa.h that takes a mode; the argument 257 (101h) selects that
// one, so this is no recursion. The mode is set before the clearing, which writes to that mode's
// video memory.
char initVESAMode()
{
    initVESAMode(257);
    setVESAMode(257);
    clearVESAScreen(0);
    MainProcessPTR = loadTitle;
    return 1;
}
