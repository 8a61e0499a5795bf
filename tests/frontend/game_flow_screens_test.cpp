// The game flow screens run headless as the chain runs them: the hero select's four outcomes and
// the presets they bind, the logo's hold, the warp map from one position to the next, the game
// over after a stage, and the ending's length and its search for the animation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/game_over.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/flow/stage_services.h"
#include "frontend/flow/warp_map.h"
#include "platform/pc.h"
#include "tests/fixtures/art/flow_art.h"
#include "tests/fixtures/images/fli_writer.h"
#include "tests/frontend/front_end_harness.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"

namespace {

using namespace frontendtest;

// The front end's archives with the select picture, its marks and the ending pictures added.
class FlowScreens : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        archive(1, pictures());
        std::vector<fixtures::Bytes> a4 = frontEndMenuSprites();
        a4.resize(102);
        for (auto& [entry, sprites] : fixtures::flow_sprite_sets())
            a4[entry] = sprites;
        archive(4, a4);
    }
    static std::vector<fixtures::Bytes> pictures()
    {
        std::vector<fixtures::Bytes> a1 = frontEndArchive1();
        for (auto& [entry, picture] : fixtures::flow_pictures())
            a1[entry] = picture;
        return a1;
    }
    void TearDown() override
    {
        freeHeroes();
        CPUIsLive = FANIsLive = 0;
        FrontEndTest::TearDown();
    }
};

struct SelectCase {
    const char* name;
    bool twoPlayers;
    bool right;
    bool cpu, fan;
    char cpuPosition, fanPosition;
};

TEST_F(FlowScreens, HeroSelectBuildsTheChosenHeroesAndFreesTheFrontEnd)
{
    const SelectCase cases[] = {
        {"1P hero 1", false, false, true, false, 1, 0},
        {"1P hero 2", false, true, false, true, 0, 1},
        {"2P player 1 on hero 1", true, false, true, true, 1, 2},
        {"2P player 1 on hero 2", true, true, true, true, 2, 1},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCPU::PlayPosition = PlayerFAN::PlayPosition = 0;
        PlayerCPU::PlayerNumber = PlayerFAN::PlayerNumber = 0;
        script(1, taps(2500, c.twoPlayers ? std::vector<uint8_t>{kDown, kEnter} : std::vector<uint8_t>{kEnter}));
        script(2, taps(1000, {kEnter}));
        script(4, taps(1500, c.right ? std::vector<uint8_t>{kRight, kEnter} : std::vector<uint8_t>{kEnter}, 400));
        const std::vector<State> trace = runChain(loadTitle, {initNewGame});
        ASSERT_EQ(trace.size(), 5u);
        EXPECT_EQ(trace[3], loadSelectScreen);
        EXPECT_EQ(trace[4], playSelectScreen);
        EXPECT_EQ(MainProcessPTR, initNewGame);
        EXPECT_EQ(PlayerCPUPTR != nullptr, c.cpu);
        EXPECT_EQ(PlayerFANPTR != nullptr, c.fan);
        EXPECT_EQ(CPUIsLive, c.cpu ? 1 : 0);
        EXPECT_EQ(FANIsLive, c.fan ? 1 : 0);
        if (c.twoPlayers) {
            // Each player's preset drives the hero that player took: player 1 on hero 2 binds the
            // two presets the other way round (mode 3) from player 1 on hero 1 (mode 2).
            const auto bindings = [] { return std::vector<uint8_t>{P1UpKey, P1AttackKey, P2UpKey, P2AttackKey}; };
            const std::vector<uint8_t> bound = bindings();
            setControlType(c.right ? 2 : 3);
            EXPECT_NE(bound, bindings());
            setControlType(c.right ? 3 : 2);
            EXPECT_EQ(bound, bindings());
        }
        if (c.cpu) {
            EXPECT_EQ(PlayerCPU::PlayPosition, c.cpuPosition);
            EXPECT_EQ(PlayerCPU::PlayerNumber, 2);
        }
        if (c.fan) {
            EXPECT_EQ(PlayerFAN::PlayPosition, c.fanPosition);
            EXPECT_EQ(PlayerFAN::PlayerNumber, 2);
        }
        EXPECT_EQ(VESAScreenPTR, nullptr);
        EXPECT_EQ(Sprite[15], nullptr);
        freeHeroes();
    }
}

