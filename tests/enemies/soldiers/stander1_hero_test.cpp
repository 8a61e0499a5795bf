// Headless, on the synthetic data set: the real hero 1, steered by its keys, fights a soldier on
// stage 3's course (raised to a floor the enemies stand on) until the soldier is beaten by the
// hero's own blows and reports its slot.
#include <gtest/gtest.h>

#include "enemies/enemy_info.h"
#include "enemies/soldiers/stander1.h"
#include "engine/maps/zmap.h"
#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;

class SoldierAgainstTheHero : public hero_test::HeroCourseStage {};

TEST_F(SoldierAgainstTheHero, TheHerosBlowsBeatTheSoldier)
{
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    StartPoint = 0;
    enter(3);
    dropStageEnemies();
    // The course lies at 40, below the floors enemies live on: the fight gets a floor at 220.
    for (int y = StartY - 40; y < StartY + 40; y += 8)
        for (int x = StartX - 100; x < StartX + 300; x += 8)
            changeBlockZHeight(x, y, 220, 1);
    initCurStateFuncPTR();
    PlayerCPUPTR->initPosition(StartX, StartY);
    ViewX = StartX - 160;
    ViewY = StartY + PlayerCPUPTR->ViewOffsetY - 100;
    PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy;

    int hpAfterBlows = 16, beatenAt = 0;
    ENEMYINFO slot{};
    Stander1* soldier = nullptr;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 1) {
            soldier = new Stander1(StartX + 30, StartY, 128, 64, 40, 0, 5, 0);
            EnemyList.addActor(soldier);
            return;
        }
        if (beatenAt == 0 && EnemyList.head == nullptr) {
            beatenAt = frame;
            slot = EnemyInfo[5];
            NextStage = 3;
        } else if (soldier != nullptr && beatenAt == 0) {
            hpAfterBlows = soldier->HP;
        }
        if (frame == 3000)
            NextStage = 3;
    }));
    runTo(3000, [](int frame) {
        // Taps of attack, facing the soldier on the right.
        if (frame == 2)
            press(P1RightKey);
        if (frame == 3)
            release(P1RightKey);
        if (frame > 5 && frame % 8 == 0)
            press(P1AttackKey);
        if (frame > 5 && frame % 8 == 4)
            release(P1AttackKey);
    });
    EXPECT_GT(beatenAt, 0) << "hit points left: " << hpAfterBlows;
    EXPECT_LE(hpAfterBlows, 0);
    // Beaten, not lost.
    EXPECT_EQ(slot.alive, 0);
    EXPECT_EQ(slot.beaten, 1);
}

}  // namespace
