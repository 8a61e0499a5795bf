// Headless, on the synthetic data set: hero 1 enters stage 7 through either of its gates and is
// let out of it while the placed lifts, monitors and pianos run; 300 frames later the lists and
// every frame are the same on a second run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/system/random.h"
#include "engine/system/timer.h"
#include "heroes/hero_states.h"
#include "platform/present/headless_presenter.h"
#include "tests/stages/placement/census.h"
#include "tests/stages/stage_fixture.h"
#include "world/stage_state.h"
#include "objects/terrain/gates.h"

namespace {

class Stage7Run : public stagetest::StageFixture {
protected:
    struct Run {
        std::vector<uint64_t> hashes;
        census::ListCensus lists;
        int arrivalGates = 0;
        int letOutAt = 0;  // the frame the gate had shut behind a hero free to move
    };

    Run play(char startPoint)
    {
        Run run;
        boot();
        stagetest::buildHeroes(true, false);
        resetStageFlags();
        StartPoint = startPoint;
        srand(1);
        // The loading screen seeds the generator from the clock: both runs load at the same time.
        CurTimeCount = 0;
        enter(7);
        const std::vector<StageGate*> arrivals = census::arrivalGates();
        StageGate* arrival = arrivals.empty() ? nullptr : arrivals.back();
        run.arrivalGates += static_cast<int>(arrivals.size());
        for (int frame = 1; frame <= 300 && tick() == 1; ++frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            if (run.letOutAt == 0 && arrival != nullptr && arrival->DoorState == 1 &&
                CPUCurStateFuncPTR[1] == CPU_Stand)
                run.letOutAt = frame;
        }
        run.lists = census::live();
        deleteStageModule(stageModule(7));
        TearDown();
        return run;
    }
};

TEST_F(Stage7Run, TheHeroIsLetOutOfEitherGateAndTwoRunsAreAlike)
{
    for (char startPoint : {0, 3}) {
        SCOPED_TRACE(static_cast<int>(startPoint));
        const Run first = play(startPoint);
        EXPECT_EQ(first.hashes.size(), 300u);
        EXPECT_EQ(first.arrivalGates, 1);
        EXPECT_GT(first.letOutAt, 0);

        const Run second = play(startPoint);
        EXPECT_EQ(second.hashes, first.hashes);
        EXPECT_EQ(second.lists, first.lists);
    }
}

}  // namespace
