#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/cd_audio.h"
#include "engine/video/palettes.h"
#include "engine/audio/sound_card.h"
#include "engine/audio/sound_effects.h"
#include "engine/video/tile_renderer.h"
#include "engine/maps/zmap.h"
#include "platform/devices/sound_blaster.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "play/stage_heroes.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"

namespace {

using stagetest::FrameProbe;
using stagetest::stroke;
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
    PlayerCPUPTR->Energy = 1;
    PlayerCPUPTR->Heat = 108;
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
    // The cheat's energy and heat are pending changes that the status display moves in one unit
    // a frame.
    EXPECT_GT(PlayerCPUPTR->Energy, 1);
    EXPECT_EQ(PlayerCPUPTR->Energy + PlayerCPUPTR->HP, 301);
    EXPECT_LT(PlayerCPUPTR->Heat, 108);
    EXPECT_EQ(PlayerCPUPTR->Heat + PlayerCPUPTR->HeatDelta, 108 - 200);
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
    int fanLivesAtRevival = -1;
    bool revived = false;
    ControlList.addControl(new FrameProbe([&](int frame) {
        uint64_t ms = pc::now_ns() / 1000000;
        if (ms > 800 && ms < 900 && CPUIsLive) {
            // Hero 1 is out of play; F8 gives it one of hero 2's lives.
            CPUIsLive = 0;
            firstPlayerAttack = P1AttackKey;
        }
        // Hero 2 joins wherever hero 1 stood, which the view may have left by then: what its
        // lives are afterwards is the stage's business.
        if (ms >= 900 && CPUIsLive && !revived) {
            revived = true;
            fanLivesAtRevival = PlayerFAN::PlayerNumber;
        }
        if (frame == 60 + 30)
            NextStage = 4;
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_NE(PlayerFANPTR, nullptr);
    EXPECT_EQ(PlayMODE, 2);
    EXPECT_EQ(PlayerFANPTR->Level, 1);
    EXPECT_EQ(PlayerFAN::PlayPosition, 2);
    EXPECT_EQ(fanLivesAtRevival, 1);  // two on joining, one given to hero 1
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
    startSound();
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
    // Freed on the way out, and no slot keeps a number the library will give to another sample.
    deleteStage2();
    deleteStage();
    for (int slot : stage2Slots)
        EXPECT_EQ(WavSlot[slot], -1) << slot;
    EXPECT_EQ(WavSlot[49], -7);
    // A second visit gets the same sample numbers back.
    loadStage2();
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(WavSlot[stage2Slots[i]], loaded[i]) << stage2Slots[i];
    deleteStage2();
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

// Hero 1 alone, levelling up in its `levelUpAt`-th step; returns the object it levels up to.
LevellingCPU* playLevellingHero(int levelUpAt, int* destroyed)
{
    auto* first = new LevellingCPU(1400, 1000, destroyed);
    first->next = new LevellingCPU(1400, 1000, destroyed);
    first->levelUpAt = levelUpAt;
    PlayerCPUPTR = NextPlayerCPUPTR = first;
    CPUIsLive = 1;
    PlayMODE = 1;
    return first->next;
}

TEST_F(StageLoop, AHeroPushesTheViewOnlyWhileTheGateIsOpenAndALevelUpSwapsTheObjectInTheFrame)
{
    boot();
    int destroyed = 0;
    LevellingCPU* second = playLevellingHero(40, &destroyed);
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
        int next;
        int startPoint;  // stage 3's event stage has one way in; the special room keeps the entry
    };
    for (const Case& c : {Case{loadStage3, 11, 0}, Case{loadStage6, 14, 5}}) {
        boot();
        buildHeroes(true, false);
        loadAndInit(c.load);
        ControlList.addControl(new FrameProbe([](int frame) {
            if (frame == 3) {
                ChangeStageToEvent = 1;
                StartPoint = 5;
            }
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);
        EXPECT_EQ(NextStage, c.next);
        EXPECT_EQ(MainProcessPTR, ProcessPTR[c.next]);
        EXPECT_EQ(StartPoint, c.startPoint);
        TearDown();
    }
}

}  // namespace

namespace {

// An enemy double inside the window in which the enemy lists run their members.
fakes::FakeEnemy* enemyInView(const char* name, std::function<void()> onRun)
{
    // Standing at height 0, drawn 100 rows into the view whatever the stage's base height.
    auto* enemy = new fakes::FakeEnemy({name, -1, std::move(onRun)}, ViewY + 100 - BaseHeight);
    enemy->X = ViewX + 100;
    return enemy;
}

TEST_F(StageLoop, ALevelUpInTheFirstPictureIsInstalledBeforeTheFirstFrame)
{
    boot();
    int destroyed = 0;
    LevellingCPU* second = playLevellingHero(1, &destroyed);  // the first picture's step
    loadAndInit(loadStage1);
    Player* firstFrameHero = nullptr;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 1)
            firstFrameHero = PlayerCPUPTR;
        if (frame == 3)
            NextStage = 3;
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(firstFrameHero, second);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(NextPlayerCPUPTR, second);
    delete PlayerCPUPTR;
    PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
}

TEST_F(StageLoop, TheTrackRestartsPastItsLengthEndsAtTheLeadOutWhenLastAndIsSilentWhenMissing)
{
    using Commands = std::vector<std::pair<int, int>>;
    constexpr int Seek = 131, Play = 132, Stop = 133;
    struct Case {
        const char* name;
        int lastTrack;  // the disc holds the data track and music tracks 2 to lastTrack
        char musicOn;
        Commands want;  // 100 frames of stage 1 (track 3, 60 ticks long) and its exit
    };
    const Case cases[] = {
        {"highest track", 3, 1, {{Seek, 3}, {Play, 3}, {Stop, 0}, {Seek, 3}, {Play, 3}, {Stop, 0}}},
        {"missing track", 2, 1, {{Stop, 0}}},
        {"no music", 18, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        std::vector<fixtures::DiscTrack> tracks = fixtures::dataset_disc_tracks();
        tracks.resize(static_cast<size_t>(c.lastTrack));
        ASSERT_TRUE(pc::cdrom().insert(fixtures::disc_save(stagetest::datasetDir().string(), "SHORT", tracks)));
        startCDAudio();
        CDMusicFlag = c.musicOn;
        buildHeroes(true, false);
        loadAndInit(loadStage1);
        pc::cdrom().clear_requests();
        ControlList.addControl(new FrameProbe([](int frame) {
            if (frame == 100)
                NextStage = 3;
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);
        EXPECT_EQ(stagetest::cdAudioCommands(), c.want);
        TearDown();
    }
}

TEST_F(StageLoop, ALevelUpsJingleOutlastsAShortTrackAndTheShowEndsWithTheTrackStartedAgain)
{
    // The data set's tracks last a second, the jingle seven: restarted under the show, the
    // stage's track would set back the clock the show waits on, again and again.
    constexpr int Seek = 131, Play = 132;
    boot();
    ASSERT_TRUE(pc::cdrom().insert(
        fixtures::disc_save(stagetest::datasetDir().string(), "SHORT", fixtures::dataset_disc_tracks())));
    startCDAudio();
    CDMusicFlag = 1;
    buildHeroes(true, false);
    StartPoint = 7;  // no entry row: the hero stays where the test put it
    loadAndInit(loadStage1);
    const Player* first = PlayerCPUPTR;
    int swappedAt = 0, restartsDuringShow = 0;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 2) {
            pc::cdrom().clear_requests();
            PlayerCPUPTR->Gems = PlayerCPUPTR->NextLevelGem;
        }
        // While the jingle plays (the show's last pose, before the show stops it), nothing
        // starts the stage's track.
        if (frame > 2 && PlayerCPUPTR == first && PlayerCPUPTR->CurState == 63 && PlayerCPUPTR->LevelUpMusicOn == 1) {
            for (const auto& [command, track] : stagetest::cdAudioCommands())
                restartsDuringShow += command == Play && track == 3;
            pc::cdrom().clear_requests();
        }
        if (swappedAt == 0 && PlayerCPUPTR != first) {
            swappedAt = frame;
            pc::cdrom().clear_requests();
        }
        if ((swappedAt != 0 && frame == swappedAt + 100) || frame == 3000)
            NextStage = 3;
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_GT(swappedAt, 0) << "the show ended and the next level stands";
    EXPECT_EQ(restartsDuringShow, 0) << "the stage's track is not started over the jingle";
    const auto after = stagetest::cdAudioCommands();
    EXPECT_NE(std::find(after.begin(), after.end(), std::pair<int, int>{Seek, 3}), after.end())
        << "the stage's track still starts over once its time is past, after the show";
}

TEST_F(StageLoop, OnlyStagesTwoThreeFourAndSixHoldTheEnemiesWhileAScriptPausesThem)
{
    struct Case {
        char (*load)();
        bool holds;
    };
    const Case cases[] = {{loadStage0, false}, {loadStage1, false}, {loadStage2, true}, {loadStage3, true},
                          {loadStage4, true},  {loadStage6, true},  {loadStage7, false}};
    for (const Case& c : cases) {
        boot();
        buildHeroes(true, false);
        loadAndInit(c.load);
        SCOPED_TRACE(static_cast<int>(CurStage));
        int enemyRuns = 0, enemy2Runs = 0;
        EnemyList.addActor(enemyInView("enemy", [&] { ++enemyRuns; }));
        Enemy2List.addActor(enemyInView("enemy 2", [&] { ++enemy2Runs; }));
        ControlList.addControl(new FrameProbe([](int frame) {
            PauseFlag = 1;
            if (frame == 10)
                NextStage = 3;
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);
        // The first picture runs EnemyList once whatever the flag.
        EXPECT_EQ(enemyRuns, c.holds ? 1 : 11);
        EXPECT_EQ(enemy2Runs, c.holds ? 0 : 10);
        TearDown();
    }
}

TEST_F(StageLoop, InitAndDeleteForgetEnemySlotsAndDeletingKeepsTheHeroesAndTheItemPictures)
{
    boot();
    buildHeroes(true, false);
    EnemyInfo[50].alive = 1;  // left over from a stage before; no row of stage 1 uses it
    loadAndInit(loadStage1);
    EXPECT_EQ(EnemyInfo[50].alive, 0);
    auto* enemy = new fakes::FakeEnemy({"enemy"});
    EnemyList.addActor(enemy);
    registerEnemyInfo(5, enemy);
    deleteStage();
    EXPECT_EQ(EnemyList.head, nullptr);
    EXPECT_EQ(EnemyInfo[5].alive, 0);
    EXPECT_EQ(EnemyInfo[5].actor, nullptr);
    EXPECT_EQ(Sprite[6], nullptr);
    EXPECT_NE(PlayerCPUPTR, nullptr);
    EXPECT_NE(Sprite[4], nullptr);
    EXPECT_NE(ItemFrameInfo, nullptr);
}

// What the last frame before a game over ran, and what it left in the lists for the game-over scene.
int gameOverEnemyRuns = 0, gameOverEffectRuns = 0, gameOverFrames = 0;

int gameOverListMembers()
{
    int members = 0;
    for (Realactor* a = EnemyList.head; a; a = a->next)
        ++members;
    for (Effectactor* a = EffectList.head; a; a = a->next)
        ++members;
    return members;
}

TEST_F(StageLoop, BothHeroesOutEndTheFrameBeforeTheListsRunAndLeaveThemForTheGameOver)
{
    boot();
    startSound();
    buildHeroes(true, false);
    loadAndInit(loadStage1);
    stagetest::clearPlacedObjects();
    ASSERT_GE(WavSlot[46], 0);
    EnemyList.addActor(enemyInView("enemy", [] { ++gameOverEnemyRuns; }));
    EffectList.addActor(new fakes::FakeEffect({"effect", -1, [] { ++gameOverEffectRuns; }}));
    ControlList.addControl(new FrameProbe([](int frame) {
        gameOverFrames = frame;
        if (frame == 5)
            CPUIsLive = 0;
    }));
    // Frames 1 to 5 run the lists (and the first picture once more); the sixth ends at the heroes.
    EXPECT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[30]);
    EXPECT_EQ(gameOverFrames, 5);
    EXPECT_EQ(gameOverEnemyRuns, 6);
    EXPECT_EQ(gameOverEffectRuns, 6);
    EXPECT_EQ(gameOverListMembers(), 2);
    EXPECT_EQ(WavSlot[46], -1);
}

}  // namespace

namespace {

// What a key timeline in stage 1 came to: the state left for and the first hero's lives.
struct Outcome {
    bool quit;  // deletePlayer next, else the stage's own exit at 1.7 s
    int lives;
    bool operator==(const Outcome&) const = default;
};

std::string typed(int ms, const char* word)
{
    std::string script;
    for (const char* c = word; *c; ++c, ms += 40)
        script += stroke(ms, std::string(1, *c));
    return script;
}

TEST_F(StageLoop, PauseQuitAndCheatKeysByTimeline)
{
    struct Case {
        const char* name;
        std::string script;
        Outcome want;
    };
    const Case cases[] = {
        {"a word typed into the pause", stroke(700, "F12") + typed(800, "REBOOTS") + stroke(1200, "F12"), {false, 4}},
        {"letters outside the pause do not count",
         typed(700, "REBO") + stroke(1000, "F12") + typed(1100, "OTS") + stroke(1300, "F12"), {false, 3}},
        {"each pause starts a new word",
         stroke(700, "F12") + typed(800, "REBO") + stroke(1000, "F12") + stroke(1200, "F12") + typed(1300, "OTS") +
             stroke(1500, "F12"),
         {false, 3}},
        {"F12 and Esc in one frame open the prompt", "700 press F12\n700 press Esc\n730 release F12\n730 release Esc\n" + stroke(900, "Enter") +
             stroke(1500, "F12"),
         {true, 3}},
        {"Esc in the pause does nothing",
         stroke(700, "F12") + stroke(800, "Esc") + stroke(900, "Enter") + stroke(1000, "F12"), {false, 3}},
        {"the prompt's NO goes on", stroke(700, "Esc") + stroke(800, "Right") + stroke(900, "Enter"), {false, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot(c.script);
        buildHeroes(true, false);
        loadAndInit(loadStage1);
        ControlList.addControl(new FrameProbe([](int) {
            if (pc::now_ns() / 1000000 > 1700)
                NextStage = 3;
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);
        EXPECT_EQ((Outcome{MainProcessPTR == FrontEnd.deletePlayer, PlayerCPU::PlayerNumber}), c.want);
        TearDown();
    }
}

}  // namespace

namespace {

// Heroes that count their entrances.
template <class Base>
class EnteringHero : public Base {
public:
    void initEntrance() override { ++entrances; }
    int entrances = 0;
};

TEST(StageHeroes, F8BringsAHeroBackOnlyOnALifeOfItsPartner)
{
    struct Case {
        char cpuLive, fanLive;
        int cpuLives, fanLives;
        int revived;  // hero index, 0: none
        int cpuLivesAfter, fanLivesAfter;
    };
    const Case cases[] = {
        {0, 1, 0, 2, 1, 0, 1}, {0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 2, 0, 0},
        {1, 0, 0, 0, 0, 0, 0}, {1, 1, 2, 2, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "live " << int(c.cpuLive) << int(c.fanLive) << " lives " << c.cpuLives
                                        << c.fanLives);
        EnteringHero<fakes::FakeCPU> cpu;
        EnteringHero<fakes::FakeFAN> fan;
        PlayerCPUPTR = &cpu;
        PlayerFANPTR = &fan;
        CPUIsLive = c.cpuLive;
        FANIsLive = c.fanLive;
        PlayerCPU::PlayerNumber = c.cpuLives;
        PlayerFAN::PlayerNumber = c.fanLives;
        reviveFromPartner();
        EXPECT_EQ(cpu.entrances, c.revived == 1 ? 1 : 0);
        EXPECT_EQ(fan.entrances, c.revived == 2 ? 1 : 0);
        EXPECT_EQ(PlayerCPU::PlayerNumber, c.cpuLivesAfter);
        EXPECT_EQ(PlayerFAN::PlayerNumber, c.fanLivesAfter);
    }
    PlayerCPUPTR = nullptr;
    PlayerFANPTR = nullptr;
    CPUIsLive = FANIsLive = 0;
}

TEST_F(StageLoop, F4InATwoPlayerGameAndF8InAOnePlayerGameDoNothing)
{
    for (bool twoPlayers : {true, false}) {
        SCOPED_TRACE(twoPlayers ? "F4, two players" : "F8, one player");
        boot(stroke(700, twoPlayers ? "F4" : "F8"));
        buildHeroes(true, twoPlayers);
        loadAndInit(loadStage1);
        Player* fan = PlayerFANPTR;
        ControlList.addControl(new FrameProbe([](int) {
            if (pc::now_ns() / 1000000 > 900)
                NextStage = 3;
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);
        EXPECT_EQ(PlayerFANPTR, fan);
        EXPECT_EQ(PlayMODE, twoPlayers ? 2 : 1);
        EXPECT_EQ(PlayerCPU::PlayerNumber, 3);
        TearDown();
    }
}

}  // namespace

namespace {

class StageSteps : public stagetest::StageFixture {};

TEST_F(StageSteps, EscOpensThePromptInTheNextPassWhoseNoGoesOnWithoutAFrameAndWhoseYesQuits)
{
    constexpr uint8_t Esc = 0x01, Enter = 0x1C, Right = 0x4D;
    boot();
    buildHeroes(true, false);
    enter(1);
    int frames = 0;
    ControlList.addControl(new FrameProbe([&](int frame) { frames = frame; }));
    tick(5);
    EXPECT_EQ(frames, 5);

    press(Esc);
    tick();
    EXPECT_EQ(frames, 6);  // the frame that took the key runs to its end
    EXPECT_EQ(EXITFlag, 1);
    release(Esc);
    press(Right);
    press(Enter);
    tick();
    EXPECT_EQ(frames, 6);  // the answer's pass is no frame
    EXPECT_EQ(EXITFlag, 0);
    EXPECT_EQ(PAUSEDFlag, 0);
    release(Right);
    release(Enter);
    tick();
    EXPECT_EQ(frames, 7);

    press(Esc);
    tick();
    release(Esc);
    press(Enter);
    EXPECT_EQ(tick(3), 1);
    EXPECT_EQ(end(), StagePass::Quit);
    EXPECT_EQ(MainProcessPTR, FrontEnd.deletePlayer);
    EXPECT_EQ(ControlList.head, nullptr);  // the stage is freed
}

}  // namespace

namespace {

TEST_F(StageLoop, EachStageLoadsItsSamplesIntoExactlyItsSlotsAndGivesThemBack)
{
    struct Case {
        char (*load)();
        void (*deleteStep)();
        std::vector<int> slots;
    };
    const Case cases[] = {
        {loadStage0, deleteStage0, {44, 45, 46, 47}},
        {loadStage1, deleteStage1, {46, 47, 48, 49, 51}},
        {loadStage2, deleteStage2, {46, 47, 48, 51, 52, 53, 54, 55, 56, 57, 58}},
        {loadStage3, deleteStage3, {60, 61}},
        {loadStage4, deleteStage4, {62, 63, 64, 65, 66}},
        {loadStage6, deleteStage6, {63, 64, 66, 67, 68, 70, 71, 72}},
        {loadStage7, deleteStage7, {51, 53, 73, 74, 75, 76}},
    };
    constexpr int FirstStageSlot = 43, LastStageSlot = 80, Untouched = -7;
    boot();
    startSound();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slots from " << c.slots.front());
        for (int slot = FirstStageSlot; slot <= LastStageSlot; ++slot)
            WavSlot[slot] = Untouched;
        c.load();
        for (int slot = FirstStageSlot; slot <= LastStageSlot; ++slot) {
            const bool own = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            if (own)
                EXPECT_GE(WavSlot[slot], 0) << slot;
            else
                EXPECT_EQ(WavSlot[slot], Untouched) << slot;
        }
        c.deleteStep();
        deleteStage();
        for (int slot = FirstStageSlot; slot <= LastStageSlot; ++slot) {
            const bool own = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            EXPECT_EQ(WavSlot[slot], own ? -1 : Untouched) << slot;
        }
    }
}

}  // namespace
