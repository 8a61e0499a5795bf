// The end of the game by keys alone, with one hero and with two: a game saved in stage 6 after
// boss 4 is loaded from the title, and played from there through the special door, the special
// room, stage 6 again, stage 7 and the final boss to the ending and the program's end, each leg
// by the ways the data set lays out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss_stage.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "tests/fixtures/art/flow_art.h"
#include "tests/fixtures/dataset/stages/dataset_special_room.h"
#include "tests/fixtures/dataset/stages/dataset_stage6.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegPlan;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

// Frames a leg may take before the player gives up and quits.
using autoplayer::kLegFrames;

// The heroes in stage 6 with the flags of a game played to just after boss 4: the four bosses
// beaten, the ways of stages 3 and 4 opened, and the five special keys picked up (stages 1, 2 and
// 4, bosses 2 and 4), which every hero carries.
fixtures::SaveFile savedAfterBoss4(int heroes)
{
    fixtures::SaveHero hero = autoplayer::savedHero(3, 30, 6);
    hero.codes = {51};
    hero.amounts = {5};
    fixtures::SaveFile s = autoplayer::savedPastBoss2("END", heroes, hero);
    Stage6SAVE[23] = 0;  // boss 4
    Stage1SAVE[15] = Stage2SAVE[17] = Stage3SAVE[16] = Stage4SAVE[8] = 0;  // the special keys
    autoplayer::storeStageFlags(s);
    return s;
}

class LastStagesByKeys : public autoplayer::PlayerMachineTest, public ::testing::WithParamInterface<int> {
protected:
    void prepare() override
    {
        writeData(saveFileName(0, false), fixtures::save_file(savedAfterBoss4(1)));
        writeData(saveFileName(0, true), fixtures::save_file(savedAfterBoss4(2)));
    }
};

TEST_P(LastStagesByKeys, HeroesLoadedInStage6AfterBoss4PlayToTheEnd)
{
    GamePlayer player(keys_, GetParam());
    player.startFromSave();
    std::vector<LegPlan> plan = autoplayer::lastStagesPlan();
    // A loaded game sets the heroes down at the warp's spot on the ridge: the way from the warp
    // platform is joined where it reaches the ridge.
    plan[0].name = "stage 6 from the save";
    std::vector<autoplayer::Goal>& way = plan[0].goals;
    way.erase(way.begin(), std::find_if(way.begin(), way.end(), [](const autoplayer::Goal& g) {
                  return g.y > fixtures::DatasetSt6RampR34.y1;
              }));
    // The ending's pictures, each told by its pattern, in the order they were shown.
    std::vector<int> pictures;
    uint64_t lookedAt = 0;
    player.lookAfterPlay = [&] {
        if (MainProcessPTR != showEnding || keys_.nowMs() / 100 == lookedAt)
            return;
        lookedAt = keys_.nowMs() / 100;
        const pc::VideoFrame f = pc::video_frame();
        if (f.width != 640 || f.height != 480)
            return;
        for (int entry = 74; entry <= 86; ++entry) {
            bool shown = true;
            for (auto [x, y] : {std::pair{7, 5}, {333, 201}, {620, 470}})
                shown = shown && f.pixels[y * f.width + x] == fixtures::flow_picture_pixel(entry, x, y);
            if (shown && (pictures.empty() || pictures.back() != entry))
                pictures.push_back(entry);
        }
    };
    const std::vector<LegRecord> legs = player.play(plan, kLegFrames);

    const bool two = GetParam() == 2;
    EXPECT_EQ(player.frontEnd(), (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                           two ? keySelectScreen2P : keySelectScreen1P,
                                                           two ? playLoadScreen2P : playLoadScreen1P}));
    ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().name + "\n" + legs.back().log);
    std::set<uint64_t> views;
    for (size_t n = 0; n < legs.size(); ++n) {
        const LegRecord& r = legs[n];
        SCOPED_TRACE(r.name + "\n" + r.log);
        RecordProperty(r.name + ", frames", r.frames);
        EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
        EXPECT_TRUE(r.heroesInPlay);
        // Back from the special room the heroes are set down by its door on the door terrace: they
        // once fell there and died at once.
        EXPECT_EQ(r.livesLost, 0);
        views.insert(r.firstView);
        if (n + 1 < legs.size()) {
            EXPECT_TRUE(r.goalsDone);
            EXPECT_EQ(r.handedTo, ProcessPTR[plan[n + 1].index]);
        }
    }
    // Both visits of stage 6 start in their own places.
    EXPECT_EQ(views.size(), legs.size()) << "each leg shows its own first view";
    // The final boss is beaten, its end scene played, the ending shown, and the program ends.
    const LegRecord& last = legs.back();
    EXPECT_EQ(last.handedTo, playBossOckStage);
    EXPECT_EQ(last.after, (std::vector<ScreenState>{playBossOckStage, playBossOckStageEnd, playEnding, showEnding}));
    EXPECT_EQ(pictures, (std::vector<int>{74, 79, 80, 75, 81, 82, 76, 83, 84, 77, 85, 86}));
    EXPECT_TRUE(last.goalsDone);
    EXPECT_TRUE(last.programEnded);
}

INSTANTIATE_TEST_SUITE_P(ByKeys, LastStagesByKeys, ::testing::Values(1, 2), [](const ::testing::TestParamInfo<int>& info) {
    return info.param == 1 ? std::string("OneHero") : std::string("TwoHeroes");
});

}  // namespace
