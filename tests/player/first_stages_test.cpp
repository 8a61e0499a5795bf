// The game by keys alone, from the logo on: the front end answered as a player answers it, then
// stage 0 from its start to its exit gate, stage 1 from its first gate to its second, stage 2 from
// its first gate to its exit gate, boss 1 fought out, until stage 3 is entered, by the ways the
// data set lays out, with one hero and with two.
#include <gtest/gtest.h>

#include <algorithm>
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
using autoplayer::kLegFrames;

class FirstStagesByKeys : public autoplayer::PlayerMachineTest {
protected:
    void playFromTheLogo(int heroes, std::vector<autoplayer::LegPlan> plan = {}, int legFrames = kLegFrames)
    {
        GamePlayer player(keys_, heroes);
        if (plan.empty())
            plan = autoplayer::firstStagesPlan(heroes);
        const std::vector<LegRecord> legs = player.play(plan, legFrames);

        EXPECT_EQ(player.frontEnd(),
                  (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle,
                                            heroes == 1 ? keySelectScreen1P : keySelectScreen2P, loadSelectScreen,
                                            playSelectScreen, initNewGame}));
        ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().name + "\n" + legs.back().log);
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
                EXPECT_EQ(r.handedTo, ProcessPTR[plan[n + 1].index]);
            }
        }
        EXPECT_EQ(views.size(), legs.size()) << "each stage shows its own first view";
        // The last leg is left by the quit prompt, back to the title.
        EXPECT_EQ(MainProcessPTR, loadTitle);
        EXPECT_EQ(PlayerCPUPTR, nullptr);
        EXPECT_EQ(PlayerFANPTR, nullptr);
    }
};

TEST_F(FirstStagesByKeys, OneHeroPlaysStagesZeroToTwoAndBossOneIntoStageThree) { playFromTheLogo(1); }

TEST_F(FirstStagesByKeys, TwoHeroesPlayStagesZeroToTwoAndBossOneIntoStageThree) { playFromTheLogo(2); }

// Stage 2 played by one hero without the words, from the way stages 0 and 1 of a new game leave
// it (the whole game's run meets it after a load), in the frames the whole game gives it: played
// fair it takes over the tests' usual 40,000 at nearly half the shuffles.
TEST_F(FirstStagesByKeys, OneHeroPlaysStageTwoWithoutTheWords)
{
    std::vector<autoplayer::LegPlan> plan = autoplayer::firstStagesPlan(1);
    std::replace_if(plan.begin(), plan.end(), [](const autoplayer::LegPlan& l) { return l.index == 4; },
                    autoplayer::stageTwoAsAPlayerPlaysIt());
    playFromTheLogo(1, plan, autoplayer::kWholeGameLegFrames);
}

}  // namespace
