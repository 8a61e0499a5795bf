// The soldiers' fight on stage 1 seen in the SDL window on a private X display: they land, walk
// up, punch and are beaten at the game's own pace, and the window shows them until they are gone.
#include <gtest/gtest.h>

#include "tests/enemies/soldier_fight.h"
#include "tests/stages/stage_window.h"

namespace {

using SoldiersInTheWindow = stagetest::StageWindowTest;

TEST_F(SoldiersInTheWindow, TheFightIsShownUntilTheSoldiersAreBeaten)
{
    xdisplay::Screenshot fighting, afterwards;
    const soldierfight::Milestones m = soldierfight::run([&](soldierfight::Moment moment) {
        if (moment == soldierfight::Moment::Punched)
            fighting = photograph();
        if (moment == soldierfight::Moment::Beaten)
            afterwards = photograph();
    });
    soldierfight::expectTheFight(m);
    ASSERT_GT(fighting.width, 0);
    ASSERT_EQ(fighting.width, afterwards.width);
    EXPECT_NE(fighting.rgb, afterwards.rgb) << "the soldiers and their shadows are drawn while they fight";
}

}  // namespace
