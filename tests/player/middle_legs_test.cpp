// The middle of the game by keys alone: a game saved in stage 3 before its key disk is won is
// loaded from the title, and played from there on through the legs that lead to boss 3, each
// leg by the ways the data set lays out.
#include <gtest/gtest.h>

#include <iterator>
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

// Words taken up at a goal a scene has taken over are typed once the scene lets the hero go. A
// speed glove that runs out in the middle of the ambush's scene gives the hero its own stand back,
// and only the scene's walk to its mark still holds it: a word typed then left the scene waiting
// for good.
class WordsAfterTheAmbush : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override
    {
        fixtures::SaveFile s = autoplayer::savedInStage3();
        s.cpu.items[playtest::kSpeedGloveItem - 30] = 1;
        writeData(saveFileName(0, false), fixtures::save_file(s));
    }
};

TEST_F(WordsAfterTheAmbush, AreTypedOnceItsSceneLetsTheHeroGo)
{
    constexpr int kFrames = 8000;
    autoplayer::LegPlan stage3 = autoplayer::middleStagesPlan().front();
    autoplayer::Leg& way = stage3.goals;
    ASSERT_NE(autoplayer::goalNamed(way, "the bolt squads"), way.end());
    way.erase(std::next(autoplayer::goalNamed(way, "the bolt squads")), way.end());
    // Put on at the top of the ramp up to the middle gate's yard, it runs out some 500 frames into
    // the scene.
    const auto upTheRamp = autoplayer::goalNamed(way, "up the ramp");
    ASSERT_NE(upTheRamp, way.end());
    way.insert(std::next(upTheRamp), autoplayer::useItem(playtest::kSpeedGloveItem, "a speed glove on"));
    stage3.words = true;
    stage3.wordsFrom = static_cast<size_t>(std::distance(way.begin(), autoplayer::goalNamed(way, "the ambush")));
    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::vector<LegRecord> legs = player.play({stage3}, kFrames);
    ASSERT_EQ(legs.size(), 1u);
    const LegRecord& r = legs.front();
    // The pilot's log: "frame N: <goal> taken over by a scene" where the ambush's scene starts. It
    // holds the hero some 750 frames (its talk, and the squads brought in).
    constexpr int kSceneAtLeast = 600;
    const int takenAt = autoplayer::frameLogged(r.log, " taken over by a scene");
    ASSERT_GE(takenAt, 0) << r.log;
    EXPECT_GE(r.wordsTypedAt, takenAt + kSceneAtLeast) << r.log;
    // And the squads the scene lets in are fought: the hero is not left held where it stands.
    EXPECT_NE(r.log.find(": the bolt squads won"), std::string::npos) << r.log;
}

}  // namespace
