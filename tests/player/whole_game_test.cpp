// The game's order played by keys alone, from the logo on: one player's run, which also saves the
// game, loses it, loads it from the title and warps by the map, and fights the final boss alone;
// and two players' run. Every leg is entered in the order of the plan, shows its own first view
// drawn over the loading picture and keeps its heroes in play (but the one meant to lose them),
// every way is done, and the run ends with the final boss, the ending's pictures and the
// program's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_over.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/title_screen.h"
#include "tests/player/boss_foes.h"
#include "tests/player/ending_pictures.h"
#include "tests/player/game_player.h"
#include "tests/player/legs_played.h"
#include "tests/player/player_machine.h"
#include "world/stage_table.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::LegPlan;
using autoplayer::LegRecord;
using autoplayer::ScreenState;

bool losesLives(const LegPlan& leg)
{
    return std::any_of(leg.goals.begin(), leg.goals.end(),
                       [](const autoplayer::Goal& g) { return g.kind == autoplayer::Goal::LoseLives; });
}

bool joins(const LegPlan& leg)
{
    return std::any_of(leg.goals.begin(), leg.goals.end(),
                       [](const autoplayer::Goal& g) { return g.kind == autoplayer::Goal::Join; });
}

// The first leg by this name in the last run of `heroes` heroes' playthrough (the one that reaches
// the ending); index -1 when it has none.
LegPlan legOfTheRun(int heroes, const char* name)
{
    const std::vector<LegPlan> plan = autoplayer::playthrough(heroes).back();
    const auto leg = std::find_if(plan.begin(), plan.end(), [name](const LegPlan& l) { return std::string(l.name) == name; });
    return leg == plan.end() ? LegPlan{"none", -1, {}} : *leg;
}

// The final boss's stage, whose fight hands over to the ending.
constexpr int kFinalBoss = 15;

TEST(WholeGamePlan, EachRunIsPlannedToTheEndingAndTheJoinHasARunOfItsOwn)
{
    for (const int heroes : {1, 2}) {
        SCOPED_TRACE(std::to_string(heroes) + " heroes");
        std::vector<std::vector<LegPlan>> plans;
        ASSERT_NO_THROW(plans = autoplayer::playthrough(heroes));
        ASSERT_FALSE(plans.empty());
        for (size_t p = 0; p < plans.size(); ++p) {
            ASSERT_FALSE(plans[p].empty());
            // Each plan but the last is lost on purpose, for the load from the title after it.
            if (p + 1 < plans.size()) {
                EXPECT_TRUE(losesLives(plans[p].back())) << plans[p].back().name;
            }
            EXPECT_FALSE(std::any_of(plans[p].begin(), plans[p].end(), joins)) << "no player joins the whole-game runs";
        }
        EXPECT_EQ(plans.back().back().index, kFinalBoss) << plans.back().back().name;
        EXPECT_FALSE(plans.back().back().goals.empty()) << "the final boss is fought, not only arrived at";
    }
    const std::vector<std::vector<LegPlan>> join = autoplayer::padJoinPlaythrough();
    ASSERT_EQ(join.size(), 1u);
    ASSERT_GE(join.front().size(), 2u);
    EXPECT_TRUE(joins(join.front().front()));
}

TEST(WholeGamePlan, TwoHeroesBackFromTheEventStageWalkPastTheFoesToTheLastGate)
{
    // Two heroes that fight for gems on the ramp knock one another off it into the deep ground,
    // and the squads crowd the last gate's yard from every side: without the words the pair walk
    // the lone hero's way along the band's south rows, past the foes from the ramp to the gate.
    const LegPlan two = legOfTheRun(2, "stage 3 after the event"), one = legOfTheRun(1, "stage 3 after the event");
    ASSERT_EQ(two.index, 6);
    EXPECT_FALSE(two.words);
    EXPECT_FALSE(two.forGems);
    ASSERT_EQ(two.goals.size(), one.goals.size());
    for (size_t i = 0; i < two.goals.size(); ++i) {
        EXPECT_EQ(two.goals[i].x, one.goals[i].x) << two.goals[i].what;
        EXPECT_EQ(two.goals[i].y, one.goals[i].y) << two.goals[i].what;
    }
    for (const char* what : {"to the foot of the ramp", "up the ramp", "east along the band's south rows",
                             "east into the last gate's yard", "onto key 63's cells", "the last gate"}) {
        const auto g = std::find_if(two.goals.begin(), two.goals.end(),
                                    [what](const autoplayer::Goal& goal) { return std::string(goal.what) == what; });
        ASSERT_NE(g, two.goals.end()) << what;
        EXPECT_TRUE(g->past) << what;
    }
}

