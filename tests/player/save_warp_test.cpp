// A one-hero game by keys alone, saved and lost and loaded: a second player joins with F4 in
// stage 0; in stage 1 the save-zone card, used on its cells, opens the save zone, where the game
// is saved by keys; back in stage 1 the heroes walk into a pit until the game is over; at the
// title the save is loaded by keys, and stage 1 is played on from it to its second gate. And the
// warp: the only telephone card lies in stage 4, so a game saved in stage 3 is played there by
// keys, the card taken and used, and the warp map answered by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/flow/game_over.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "frontend/saves/save_zone.h"
#include "frontend/flow/warp_map.h"
#include "world/stage_state.h"
#include "heroes/player.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegPlan;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

// Frames a leg may take before the player gives up and quits.
constexpr int kSaveWarpLegFrames = 20000;

class SaveAndGameOverByKeys : public autoplayer::PlayerMachineTest {
protected:
    // The save in the first slot of the two-player set (or the one-player set), or an empty record.
    SAVEDATA savedGame(bool twoPlayers = true) const
    {
        std::ifstream in(data_ / saveFileName(0, twoPlayers), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SAVEDATA s;
        parseSaveData(bytes.data(), bytes.size(), s);
        return s;
    }

    void checkLegs(const std::vector<LegPlan>& plan, const std::vector<LegRecord>& legs, size_t inPlayUpTo)
    {
        ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().name + "\n" + legs.back().log);
        for (size_t n = 0; n < legs.size(); ++n) {
            const LegRecord& r = legs[n];
            SCOPED_TRACE(r.name + "\n" + r.log);
            RecordProperty(r.name + ", frames", r.frames);
            EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
            if (n < inPlayUpTo) {
                EXPECT_TRUE(r.heroesInPlay);
            }
            if (n + 1 < legs.size()) {
                EXPECT_TRUE(r.goalsDone);
            }
        }
    }
};

TEST_F(SaveAndGameOverByKeys, ASecondPlayerJoinsTheGameIsSavedLostAndLoadedAndPlayedOn)
{
    GamePlayer player(keys_, 1);
    const std::vector<LegPlan> lost = autoplayer::saveAndGameOverPlan();
    const std::vector<LegRecord> legs = player.play(lost, kSaveWarpLegFrames);
    checkLegs(lost, legs, 2);
    ASSERT_EQ(legs.size(), 3u);
    // Stage 0 is left by its gate with both heroes, the second one piloted from its join on.
    EXPECT_EQ(legs[0].handedTo, ProcessPTR[3]);
    EXPECT_NE(legs[0].log.find("joined"), std::string::npos) << legs[0].log;
    // The card leads to the save zone, answered by keys, and back into stage 1.
    EXPECT_EQ(legs[1].handedTo, ProcessPTR[18]);
    EXPECT_EQ(player.between(), (std::vector<ScreenState>{loadSaveZone, initSaveZone, playSaveZone, deleteSaveZone}));
    const SAVEDATA saved = savedGame();
    EXPECT_EQ(std::string(saved.Name), "KEY");
    EXPECT_EQ(saved.CPUStage, 1);
    EXPECT_EQ(saved.FANStage, 1);
    EXPECT_NE(saved.FANLevel, 0) << "the joined hero is saved beside the first";
    // The pit takes every life of both heroes: the game is over.
    EXPECT_EQ(legs[2].handedTo, ProcessPTR[30]);
    EXPECT_EQ(CPUIsLive, 0);
    EXPECT_EQ(FANIsLive, 0);

    // From the game-over scene to the title, and the save loaded there by keys.
    player.startFromSave();
    const std::vector<LegPlan> loaded = autoplayer::fromTheSavePlan();
    const size_t before = player.frontEnd().size();
    const std::vector<LegRecord> more = player.play(loaded, kSaveWarpLegFrames);
    const std::vector<ScreenState> frontEnd(player.frontEnd().begin() + static_cast<std::ptrdiff_t>(before),
                                            player.frontEnd().end());
    EXPECT_EQ(frontEnd, (std::vector<ScreenState>{gameOver, loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                  keySelectScreen2P, playLoadScreen2P}));
    checkLegs(loaded, more, loaded.size());
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0].handedTo, ProcessPTR[4]) << "stage 1 is left by its second gate";
    // Stage 2 is left by the quit prompt, back to the title.
    EXPECT_EQ(MainProcessPTR, loadTitle);
}

