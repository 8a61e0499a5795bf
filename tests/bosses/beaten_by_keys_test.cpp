// Each boss beaten by a player's keys alone: from the stage's start as the game enters it until
// the stage hands over to the next, the heroes driven by the test player on their bound presets.
// The player keeps its hero blinking with the invincibility word, which the game's pause takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bosses/boss1.h"
#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss2/motor_boss.h"
#include "enemies/enemy_info.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "tests/bosses/boss5/boss5_fixture.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/player/fighter.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

using bosstest::BossFixture;
using playtest::Fighter;
using playtest::Foe;

// The nearest enemy on the lists that can still be struck.
std::optional<Foe> nearestEnemy(int n)
{
    Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    // A body stranded high on a wall is out of any hero's reach.
    return playtest::nearestFoe(EnemyList, *h, [h](const Realactor& a) { return a.HP > 0 && a.Z - h->Z < 200; });
}

int lastEnergy[3];
void trace(int frame, const Realactor* boss, std::optional<Foe> foe)
{
    if (std::getenv("FIGHT_TRACE"))
        for (int n = 1; n <= 2; ++n)
            if (Player* h = heroByIndex(n)) {
                if (h->Energy < lastEnergy[n])
                    std::printf("%d hero%d lost %d in st %d blink %d attr %d\n", frame, n, lastEnergy[n] - h->Energy,
                                int(h->CurState), h->BlinkTime, int(h->Attribute));
                lastEnergy[n] = h->Energy;
            }
    if (!std::getenv("FIGHT_TRACE") || frame % 100 != 0)
        return;
    for (int n = 1; n <= 2; ++n)
        if (Player* h = heroByIndex(n); h && (n == 1 ? CPUIsLive : FANIsLive))
            std::printf("%d hero%d %d,%d,%d st %d E %d blink %d | ", frame, n, h->X, h->Y, h->Z, int(h->CurState),
                        h->Energy, h->BlinkTime);
    if (boss)
        std::printf("boss %d,%d,%d st %d hp %d", boss->X, boss->Y, boss->Z, int(boss->CurState), boss->HP);
    if (foe)
        std::printf(" foe %d,%d,%d", foe->x, foe->y, foe->z);
    for (Backactor* b = BackList.head; b; b = b->next)
        if (auto* c = dynamic_cast<Cooler*>(b))
            std::printf(" cooler %d,%d e %d st %d", c->X, c->Y, c->Energy, int(c->State));
    std::printf(" items %d view %d,%d\n", ItemList.head != nullptr, ViewX, ViewY);
}

// Plays frame by frame while `step` (one frame of the stage, false once it has ended) goes on, at
// most `most` frames; `foeOf(n)` names what hero n goes for. Returns the frames played.
std::optional<Foe> nowhere(int)
{
    return std::nullopt;
}

template <class Step, class FoeOf, class BossNow, class WayOf = decltype(&nowhere)>
int playOut(int most, Step step, FoeOf foeOf, BossNow bossNow, WayOf wayOf = &nowhere)
{
    Fighter f1(1), f2(2);
    // The words act on every hero in play: one player types them.
    Fighter& typist = CPUIsLive ? f1 : f2;
    typist.shielded = typist.cooled = true;
    if (const char* c = std::getenv("FIGHT_CHARGE"))
        f1.charge = f2.charge = std::atoi(c);
    int frames = 0;
    for (bool on = true; frames < most && on; ++frames) {
        f1.way = wayOf(1);
        f2.way = wayOf(2);
        f1.play(foeOf(1));
        f2.play(foeOf(2));
        on = step();
        trace(frames, bossNow(), foeOf(1));
    }
    std::printf("%d frames, %d shields and %d cools typed\n", frames, f1.shields() + f2.shields(), f1.cools() + f2.cools());
    return frames;
}

class BeatenByKeys : public BossFixture {
protected:
    template <class FoeOf, class BossNow>
    int playOut(int most, FoeOf foeOf, BossNow bossNow)
    {
        return ::playOut(most, [this] { return tick() == 1 && end() == BossPass::Go; }, foeOf, bossNow);
    }
};

TEST_F(BeatenByKeys, Boss1)
{
    boot();
    bosstest::buildHeroes(true, false);
    enter();
    playOut(20000, nearestEnemy, [] { return boss(); });
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[6]);
}

TEST_F(BeatenByKeys, DISABLED_Boss2)
{
    boot();
    bosstest::buildHeroes(true, false);
    initCurStateFuncPTR();
    Stage3SAVE[7] = Stage3SAVE[16] = 1;
    enter(bossStageRow(2), loadBoss2Stage);
    playOut(30000, nearestEnemy, [] { return enemyInfoSlot(MotorBossSlot)->actor; });
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[12]);
    EXPECT_EQ(Stage3SAVE[16], 0) << "the key was picked up";
}

class Boss3ByKeys : public boss3test::Boss3Fixture {};

// What stands in hero n's way on boss stage 3: a roach, else a cooler of the machine still
// standing, else the corridor further on.
std::optional<Foe> boss3Foe(int n)
{
    Player* h = heroByIndex(n);
    if (h == nullptr)
        return std::nullopt;
    if (auto roach = nearestEnemy(n))
        return roach;
    if (auto cooler = playtest::nearestFoe(BackList, *h, [](const Backactor& a) {
            return dynamic_cast<const Cooler*>(&a) != nullptr;
        }))
        return cooler;
    return std::nullopt;
}

TEST_F(Boss3ByKeys, Boss3)
{
    enterStage(true, false);
    Stage3SAVE[6] = 1;
    // The corridor leads east to the machine.
    const auto east = [](int n) -> std::optional<Foe> {
        Player* h = heroByIndex(n);
        return h ? std::optional<Foe>(Foe{h->X + 100, 240, 0}) : std::nullopt;
    };
    ::playOut(30000, [this] { return tick() == 1 && end() == BossPass::Go; }, boss3Foe,
              []() -> const Realactor* { return nullptr; }, east);
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[7]);
}

class Boss4ByKeys : public boss4test::Boss4Test {};

TEST_F(Boss4ByKeys, DISABLED_Boss4)
{
    enterWith(true, false);
    Stage1SAVE[15] = 1;
    Stage6SAVE[23] = 1;
    ::playOut(30000, [this] { return tick() == 1 && end() == BossPass::Go; }, nearestEnemy, [] { return MegaPTR; });
    EXPECT_EQ(end(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[10]);
    EXPECT_EQ(Stage1SAVE[15], 0) << "the key was picked up";
}

class Boss5ByKeys : public boss5test::Boss5Test {};

TEST_F(Boss5ByKeys, DISABLED_Boss5)
{
    enterWith(true, false);
    beginIntro();
    const auto boss = [] { return BossOckPTR; };
    ::playOut(5000, [this] { return introTick() == 1 && introEnd() == OckPass::Go; }, nearestEnemy, boss);
    ASSERT_EQ(introEnd(), OckPass::Done);
    beginFight();
    ::playOut(30000, [this] { return fightTick() == 1 && fightEnd() == BossPass::Go; }, nearestEnemy, boss);
    EXPECT_EQ(fightEnd(), BossPass::Leave);
    EXPECT_EQ(MainProcessPTR, playBossOckStageEnd);
}

}  // namespace
