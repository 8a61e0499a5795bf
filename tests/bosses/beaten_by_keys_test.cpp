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
    return playtest::nearestFoe(EnemyList, *h, [](const Realactor& a) { return a.HP > 0; });
}

void trace(int frame, const Realactor* boss)
{
    if (!std::getenv("FIGHT_TRACE") || frame % 100 != 0)
        return;
    for (int n = 1; n <= 2; ++n)
        if (Player* h = heroByIndex(n); h && (n == 1 ? CPUIsLive : FANIsLive))
            std::printf("%d hero%d %d,%d,%d st %d E %d blink %d | ", frame, n, h->X, h->Y, h->Z, int(h->CurState),
                        h->Energy, h->BlinkTime);
    if (boss)
        std::printf("boss %d,%d,%d st %d hp %d", boss->X, boss->Y, boss->Z, int(boss->CurState), boss->HP);
    std::printf(" items %d\n", ItemList.head != nullptr);
}

class BeatenByKeys : public BossFixture {
protected:
    // Plays the stage until it ends or `most` frames went by; `foeOf(n)` names what hero n goes
    // for. Returns the frames played.
    template <class FoeOf, class BossNow>
    int playOut(int most, FoeOf foeOf, BossNow bossNow)
    {
        Fighter f1(1), f2(2);
        f1.shielded = f2.shielded = true;
        int frames = 0;
        for (; frames < most && end() == BossPass::Go; ++frames) {
            f1.play(foeOf(1));
            f2.play(foeOf(2));
            tick();
            trace(frames, bossNow());
        }
        std::printf("%d frames, %d shields typed\n", frames, f1.shields() + f2.shields());
        return frames;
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

}  // namespace
