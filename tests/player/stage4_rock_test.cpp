// Stage 4's saved big rock by keys: a hero of the second level, loaded in stage 4 after its waves,
// goes by the stage's way from the warp's spot up to the statue waves' ground, breaks the rock
// down stage by stage with jabs and its last stage with a fully charged blow (no jab of any level
// is hard enough), and takes the special key it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/saves/save_files.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::Goal;
using autoplayer::LegPlan;
using autoplayer::LegRecord;

// The way and the rock take some 4,000 frames; the leg is then left by the quit prompt.
constexpr int kRockLegFrames = 8000;

class StageFourRockByKeys : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override
    {
        fixtures::SaveFile s = autoplayer::savedInStage4("ROK");
        s.cpu.level = 2;
        writeData(saveFileName(0, false), fixtures::save_file(s));
    }
};

TEST_F(StageFourRockByKeys, ASecondLevelHeroBreaksItWithAChargedBlowAndTakesTheSpecialKey)
{
    // Stage 4's way from the warp's spot, where a loaded game starts, as far as the landing; then
    // to the rock over the statue waves' ground, as the way back from boss 3 goes.
    const LegPlan stage4 = autoplayer::stage4FromTheWarpSpotToTheCave();
    const auto landing = std::find_if(stage4.goals.begin(), stage4.goals.end(), [](const Goal& g) {
        return std::string(g.what) == "north onto the landing";
    });
    ASSERT_NE(landing, stage4.goals.end());
    autoplayer::Leg goals(stage4.goals.begin(), landing + 1);
    const autoplayer::Leg rock = autoplayer::bigRocksKey();
    goals.insert(goals.end(), rock.begin(), rock.end());
    const std::vector<LegPlan> plan = {{"stage 4", stage4.index, goals}};

    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::vector<LegRecord> legs = player.play(plan, kRockLegFrames);
    ASSERT_EQ(legs.size(), 1u);
    const std::string& log = legs[0].log;
    RecordProperty("stage 4 to the special key, frames", legs[0].frames);
    EXPECT_NE(log.find("the big rock broken"), std::string::npos) << log;
    EXPECT_NE(log.find("the big rock's special key taken"), std::string::npos) << log;
    EXPECT_EQ(Stage4SAVE[7], 0) << "the rock is gone for good";
    EXPECT_NE(Stage4SAVE[8], 1) << "the key no longer lies there";
}

}  // namespace
