// From boss 2's end to boss 4 by keys alone: a game saved in stage 7 with the flags of a game
// played to there is loaded from the title; from the save's spot the heroes walk to where
// boss 2's end sets them down, and play on through stage 7, stage 6, boss 4 and stage 6's
// arrival after it, each leg by the ways the data set lays out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "bosses/boss_stage.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/save_files.h"
#include "heroes/player.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using autoplayer::LegPlan;
using autoplayer::LegRecord;

// Frames a leg may take before the player gives up and quits.
using autoplayer::kLegFrames;

// One hero or two in stage 7 with the flags of a game played to there: bosses 1, 3 and 2
// beaten, stage 3's ambush, rescue, door, event and key talk done, stage 4's waves, ledge talk
// and cave door passed; the warps of stages 1 to 3 open, each left by its last gate.
fixtures::SaveFile savedInStage7(int heroes)
{
    fixtures::SaveFile s = autoplayer::savedPastBoss2("S7", heroes, autoplayer::savedHero(2, 40, 7));
    autoplayer::storeStageFlags(s);
    return s;
}

// A loaded game starts at stage 7's warp spot on the west floor: first south onto the strip
// that passes the west pad, east along it, up the ramp and the corridor, down into the yard of
// the gate to stage 3, where boss 2's end sets the heroes down; past the foes there, as the
// way on goes.
autoplayer::Leg fromTheSave()
{
    using namespace fixtures;
    const int strip = autoplayer::stage7WestStrip();
    const int corridor = autoplayer::stage7CorridorRow();
    return {
        autoplayer::walkPast(DatasetSt7WestPad.x0 - 24, strip, "from the warp spot south onto the strip"),
        autoplayer::walkPast(DatasetSt7WestRamp.x0 - 20, strip, "east along it"),
        autoplayer::walkPast(DatasetSt7Stage3YardRamp.x0 - 20, corridor, "up the ramp and along the corridor"),
        autoplayer::walkPast(DatasetSt7Stage3Yard.x0 + 60, autoplayer::stage7GateFrontRow(),
                           "down into the yard, in front of the gate to stage 3"),
    };
}

class StageSevenToBossFourByKeys : public autoplayer::PlayerMachineTest, public ::testing::WithParamInterface<int> {
protected:
    void prepare() override
    {
        writeData(saveFileName(0, false), fixtures::save_file(savedInStage7(1)));
        writeData(saveFileName(0, true), fixtures::save_file(savedInStage7(2)));
    }
};

TEST_P(StageSevenToBossFourByKeys, HeroesLoadedInStage7BeatBoss4)
{
    std::vector<LegPlan> plan = autoplayer::stageSevenToBossFourPlan();
    autoplayer::Leg goals = fromTheSave();
    goals.insert(goals.end(), plan[0].goals.begin(), plan[0].goals.end());
    plan[0].goals = goals;

    autoplayer::GamePlayer player(keys_, GetParam());
    player.startFromSave();
    const std::vector<LegRecord> legs = player.play(plan, kLegFrames);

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
    EXPECT_EQ(views.size(), legs.size()) << "each leg shows its own first view";
    EXPECT_EQ(Stage6SAVE[23], 0) << "boss 4 is beaten: no more warp to it";
    EXPECT_EQ(Boss4StageOver, 1);
    // The last leg is left by the quit prompt, back to the title.
    EXPECT_EQ(MainProcessPTR, loadTitle);
}

INSTANTIATE_TEST_SUITE_P(ByKeys, StageSevenToBossFourByKeys, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("OneHero") : std::string("TwoHeroes");
                         });

}  // namespace
