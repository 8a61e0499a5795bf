/*
 * Puts the game into its starting state. initNewGame stops the sound, changes timer and video
 * mode, calls initCommonValues for the part shared with loaded games, then clears the progress and
 * loads the graphics. That order matters: initCommonValues nulls the pointers of the item bank and
 * item frames, so loading them earlier would lose them. Stage 0 follows through MainProcessPTR.
 */
#include "frontend/flow/game_start.h"

#include "engine/audio/sound_effects.h"
#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/palettes.h"
#include "engine/video/screen.h"
#include "frontend/menus/menu_conventions.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_states.h"
#include "platform/pc.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {
constexpr int kItemSpriteEntry = 77, kItemFrameEntry = 92, kItemBank = 4;
constexpr unsigned char kGameBorder = 104;
}  // namespace

void initCommonValues()
{
    static constexpr int kRates[6] = {50, 60, 70, 80, 90, 100};
    // The setting is an index into the rates: 2 gives 70, and a setting of 6 or more falls back to
    // 60.
    FrameCount = kRates[FrameRate < 6 ? FrameRate : 1];
    // These lines only null the pointers and free nothing, so whatever they pointed to must have
    // been released before.
    for (FRAMEHEADER** info : {&Enemy1FrameInfo, &Enemy2FrameInfo, &Enemy3FrameInfo, &Enemy4FrameInfo,
                               &Enemy5FrameInfo, &Enemy6FrameInfo, &Enemy7FrameInfo, &Enemy8FrameInfo,
                               &FontFrameInfo, &EventFrameInfo, &BossFrameInfo})
        *info = nullptr;
    ItemFrameInfo = nullptr;
    // Banks 0 to 3 are the heroes' resident pools; bank 14 is the front end's until deleteTitle.
    for (int k = 4; k < SpriteBankCount; ++k)
        if (k != 14)
            Sprite[k] = nullptr;
    struct Coordinates {
        int iconX, iconY, viewX, viewY, labelX, labelY;
    };
    // Row 0 is left empty so that the row numbers match WarpStage, which is filled from 1 to 6.
    static constexpr Coordinates kWarp[7] = {
        {},
        {267, 273, 180, 200, 298, 307}, {377, 173, 260, 160, 400, 260}, {252, 170, 180, 140, 286, 220},
        {134, 164, 80, 120, 162, 204},  {304, 83, 200, 60, 328, 140},   {163, 8, 40, 0, 180, 110},
    };
    for (int j = 1; j <= 6; ++j) {
        const Coordinates& c = kWarp[j];
        WarpStage[j].IconX = c.iconX;
        WarpStage[j].IconY = c.iconY;
        WarpStage[j].ViewPosX = c.viewX;
        WarpStage[j].ViewPosY = c.viewY;
        WarpStage[j].LabelX = c.labelX;
        WarpStage[j].LabelY = c.labelY;
    }
    initCurStateFuncPTR();
}

char initNewGame()
{
    SBSTOP();
    exitTimer();
    useGameTimer();
    setVGAMode(19);
    // Setting a video mode brings back the default colours, so the palette is blackened after it,
    // not before. The screen then stays dark while the graphics load.
    setBlackPalette();
    setBorderColor(kGameBorder);
    initCommonValues();
    // Seven entries lose their unlocked mark, though only the first six are given a place on the
    // map.
    for (int j = 1; j <= 7; ++j)
        WarpStage[j].Unlocked = 0;
    WarpPosition = 1;
    resetStageFlags();
    StartPoint = 0;
    // Both heroes' graphics, even for one player: a second player may join at any time.
    loadHeroGraphics(1, 1);
    loadHeroGraphics(2, 1);
    loadSprite(kItemSpriteEntry, kItemBank);
    loadNFSFrames(kItemFrameEntry, &ItemFrameInfo, &ItemFrame);
    MainProcessPTR = loadStage0;
    return 1;
}
