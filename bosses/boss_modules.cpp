/*
 * Takes a boss stage from loading to play, driven by a BossModule table. The load step fills the
 * map, picture, sprite, font and sample slots and leaves the init step in MainProcessPTR; the init
 * step resets the shared stage state, sets up the view, builds the stage's objects and leaves the
 * play step there. The delete step runs when the stage is left.
 */
#include "bosses/boss_modules.h"

#include "bosses/boss1_scripts.h"
#include "bosses/boss_stage.h"
#include "enemies/enemy_info.h"
#include "engine/actors/enemy_control.h"
#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/system/run_settings.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "play/camera_start.h"
#include "world/camera.h"
#include "world/effects/quake.h"
#include "play/stage_services.h"
#include "world/stage_state.h"

char loadBossModule(const BossModule& m)
{
    showLoadingPicture(m.fadesTwice);

    loadMap(m.map);
    loadTile(m.tiles);
    loadZTileMap(m.zmap);
    loadPCX(m.back);
    loadPal(m.palette);
    loadStageBanks(m.sprites, m.frameSets);
    if (m.backFrames != 0)
        loadNFSFrames(m.backFrames, &BackFrameInfo, &BackFrame);
    // A nonzero Language becomes 1, so the index stays inside the two-element font tables.
    int language = Language ? 1 : 0;
    loadSprite(m.fontSprites[language], 5);
    loadMFMFrames(m.fontFrames[language], &FontFrameInfo, &FontFrame);
    for (const StageEntry& s : m.spritesAfterFont)
        loadSprite(s.entry, s.target);
    loadStageSamples(m.samples);
    MainProcessPTR = m.init;
    return 1;
}

char initBossModule(const BossModule& m)
{
    // Nothing a script could still reach survives from the stage before.
    resetStageState();
    m.initView();
    MainProcessPTR = m.play;
    NextStage = 0;
    EffectViewX = 0;
    PauseFlag = 0;
    PAUSEDFlag = 0;
    EXITFlag = 0;
    ScreenSizeFlag = 0;
    PaletCount = 100;
    CurTimeCount = 0;
    OldTimeCount = 0;
    CPUItemFlag = 0;
    FANItemFlag = 0;
    ConveyerFlag = 1;
    SparkFlag = 0;
    // Boss 3's loop plays CDTrackNumber instead of its row's track, so the starting track must be
    // here before play begins; stage 1 stores 5.
    CDTrackNumber = static_cast<char>(bossStageRow(m.number).track);
    if (m.createObjects)
        m.createObjects();
    return 1;
}

void deleteBossModule(const BossModule& m)
{
    unloadStageSamples(m.samples);
    clearEnemyInfo();
}

void BossSetPal(unsigned char index, unsigned char r, unsigned char g, unsigned char b)
{
    // The DAC stores the entry on the third data write, so all three must follow the index, in the
    // order red, green, blue.
    pc_outb(0x3C8, index);
    pc_outb(0x3C9, r);
    pc_outb(0x3C9, g);
    pc_outb(0x3C9, b);
}

namespace {

// Each pair is an archive entry, then its target: entry 75 goes into bank 16. The arrays need
// static storage because the spans in kBoss1 only point at them.
constexpr StageEntry kBoss1Sprites[] = {{75, 16}, {98, 7}};
constexpr StageEntry kBoss1FrameSets[] = {{24, BossSet}, {69, 2}};
constexpr StageEntry kBoss1AfterFont[] = {{0, 14}};
constexpr StageEntry kBoss1Samples[] = {{2, 77}, {0, 78}};

void createBoss1Objects() { ControlList.addControl(new BossStage1Control()); }

constexpr BossModule kBoss1 = {
    .number = 1, .fadesTwice = false, .map = 22, .tiles = 38, .zmap = 7, .back = 28, .palette = 89,
    .sprites = kBoss1Sprites, .frameSets = kBoss1FrameSets, .fontSprites = {62, 61}, .fontFrames = {58, 57},
    .spritesAfterFont = kBoss1AfterFont, .samples = kBoss1Samples, .init = initBoss1Stage,
    .initView = initViewPlayerBoss1, .play = playBoss1Stage, .createObjects = createBoss1Objects,
};

}  // namespace

char loadBoss1Stage() { return loadBossModule(kBoss1); }
char initBoss1Stage() { return initBossModule(kBoss1); }
void deleteBoss1Stage() { deleteBossModule(kBoss1); }