TEST_F(FlowScreens, TheLogoHoldsEightyTicksUnlessEnterCutsItAtOnce)
{
    // Flat palettes tell the logo's shades (up to 30) from the animation's (60), which follows
    // the logo's black; the animation has no colours of its own.
    std::vector<fixtures::Bytes> a1 = pictures();
    a1[1] = cutscenetest::flatPalette(30);
    a1[3] = cutscenetest::flatPalette(60);
    archive(1, a1);
    writeData("MOXA.ZIN", fixtures::fli_counter(2));
    setVGAMode(19);
    struct Case {
        const char* what;
        int enterTick;       // Enter pressed at this tick of the state, -1: no key
        int lastFull;        // the last tick the logo shows at its full shade
        int dimmedTicks;     // ticks of the logo's fade-out
        int animation;       // the first tick in the animation's palette
    };
    // The logo fades in over ticks 0-100, then holds.
    const Case cases[] = {
        {"Enter 30 ticks into the hold", 131, 131, 0, 132},
        {"no key", -1, 101 + 80, 100, 282},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, int>> seen;   // (tick of the state, colour 0's red) at each wait
        watch = [&] { seen.emplace_back((pc_time_us() - stateStart()) / 12500, pc::video_frame().dac[0]); };
        script(0, c.enterTick < 0 ? std::vector<Tap>{} : std::vector<Tap>{{c.enterTick * 25 / 2, kEnter}});
        EXPECT_EQ(runChain(playLogo, {playVisual}), std::vector<State>{playLogo});
        watch = nullptr;
        int lastFull = -1, animation = -1;
        std::set<int> dimmed;
        for (auto [tick, red] : seen) {
            if (red == 30)
                lastFull = tick;
            else if (red == 60 && animation < 0)
                animation = tick;
            else if (lastFull >= 0 && animation < 0)
                dimmed.insert(tick);
        }
        EXPECT_NEAR(lastFull, c.lastFull, 1);
        EXPECT_EQ(static_cast<int>(dimmed.size()), c.dimmedTicks);
        EXPECT_EQ(animation, c.animation);
    }
}

TEST_F(FlowScreens, EndingPlaysTheAnimationThenThePicturesAndEndsTheProgram)
{
    writeData("ZINDLE.DA6", fixtures::fli_demo(4).file);
    Stage6SAVE[23] = 0;
    EXPECT_EQ(runChain(playEnding), (std::vector<State>{playEnding, showEnding}));
    EXPECT_EQ(lastResult, 0);
    EXPECT_EQ(pc::video_frame().mode, 0x101);
}

TEST_F(FlowScreens, EndingWithoutMusicLastsItsFixedLengthAndEndsTheProgram)
{
    for (char boss4Standing : {0, 1}) {
        Stage6SAVE[23] = boss4Standing;
        const uint64_t start = pc_time_us();
        EXPECT_EQ(showEnding(), 0);
        const long ticks = static_cast<long>((pc_time_us() - start) / 12500);
        const long expected = 11 * 522 + 181 + (boss4Standing ? 543 : 0);
        EXPECT_NEAR(ticks, expected, 2) << int{boss4Standing};
    }
}

TEST_F(FlowScreens, EndingWithMusicWaitsForTheLastTrackThenStopsIt)
{
    // Track 17 is the disc's last: its length runs to the lead-out. 100 s is longer than the
    // pictures (5923 ticks at 80 Hz), so the last picture waits for it.
    std::vector<fixtures::DiscTrack> tracks(17);
    tracks[0].audio = false;
    tracks[16].sectors = 100 * 75 + 40;
    std::string sheet = fixtures::disc_save(dataPath(""), "ENDING", tracks);
    ASSERT_TRUE(pc::cdrom().insert(sheet));
    startCDAudio();
    ASSERT_EQ(CDMusicFlag, 1);
    Stage6SAVE[23] = 0;
    const uint64_t start = pc_time_us();
    EXPECT_EQ(showEnding(), 0);
    EXPECT_NEAR(static_cast<double>(pc_time_us() - start) / 12500, 100 * 80, 3);
    EXPECT_FALSE(pc::cdrom().playing());
}

