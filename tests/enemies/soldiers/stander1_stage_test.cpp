// Headless, on the synthetic data set: the soldiers' fight on stage 1, and the picture changes
// once they are gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/present/headless_presenter.h"
#include "tests/enemies/soldier_fight.h"

namespace {

class SoldiersOnStage : public stagetest::StageTest {};

TEST_F(SoldiersOnStage, TwoSoldiersLandWalkUpPunchAndAreBeaten)
{
    boot();
    uint64_t withSoldiers = 0, emptyHash = 0;
    const soldierfight::Milestones m = soldierfight::run([&](soldierfight::Moment moment) {
        if (moment == soldierfight::Moment::Placed)
            withSoldiers = pc::frame_hash(pc::video_frame());
        if (moment == soldierfight::Moment::Beaten)
            emptyHash = pc::frame_hash(pc::video_frame());
    }, true);
    soldierfight::expectTheFight(m);
    EXPECT_NE(withSoldiers, emptyHash);
    // The soldier placed without a slot comes back by its respawner, warned of first.
    EXPECT_EQ(m.warnedAt - m.beatenAt, 14976);
    EXPECT_EQ(m.returnedAt - m.warnedAt, 26);
}

}  // namespace