// Two heroes fight bosses 1 and 3 without the words, each read as one alone reads it (boss 1 by
// turns at level 1), and leave boss 3's machine corridor by its own way.
TEST(WholeGamePlan, TwoHeroesFightBossesOneAndThreeAsAPlayerLearnsThem)
{
    const std::vector<LegPlan> plan = autoplayer::playthrough(2).back();
    const struct {
        int index;
        std::optional<playtest::Foe> (*foes)(int hero);
        std::optional<playtest::Foe> (*way)(int hero);
    } bosses[] = {{5, &playtest::bossOne, nullptr}, {8, &playtest::bossThree, &playtest::eastToTheMachine}};
    for (const auto& boss : bosses) {
        SCOPED_TRACE(boss.index);
        const auto leg = std::find_if(plan.begin(), plan.end(), [&boss](const LegPlan& l) { return l.index == boss.index; });
        ASSERT_NE(leg, plan.end());
        EXPECT_FALSE(leg->words);
        ASSERT_EQ(leg->goals.size(), 1u);
        EXPECT_EQ(leg->goals.front().kind, autoplayer::Goal::Boss);
        EXPECT_EQ(leg->goals.front().foes, boss.foes);
        EXPECT_EQ(leg->goals.front().way, boss.way);
    }
}

// One hero alone fights boss 2 without the words, read as a player learns it, after a hunt on
// stage 3's band for level 3 while still short of it; the power gloves it keeps for the fight
// include the store it takes by stage 3's extra life.
TEST(WholeGamePlan, OneHeroFightsBossTwoAsAPlayerLearnsItAtLevelThree)
{
    const std::vector<LegPlan> plan = autoplayer::playthrough(1).back();
    const auto named = [&plan](const char* name) {
        return std::find_if(plan.begin(), plan.end(), [name](const LegPlan& l) { return std::string(l.name) == name; });
    };
    const auto has = [](const LegPlan& leg, auto is) { return std::any_of(leg.goals.begin(), leg.goals.end(), is); };
    const auto boss = named("boss 2"), toIt = named("stage 3 to boss 2"), stage3 = named("stage 3");
    ASSERT_NE(boss, plan.end());
    ASSERT_NE(toIt, plan.end());
    ASSERT_NE(stage3, plan.end());
    EXPECT_FALSE(boss->words);
    EXPECT_EQ(boss->goals.front().foes, &playtest::bossTwo);
    EXPECT_TRUE(has(*toIt, [](const autoplayer::Goal& g) { return g.kind == autoplayer::Goal::Hunt && g.untilLevel == 3; }));
    EXPECT_TRUE(has(*stage3, [](const autoplayer::Goal& g) {
        return g.kind == autoplayer::Goal::Pick && g.x == autoplayer::kStage3GlovesX && g.y == autoplayer::kStage3GlovesY;
    }));
}

TEST(WholeGamePlan, OneHeroPlaysFromTheLoadToStageThreeWithoutTheWords)
{
    // Loaded at the title, the lone hero plays stage 1 from the save, stage 2 by its fair way
    // and boss 1 without the words.
    constexpr int kStageThree = 6, kStageTwo = 4;
    const std::vector<LegPlan> loaded = autoplayer::playthrough(1).back();
    const auto stageThree =
        std::find_if(loaded.begin(), loaded.end(), [](const LegPlan& l) { return l.index == kStageThree; });
    ASSERT_NE(stageThree, loaded.end());
    for (auto l = loaded.begin(); l != stageThree; ++l)
        EXPECT_FALSE(l->words) << l->name;
    const auto stageTwo = std::find_if(loaded.begin(), stageThree, [](const LegPlan& l) { return l.index == kStageTwo; });
    ASSERT_NE(stageTwo, stageThree);
    const auto whats = [](const autoplayer::Leg& leg) {
        std::vector<std::string> out;
        for (const autoplayer::Goal& g : leg)
            out.emplace_back(g.what);
        return out;
    };
    EXPECT_EQ(whats(stageTwo->goals), whats(autoplayer::stageTwoAsAPlayerPlaysIt().goals));
}

