// Headless, on the synthetic data set: two Motors on stage 3's course walk to hero 1 and swing;
// one knocked off the ledge drifts down and goes on with its knock-down, the other is beaten and
// reports its slot. On stage 1 a Condens idles on its home cells until the hero steps onto them,
// strikes, and knocked off its home comes back at its spawn point. On stage 6 a Mouse dashes at a
// far hero and hops a step on its way to a near one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "enemies/enemy_info.h"
#include "enemies/motors/condens.h"
#include "enemies/motors/motor.h"
#include "enemies/motors/mouse.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "tests/engine/actor_fakes.h"
#include "tests/fixtures/dataset/enemies/dataset_motors.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/stages/stage_fixture.h"

namespace {

// Hero 1 standing where the test puts it, recording the blows it takes.
class IdleHero : public fakes::CPUDouble {
public:
    IdleHero(int x, int y) : fakes::CPUDouble(x, y) {}
    char process() override
    {
        Z = FloorHeight = getZHeight(X, Y);
        return 1;
    }
};

class MotorsOnStage : public stagetest::StageFixture {
protected:
    // Boots, puts the test's hero 1 at (x, y) and enters the stage with the view on it.
    IdleHero& enterWithHero(int stage, int x, int y)
    {
        boot();
        loadHeroGraphics(1, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        hero_ = std::make_unique<IdleHero>(x, y);
        PlayerCPUPTR = NextPlayerCPUPTR = hero_.get();
        CPUIsLive = 1;
        PlayMODE = 1;
        StartPoint = 7;  // no start row: the hero stays where it is
        enter(stage);
        // Only the test's own enemies: the stage's placed ones would join the fight.
        EnemyList.delList();
        Enemy2List.delList();
        ControlList.delList();
        ViewX = x - 160;
        ViewY = y - 100;
        srand(1);
        return *hero_;
    }
    void TearDown() override
    {
        EnemyList.delList();
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        hero_.reset();
        StageFixture::TearDown();
    }

    std::unique_ptr<IdleHero> hero_;
};

bool attacking(char s) { return s == 3 || s == 4 || s == 16; }

TEST_F(MotorsOnStage, MotorsWalkUpSwingOneDriftsOffTheLedgeTheOtherIsBeaten)
{
    // The course's raised floor ends in a ledge at x 480; the hero waits on the ground past it.
    const int y = fixtures::DatasetCourseY + 40;
    auto& hero = enterWithHero(3, fixtures::DatasetLedgeX + 60, y);
    auto* ledge = new Motor(fixtures::DatasetLedgeX - 25, y, 0, 1, 1, 0, 0, 0, 0);
    auto* beaten = new Motor(fixtures::DatasetLedgeX + 320, y, 1, 1, 1, 0, 0, 9, 1);
    EnemyList.addActor(ledge);
    EnemyList.addActor(beaten);
    ASSERT_EQ(ledge->Z, fixtures::DatasetCourseFloor);
    std::set<char> ledgeStates, beatenStates;
    for (int t = 0; t < 3000 && !(std::any_of(ledgeStates.begin(), ledgeStates.end(), attacking) &&
                                  std::any_of(beatenStates.begin(), beatenStates.end(), attacking));
         ++t) {
        ASSERT_EQ(tick(), 1);
        ledgeStates.insert(ledge->CurState);
        beatenStates.insert(beaten->CurState);
    }
    EXPECT_TRUE(ledgeStates.count(10) && beatenStates.count(10));
    EXPECT_TRUE(beatenStates.count(30));
    EXPECT_TRUE(std::any_of(ledgeStates.begin(), ledgeStates.end(), attacking));
    ASSERT_TRUE(std::any_of(beatenStates.begin(), beatenStates.end(), attacking));
    for (int t = 0; t < 300 && hero.blows.empty(); ++t)
        ASSERT_EQ(tick(), 1);
    EXPECT_FALSE(hero.blows.empty());

    // A heavy blow from its left knocks the ledge Motor toward +x, off the ledge.
    ledge->HitStop = 0;
    ledge->setAttacked(12, 0, 0);
    int t = 0;
    for (; t < 200 && ledge->CurState != 11; ++t)
        ASSERT_EQ(tick(), 1);
    ASSERT_EQ(ledge->CurState, 11);
    EXPECT_EQ(ledge->OldState, 7);
    while (ledge->CurState == 11 && t++ < 300) {
        const int x = ledge->X;
        ASSERT_EQ(tick(), 1);
        if (ledge->CurState == 11) {
            EXPECT_EQ(ledge->X, x + 2);
        }
    }
    EXPECT_EQ(ledge->CurState, 7);
    EXPECT_EQ(ledge->Z, 0);

    beaten->setAttacked(static_cast<char>(200), 0, 0);
    for (int n = 0; n < 300 && enemyInfoSlot(9)->alive; ++n)
        ASSERT_EQ(tick(), 1);
    EXPECT_EQ(enemyInfoSlot(9)->alive, 0);
    EXPECT_EQ(enemyInfoSlot(9)->beaten, 1);
}

TEST_F(MotorsOnStage, ACondensWakesForAHeroOnItsHomeAndComesBackWhenKnockedAway)
{
    constexpr fixtures::DatasetHome home = fixtures::DatasetCondensHomes[1];
    constexpr int spawnX = home.x1 - 20, y = (home.y0 + home.y1) / 2;
    auto& hero = enterWithHero(1, home.x0 - 60, y);
    auto* condens = new Condens(spawnX, y, 1, 4, 2, 40, 3, 6);
    EnemyList.addActor(condens);
    const std::set<char> idling = {33, 11, 1, 10};
    for (int t = 0; t < 400; ++t) {
        ASSERT_EQ(tick(), 1);
        ASSERT_TRUE(idling.count(condens->CurState)) << int(condens->CurState);
    }
    hero.X = spawnX - 70;
    for (int t = 0; t < 1000 && hero.blows.empty() && hero.HP == 0; ++t)
        ASSERT_EQ(tick(), 1);
    ASSERT_TRUE(!hero.blows.empty() || hero.HP < 0);

    // The hero steps back off its home and knocks it down from its left until it slides off.
    hero.X = home.x0 - 60;
    for (int t = 0; t < 2000 && condens->CurState != 13; ++t) {
        const char s = condens->CurState;
        if ((s == 11 || s == 1 || s == 10 || s == 12) && condens->NextState == 0 && condens->HP > 8)
            condens->setAttacked(4, 0, 0);
        ASSERT_EQ(tick(), 1);
    }
    ASSERT_EQ(condens->CurState, 13);
    int away = 0;
    for (; away < 100 && condens->CurState == 13; ++away)
        ASSERT_EQ(tick(), 1);
    EXPECT_EQ(away, 40);
    EXPECT_EQ(condens->CurState, 15);
    EXPECT_EQ(condens->X, spawnX);
    EXPECT_EQ(condens->Y, y);
    EXPECT_EQ(condens->Flip, 1);
    for (int t = 0; t < 100 && condens->CurState == 15; ++t)
        ASSERT_EQ(tick(), 1);
    EXPECT_EQ(condens->CurState, 11);
}

TEST_F(MotorsOnStage, AMouseDashesAtAFarHeroAndHopsAStep)
{
    // On the mountain's top, near enough its edge that the picture shows it.
    constexpr int x = 1000, y = 1160;
    auto& hero = enterWithHero(6, x + 16 + 214, y);
    // The mountain's top stands high over the ground plane: the view is raised onto it, and the
    // hero's view follow measures from its floor there.
    hero.ViewOffsetY = BaseHeight - getZHeight(hero.X, y);
    ViewY = y + hero.ViewOffsetY - 100;
    auto* mouse = new Mouse(x, y, 0, 1, 1, 0, 0, 0);
    EnemyList.addActor(mouse);
    std::set<char> states;
    for (int t = 0; t < 1500 && !states.count(23); ++t) {
        ASSERT_EQ(tick(), 1);
        states.insert(mouse->CurState);
    }
    EXPECT_TRUE(states.count(21));
    EXPECT_TRUE(states.count(22));
    ASSERT_TRUE(states.count(23));
    EXPECT_GT(mouse->X, hero.X + 20);

    // Then a hero within walking reach past a step 20 high over the floor the mouse stands on.
    for (int t = 0; t < 100 && mouse->CurState == 23; ++t)
        ASSERT_EQ(tick(), 1);
    hero.X = mouse->X + 130;
    const int floor = getZHeight(mouse->X, y);
    for (int by = y - 40; by < y + 40; by += 8)
        for (int bx = mouse->X + 40; bx < mouse->X + 80; bx += 8)
            changeBlockZHeight(bx, by, floor + 20, 1);
    states.clear();
    for (int t = 0; t < 1500 && !states.count(2); ++t) {
        ASSERT_EQ(tick(), 1);
        states.insert(mouse->CurState);
    }
    EXPECT_TRUE(states.count(30));
    ASSERT_TRUE(states.count(2));
    for (int t = 0; t < 200 && mouse->CurState == 2; ++t)
        ASSERT_EQ(tick(), 1);
    EXPECT_EQ(mouse->Z, floor + 20);
}

}  // namespace
