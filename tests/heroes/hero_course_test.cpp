// Headless, on the synthetic data set: hero 1 on stage 3's course, steered with its preset's
// keys pressed on the virtual keyboard. It walks a few steps, taps right again and runs, clears
// the pit with a long run jump, walks on to the ledge, teeters there and drops to the ground
// below. The trace of states and positions and the frame hashes are the same on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;

// The frames (passes of the loop) in which the player's hands move: right held for a short walk,
// let go, tapped again and held through the run; jump pressed once on the pit's edge; right let
// go on the ledge's edge.
constexpr int WalkFrom = 1, WalkTo = 7, TapAt = 10, JumpAt = 30, LetGoAt = 113, CourseLastFrame = 200;

bool rightDown(int frame) { return (frame >= WalkFrom && frame <= WalkTo) || (frame >= TapAt && frame < LetGoAt); }

class HeroCourse : public hero_test::HeroCourseStage {
 protected:
  struct Step {
    char state;
    int x, y, z;
    bool operator==(const Step&) const = default;
  };
  using Run = hero_test::Trace<Step>;

  // The player's hands in hero 1's preset keys, through the keyboard controller, one pass of
  // the stage loop at a time.
  Run play()
  {
    Run run;
    enterCourse();
    ControlList.addControl(new FrameProbe([&](int frame) {
      const PlayerCPU& h = *PlayerCPUPTR;
      run.take({h.CurState, h.X, h.Y, h.Z});
      if (frame == CourseLastFrame) NextStage = 3;
    }));
    runTo(CourseLastFrame, [](int frame) {
      if (rightDown(frame) != rightDown(frame - 1)) (rightDown(frame) ? press : release)(P1RightKey);
      if (frame == JumpAt) press(P1JumpKey);
      if (frame == JumpAt + 1) release(P1JumpKey);
    });
    return run;
  }
};

TEST_F(HeroCourse, WalkRunJumpThePitTeeterAndDropTheSameWayEveryRun)
{
    const Run first = play();
    ASSERT_GE(first.steps.size(), static_cast<size_t>(CourseLastFrame));
    const std::vector<int> at = firstInTurn(first.steps, {18, 32, 35, 5, 7, 1});
    const int ran = at[0], jumped = at[1], landed = at[2], teetered = at[3], fell = at[4], stood = at[5];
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