class LoadedAgainByKeys : public SaveAndGameOverByKeys {
protected:
    void prepare() override { writeData(saveFileName(0, false), fixtures::save_file(autoplayer::savedGame("KEY", 1))); }
};

TEST_F(LoadedAgainByKeys, AGameLostAfterASaveIsLoadedAgainAtTheTitleAndPlayedOnFromTheSave)
{
    // Loaded onto stage 1's card cells, the hero saves the game again there, over the save it was
    // loaded from; then it walks into the pit until the game is over. Loaded again once, it plays
    // on from the second save, after a breath, and loses again.
    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::filesystem::path slot = data_ / saveFileName(0, false);
    const auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(slot, written);
    const LegPlan save = {"stage 1 from the load", 3, {autoplayer::useKey(autoplayer::kSaveCard, "the save-zone card")}, false};
    const std::vector<std::vector<LegPlan>> plans = {{save, autoplayer::saveAndGameOverPlan().back()}};
    const autoplayer::RunPlayed run = autoplayer::playRun(player, plans, kSaveWarpLegFrames, 1, 0);
    EXPECT_EQ(run.loadedAgain, 1);
    EXPECT_FALSE(run.whole) << "the last play lost the game too";
    ASSERT_EQ(run.legs.size(), 3u);
    EXPECT_EQ(run.legs[0].handedTo, ProcessPTR[18]);
    EXPECT_EQ(player.between(), (std::vector<ScreenState>{loadSaveZone, initSaveZone, playSaveZone, deleteSaveZone}));
    EXPECT_GT(std::filesystem::last_write_time(slot), written) << "the slot is written over";
    EXPECT_EQ(std::string(savedGame(false).Name), "KEY") << "keeping its name";
    EXPECT_EQ(savedGame(false).CPUStage, 1);
    // Each play from the save begins with its lives, and loses them all.
    EXPECT_TRUE(run.legs[1].lostAndLoadedAgain);
    EXPECT_FALSE(run.legs[2].lostAndLoadedAgain);
    EXPECT_EQ(run.legs[2].name, run.legs[1].name) << "played on from the leg after the save";
    for (const LegRecord& r : {run.legs[1], run.legs[2]})
        EXPECT_EQ(r.handedTo, ProcessPTR[30]) << r.name;
    EXPECT_GT(run.legs[1].livesLost, 1);
    EXPECT_EQ(run.legs[2].livesLost, run.legs[1].livesLost);
    // Tried again, the hero sets off a breath later than the lost try did, not on its frames.
    EXPECT_GE(run.legs[2].frames, run.legs[1].frames + autoplayer::kBreathBeforeTryingAgain);
    ASSERT_EQ(run.plans.size(), 1u);
    ASSERT_EQ(run.plans[0].size(), 2u);
    EXPECT_FALSE(run.plans[0][1].lostAndLoadedAgain) << "each leg as last played";
    const std::vector<ScreenState> loaded = {loadLogo,  playLogo,          playVisual,      loadTitle,
                                             playTitle, keySelectScreen1P, playLoadScreen1P};
    std::vector<ScreenState> frontEnd = loaded;
    frontEnd.push_back(gameOver);
    frontEnd.insert(frontEnd.end(), loaded.begin(), loaded.end());
    EXPECT_EQ(player.frontEnd(), frontEnd);
}

class GivenUpByKeys : public LoadedAgainByKeys, public ::testing::WithParamInterface<int> {};

