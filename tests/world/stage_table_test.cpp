/*
 * Checks which warp position opens when a stage is left, that a new game sets the stage flags, and
 * that two state numbers end the program. The warp and flag tests work on global arrays, so they
 * put known values there before the call. The exit checks run in a child process, which lets the
 * test program go on.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

class StageTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(WarpStage, 0, sizeof WarpStage);
        // No row expects 9 as a newly set position, so a 9 after the call means nothing was
        // written.
        WarpPosition = 9;
    }
};

TEST_F(StageTable, LeavingForTheMapOrFinishingAStageOpensItsWarpPosition)
{
    struct Case {
        int stage, next;
        char wantPosition;  // 9: unchanged
        int opened;         // 0: none
    };
    const Case cases[] = {
        {0, 1, 9, 0},  // stage 0 has no position
        {1, 1, 1, 1}, {1, 4, 9, 1}, {1, 2, 9, 0},  {2, 1, 2, 2},  {2, 5, 9, 2}, {2, 6, 9, 0},
        {3, 1, 3, 3}, {3, 7, 9, 3}, {3, 12, 9, 0}, {4, 1, 4, 4},  {4, 8, 9, 0}, {4, 6, 9, 0},
        {6, 1, 5, 5}, {6, 13, 9, 5}, {6, 14, 9, 0}, {7, 1, 6, 6}, {7, 10, 9, 6}, {7, 15, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " to " << c.next);
        // Resets again for every row; otherwise a position opened by one row would still be
        // unlocked in the next.
        SetUp();
        markWarpOnLeaving(c.stage, c.next);
        EXPECT_EQ(WarpPosition, c.wantPosition);
        for (int p = 0; p < 8; ++p)
            EXPECT_EQ(WarpStage[p].Unlocked, p == c.opened && c.opened != 0 ? 1 : 0) << "position " << p;
    }
}

TEST_F(StageTable, NewGameSetsEveryFlagByteOfEveryStage)
{
    std::memset(Stage5SAVE, 0, sizeof Stage5SAVE);
    // Clearing the last of the 40 bytes catches a reset that stops short.
    Stage7SAVE[39] = 0;
    resetStageFlags();
    for (const auto& [flags, size] : {std::pair{Stage1SAVE, 42}, {Stage2SAVE, 50}, {Stage3SAVE, 40}, {Stage4SAVE, 40},
                                      {Stage5SAVE, 40}, {Stage6SAVE, 40}, {Stage7SAVE, 40}})
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(flags[i], 1);
}

TEST(StageTableDeathTest, AnEmptyOrOutOfRangeStateStopsTheProgram)
{
    EXPECT_EXIT(processState(20), testing::ExitedWithCode(1), "Screen state 20 is not available");
    EXPECT_EXIT(processState(31), testing::ExitedWithCode(1), "Screen state 31 is not available");
}

}  // namespace
