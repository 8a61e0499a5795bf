// The middle of the game by keys alone: a game saved in stage 3 before its key disk is won is
// loaded from the title, and played from there on through the legs that lead to boss 3, each
// leg by the ways the data set lays out.
#include <gtest/gtest.h>

#include <string>

#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "heroes/player.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/game_player.h"
#include "tests/player/legs_played.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

// Frames a leg may take before the player gives up and quits.
using autoplayer::kLegFrames;

class MiddleLegsByKeys : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override { writeData(saveFileName(0, false), fixtures::save_file(autoplayer::savedInStage3())); }
};

TEST_F(MiddleLegsByKeys, OneHeroLoadedInStage3PlaysIntoBoss3)
{
    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::vector<autoplayer::LegPlan> plan = autoplayer::middleStagesPlan();
    const std::vector<LegRecord> legs = player.play(plan, kLegFrames);

    EXPECT_EQ(player.frontEnd(), (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                           keySelectScreen1P, playLoadScreen1P}));
    autoplayer::expectPlanPlayed(plan, legs);
}

}  // namespace