TEST_F(FlowScreens, VisualFilesAreLookedForInTheDataDirectoryThenOnTheDisc)
{
    struct Case {
        bool inData, onDisc;
        char visualInCD;
    };
    const fixtures::Bytes fli = fixtures::fli_demo(2).file;
    for (Case c : {Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 0}}) {
        std::remove(dataPath("SCENE.ZIN").c_str());
        std::filesystem::create_directories(dataPath("disc"));
        std::string sheet = fixtures::disc_save(dataPath("disc"), "GAME", {{.audio = false}, {}, {}});
        if (c.onDisc) {
            ASSERT_TRUE(fixtures::archive_save(dataPath("disc/SCENE.ZIN"), fli));
        }
        if (c.inData) {
            writeData("SCENE.ZIN", fli);
        }
        ASSERT_TRUE(pc::cdrom().insert(sheet));
        ASSERT_EQ(cdCheckInstall(), 1);
        DriveLetter = static_cast<char>('A' + CdData.FirstDrive);
        char cdName[] = " :\\SCENE.ZIN";
        const char* found = findVisual("SCENE.ZIN", cdName);
        EXPECT_EQ(VisualInCD, c.visualInCD);
        EXPECT_STREQ(found, c.visualInCD ? cdName : "SCENE.ZIN");
        std::remove(dataPath("disc/SCENE.ZIN").c_str());
    }
    std::remove(dataPath("SCENE.ZIN").c_str());
    EXPECT_EXIT(playVisual(), testing::ExitedWithCode(1), "Cannot Find Visual Files!\nCheck your CD!");
}

using GameFlowStage = stagetest::StageTest;

// The map's positions as a game sets them, with the item graphics a game keeps loaded.
void startWarpGame()
{
    freeSprite(4);
    freeItemFrames();
    initCommonValues();
    loadSprite(77, 4);
    loadNFSFrames(92, &ItemFrameInfo, &ItemFrame);
}

TEST_F(GameFlowStage, NewGameResetsEveryFlagAndStartsStageZeroAtTheGamesRate)
{
    boot();
    stagetest::buildHeroes(true, false);
    freeSprite(4);
    freeItemFrames();
    for (char* flags : {Stage3SAVE, Stage4SAVE, Stage5SAVE, Stage6SAVE, Stage7SAVE})
        std::memset(flags, 0, 40);
    std::memset(Stage1SAVE, 0, sizeof Stage1SAVE);
    std::memset(Stage2SAVE, 0, sizeof Stage2SAVE);
    for (int j = 0; j < 8; ++j)
        WarpStage[j].Unlocked = 1;
    WarpPosition = 4;
    StartPoint = 3;
    FrameRate = 4;
    MainProcessPTR = initNewGame;
    ASSERT_EQ((*MainProcessPTR)(), 1);

    EXPECT_EQ(MainProcessPTR, loadStage0);
    EXPECT_EQ(CurrentVideoMode, 19);
    EXPECT_EQ(FrameCount, 90);
    for (auto [flags, size] : {std::pair{Stage1SAVE, sizeof Stage1SAVE}, {Stage2SAVE, sizeof Stage2SAVE},
                               {Stage3SAVE, 40ul}, {Stage4SAVE, 40ul}, {Stage5SAVE, 40ul}, {Stage6SAVE, 40ul},
                               {Stage7SAVE, 40ul}})
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(flags[i], 1) << i;
    EXPECT_EQ(WarpStage[0].Unlocked, 1);
    for (int j = 1; j <= 7; ++j)
        EXPECT_EQ(WarpStage[j].Unlocked, 0) << j;
    EXPECT_EQ(WarpPosition, 1);
    EXPECT_EQ(StartPoint, 0);
    EXPECT_NE(Sprite[4], nullptr);
    EXPECT_NE(ItemFrameInfo, nullptr);
    EXPECT_TRUE(timerInstalled());
    // The game's rate: 90 ticks take a second.
    DELAY(1);
    const uint64_t start = pc_time_us();
    DELAY(90);
    EXPECT_NEAR(static_cast<double>(pc_time_us() - start) / 1e6, 1.0, 0.02);
    FrameRate = 1;
    // Stage 0 loads on what the new game left.
    stagetest::loadAndInit(loadStage0);
}

