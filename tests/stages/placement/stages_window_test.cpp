// Every stage seen in the SDL window on a private X display: each stage's first view
// shows its placed objects, so the window differs from the same view of the bare stage.
#include <gtest/gtest.h>

#include <utility>

#include <cstddef>
#include <set>

#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

using StageWindow = stagetest::StageWindowTest;

TEST_F(StageWindow, EachStagesFirstViewShowsItsPlacedObjects)
{
    stagetest::buildHeroes(true, false);
    // The window after 30 frames of the stage entered by its first way, with or without the
    // objects its placement built.
    auto shoot = [&](char (*load)(), bool bare) {
        resetStageFlags();
        StartPoint = 0;
        stagetest::loadAndInit(load);
        if (bare)
            stagetest::clearPlacedObjects();
        xdisplay::Screenshot shot;
        ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
            if (frame == 30) {
                shot = photograph();
                NextStage = 30;
            }
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        return shot;
    };
    const std::pair<int, char (*)()> stages[] = {{0, loadStage0}, {1, loadStage1}, {2, loadStage2}, {3, loadStage3},
                                                 {4, loadStage4}, {6, loadStage6}, {7, loadStage7}};
    for (const auto& [stage, load] : stages) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        const xdisplay::Screenshot full = shoot(load, false), bare = shoot(load, true);
        ASSERT_GT(full.width, 0);
        ASSERT_EQ(full.rgb.size(), bare.rgb.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < full.rgb.size(); ++i)
            differ += full.rgb[i] != bare.rgb[i];
        EXPECT_GT(std::set<uint32_t>(full.rgb.begin(), full.rgb.end()).size(), 8u);
        // A handful of placed objects covers more than this; an arrival gate alone covers twice as much.
        EXPECT_GT(differ, full.rgb.size() / 200) << "the stage's objects are drawn in the window";
    }
}

}  // namespace
