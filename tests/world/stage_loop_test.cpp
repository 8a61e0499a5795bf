#include <gtest/gtest.h>

#include <vector>

#include "engine/cd_audio.h"
#include "engine/tile_renderer.h"
#include "tests/world/stage_fixture.h"
#include "world/stage_modules.h"
#include "world/stage_table.h"

namespace {

using stagetest::FrameProbe;

class StageLoop : public stagetest::StageTest {};

struct StageCase {
    const char* name;
    char (*load)();
    char curStage;
    char track;
    int firstPaletCount;
};

TEST_F(StageLoop, EveryStageLoadsRunsOneFramePerTickWithItsMusicAndLeavesThroughTheTable)
{
    const StageCase cases[] = {
        {"stage 0", loadStage0, 1, 3, 100}, {"stage 1", loadStage1, 1, 3, 100}, {"stage 2", loadStage2, 2, 4, 100},
        {"stage 3", loadStage3, 3, 6, 100}, {"stage 4", loadStage4, 4, 7, 0},   {"stage 6", loadStage6, 6, 13, 100},
        {"stage 7", loadStage7, 7, 15, 100},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        buildHeroes(true, false);
        loadAndInit(c.load);
        EXPECT_EQ(CurStage, c.curStage);
        EXPECT_EQ(CDTrackNumber, c.track);
        EXPECT_EQ(PaletCount, c.firstPaletCount);

        std::vector<int> ticks;
        bool musicOn = true;
        ControlList.addControl(new FrameProbe([&](int frame) {
            ticks.push_back(CurTimeCount);
            musicOn = musicOn && pc::cdrom().playing();
            if (frame == 90)
                NextStage = 3;
        }));
        ASSERT_EQ((*MainProcessPTR)(), 1);  // play
        EXPECT_EQ(MainProcessPTR, ProcessPTR[3]);
        // One frame per tick; the counter starts again with the track, which lasts 60 ticks.
        ASSERT_EQ(ticks.size(), 90u);
        int restarts = 0;
        for (size_t i = 2; i < ticks.size(); ++i) {
            if (ticks[i] < ticks[i - 1]) {
                ++restarts;
                EXPECT_EQ(ticks[i - 1], 60);
            } else {
                EXPECT_EQ(ticks[i], ticks[i - 1] + 1) << "frame " << i;
            }
        }
        EXPECT_EQ(restarts, 1);
        EXPECT_TRUE(musicOn);
        EXPECT_EQ(PaletCount, c.firstPaletCount + 90);
        TearDown();
    }
}

}  // namespace
