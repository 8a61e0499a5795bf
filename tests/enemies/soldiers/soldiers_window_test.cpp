// The soldiers seen in the SDL window on a private X display: the four classes placed beside the
// hero on stage 0 are drawn into the window, where the stage alone changes little; the chaser, the
// brawler and the hopper walk up to an idle hero and strike it.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/high_quality.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/trans1.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/enemies/family_window.h"
#include "tests/platform/x_display.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"

namespace {

class SoldiersWindow : public xdisplay::SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stagetest::startGame();
        started_ = true;
    }
    void TearDown() override
    {
        if (started_)
            stagetest::stopGame();
        SdlWindowTest::TearDown();
    }
    bool started_ = false;
};

TEST_F(SoldiersWindow, TheFourClassesAreDrawnBesideTheHero)
{
    stagetest::buildHeroes(true, false);
    StartPoint = 0;
    stagetest::loadAndInit(loadStage0);
    xdisplay::Screenshot before, after;
    int left = 0, top = 0;  // the hero's feet on the screen when the soldiers come
    ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
        if (frame == 20) {
            before = photograph();
            // On the hero's rows, on the floor the Z map gives under it.
            const int x = PlayerCPUPTR->X, y = PlayerCPUPTR->Y, floor = getZHeight(x, y);
            left = x - ViewX;
            top = y + BaseHeight - floor - ViewY;
            // A floor of their own at that height, so no step or wall of the stage's parts them.
            for (int cy = y - 40; cy < y + 40; cy += 8)
                for (int cx = x + 40; cx < x + 170; cx += 8)
                    changeBlockZHeight(cx, cy, floor, 1);
            EnemyList.addActor(new Tracer1(x + 60, y - 10, 128, 64, 40, 0, 0));
            EnemyList.addActor(new Trans1(x + 100, y + 10, y - 40, y + 40, 0, 1, 40, 0, 0, 1, 1, 1));
            EnemyList.addActor(new Disc1(x + 130, y - 20, 110, 40, 40, 0, 0));
            EnemyList.addActor(new HighQuality(x + 150, y + 20, 128, 64, 40, 5, 0));
        }
        if (frame == 60) {
            after = photograph();
            NextStage = 3;
        }
    }));
    ASSERT_EQ((*MainProcessPTR)(), 1);
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    // Pixels that changed in a band of the screen beside the hero: where the soldiers stand, and
    // as much on its other side, where only the stage itself moves.
    const int sx = before.width / 320, sy = before.height / 200;
    ASSERT_GT(sx, 0);
    ASSERT_GT(sy, 0);
    auto changedIn = [&](int fromX, int toX) {
        int n = 0;
        for (int y = std::max(0, top - 80); y < std::min(200, top + 40); ++y)
            for (int x = std::max(0, fromX); x < std::min(320, toX); ++x)
                n += before.at(x * sx, y * sy) != after.at(x * sx, y * sy);
        return n;
    };
    const int beside = changedIn(left + 30, left + 180), elsewhere = changedIn(left - 180, left - 30);
    EXPECT_GT(beside, elsewhere + 300) << "the window shows the soldiers' sprites and shadows";
}

using SoldiersFightInTheWindow = familywindow::FamilyWindowTest;

TEST_F(SoldiersFightInTheWindow, TheChaserTheBrawlerAndTheHopperComeUpAndStrike)
{
    using familywindow::kX;
    using familywindow::kY;
    const familywindow::Fight f = fight(loadStage0, [] {
        EnemyList.addActor(new Tracer1(kX + 90, kY - 6, 128, 64, 40, 0, 7));
        EnemyList.addActor(new Trans1(kX + 120, kY + 4, kY - 30, kY + 30, 0, 1, 40, 0, 8, 0, 0, 0));
        EnemyList.addActor(new Disc1(kX + 140, kY - 2, 110, 40, 40, 0, 9));
    });
    expectTheFight(f);
}

}  // namespace