TEST_F(GameFlowStage, WarpMapMovesToTheOpenPositionAndStartsItsStageAtEntryTwo)
{
    // Right once the map has faded in (101 ticks at 60 Hz); Enter while the view scrolls, which
    // is ignored, and again once the view has arrived.
    boot("2500 press Right\n2600 release Right\n2620 press Enter\n2640 release Enter\n4500 press Enter\n"
         "4600 release Enter\n");
    stagetest::buildHeroes(true, false);
    initKey1PType1();
    startWarpGame();
    for (int j = 0; j < 8; ++j)
        WarpStage[j].Unlocked = 0;
    WarpStage[1].Unlocked = WarpStage[2].Unlocked = 1;
    WarpPosition = 1;
    StartPoint = 0;
    MainProcessPTR = loadWarp;
    for (State expected : {loadWarp, initWarp, playWarp}) {
        ASSERT_EQ(MainProcessPTR, expected);
        ASSERT_EQ((*MainProcessPTR)(), 1);
    }
    EXPECT_EQ(MainProcessPTR, loadStage2);
    EXPECT_GE(pc_time_us(), 4'500'000u) << "the stage waited for the second Enter";
    EXPECT_EQ(StartPoint, 2);
    EXPECT_EQ(WarpPosition, 2);
    EXPECT_LE(std::abs(ViewX - 260), 1);
    EXPECT_LE(std::abs(ViewY - 160), 1);
    EXPECT_EQ(WarpScreenPTR, nullptr);
    EXPECT_EQ(Sprite[14], nullptr);
    EXPECT_EQ(BackFrameInfo, nullptr);
}

TEST_F(GameFlowStage, AMapPositionOutsideTheMapOpensOnPositionOne)
{
    boot("3000 press Enter\n3100 release Enter\n6000 press Enter\n6100 release Enter\n");
    startWarpGame();
    for (char position : {0, 7}) {
        WarpPosition = position;
        MainProcessPTR = loadWarp;
        for (int n = 0; n < 3; ++n)
            ASSERT_EQ((*MainProcessPTR)(), 1);
        EXPECT_EQ(MainProcessPTR, loadStage1);
        EXPECT_EQ(WarpPosition, 1);
    }
}

TEST_F(GameFlowStage, GameOverAfterTheLastHeroFallsFreesTheGameAndGoesBackToTheLogo)
{
    // Enter held from the start does not shorten the drop: the scene ends after one blink cycle.
    boot("100 press Enter\n");
    stagetest::buildHeroes(true, false);
    stagetest::loadAndInit(loadStage0);
    ControlList.addControl(new stagetest::FrameProbe([](int frame) {
        if (frame == 5)
            CPUIsLive = 0;
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_EQ(MainProcessPTR, ProcessPTR[30]);
    const uint64_t start = pc_time_us();
    EXPECT_EQ(gameOver(), 1);
    // 72 passes of the drop and one blink cycle of 77 at 60 Hz, then the flash at 80 Hz.
    const double seconds = static_cast<double>(pc_time_us() - start) / 1e6;
    EXPECT_NEAR(seconds, (72 + 77) / 60.0 + (101 + 10 + 101) / 80.0, 0.1);
    EXPECT_EQ(MainProcessPTR, loadLogo);
    EXPECT_EQ(PlayerCPUPTR, nullptr);
    EXPECT_EQ(NextPlayerCPUPTR, nullptr);
    EXPECT_EQ(Sprite[17], nullptr);
    EXPECT_EQ(Sprite[4], nullptr);
    EXPECT_EQ(ItemFrameInfo, nullptr);
    EXPECT_EQ(EffectList.head, nullptr);
    EXPECT_FALSE(timerInstalled());
}

}  // namespace
