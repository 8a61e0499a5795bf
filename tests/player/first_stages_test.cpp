// The game by keys alone, from the logo on: the front end answered as a player answers it, then
// stage 0 from its start to its exit gate and stage 1 from its first gate to its second, by the
// ways the data set lays out, until stage 2 is entered; once with one hero, then, from the title
// the first game quit to, with two.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/actors/hero_pools.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/flow/startup.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/art/title_order.h"
#include "tests/fixtures/dataset/stages/dataset_journey.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

// Frames a leg may take before the player gives up and quits.
constexpr int kLegFrames = 20000;

class FirstStagesByKeys : public autoplayer::PlayerMachineTest {};

TEST_F(FirstStagesByKeys, OneHeroAndThenTwoPlayStageZeroAndStageOneIntoStageTwo)
{
    for (int heroes : {1, 2}) {
        SCOPED_TRACE(heroes == 1 ? "one hero" : "two heroes");
        GamePlayer player(keys_, heroes);
        const std::vector<LegRecord> legs = player.play(autoplayer::firstStagesPlan(), kLegFrames);

        // The second game starts from the title the first one quit to.
        EXPECT_EQ(player.frontEnd(),
                  heroes == 1 ? (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                                          keySelectScreen1P, loadSelectScreen, playSelectScreen,
                                                          initNewGame})
                              : (std::vector<ScreenState>{loadTitle, playTitle, keySelectScreen2P, loadSelectScreen,
                                                          playSelectScreen, initNewGame}));
        ASSERT_EQ(legs.size(), 3u);
        std::set<uint64_t> views;
        for (size_t n = 0; n < legs.size(); ++n) {
            const LegRecord& r = legs[n];
            SCOPED_TRACE(r.name + "\n" + r.log);
            RecordProperty(std::to_string(heroes) + " heroes, " + r.name + ", frames", r.frames);
            EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
            EXPECT_TRUE(r.heroesInPlay);
            views.insert(r.firstView);
            if (n + 1 < legs.size()) {
                EXPECT_TRUE(r.goalsDone);
                EXPECT_EQ(r.handedTo, ProcessPTR[legs.size() == 3 && n == 0 ? 3 : 4]);
            }
        }
        EXPECT_EQ(views.size(), legs.size()) << "each stage shows its own first view";
        // Stage 2 is left by the quit prompt, back to the title.
        EXPECT_EQ(MainProcessPTR, loadTitle);
        EXPECT_EQ(PlayerCPUPTR, nullptr);
        EXPECT_EQ(PlayerFANPTR, nullptr);
    }
}

}  // namespace
