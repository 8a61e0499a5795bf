#include <gtest/gtest.h>

#include <vector>

#include "engine/cd_audio.h"
#include "engine/palettes.h"
#include "engine/sound_card.h"
#include "engine/sound_effects.h"
#include "engine/tile_renderer.h"
#include "platform/devices/sound_blaster.h"
#include "tests/engine/actor_fakes.h"
#include "tests/world/stage_fixture.h"
#include "world/stage_modules.h"
#include "world/stage_table.h"

namespace {

using stagetest::FrameProbe;
using stagetest::buildHeroes;
using stagetest::loadAndInit;

class StageLoop : public stagetest::StageTest {};

struct StageCase {
    const char* name;
    char (*load)();
    char curStage;
    char track;
    int firstPaletCount;
    int palette;
};

TEST_F(StageLoop, EveryStageLoadsRunsOneFramePerTickWithItsMusicAndLeavesThroughTheTable)
{
    const StageCase cases[] = {
        {"stage 0", loadStage0, 1, 3, 100, 21}, {"stage 1", loadStage1, 1, 3, 100, 21},
        {"stage 2", loadStage2, 2, 4, 100, 22}, {"stage 3", loadStage3, 3, 6, 100, 23},  // a new game's look
        {"stage 4", loadStage4, 4, 7, 0, 24},   {"stage 6", loadStage6, 6, 13, 100, 25},
        {"stage 7", loadStage7, 7, 15, 100, 26},
    };
    const std::vector<fixtures::Bytes> palettes = fixtures::dataset_archive(1);
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        buildHeroes(true, false);
        loadAndInit(c.load);
        EXPECT_EQ(CurStage, c.curStage);
        EXPECT_EQ(CDTrackNumber, c.track);
        EXPECT_EQ(PaletCount, c.firstPaletCount);
        EXPECT_EQ(fixtures::Bytes(Palette, Palette + 768), palettes[c.palette]);

        std::vector<int> ticks;
        bool musicOn = true;
        ControlList.addControl(new FrameProbe([&](int frame) {
            ticks.push_back(CurTimeCount);
            musicOn = musicOn && pc::cdrom().playing();
            if (frame == 90)
                NextStage = 3;
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);  // play
        EXPECT_EQ(MainProcessPTR, ProcessPTR[3]);
        // One frame per tick; the counter starts again with the track, which lasts 60 ticks.
        ASSERT_EQ(ticks.size(), 90u);
        int restarts = 0;
        for (size_t i = 2; i < ticks.size(); ++i) {
            if (ticks[i] < ticks[i - 1]) {
                ++restarts;
                EXPECT_EQ(ticks[i - 1], 60);
            } else {
                EXPECT_EQ(ticks[i], ticks[i - 1] + 1) << "frame " << i;
            }
        }
        EXPECT_EQ(restarts, 1);
        EXPECT_TRUE(musicOn);
        EXPECT_EQ(PaletCount, c.firstPaletCount + 90);
        TearDown();
    }
}

}  // namespace

namespace {

// A key stroke in the input script: pressed at `ms`, released 30 ms later.
std::string stroke(int ms, const std::string& key)
{
    return std::to_string(ms) + " press " + key + "\n" + std::to_string(ms + 30) + " release " + key + "\n";
}

TEST_F(StageLoop, PauseTakesCheatWordsAndTheQuitPromptAnswersNoThenYes)
{
    // Frames run from about 460 ms on. F12 pauses; VOLTS is typed while paused (after a stray
    // letter); F12 goes on; Esc opens the prompt, Esc answers NO; Esc again, then Enter says YES.
    std::string script = stroke(700, "F12");
    int t = 700;
    for (const char* letter : {"X", "V", "O", "L", "T", "S"})
        script += stroke(t += 40, letter);
    script += stroke(1000, "F12") + stroke(1100, "Esc") + stroke(1150, "Esc") + stroke(1250, "Esc") +
              stroke(1300, "Enter");
    boot(script);
    buildHeroes(true, false);
    loadAndInit(loadStage1);
    int framesBeforePause = 0, framesAfterPause = 0;
    ControlList.addControl(new FrameProbe([&](int) {
        uint64_t ms = pc::now_ns() / 1000000;
        EXPECT_FALSE(ms > 720 && ms < 1000) << "a frame ran while paused, at " << ms << " ms";
        EXPECT_FALSE(ms > 1120 && ms < 1150) << "a frame ran under the quit prompt, at " << ms << " ms";
        ++(ms < 700 ? framesBeforePause : framesAfterPause);
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, FrontEnd.deletePlayer);
    EXPECT_GT(framesBeforePause, 10);
    EXPECT_GT(framesAfterPause, 10);
    // The cheat's energy and heat are pending changes for the status display.
    EXPECT_EQ(PlayerCPUPTR->HP, 300);
    EXPECT_EQ(PlayerCPUPTR->HeatDelta, -200);
    EXPECT_EQ(NextStage, 0);
}

TEST_F(StageLoop, F4LetsTheSecondPlayerJoinAndF8BringsAHeroBackOnThePartnersLife)
{
    boot(stroke(700, "F4") + stroke(1000, "F8"));
    buildHeroes(true, false);
    initKey1PType1();
    StartPoint = 2;  // from the warp map: no scene holds the hero
    loadAndInit(loadStage2);
    uint8_t firstPlayerAttack = 0;
    ControlList.addControl(new FrameProbe([&](int frame) {
        uint64_t ms = pc::now_ns() / 1000000;
        if (ms > 800 && ms < 900 && CPUIsLive) {
            // Hero 1 is out of play; F8 gives it one of hero 2's lives.
            CPUIsLive = 0;
            firstPlayerAttack = P1AttackKey;
        }
        if (frame == 60 + 30)
            NextStage = 4;
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_NE(PlayerFANPTR, nullptr);
    EXPECT_EQ(PlayMODE, 2);
    EXPECT_EQ(PlayerFANPTR->Level, 1);
    EXPECT_EQ(PlayerFAN::PlayPosition, 2);
    EXPECT_EQ(PlayerFAN::PlayerNumber, 1);  // two on joining, one given to hero 1
    EXPECT_EQ(FANIsLive, 1);
    // The revived hero lives on the life it was given.
    EXPECT_EQ(CPUIsLive, 1);
    EXPECT_EQ(PlayerCPU::PlayerNumber, 0);
    // Without a stick the first player moves to layout 5 so both fit on the keyboard.
    uint8_t layout5Attack = (initKey1PType5(), P1AttackKey);
    EXPECT_EQ(firstPlayerAttack, layout5Attack);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[4]);
}

TEST_F(StageLoop, BothHeroesOutOfPlayEndTheStageForTheGameOver)
{
    boot();
    buildHeroes(true, false);
    loadAndInit(loadStage4);
    ControlList.addControl(new FrameProbe([](int frame) {
        if (frame == 5)
            CPUIsLive = 0;
    }));
    // The scene is left in place for the game-over screen, which draws over it and frees it.
    EXPECT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[30]);
}

TEST_F(StageLoop, ANextStageSetInTheFrameTheHeroesFallWins)
{
    boot();
    buildHeroes(true, false);
    loadAndInit(loadStage7);
    ControlList.addControl(new FrameProbe([](int frame) {
        if (frame == 5) {
            NextStage = 12;
            CPUIsLive = 0;
        }
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[12]);
}

}  // namespace


namespace {

TEST_F(StageLoop, StageThreeWearsItsOtherLookOnceItsFlagIsCleared)
{
    boot();
    Stage3SAVE[11] = 0;
    loadStage3();
    EXPECT_EQ(fixtures::Bytes(Palette, Palette + 768), fixtures::dataset_archive(1)[20]);
}

TEST_F(StageLoop, WithSoundTheStageSamplesFillTheirSlotsAndLeaveWithTheStage)
{
    boot();
    pc::sound_blaster_install();
    SBParam = {};
    SBParam.Port = 0x220;
    SBParam.Irq = 5;
    SBParam.Dma = 1;
    SBParam.Version = 0x400;
    SBParam.MixFreq = 22050;
    SBParam.Channels = 16;
    SBParam.MixMode = 1;
    SBParam.TotalSample = 100;
    SoundFlag = 1;
    startSoundCard();
    buildHeroes(true, false);

    const int stage2Slots[] = {46, 47, 48, 51, 52, 53, 54, 55, 56, 57, 58};
    for (int slot : stage2Slots)
        WavSlot[slot] = -7;
    WavSlot[49] = -7;  // stage 1's only
    loadStage2();
    std::vector<int> loaded;
    for (int slot : stage2Slots) {
        EXPECT_GE(WavSlot[slot], 0) << slot;
        loaded.push_back(WavSlot[slot]);
    }
    EXPECT_EQ(WavSlot[49], -7);
    // Freed on the way out: a second visit gets the same sample numbers back.
    deleteStage2();
    deleteStage();
    loadStage2();
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(WavSlot[stage2Slots[i]], loaded[i]) << stage2Slots[i];
    deleteStage2();
    shutdownSoundCard();
    SoundFlag = 0;
}

}  // namespace

namespace {

// A hero 1 whose frame builds its next level object once, at frame `levelUpAt`.
class LevellingCPU : public fakes::FakeCPU {
public:
    LevellingCPU(int x, int y, int* destroyed) : destroyed_(destroyed)
    {
        X = x;
        Y = y;
    }
    ~LevellingCPU() override { ++*destroyed_; }
    char process() override
    {
        if (levelUpAt == 0 || --levelUpAt != 0)
            return 1;
        NextPlayerCPUPTR = next;
        return 0;
    }
    int levelUpAt = 0;
    LevellingCPU* next = nullptr;

private:
    int* destroyed_;
};

TEST_F(StageLoop, AHeroPushesTheViewOnlyWhileTheGateIsOpenAndALevelUpSwapsTheObjectInTheFrame)
{
    boot();
    int destroyed = 0;
    auto* first = new LevellingCPU(1400, 1000, &destroyed);
    auto* second = new LevellingCPU(1400, 1000, &destroyed);
    first->next = second;
    first->levelUpAt = 40;
    PlayerCPUPTR = NextPlayerCPUPTR = first;
    CPUIsLive = 1;
    PlayMODE = 1;
    StartPoint = 7;  // no entry row: the heroes stay where the test put them
    loadAndInit(loadStage1);
    int closedView = 0, openView = 0;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 2) {
            CanScroll = 0;
            ViewX = 1100;  // the hero near the right edge of the window
            ViewY = 900;
        }
        if (frame == 20) {
            closedView = ViewX;
            CanScroll = 1;
        }
        if (frame == 30)
            openView = ViewX;
        if (frame == 41) {
            // The new object was installed in frame 40 and the camera followed it.
            EXPECT_EQ(PlayerCPUPTR, second);
            EXPECT_EQ(destroyed, 1);
            second->X = ViewX + 310;
        }
        if (frame == 42) {
            EXPECT_GT(ViewX, openView);
            NextStage = 3;
        }
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(closedView, 1100);
    EXPECT_GT(openView, 1100);
    EXPECT_EQ(NextPlayerCPUPTR, second);
    delete PlayerCPUPTR;
    PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
}

TEST_F(StageLoop, TheEventDoorsOfStagesThreeAndSixLeaveForTheirEventStages)
{
    struct Case {
        char (*load)();
        const char* state;
    };
    for (const Case& c : {Case{loadStage3, "Screen state 11 is not available"},
                          Case{loadStage6, "Screen state 14 is not available"}}) {
        boot();
        buildHeroes(true, false);
        loadAndInit(c.load);
        ControlList.addControl(new FrameProbe([](int frame) {
            if (frame == 3)
                ChangeStageToEvent = 1;
        }));
        // Neither event stage is part of this program yet: the exit asks the table for it.
        EXPECT_EXIT((*MainProcessPTR)(), testing::ExitedWithCode(1), c.state);
        TearDown();
    }
}

}  // namespace