// The lone hero plays stage 3 without the words, each walk along the band past its crowd at a
// run (up into the yard, back up after the leaders, and back down after the rescue), the ambush's
// squads and leaders fought. Two heroes type them all through the leg.
TEST(WholeGamePlan, OneHeroPlaysStageThreeWithoutTheWords)
{
    const LegPlan one = legOfTheRun(1, "stage 3"), two = legOfTheRun(2, "stage 3");
    ASSERT_EQ(one.index, 6);
    ASSERT_EQ(two.index, 6);
    EXPECT_FALSE(one.words);
    int up = 0, down = 0;
    bool squadsFought = false;
    for (const autoplayer::Goal& g : one.goals) {
        squadsFought = squadsFought || std::string(g.what) == "the bolt squads";
        const bool upTheBand = std::string(g.what) == "east up the band to its flat part";
        const bool downTheBand = std::string(g.what) == "west down the band to the condenser's way out";
        if (g.kind == autoplayer::Goal::Walk && (upTheBand || downTheBand)) {
            EXPECT_TRUE(g.past && g.dash) << g.what;
            up += upTheBand;
            down += downTheBand;
        }
    }
    EXPECT_TRUE(squadsFought);
    EXPECT_EQ(up, 2) << "up into the yard, and back up after the leaders";
    EXPECT_EQ(down, 1) << "back down after the rescue";
    EXPECT_TRUE(two.words);
    EXPECT_EQ(two.wordsFrom, 0u);
}

// The lone hero plays every leg of its run without the words. In stage 4 it takes the telephone
// card to stage 1 for rounds for gems while still short of the third level, walks the letter ring
// from the warp's spot and saves on the card cells, and plays the stage's waves from the save,
// a try that costs more than a life given up; so too boss 3, the walk to boss 2 and boss 2.
TEST(WholeGamePlan, OneHeroPlaysEveryLegWithoutTheWords)
{
    for (const std::vector<LegPlan>& plan : autoplayer::playthrough(1))
        for (const LegPlan& l : plan)
            EXPECT_FALSE(l.words) << l.name;
    const std::vector<LegPlan> plan = autoplayer::playthrough(1).back();
    const auto card =
        std::find_if(plan.begin(), plan.end(), [](const LegPlan& l) { return std::string(l.name) == "stage 4 to the card"; });
    ASSERT_NE(card, plan.end());
    auto leg = std::next(card);
    int rounds = 0;
    for (; leg != plan.end() && leg->untilLevel == 3; ++leg, ++rounds)
        EXPECT_EQ(leg->index, 3) << "stage 1";
    EXPECT_GE(rounds, 12);
    ASSERT_NE(leg, plan.end());
    EXPECT_EQ(std::string(leg->name), "stage 4 from the warp's spot");
    const auto ring = autoplayer::theLetterRing();
    ASSERT_GT(leg->goals.size(), ring.size());
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_STREQ(leg->goals[i].what, ring[i].what);
    EXPECT_EQ(leg->goals.back().kind, autoplayer::Goal::UseKey) << "saved on the card cells";
    EXPECT_EQ(leg->goals.back().x, autoplayer::kSaveCard);
    ++leg;
    ASSERT_NE(leg, plan.end());
    EXPECT_EQ(std::string(leg->name), "stage 4, the waves");
    EXPECT_EQ(leg->livesItMayCost, 1);
    for (const char* name : {"boss 3", "stage 3 to boss 2", "boss 2"})
        EXPECT_EQ(legOfTheRun(1, name).livesItMayCost, 1) << name;
}

class LegCutShort : public autoplayer::PlayerMachineTest {};

TEST_F(LegCutShort, IsRecordedOutOfFramesWithItsWayUnfinishedAndQuitToTheTitle)
{
    GamePlayer player(keys_, 1);
    constexpr int kFrames = 200;
    const std::vector<LegPlan> plan = {autoplayer::firstStagesPlan().front()};
    const std::vector<LegRecord> legs = player.play(plan, kFrames);
    ASSERT_EQ(legs.size(), 1u);
    const LegRecord& r = legs.front();
    EXPECT_TRUE(r.outOfTime);
    EXPECT_FALSE(r.goalsDone);
    EXPECT_GT(r.frames, kFrames);
    EXPECT_EQ(r.livesLost, 0);
    EXPECT_EQ(r.levels[0], 1);
    EXPECT_EQ(r.levels[1], 0) << "no second hero played";
    EXPECT_EQ(MainProcessPTR, loadTitle);
}

class WordsFromAGoal : public autoplayer::PlayerMachineTest {};

