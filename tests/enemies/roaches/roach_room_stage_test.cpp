// Headless, on the synthetic data set, with an idle hero 1 on a raised corridor: three roaches
// dropped into slots 1 to 3 land, idle, plan and bite, and beaten die on their landed ticks; on
// stage 7 a monitor wanders and throws its head, which bounces and bursts; on stage 6 a walking
// bomb homes in, grows on two bumps and a hit, and explodes next to the hero and a breakable.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/enemy_info.h"
#include "enemies/monitor/monitor.h"
#include "enemies/roaches/roach.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "tests/enemies/flinching_hero.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "world/effects/bursts.h"
#include "stages/stage_modules.h"

namespace {

using stagetest::FrameProbe;

constexpr int kX = 1400, kY = 1000, kRoomFloor = 220;

using RoomHero = enemytest::FlinchingHero;

class RoachRoomOnStage : public stagetest::StageTest {
protected:
    // Boots, enters the stage with the idle hero at (kX, kY) and runs its frame loop with
    // `onFrame` each frame until it asks to stop (returns true) or 20000 frames have passed (the
    // monitor throws its head only now and then: one chance in 1024 a tick while the hero is far
    // enough ahead). The view's top is `viewAbove` rows above the hero.
    void run(char (*load)(), const std::function<bool(int)>& onFrame, int viewAbove = 100)
    {
        boot();
        loadHeroGraphics(1, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        hero_ = new RoomHero(kX, kY);
        PlayerCPUPTR = NextPlayerCPUPTR = hero_;
        CPUIsLive = 1;
        PlayMODE = 1;
        StartPoint = 7;  // no entry row: the hero stays where it is
        stagetest::loadAndInit(load);
        ViewX = kX - 160;
        ViewY = kY - viewAbove;
        ControlList.addControl(new FrameProbe([this, onFrame](int frame) {
            if (frame == 1) {
                // The synthetic stages' floor lies below the world's: the scene gets a corridor,
                // inside the window where the enemy list runs.
                for (int y = kY - 40; y < kY + 40; y += 8)
                    for (int x = kX - 300; x < kX + 300; x += 8)
                        changeBlockZHeight(x, y, kRoomFloor, 1);
                srand(1);
            }
            if (onFrame(frame) || frame == 20000)
                NextStage = 3;
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
    }
    void TearDown() override
    {
        delete hero_;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        stagetest::StageTest::TearDown();
    }

    template <class T>
    static int onList()
    {
        int n = 0;
        for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
            n += dynamic_cast<T*>(a) != nullptr;
        return n;
    }
    template <class T>
    static int effects()
    {
        int n = 0;
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            n += dynamic_cast<T*>(e) != nullptr;
        return n;
    }

    RoomHero* hero_ = nullptr;
};

TEST_F(RoachRoomOnStage, ThreeDroppedRoachesLandBiteAndDieOnTheirLandedTicks)
{
    int landed = 0, bitten = 0, beatenAt = 0, goneAt = 0;
    ENEMYINFO slots[3] = {};
    run(loadStage1, [&](int frame) {
        if (frame == 1) {
            for (int s = 1; s <= 3; ++s)
                EnemyList.addActor(new Roach(kX + 40 + 30 * s, kY - 10 + 8 * s, 400, 1, 1, s, 1));
            return false;
        }
        int dropping = 0;
        for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
            dropping += a->CurState == 8;
        if (landed == 0 && dropping == 0)
            landed = frame;
        if (bitten == 0 && !hero_->blows.empty()) {
            bitten = frame;
            EXPECT_EQ(hero_->blows.front().power, 8);
            EXPECT_EQ(hero_->blows.front().kind, 13);
        }
        // Once they have bitten, the hero's blows beat them: knocked down hard enough to die.
        if (bitten != 0 && beatenAt == 0 && frame > bitten + 20) {
            beatenAt = frame;
            for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
                a->setAttacked(70, 0, 0);
        }
        if (beatenAt != 0 && goneAt == 0 && onList<Roach>() == 0) {
            goneAt = frame;
            for (int s = 1; s <= 3; ++s)
                slots[s - 1] = EnemyInfo[s];
        }
        return goneAt != 0;
    }, 250);  // a view high enough that the enemy list runs them from 400 up
    EXPECT_GT(landed, 0);
    ASSERT_GT(bitten, landed);
    ASSERT_GT(goneAt, 0);
    // Knocked down, landed on tick 23, dead from tick 50, gone 31 ticks later.
    EXPECT_GE(goneAt - beatenAt, 50 - 23 + 31);
    for (const ENEMYINFO& s : slots) {
        EXPECT_EQ(s.alive, 0);
        EXPECT_EQ(s.beaten, 1);
    }
}

TEST_F(RoachRoomOnStage, AMonitorWandersAndThrowsItsHeadWhichBouncesAndBursts)
{
    int thrownAt = 0, burstAt = 0;
    run(loadStage7, [&](int frame) {
        if (frame == 1) {
            // The scene's monitor alone: the stage's own monitors and pianos leave first.
            EnemyList.delList();
            EnemyList.addActor(new Monitor(kX + 200, kY, 0, 1));
            return false;
        }
        if (thrownAt == 0 && effects<MonHead>() > 0)
            thrownAt = frame;
        if (thrownAt != 0 && burstAt == 0 && effects<MonHead>() == 0) {
            burstAt = frame;
            EXPECT_EQ(effects<EffectEnemyDie>(), 1);
        }
        return burstAt != 0;
    });
    ASSERT_GT(thrownAt, 0);
    EXPECT_GT(burstAt, thrownAt);
    // On its way it also came close enough to strike, with both blows of its strike.
    bool first = false, second = false;
    for (const auto& b : hero_->blows) {
        first = first || (b.power == 8 && b.kind == 13);
        second = second || (b.power == 12 && b.kind == 13);
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(RoachRoomOnStage, AWalkingBombGrowsOnBumpsAndAHitAndExplodesByTheHeroAndABreakable)
{
    auto* breakable = new fakes::BackDouble(kX + 20, kY - 5, kRoomFloor);
    int bumps = 0, hitAt = 0, litAt = 0, goneAt = 0;
    size_t heroBlows = 0, breakableBlows = 0;
    ENEMYINFO slot{};
    run(loadStage6, [&](int frame) {
        if (frame == 1) {
            // The scene's bomb alone: the stage's own bombs (one of them in slot 2) leave first.
            EnemyList.delList();
            BackList.addActor(breakable);
            EnemyList.addActor(new WalkBomb(kX + 120, kY, 0, 2, 0, 0));
            return false;
        }
        if (hero_->blows.size() > heroBlows) {
            heroBlows = hero_->blows.size();
            bumps += hero_->blows.back().power == 3;
        }
        WalkBomb* bomb = nullptr;
        for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
            if (auto* b = dynamic_cast<WalkBomb*>(a))
                bomb = b;
        if (bomb != nullptr && hitAt == 0 && bomb->Form == WalkBomb::FormLarge && bomb->CurState == 30) {
            hitAt = frame;
            bomb->setAttacked(5, 0, 0);
        }
        if (bomb != nullptr && litAt == 0 && bomb->lit())
            litAt = frame;
        if (litAt != 0 && bomb == nullptr) {
            goneAt = frame;
            slot = EnemyInfo[2];
            breakableBlows = breakable->blows.size();
        }
        return goneAt != 0;
    });
    EXPECT_EQ(bumps, 2);
    ASSERT_GT(hitAt, 0);
    ASSERT_GT(litAt, hitAt);
    ASSERT_GT(goneAt, litAt);
    EXPECT_EQ(hero_->blows.back().power, 13);
    EXPECT_EQ(hero_->blows.back().kind, 0);
    EXPECT_EQ(breakableBlows, 1u);
    EXPECT_EQ(slot.alive, 0);
    EXPECT_EQ(slot.beaten, 1);
}

}  // namespace
