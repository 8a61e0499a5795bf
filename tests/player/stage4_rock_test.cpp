// Stage 4's saved big rock by keys: a hero of the second level, loaded in stage 4 after its waves,
// goes by the stage's way from the warp's spot up to the statue waves' ground, breaks the rock
// down stage by stage with jabs and its last stage with a fully charged blow (no jab of any level
// is hard enough), and takes the special key it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/saves/save_files.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/fighter.h"
#include "tests/player/game_player.h"
#include "tests/player/legs_played.h"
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

// Stage 4's way from the warp's spot, where a loaded game starts, as far as the landing; then the
// first `rockGoals` goals of the rock's (to it over the statue waves' ground, as the way back from
// boss 3 goes). Empty when the stage's way no longer leads onto the landing.
autoplayer::Leg toTheRock(std::size_t rockGoals)
{
    const LegPlan stage4 = autoplayer::stage4FromTheWarpSpotToTheCave();
    const auto landing = autoplayer::goalNamed(stage4.goals, "north onto the landing");
    if (landing == stage4.goals.end())
        return {};
    autoplayer::Leg goals(stage4.goals.begin(), landing + 1);
    const autoplayer::Leg rock = autoplayer::bigRocksKey();
    goals.insert(goals.end(), rock.begin(), rock.begin() + std::min(rockGoals, rock.size()));
    return goals;
}

TEST_F(StageFourRockByKeys, ASecondLevelHeroBreaksItWithAChargedBlowAndTakesTheSpecialKey)
{
    const autoplayer::Leg goals = toTheRock(autoplayer::bigRocksKey().size());
    ASSERT_FALSE(goals.empty());
    const std::vector<LegPlan> plan = {{"stage 4", autoplayer::stage4FromTheWarpSpotToTheCave().index, goals}};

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

TEST_F(StageFourRockByKeys, TheBananasOnTheWayToTheRockAreJumpedWithoutTheWords)
{
    // Five bananas wait on the statue waves' ground; no blow beats them, and one that slides into
    // a hero's feet, or is walked into, trips it (4 energy, and a long while on the ground). The
    // hero plays without the words from the landing over that ground to the rock's east side,
    // where the bananas gather after it.
    // The rock's first two goals: west towards it, and south down its east side.
    const autoplayer::Leg goals = toTheRock(2);
    ASSERT_FALSE(goals.empty());
    const std::vector<LegPlan> plan = {{"stage 4", autoplayer::stage4FromTheWarpSpotToTheCave().index, goals, false}};
    // The walk takes some 2,500 frames; the bananas that then gather round the hero standing
    // there are the rock's fight, not the walk's.
    constexpr int kToTheRockFrames = 2800;
    // A motor met on the first wave's ground is struck with one thunder (5 energy); a single
    // trip on the way would cost 4 more.
    constexpr int kThunderOnTheMotor = 5;

    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::vector<LegRecord> legs = player.play(plan, kToTheRockFrames);
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_TRUE(legs[0].goalsDone) << legs[0].log;
    EXPECT_LE(legs[0].energyTaken, kThunderOnTheMotor) << legs[0].log;
}

}  // namespace

namespace {

// The statue waves' ground as a lone hero without the words meets it on the way up from the warp's
// spot: the first wave beaten (three bananas left where its foes fell), the second still to
// come, and the eight power gloves of stage 3's store held.
class StageFourRockWithoutTheWords : public autoplayer::PlayerMachineTest {
protected:
    void prepare() override
    {
        // The save's item counts start at item 30.
        constexpr int kFirstItem = 30, kSecondWaveToCome = 10;
        fixtures::SaveFile s = autoplayer::savedInStage4("ROK");
        s.cpu.level = 2;
        s.cpu.items[playtest::kPowerGloveItem - kFirstItem] = 8;
        Stage4SAVE[kSecondWaveToCome] = 1;
        autoplayer::storeStageFlags(s);
        writeData(saveFileName(0, false), fixtures::save_file(s));
    }
};

TEST_F(StageFourRockWithoutTheWords, TheHeroWalksTheBananasAwayForItsChargedBlowAndTakesTheKey)
{
    // The bananas come at a hero standing at the rock by turns, and none leaves it the two
    // hundred frames a charged blow takes to build: the hero walks them away east along the
    // ground, comes back at a run ahead of them and strikes. Standing there through them, it lay
    // tripped most of the time and lost its lives before the last stage gave way.
    const autoplayer::Leg goals = toTheRock(autoplayer::bigRocksKey().size());
    ASSERT_FALSE(goals.empty());
    const std::vector<LegPlan> plan = {{"stage 4", autoplayer::stage4FromTheWarpSpotToTheCave().index, goals, false}};

    GamePlayer player(keys_, 1);
    player.startFromSave();
    const std::vector<LegRecord> legs = player.play(plan, kRockLegFrames);
    ASSERT_EQ(legs.size(), 1u);
    const LegRecord& r = legs[0];
    RecordProperty("stage 4 to the special key without the words, frames", r.frames);
    EXPECT_TRUE(r.goalsDone) << r.log;
    EXPECT_EQ(Stage4SAVE[7], 0) << "the rock is gone for good";
    // The way takes some 2,500 frames, the rock half as many again or more: between its blows the
    // hero steps off the rows of the bananas that come at it, which takes longer than jumping them
    // (the key was taken by frame 4,852) and costs far less (86 of the bar was lost in the leg
    // then, 29 now). The hero then stands among the bananas till the leg's frames run out.
    constexpr int kKeyBy = 7500, kMostTaken = 50;
    const int keyAt = autoplayer::frameLogged(r.log, ": the big rock's special key taken");
    EXPECT_GT(keyAt, 0) << r.log;
    EXPECT_LE(keyAt, kKeyBy) << r.log;
    EXPECT_LE(r.energyTaken, kMostTaken) << r.log;
}

}  // namespace
