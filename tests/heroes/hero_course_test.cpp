// Headless, on the synthetic data set: hero 1 on stage 3's course, steered with its preset's
// keys pressed on the virtual keyboard. It walks a few steps, taps right again and runs, clears
// the pit with a long run jump, walks on to the ledge, teeters there and drops to the ground
// below. The trace of states and positions and the frame hashes are the same on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/keyboard.h"
#include "engine/screen.h"
#include "platform/present/headless_presenter.h"
#include "tests/fixtures/game_dataset.h"
#include "tests/world/stage_fixture.h"
#include "world/stage_modules.h"

namespace {

using stagetest::FrameProbe;

constexpr int StartX = 300, StartY = fixtures::DatasetCourseY + 40;
// The frames (passes of the loop) in which the player's hands move: right held for a short walk,
// let go, tapped again and held through the run; jump pressed once on the pit's edge; right let
// go on the ledge's edge.
constexpr int WalkFrom = 1, WalkTo = 7, TapAt = 10, JumpAt = 30, LetGoAt = 113, LastFrame = 200;

bool rightDown(int frame) { return (frame >= WalkFrom && frame <= WalkTo) || (frame >= TapAt && frame < LetGoAt); }

class HeroCourse : public stagetest::StageFixture {
 protected:
  struct Step {
    char state;
    int x, y, z;
    bool operator==(const Step&) const = default;
  };
  struct Run {
    std::vector<Step> steps;
    std::vector<uint64_t> hashes;
  };

  // The player's hands in hero 1's preset keys, through the keyboard controller, one pass of
  // the stage loop at a time.
  Run play()
  {
    Run run;
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    StartPoint = 0;
    enter(3);
    // The course starts away from the stage's own start point, with the plain stand in slot 1.
    initCurStateFuncPTR();
    PlayerCPUPTR->initPosition(StartX, StartY);
    ViewX = StartX - 160;
    ViewY = StartY + PlayerCPUPTR->ViewOffsetY - 100;
    ControlList.addControl(new FrameProbe([&](int frame) {
      const PlayerCPU& h = *PlayerCPUPTR;
      run.hashes.push_back(pc::frame_hash(pc::video_frame()));
      run.steps.push_back({h.CurState, h.X, h.Y, h.Z});
      if (frame == LastFrame) NextStage = 3;
    }));
    for (int frame = 1; end() == StagePass::Go && frame <= LastFrame + 1; ++frame) {
      if (rightDown(frame) != rightDown(frame - 1)) (rightDown(frame) ? press : release)(P1RightKey);
      if (frame == JumpAt) press(P1JumpKey);
      if (frame == JumpAt + 1) release(P1JumpKey);
      tick();
    }
    EXPECT_NE(end(), StagePass::Go);
    TearDown();
    return run;
  }

  // The first frame at or after `from` in `state`, or -1.
  static int firstIn(const Run& r, char state, int from = 0)
  {
    for (size_t i = static_cast<size_t>(from); i < r.steps.size(); ++i)
      if (r.steps[i].state == state) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(HeroCourse, WalkRunJumpThePitTeeterAndDropTheSameWayEveryRun)
{
    const Run first = play();
    ASSERT_GE(first.steps.size(), static_cast<size_t>(LastFrame));
    const int ran = firstIn(first, 18);
    const int jumped = firstIn(first, 32, ran);
    const int landed = firstIn(first, 35, jumped);
    const int teetered = firstIn(first, 5, landed);
    const int fell = firstIn(first, 7, teetered);
    const int stood = firstIn(first, 1, fell);
    ASSERT_GT(ran, 0);
    ASSERT_GT(jumped, ran);
    ASSERT_GT(landed, jumped) << "the long run jump reaches the far side";
    EXPECT_GE(first.steps[static_cast<size_t>(landed)].x, fixtures::DatasetPitX + fixtures::DatasetPitWidth);
    EXPECT_EQ(first.steps[static_cast<size_t>(landed)].z, fixtures::DatasetCourseFloor);
    ASSERT_GT(teetered, landed);
    EXPECT_EQ(fell - teetered, 52) << "51 ticks of teetering, then the drop";
    ASSERT_GT(stood, fell);
    EXPECT_EQ(first.steps[static_cast<size_t>(stood)].z, 0) << "down on the ground below the ledge";

    const Run second = play();
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.hashes, first.hashes);
}

}  // namespace
