// The motors seen in the SDL window on a private X display: two Motors placed right of the hero
// on stage 3 walk up to it and swing.
#include <gtest/gtest.h>

#include "enemies/motors/motor.h"
#include "tests/enemies/family_window.h"

namespace {

using MotorsInTheWindow = familywindow::FamilyWindowTest;

TEST_F(MotorsInTheWindow, TwoMotorsWalkUpAndSwingAtTheHero)
{
    using familywindow::kX;
    using familywindow::kY;
    const familywindow::Fight f = fight(loadStage3, [] {
        EnemyList.addActor(new Motor(kX + 90, kY, 1, 1, 1, 0, 0, 9, 0));
        EnemyList.addActor(new Motor(kX + 120, kY + 4, 1, 1, 1, 0, 0, 10, 1));
    });
    expectTheFight(f);
}

}  // namespace
