// A stage's machine, ready to run headless (tests and benchmarks): the synthetic data set
// (written once per program), the archives open, the screen buffer, keyboard, timer and CD music
// as start-up leaves them, item bank 4 and the item frames as a new game loads them, and the
// heroes a caller builds. A data set that cannot be written or a disc that cannot be inserted
// aborts: nothing after it would mean anything.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/archives.h"
#include "engine/audio/cd_audio.h"
#include "engine/actors/enemy_control.h"
#include "engine/files/frames.h"
#include "engine/actors/hero_pools.h"
#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "heroes/status_bar.h"
#include "platform/devices/cdrom.h"
#include "tests/fixtures/dataset/bosses/dataset_boss5.h"
#include "tests/fixtures/files/data_cache.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "play/stage_services.h"
#include "world/stage_state.h"

namespace stagetest {

// A script object that counts the frames of the loop and runs `onFrame` in each.
class FrameProbe : public Enemycontrol {
public:
    explicit FrameProbe(std::function<void(int)> onFrame) : onFrame_(std::move(onFrame)) {}
    char process() override
    {
        onFrame_(++frames_);
        return 1;
    }

private:
    std::function<void(int)> onFrame_;
    int frames_ = 0;
};

// A key stroke in an input script: pressed at `ms`, released 30 ms later.
inline std::string stroke(int ms, const std::string& key)
{
    return std::to_string(ms) + " press " + key + "\n" + std::to_string(ms + 30) + " release " + key + "\n";
}

// The data set, written once per test program into a directory of its own.
inline const std::filesystem::path& datasetDir()
{
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / ("zindle-stage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        const std::string written = fixtures::copy_cached("stage", d.string(), [](const std::string& into) {
            return fixtures::dataset_save_archives(into) && fixtures::dataset_save_ock_order(into) ? std::string(".")
                                                                                                 : std::string();
        });
        if (written.empty())
            std::abort();
        std::atexit([] { std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                                     ("zindle-stage-" + std::to_string(::getpid()))); });
        return d;
    }();
    return dir;
}

inline const std::string& datasetDisc()
{
    static const std::string sheet = fixtures::disc_save(datasetDir().string(), "ZINDLE", fixtures::dataset_disc_tracks());
    return sheet;
}

// The drive's audio requests so far as (command, track): 131 seek, 132 play, 133 stop (track 0).
inline std::vector<std::pair<int, int>> cdAudioCommands()
{
    std::vector<std::pair<int, int>> commands;
    for (const pc::CdRequest& r : pc::cdrom().requests()) {
        const int command = r.header[2];
        if (command < 131 || command > 133)
            continue;
        const size_t at = command == 131 ? 20 : 14;
        const int32_t sector = command == 133 ? -1 : static_cast<int32_t>(r.header[at] | r.header[at + 1] << 8 |
                                                                          r.header[at + 2] << 16 | r.header[at + 3] << 24);
        int track = 0;
        for (int t = CdData.LowestTrack; t <= CdData.HighestTrack; ++t)
            if (CdData.Track && CdData.Track[t].StartSector == sector)
                track = t;
        commands.emplace_back(command, track);
    }
    return commands;
}

// On a machine just reset: what start-up and a new game leave in place before a stage loads.
inline void startGame()
{
    ::setenv("ZINDLE_DATA", datasetDir().c_str(), 1);
    if (!pc::cdrom().insert(datasetDisc()))
        std::abort();
    FMerg1.loadFile("ZINDLE.DA1");
    FMerg2.loadFile("ZINDLE.DA2");
    FMerg3.loadFile("ZINDLE.DA3");
    FMerg4.loadFile("ZINDLE.DA4");
    FMerg5.loadFile("ZINDLE.DA5");
    ScreenMemoryBuffer = new unsigned char[SCREEN_BUFFER_SIZE]();
    VirtualBuffer = ScreenMemoryBuffer + VIRTUAL_BUFFER_OFFSET;
    allocateHeroPools();
    SoundFlag = 0;
    MultiScroll = 1;
    Language = 0;
    FrameRate = 1;
    FrameCount = 60;
    startCDAudio();
    initKey();
    setVGAMode(0x13);
    changeTime(Timer_Value[static_cast<int>(FrameRate)]);
    initTimer();
    initCurStateFuncPTR();
    loadSprite(77, 4);
    loadNFSFrames(92, &ItemFrameInfo, &ItemFrame);
    loadStatusBar(29);
    JoystickEnable = 0;
    JoystickFlag = 0;
    StartPoint = 0;
    resetStageFlags();
}

// A hero's destructor looks at its partner, so each pointer goes as its object goes.
template <class Hero>
void freeHero(Hero*& hero, Hero*& next)
{
    if (hero) {
        delete hero->ItemScreen;
        delete hero;
    }
    hero = next = nullptr;
}

inline void stopGame()
{
    deleteStage();
    freeHero(PlayerCPUPTR, NextPlayerCPUPTR);
    freeHero(PlayerFANPTR, NextPlayerFANPTR);
    CPUIsLive = FANIsLive = 0;
    freeSprite(4);
    freeItemFrames();
    exitKey();
    exitTimer();
    changeTime(0xFFFF);
    cdRelease();
    delete[] ScreenMemoryBuffer;
    ScreenMemoryBuffer = nullptr;
    VirtualBuffer = nullptr;
    ::unsetenv("ZINDLE_DATA");
}

// A hero's object at `level` (1 to 5), as the level-ups leave it, at full energy.
template <class L1, class L2, class L3, class L4, class L5, class Hero>
Hero* heroAtLevel(int level)
{
    switch (level) {
    case 2: return new L2(0, 0, 1);
    case 3: return new L3(0, 0, 1);
    case 4: return new L4(0, 0, 1);
    case 5: return new L5(0, 0, 1);
    default: return new L1(0, 0, 1);
    }
}

// Builds hero 1 and/or hero 2 at level 1, as a new game does, or at a later `level` for a trial
// that meets the heroes where the gems they took have brought them.
inline void buildHeroes(bool cpu, bool fan, int level = 1)
{
    PlayerCPU::PlayPosition = 1;
    PlayerFAN::PlayPosition = cpu ? 2 : 1;
    if (cpu) {
        loadHeroGraphics(1, static_cast<char>(level));
        PlayerCPUPTR = heroAtLevel<PlayerCPULevel1, PlayerCPULevel2, PlayerCPULevel3, PlayerCPULevel4,
                                   PlayerCPULevel5, PlayerCPU>(level);
        NextPlayerCPUPTR = PlayerCPUPTR;
        CPUIsLive = 1;
        PlayerCPU::PlayerNumber = 3;
    }
    if (fan) {
        loadHeroGraphics(2, static_cast<char>(level));
        PlayerFANPTR = heroAtLevel<PlayerFANLevel1, PlayerFANLevel2, PlayerFANLevel3, PlayerFANLevel4,
                                   PlayerFANLevel5, PlayerFAN>(level);
        NextPlayerFANPTR = PlayerFANPTR;
        FANIsLive = 1;
        PlayerFAN::PlayerNumber = 3;
    }
    PlayMODE = cpu && fan ? 2 : 1;
}

}  // namespace stagetest
