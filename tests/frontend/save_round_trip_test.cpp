// A game saved and loaded again, headless and in process on the data set: stage 1 runs, a save
// card opens the save zone, a name is typed and the slot written, the stage is entered again at
// entry point 2; the game is quit, and from the title the one-player load screen restores it.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/menus/hero_select.h"
#include "frontend/saves/load_screens.h"
#include "frontend/menus/key_selection.h"
#include "frontend/saves/save_files.h"
#include "frontend/saves/save_zone.h"
#include "frontend/flow/stage_services.h"
#include "heroes/items/item_select_screen.h"
#include "tests/frontend/front_end_harness.h"
#include "tests/play/stage_machine.h"
#include "stages/stage_modules.h"

namespace {

using namespace frontendtest;

constexpr uint8_t kA = 30, kB = 48, kC = 46;

struct HeroState {
    int level, energy, gems, bombs, keys57, lives;
    char flag5;
    bool operator==(const HeroState&) const = default;
};

HeroState heroState()
{
    PlayerCPU* h = PlayerCPUPTR;
    return {h->Level, h->Energy, h->Gems, h->ItemScreen->getNumberItem(32), h->ItemScreen->getNumberKey(57),
            PlayerCPU::PlayerNumber, Stage1SAVE[5]};
}

class SaveRoundTrip : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        stagetest::startGame();
        removeSaves();
        fixtures::archive_save((stagetest::datasetDir() / "titlexy.dat").string(), titleOrderFile());
    }
    void TearDown() override
    {
        watch = nullptr;
        stagetest::stopGame();
        CDMusicFlag = 0;
        removeSaves();
        std::filesystem::remove(stagetest::datasetDir() / "titlexy.dat");
        FrontEndTest::TearDown();
    }
    static void removeSaves()
    {
        for (int k = 1; k <= 10; ++k)
            std::filesystem::remove(stagetest::datasetDir() / saveFileName(k - 1 - (k > 5 ? 5 : 0), k > 5));
    }
};

TEST_F(SaveRoundTrip, AGameSavedInAStageIsLoadedFromTheTitleAsItWas)
{
    stagetest::buildHeroes(true, false);
    PlayMODE = 1;
    PlayerCPUPTR->ItemScreen->addItem(32, 4);
    PlayerCPUPTR->ItemScreen->addKey(57, 2);
    Stage1SAVE[5] = 0;

    // In the first run of stage 1 the hero is given values of its own, recorded, and a save card
    // is used.
    HeroState saved{};
    bool cardUsed = false, quit = false;
    watch = [&] {
        if (stateIndex() == 2 && !cardUsed && pc_time_us() - stateStart() > 1500000) {
            PlayerCPUPTR->Gems = 55;
            PlayerCPUPTR->Energy = 20;
            saved = heroState();
            NextStage = 18;
            cardUsed = true;
        }
        // The quit prompt polls without waiting, so its answer is down before it opens.
        if (stateIndex() == 9 && !quit && pc_time_us() - stateStart() > 1500000) {
            setKey(kEsc, 1);
            setKey(kEnter, 1);
            quit = true;
        }
    };
    // The zone opens with a 101-tick fade at 60 Hz; the keys come after it.
    script(5, taps(2500, {kEnter, kA, kB, kC, kEnter, kEsc}));
    std::vector<State> trace = runChain(loadStage1, {deletePlayer});
    EXPECT_EQ(trace, (std::vector<State>{loadStage1, initStage1, playStage1, loadSaveZone, initSaveZone, playSaveZone,
                                         deleteSaveZone, loadStage1, initStage1, playStage1}));
    ASSERT_TRUE(cardUsed);
    EXPECT_EQ(std::filesystem::file_size(stagetest::datasetDir() / "ZINDLE01.SAV"), saveFileSize(2, 0));

    ASSERT_TRUE(quit);
    watch = nullptr;
    setKey(kEnter, 0);
    script(3, taps(2500, {kEnter}));         // the title: one player
    script(4, taps(1000, {kDown, kEnter}));  // the key selection: load
    script(5, taps(1000, {kEnter}));         // slot 1
    trace = runChain(deletePlayer, {initStage1});
    EXPECT_EQ(trace, (std::vector<State>{deletePlayer, initVESAMode, loadTitle, playTitle, keySelectScreen1P,
                                         playLoadScreen1P, loadStage1}));
    EXPECT_EQ(StartPoint, 2);
    ASSERT_EQ(MainProcessPTR, initStage1);
    ASSERT_EQ(MainProcessPTR(), 1);
    EXPECT_EQ(MainProcessPTR, playStage1);
    ASSERT_NE(PlayerCPUPTR, nullptr);
    EXPECT_EQ(PlayerFANPTR, nullptr);
    EXPECT_EQ(heroState(), saved);
    EXPECT_EQ(CurStage, 1);
}

}  // namespace
