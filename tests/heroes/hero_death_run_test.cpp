// Headless, on the synthetic data set: hero 1 on stage 3's course is hit by an unseen attacker
// every 20 frames until its energy is gone. It is knocked down, bounces to its death, lies still,
// loses a life and drops back in from above, blinking. The trace of states, energy and lives and
// the frame hashes are the same on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;

constexpr int HitEvery = 20, LastFrame = 320;

class HeroDeathRun : public hero_test::HeroCourseStage {
 protected:
  struct Step {
    char state;
    int energy, lives, blink;
    bool operator==(const Step&) const = default;
  };
  using Run = hero_test::Trace<Step>;

  Run play()
  {
    Run run;
    enterCourse();
    PlayerCPU::PlayerNumber = 2;
    ControlList.addControl(new FrameProbe([&](int frame) {
      PlayerCPU& h = *PlayerCPUPTR;
      // An attacker strikes only a hero open to blows, as enemies do, and marks the loss.
      if (frame % HitEvery == 0 && (h.Attribute & 1) != 0 && h.CurState <= 12) {
        h.setAttacked(20, 1, 74);  // a light blow, whatever its power
        h.EnergyLossFlag = 1;
      }
      run.take({h.CurState, h.Energy, PlayerCPU::PlayerNumber, h.BlinkTime});
      if (frame == LastFrame) NextStage = 3;
    }));
    runTo(LastFrame, [](int) {});
    return run;
  }
};

TEST_F(HeroDeathRun, HitUntilDeadBouncesLosesALifeAndDropsBackInTheSameWayEveryRun)
{
  const Run first = play();
  ASSERT_GE(first.steps.size(), static_cast<size_t>(LastFrame));
  const std::vector<int> at = firstInTurn(first.steps, {11, 55, 56, 62, 65, 1});
  const int hit = at[0], bounced = at[1], lay = at[2], placed = at[3], entered = at[4], stood = at[5];
  ASSERT_GT(hit, 0);
  EXPECT_LT(first.steps[static_cast<size_t>(hit) + 5].energy, first.steps[static_cast<size_t>(hit)].energy)
      << "the bar drains a unit a frame";
  ASSERT_GT(bounced, hit);
  EXPECT_EQ(first.steps[static_cast<size_t>(bounced)].energy, 0);
  ASSERT_GT(lay, bounced);
  EXPECT_LE(lay - bounced, 202) << "the bounce ends by its tick 200";
  ASSERT_GT(placed, lay);
  EXPECT_EQ(first.steps[static_cast<size_t>(placed)].lives, 1);
  ASSERT_GT(entered, placed);
  ASSERT_GT(stood, entered);
  EXPECT_EQ(first.steps[static_cast<size_t>(stood)].blink, 199) << "200 from the landing, one already counted";
  EXPECT_GT(first.steps.back().energy, 0) << "back with a full bar";

  const Run second = play();
  EXPECT_EQ(second.steps, first.steps);
  EXPECT_EQ(second.hashes, first.hashes);
}

}  // namespace
