// The roach family seen in the SDL window on a private X display: roaches placed right of the
// hero on stage 1 wait, scuttle up beside it and bite; a monitor on stage 7 wanders up and strikes;
// walking bombs on stage 6 close in and go off.
#include <gtest/gtest.h>

#include "enemies/monitor/monitor.h"
#include "enemies/roaches/roach.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "tests/enemies/family_window.h"

namespace {

using RoachesInTheWindow = familywindow::FamilyWindowTest;

TEST_F(RoachesInTheWindow, TwoRoachesScuttleUpAndBite)
{
    using familywindow::kX;
    using familywindow::kY;
    const familywindow::Fight f = fight(loadStage1, [] {
        EnemyList.addActor(new Roach(kX + 100, kY, 0, 1, 1, 1, 0));
        EnemyList.addActor(new Roach(kX + 130, kY + 6, 0, 1, 1, 2, 0));
    });
    expectTheFight(f);
}

TEST_F(RoachesInTheWindow, AMonitorWandersUpAndStrikes)
{
    using familywindow::kX;
    using familywindow::kY;
    const familywindow::Fight f = fight(loadStage7, [] {
        // The monitor alone: the stage's own monitors, pianos and keys leave first.
        EnemyList.delList();
        EnemyList.addActor(new Monitor(kX + 100, kY, 0, 1));
    });
    expectTheFight(f);
}

TEST_F(RoachesInTheWindow, TwoWalkingBombsCloseInAndGoOff)
{
    using familywindow::kX;
    using familywindow::kY;
    const familywindow::Fight f = fight(loadStage6, [] {
        EnemyList.addActor(new WalkBomb(kX + 100, kY, 0, 1, 0, 0));
        EnemyList.addActor(new WalkBomb(kX + 130, kY + 6, 0, 2, 1, 0));
    });
    expectTheFight(f);
}

}  // namespace
