// From boss 3 to stage 7 by keys alone: a game saved in stage 4 on the way to the cave is loaded
// from the title; the heroes walk from where the load sets them down to the cave door, fight boss
// 3 out, walk stage 4 back to the gate to stage 3 and stage 3 to the middle gate, fight boss 2 out
// and pick up its key, and arrive in stage 7; once with one hero, then with two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/flow/game_flow.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "frontend/saves/save_files.h"
#include "tests/player/game_player.h"
#include "tests/player/legs_played.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegPlan;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

// Frames a leg may take before the player gives up and quits.
using autoplayer::kLegFrames;

// A game in stage 4 with the flags of a game played to there: boss 1 beaten; in stage 3 the
// ambush and the rescue over, key 62 won and used at the door, the event stage done, key 63 left
// by the cap, won and used at the last gate; in stage 4 both statue waves, the ledge talk and the
// wave after it over, the cave still open. The second hero, in the two-player set, as the first.
fixtures::SaveFile savedInStage4()
{
    fixtures::SaveFile s = autoplayer::savedInStage4("LTE");
    s.fan = s.cpu;
    return s;
}

class Boss3ToStage7ByKeys : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override
    {
        for (bool twoPlayerSet : {false, true})
            writeData(saveFileName(0, twoPlayerSet), fixtures::save_file(savedInStage4()));
    }
};

TEST_F(Boss3ToStage7ByKeys, OneHeroAndThenTwoLoadedInStage4BeatBoss3AndBoss2IntoStage7)
{
    std::vector<LegPlan> plan = {autoplayer::stage4FromTheWarpSpotToTheCave()};
    for (const LegPlan& leg : autoplayer::bossThreeToStageSevenPlan())
        plan.push_back(leg);
    for (int heroes : {1, 2}) {
        SCOPED_TRACE(heroes == 1 ? "one hero" : "two heroes");
        GamePlayer player(keys_, heroes);
        player.startFromSave();
        const std::vector<LegRecord> legs = player.play(plan, kLegFrames);

        // The second game is loaded from the title the first one quit to.
        EXPECT_EQ(player.frontEnd(),
                  heroes == 1 ? (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                          keySelectScreen1P, playLoadScreen1P})
                              : (std::vector<ScreenState>{loadTitle, playTitle, keySelectScreen2P, playLoadScreen2P}));
        autoplayer::expectPlanPlayed(plan, legs, std::to_string(heroes) + " heroes, ");
        EXPECT_EQ(Stage3SAVE[16], 0) << "boss 2's key was picked up";
    }
}

}  // namespace
