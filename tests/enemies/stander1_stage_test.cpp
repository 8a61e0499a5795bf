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
    });
    soldierfight::expectTheFight(m);
    EXPECT_NE(withSoldiers, emptyHash);
}

}  // namespace
