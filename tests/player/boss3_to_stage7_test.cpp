// From boss 3 to stage 7 by keys alone: a game saved in stage 4 on the way to the cave is loaded
// from the title; the hero walks from where the load sets it down to the cave door, fights boss 3
// out, walks stage 4 back to the gate to stage 3 and stage 3 to the middle gate, fights boss 2 out
// and picks up its key, and arrives in stage 7.
#include <gtest/gtest.h>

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
constexpr int kLegFrames = 40000;

// One hero in stage 4, with the flags of a game played to there: boss 1 beaten; in stage 3 the
// ambush and the rescue over, key 62 won and used at the door, the event stage done, key 63 left
// by the cap, won and used at the last gate; in stage 4 both statue waves, the ledge talk and the
// wave after it over, the cave still open.
fixtures::SaveFile savedInStage4()
{
    resetStageFlags();
    Stage2SAVE[41] = 0;
    for (int n : {8, 9, 10, 11, 12, 13, 14, 15})
        Stage3SAVE[n] = 0;
    for (int n : {9, 10, 12, 13})
        Stage4SAVE[n] = 0;
    return autoplayer::savedGame("LTE", 4);
}

class Boss3ToStage7ByKeys : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override { writeData(saveFileName(0, false), fixtures::save_file(savedInStage4())); }
};

TEST_F(Boss3ToStage7ByKeys, OneHeroLoadedInStage4BeatsBoss3AndBoss2IntoStage7)
{
    GamePlayer player(keys_, 1);
    player.startFromSave();
    std::vector<LegPlan> plan = {autoplayer::stage4FromTheWarpSpotToTheCave()};
    for (const LegPlan& leg : autoplayer::bossThreeToStageSevenPlan())
        plan.push_back(leg);
    const std::vector<LegRecord> legs = player.play(plan, kLegFrames);

    EXPECT_EQ(player.frontEnd(), (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                           keySelectScreen1P, playLoadScreen1P}));
    autoplayer::expectPlanPlayed(plan, legs);
    EXPECT_EQ(Stage3SAVE[16], 0) << "boss 2's key was picked up";
}

}  // namespace