TEST_P(GivenUpByKeys, ALegThatCostsMoreLivesThanItMayIsQuitAndTriedAgainFromTheSave)
{
    // The hero saves on stage 1's card cells and walks into the pit, a leg that may cost so many
    // lives. Once it has cost one more, or has left the hero its last life, the player quits the
    // game by the quit prompt and loads the save at the title; out of tries, the second play goes
    // on to the game's end.
    const int mayCost = GetParam();
    GamePlayer player(keys_, 1);
    player.startFromSave();
    const LegPlan save = {"stage 1 from the load", 3, {autoplayer::useKey(autoplayer::kSaveCard, "the save-zone card")}, false};
    LegPlan pit = autoplayer::saveAndGameOverPlan().back();
    pit.livesItMayCost = mayCost;
    // After it, a leg that only grows the heroes to a level they have: a quit is not taken for
    // the pit's end, with that leg passed by.
    LegPlan grown = {"a leg for the heroes' growth", 3, {autoplayer::hunt("foes for their gems")}, false};
    grown.untilLevel = 1;
    const autoplayer::RunPlayed run = autoplayer::playRun(player, {{save, pit, grown}}, kSaveWarpLegFrames, 0, 1);
    EXPECT_EQ(run.triedAgain, 1);
    EXPECT_EQ(run.loadedAgain, 0);
    ASSERT_EQ(run.legs.size(), 3u);
    EXPECT_TRUE(run.legs[0].givenUpAndLoadedAgain);
    EXPECT_TRUE(run.legs[1].givenUp);
    EXPECT_EQ(autoplayer::legName(run.legs[1]), pit.name + std::string(" (given up)"));
    EXPECT_NE(run.legs[1].handedTo, ProcessPTR[30]) << "quit, not lost";
    EXPECT_FALSE(run.legs[2].givenUp);
    EXPECT_EQ(run.legs[2].handedTo, ProcessPTR[30]);
    const int lives = run.legs[2].livesLost;
    EXPECT_GT(lives, 1) << "the last try plays on whatever it costs";
    EXPECT_EQ(run.legs[1].livesLost, std::min(mayCost + 1, lives - 1)) << "given up with the last life still in hand";
    // Quit back to the title, and loaded there.
    const std::vector<ScreenState> loaded = {loadLogo,  playLogo,          playVisual,      loadTitle,
                                             playTitle, keySelectScreen1P, playLoadScreen1P};
    std::vector<ScreenState> frontEnd = loaded;
    frontEnd.insert(frontEnd.end(), {loadTitle, playTitle, keySelectScreen1P, playLoadScreen1P});
    EXPECT_EQ(player.frontEnd(), frontEnd);
}

// No life to spare, and more lives than the hero has.
INSTANTIATE_TEST_SUITE_P(MayCost, GivenUpByKeys, ::testing::Values(0, 9));

class WarpByKeys : public SaveAndGameOverByKeys {
protected:
    void prepare() override { writeData(saveFileName(0, false), fixtures::save_file(autoplayer::savedInStage3())); }
};

TEST_F(WarpByKeys, OneHeroTakesStage4sTelephoneCardAndWarpsByTheMapToStage3)
{
    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::vector<LegPlan> plan = autoplayer::warpFromStage4Plan();
    const std::vector<LegRecord> legs = player.play(plan, 40000);
    checkLegs(plan, legs, plan.size());
    ASSERT_EQ(legs.size(), plan.size());
    EXPECT_EQ(legs[3].handedTo, ProcessPTR[1]) << "the card opens the warp map";
    EXPECT_EQ(player.between(), (std::vector<ScreenState>{loadWarp, initWarp, playWarp}));
    // The map opened at stage 4's place, and its cursor was moved to stage 3's.
    EXPECT_EQ(WarpPosition, 3);
    EXPECT_EQ(WarpStage[4].Unlocked, 1);
    EXPECT_EQ(MainProcessPTR, loadTitle);
}

}  // namespace
