// Headless, on the synthetic data set. Stage 1: two chasing soldiers come through their
// respawners into slots 47 and 48 and punch an idle hero 1; a dormant brawler wakes when it is hit,
// another rushes along its lane, and a disc hops a 30-pixel step. Stage 0: the guard character
// swats the approaching hero, shields against a blow and runs off when told.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "enemies/enemy_info.h"
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/high_quality.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/trans1.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "stages/object_placement.h"
#include "stages/stage_modules.h"

namespace {

using stagetest::FrameProbe;

constexpr int kStartX = 1400, kStartY = 1000, kFloor = 220, kStep = 250;

// Hero 1 on the floor, recording the blows it takes; the test walks it where it wants it.
class TestHero : public fakes::CPUDouble {
public:
    TestHero() : fakes::CPUDouble(kStartX, kStartY) { HalfDepth = 6; Energy = 100; }
    char process() override
    {
        Z = FloorHeight = getZHeight(X, Y);
        return 1;
    }
};

class SoldierClassesOnStage : public stagetest::StageTest {
protected:
    TestHero* hero = nullptr;

    // Enters a stage with the test's hero 1 at the start point and the view centred on it.
    void enterWithHero(char (*load)())
    {
        boot();
        loadHeroGraphics(1, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        hero = new TestHero;
        PlayerCPUPTR = NextPlayerCPUPTR = hero;
        CPUIsLive = 1;
        PlayMODE = 1;
        StartPoint = 7;
        stagetest::loadAndInit(load);
        ViewX = kStartX - 160;
        ViewY = kStartY - 100;
        srand(1);
    }
    void TearDown() override
    {
        // The hero is the test's: gone before the stage machine would free it as its own.
        delete hero;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        StageTest::TearDown();
    }
    // The synthetic stages' floor lies at 0, where an enemy is lost at once: the fight gets one.
    static void raiseFloor(int fromX, int toX, int fromY, int toY, int height)
    {
        for (int y = fromY; y < toY; y += 8)
            for (int x = fromX; x < toX; x += 8)
                changeBlockZHeight(x, y, height, 1);
    }
};

TEST_F(SoldierClassesOnStage, TracersComeThroughTheirSlotsAndPunchBrawlersWakeAndRushADiscHops)
{
    enterWithHero(loadStage1);
    Trans1* dormant = nullptr;
    Trans1* rusher = nullptr;
    Disc1* disc = nullptr;
    int registeredAt = 0, wokeAt = 0, rushedAt = 0, hoppedAt = 0, onStepAt = 0;
    std::set<const Realactor*> punchers;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 1) {
            raiseFloor(kStartX - 150, kStartX + 400, kStartY - 48, kStartY + 48, kFloor);
            // A 30-pixel step between the disc and the hero, on rows of the disc's own.
            raiseFloor(kStartX + 48, kStartX + 80, kStartY + 24, kStartY + 48, kStep);
            ControlList.addControl(new ControlTracer1(kStartX + 200, kStartY, 128, 64, 40, 0, 47, 14975));
            ControlList.addControl(new ControlTracer1(kStartX + 220, kStartY + 4, 128, 64, 40, 0, 48, 14975));
            dormant = new Trans1(kStartX - 70, kStartY - 10, 0, 2000, 0, 1, 40, 0, 20, 0, 1, 0);
            rusher = new Trans1(kStartX + 290, kStartY - 20, kStartY - 40, kStartY + 40, 3, 1, 40, 0, 21, 2, 0, 0);
            disc = new Disc1(kStartX + 130, kStartY + 40, 128, 30, 40, 0, 22);
            for (Realactor* e : {static_cast<Realactor*>(dormant), static_cast<Realactor*>(rusher),
                                 static_cast<Realactor*>(disc)})
                EnemyList.addActor(e);
            return;
        }
        if (registeredAt == 0 && EnemyInfo[47].alive == 1 && EnemyInfo[48].alive == 1)
            registeredAt = frame;
        for (int slot : {47, 48}) {
            const Realactor* t = EnemyInfo[slot].actor;
            if (EnemyInfo[slot].alive == 1 && t->CurState == 20 && t->CurFrame >= 2)
                punchers.insert(t);
        }
        if (frame == 300)
            dormant->setAttacked(1, 1, 0);  // the hero's blow, as its scan would deal it
        if (frame > 300 && wokeAt == 0 && EnemyInfo[20].alive == 1 && dormant->CurState == 30)
            wokeAt = frame;
        if (rushedAt == 0 && EnemyInfo[21].alive == 1 && rusher->CurState == 6)
            rushedAt = frame;
        if (EnemyInfo[22].alive == 1) {
            if (hoppedAt == 0 && disc->CurState == 4)
                hoppedAt = frame;
            if (hoppedAt != 0 && onStepAt == 0 && disc->InAir == 0 && disc->Z == kStep)
                onStepAt = frame;
        }
        if (frame == 1500)
            NextStage = 3;
    }));
    EXPECT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(registeredAt, 28);
    EXPECT_EQ(punchers.size(), 2u);
    ASSERT_FALSE(hero->blows.empty());
    EXPECT_GT(wokeAt, 300);
    EXPECT_GT(rushedAt, 0);
    EXPECT_GT(hoppedAt, 0);
    EXPECT_GT(onStepAt, hoppedAt);
}

TEST_F(SoldierClassesOnStage, TheGuardSwatsTheApproachingHeroShieldsAndRunsOff)
{
    enterWithHero(loadStage0);
    HighQuality* guard = nullptr;
    int swattedAt = 0, shieldedAt = 0, goneAt = 0, swatLoss = 0, energyBefore = 0;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 1) {
            energyBefore = hero->Energy + hero->HP;
            raiseFloor(kStartX - 150, kStartX + 300, kStartY - 48, kStartY + 48, kFloor);
            guard = new HighQuality(kStartX + 120, kStartY, 128, 64, 40, 5, 40);
            HighQualityPTR = guard;
            EnemyList.addActor(guard);
            return;
        }
        if (swattedAt == 0) {
            if (hero->NextState == 13) {
                swattedAt = frame;
                swatLoss = hero->Energy + hero->HP - energyBefore;
                hero->X = kStartX - 100;  // knocked down, it stays out of reach
            } else if (frame % 2 == 0) {
                ++hero->X;  // walks up to it
            }
        }
        if (frame == 200)
            guard->setAttacked(3, 0, 0);
        if (shieldedAt == 0 && frame > 200 && guard->CurState == 25)
            shieldedAt = frame;
        if (frame == 400)
            guard->NextState = 34;
        if (frame > 400 && goneAt == 0 && EnemyInfo[40].alive == 0)
            goneAt = frame;
        if (frame == 700)
            NextStage = 3;
    }));
    EXPECT_EQ((*MainProcessPTR)(), 1);
    EXPECT_GT(swattedAt, 0);
    EXPECT_EQ(swatLoss, -4);
    EXPECT_EQ(shieldedAt, 201);
    EXPECT_GT(goneAt, 400);
    EXPECT_LT(goneAt, 540);
}

}  // namespace
