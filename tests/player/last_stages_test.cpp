// The end of the game by keys alone: a game saved in stage 6 after boss 4 is loaded from the
// title, and played from there through the special door, the special room, stage 6 again, stage
// 7 and the final boss to the ending and the program's end, each leg by the ways the data set
// lays out.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "frontend/flow/game_flow.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "heroes/player.h"
#include "tests/fixtures/dataset/stages/dataset_special_room.h"
#include "tests/fixtures/dataset/stages/dataset_stage6.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegPlan;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

// Frames a leg may take before the player gives up and quits.
constexpr int kLegFrames = 40000;

// One hero in stage 6 with the flags of a game played to just after boss 4: the four bosses
// beaten, stage 3's door and cave opened, and the five special keys picked up (stages 1, 2 and 4,
// bosses 2 and 4), which the hero carries.
fixtures::SaveFile savedAfterBoss4()
{
    fixtures::SaveFile s;
    std::memcpy(s.name, "END", 4);
    s.cpu.level = 3;
    s.cpu.energy = 30;
    s.cpu.lives = 4;
    s.cpu.stage = 6;
    s.cpu.codes = {51};
    s.cpu.amounts = {5};
    resetStageFlags();
    Stage2SAVE[41] = 0;                    // boss 1
    Stage4SAVE[11] = Stage3SAVE[6] = 0;    // the cave, boss 3
    Stage3SAVE[7] = 0;                     // boss 2
    Stage6SAVE[23] = 0;                    // boss 4
    Stage1SAVE[15] = Stage2SAVE[17] = Stage3SAVE[16] = Stage4SAVE[8] = 0;  // the special keys
    uint8_t* at = s.flags;
    for (const auto& [flags, size] : {std::pair<const char*, size_t>{Stage1SAVE, sizeof Stage1SAVE},
                                      {Stage2SAVE, sizeof Stage2SAVE}, {Stage3SAVE, sizeof Stage3SAVE},
                                      {Stage4SAVE, sizeof Stage4SAVE}, {Stage5SAVE, sizeof Stage5SAVE},
                                      {Stage6SAVE, sizeof Stage6SAVE}, {Stage7SAVE, sizeof Stage7SAVE}}) {
        std::memcpy(at, flags, size);
        at += size;
    }
    return s;
}

class LastStagesByKeys : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override { writeData(saveFileName(0, false), fixtures::save_file(savedAfterBoss4())); }
};

TEST_F(LastStagesByKeys, OneHeroLoadedInStage6AfterBoss4PlaysToTheEnd)
{
    GamePlayer player(keys_, 1);
    player.startFromSave();
    std::vector<LegPlan> plan = autoplayer::lastStagesPlan();
    // A loaded game sets the heroes down at the warp's spot on the ridge, from where the way
    // down from the warp platform is joined west along the ridge.
    plan[0].name = "stage 6 from the save";
    plan[0].goals.insert(plan[0].goals.begin(),
                         autoplayer::walkTo((fixtures::Stage6WarpX0 + fixtures::Stage6WarpX1) / 2,
                                            (fixtures::DatasetSt6Ridge.y0 + fixtures::DatasetSt6Ridge.y1) / 2,
                                            "west along the ridge from the save's spot"));
    const std::vector<LegRecord> legs = player.play(plan, kLegFrames);

    EXPECT_EQ(player.frontEnd(), (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                           keySelectScreen1P, playLoadScreen1P}));
    ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().name + "\n" + legs.back().log);
    std::set<uint64_t> views;
    for (size_t n = 0; n < legs.size(); ++n) {
        const LegRecord& r = legs[n];
        SCOPED_TRACE(r.name + "\n" + r.log);
        RecordProperty(r.name + ", frames", r.frames);
        EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
        EXPECT_TRUE(r.heroesInPlay);
        views.insert(r.firstView);
        if (n + 1 < legs.size()) {
            EXPECT_TRUE(r.goalsDone);
            EXPECT_EQ(r.handedTo, ProcessPTR[plan[n + 1].index]);
        }
    }
    // Both visits of stage 6 start in their own places.
    EXPECT_EQ(views.size(), legs.size()) << "each leg shows its own first view";
}

}  // namespace