// A leg played without the words up to one of its goals and with them after it: the first word is
// typed only once the hero has come to that goal, and the leg's account says from where.
TEST_F(WordsFromAGoal, AreFirstTypedOnceTheHeroHasComeToIt)
{
    constexpr int kFrames = 3000;
    LegPlan stage0 = autoplayer::firstStagesPlan().front();
    ASSERT_GT(stage0.goals.size(), 3u);
    stage0.words = true;
    stage0.wordsFrom = 3;
    const std::string before = stage0.goals[2].what;
    GamePlayer player(keys_, 1);
    const std::vector<LegRecord> legs = player.play({stage0}, kFrames);
    ASSERT_EQ(legs.size(), 1u);
    const LegRecord& r = legs.front();
    EXPECT_EQ(r.wordsFrom, stage0.goals[3].what);
    // The pilot's log: "frame N: <goal> reached ..." for the goal before.
    const int reachedAt = autoplayer::frameLogged(r.log, ": " + before + " ");
    ASSERT_GE(reachedAt, 0) << r.log;
    EXPECT_GE(r.wordsTypedAt, reachedAt) << r.log;
}

class WholeGameByKeys : public autoplayer::PlayerMachineTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeGameByKeys, PlaysTheGamesOrderFromTheLogo)
{
    const int heroes = GetParam();
    GamePlayer player(keys_, heroes);
    autoplayer::EndingPictures ending;
    player.lookAfterPlay = [&ending] { ending.look(); };
    const std::vector<std::vector<LegPlan>> plans = autoplayer::playthrough(heroes);
    // A game lost short of the ending is loaded again from its save, as the run autoplay records.
    const autoplayer::RunPlayed run = autoplayer::playRun(player, plans, autoplayer::kWholeGameLegFrames, autoplayer::kLoadsAgain,
                                                               autoplayer::kTriesAgain);
    ASSERT_EQ(run.plans.size(), plans.size()) << (run.legs.empty() ? "" : run.legs.back().name + "\n" + run.legs.back().log);
    EXPECT_TRUE(run.whole);
    std::set<uint64_t> views;
    size_t legCount = 0, passedBy = 0;
    bool programEnded = false;
    for (size_t p = 0; p < plans.size(); ++p) {
        const std::vector<LegPlan>& plan = plans[p];
        const std::vector<LegRecord>& legs = run.plans[p];
        ASSERT_EQ(legs.size(), plan.size()) << (legs.empty() ? "" : legs.back().name + "\n" + legs.back().log);
        for (size_t n = 0; n < legs.size(); ++n) {
            const LegRecord& r = legs[n];
            if (r.notNeeded) {
                EXPECT_GT(plan[n].untilLevel, 0) << r.name << ": only a leg that grows the heroes is passed by";
                ++passedBy;
                continue;
            }
            SCOPED_TRACE(r.name + "\n" + r.log);
            const std::string leg =
                std::to_string(heroes) + " heroes, leg " + std::to_string(legCount + n + 1) + " (" + r.name + "), ";
            RecordProperty(leg + "frames", r.frames);
            RecordProperty(leg + "lives lost", r.livesLost);
            RecordProperty(leg + "gems taken", r.gemsTaken);
            EXPECT_GT(r.firstViewChanged, 64000 / 4) << "the first view is drawn over the loading picture";
            if (!losesLives(plan[n])) {
                EXPECT_TRUE(r.heroesInPlay);
            }
            EXPECT_TRUE(r.goalsDone);
            EXPECT_FALSE(r.outOfTime);
            if (heroes == 1) {
                EXPECT_EQ(r.levels[1], 0) << "one player's run is played by its one hero alone";
            }
            EXPECT_LE(r.gemsTaken, r.gemsGiven) << "a gem is taken only where the leg gave it";
            views.insert(r.firstView);
        }
        legCount += legs.size();
        programEnded = legs.back().programEnded;
    }
    EXPECT_EQ(views.size(), legCount - passedBy) << "each leg shows its own first view";

    const std::vector<ScreenState> newGame =
        heroes == 1 ? std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle, keySelectScreen1P,
                                               loadSelectScreen, playSelectScreen, initNewGame}
                    : std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle, keySelectScreen2P,
                                               loadSelectScreen, playSelectScreen, initNewGame};
    ASSERT_GE(player.frontEnd().size(), newGame.size());
    EXPECT_EQ(std::vector<ScreenState>(player.frontEnd().begin(), player.frontEnd().begin() + newGame.size()), newGame);
    // Played to the end: the final boss hands over to the ending, which shows its pictures, each
    // its own, and ends the program.
    EXPECT_TRUE(programEnded);
    EXPECT_EQ(ending.pictures().size(), autoplayer::kEndingPictures);
    std::printf("%s", autoplayer::legTable(run.legs).c_str());
}

INSTANTIATE_TEST_SUITE_P(Heroes, WholeGameByKeys, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "OneHero" : "TwoHeroes"; });

}  // namespace
