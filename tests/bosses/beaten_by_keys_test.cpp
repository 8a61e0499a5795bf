// Each boss beaten by a player's keys alone: from the stage's start as the game enters it until
// the stage hands over to the next, the heroes driven by the test player on their bound presets.
// The game's own pause words keep them going: the invincibility word whenever a hero stops
// blinking, the energy word (which also cools) whenever one runs hot or low. No test writes any
// energy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "bosses/boss1.h"
#include "bosses/boss2/boss2_stage.h"
#include "enemies/enemy_info.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "tests/bosses/boss5/boss5_fixture.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/player/boss_foes.h"
#include "tests/player/fighter.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using playtest::Fighter;
using playtest::Foe;
using playtest::nearestEnemy;
using playtest::roachOrCooler;

std::optional<Foe> nowhere(int)
{
    return std::nullopt;
}

struct Tactics {
    bool thunder = false;  // the thunder where it reaches, else blows and jump kicks
};

// Plays frame by frame while `step` (one frame of the stage, false once the stage has ended) goes
// on, at most `most` frames. Hero n goes for `foeOf(n)`, else picks up what lies about, else
// walks toward `wayOf(n)`. The frames played are recorded as `part`.
template <class Step, class FoeOf, class WayOf = decltype(&nowhere)>
void playOut(const char* part, int most, Step step, FoeOf foeOf, Tactics tactics = {}, WayOf wayOf = &nowhere)
{
    Fighter f1(1), f2(2);
    f1.thunder = f2.thunder = tactics.thunder;
    // The words act on every hero in play: one player types them.
    Fighter& typist = CPUIsLive ? f1 : f2;
    typist.shielded = typist.cooled = true;
    int frames = 0;
    for (bool on = true; on && frames < most; ++frames) {
        f1.way = wayOf(1);
        f2.way = wayOf(2);
        f1.play(foeOf(1));
        f2.play(foeOf(2));
        on = step();
    }
    ::testing::Test::RecordProperty(part, frames);
}

class BossByKeys : public bosstest::BossFixture {};

TEST_F(BossByKeys, Boss1FallsToBlowsOfOneHero)
{
    std::srand(1);  // the game's draws from one seed
    boot();
    bosstest::buildHeroes(true, false);
    Stage2SAVE[41] = 1;
    enter();
    playOut("frames", 20000, [this] { return playOn(); }, nearestEnemy);
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[6]);
    EXPECT_EQ(Stage2SAVE[41], 0);
}

TEST_F(BossByKeys, Boss2FallsToBlowsAndJumpKicksOfTwoHeroes)
{
    std::srand(1);  // the game's draws from one seed
    boot();
    bosstest::buildHeroes(true, true);
    initCurStateFuncPTR();
    Stage3SAVE[7] = Stage3SAVE[16] = 1;
    enter(bossStageRow(2), loadBoss2Stage);
    playOut("frames", 120000, [this] { return playOn(); }, nearestEnemy);
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[12]);
    EXPECT_EQ(Stage3SAVE[16], 0) << "the key was picked up";
}

class Boss3ByKeys : public boss3test::Boss3Fixture {};

TEST_F(Boss3ByKeys, Boss3FallsToBlowsOfOneHeroWhoWalksTheCorridor)
{
    std::srand(1);  // the game's draws from one seed
    enterStage(true, false);
    Stage3SAVE[6] = 1;
    playOut("frames", 60000, [this] { return playOn(); }, roachOrCooler, {}, playtest::eastToTheMachine);
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[7]);
}

class Boss4ByKeys : public boss4test::Boss4Test {};

TEST_F(Boss4ByKeys, Boss4FallsToTheThunderOfTwoHeroes)
{
    std::srand(1);  // the game's draws from one seed
    enterWith(true, true);
    Stage1SAVE[15] = 1;
    Stage6SAVE[23] = 1;
    playOut("frames", 50000, [this] { return playOn(); }, nearestEnemy, {.thunder = true});
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[10]);
    EXPECT_EQ(Stage1SAVE[15], 0) << "the key was picked up";
}

class Boss5ByKeys : public boss5test::Boss5Test {};

TEST_F(Boss5ByKeys, Boss5FallsToTheThunderOfTwoHeroesAndTheEndSceneFollows)
{
    std::srand(1);  // the game's draws from one seed
    enterWith(true, true);
    beginIntro();
    playOut("intro frames", 5000, [this] { return introTick() == 1 && introEnd() == OckPass::Go; }, nearestEnemy);
    ASSERT_EQ(introEnd(), OckPass::Done);
    beginFight();
    playOut("fight frames", 120000, [this] { return fightTick() == 1 && fightEnd() == BossPass::Go; }, nearestEnemy,
            {.thunder = true});
    ASSERT_EQ(fightEnd(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, playBossOckStageEnd);
    beginOckEnd();
    OckPass pass = OckPass::Go;
    playOut("end frames", 20000, [&pass] { return (pass = ockEndPass()) == OckPass::Go; }, nowhere);
    EXPECT_EQ(pass, OckPass::Done);
}

}  // namespace
