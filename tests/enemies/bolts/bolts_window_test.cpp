// The nut and the bolt seen in the SDL window on a private X display: placed right of the hero on
// stage 3, the nut stalks it and the bolt leader, posted beside it, strikes.
#include <gtest/gtest.h>

#include "enemies/bolts/bolt1.h"
#include "enemies/bolts/nut1.h"
#include "tests/enemies/family_window.h"

namespace {

using BoltsInTheWindow = familywindow::FamilyWindowTest;

TEST_F(BoltsInTheWindow, ANutAndABoltComeAtTheHeroAndStrike)
{
    using familywindow::kX;
    using familywindow::kY;
    const familywindow::Fight f = fight(loadStage3, [] {
        EnemyList.addActor(new Nut1(kX + 120, kY, 128, 64, 40, 0, 11));
        EnemyList.addActor(new Bolt1(kX + 60, kY + 2, 192, 90, 40, 3, 12));
    });
    expectTheFight(f);
}

}  // namespace
