// Headless, on the synthetic data set: hero 1 on stage 3's course meets an enemy and, with its
// preset's keys on the virtual keyboard, runs the jab chain on it, charges and releases a power
// blow, then throws the thunder. The states, the blows the enemy takes, the palette during the
// flash and the frame hashes are the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/engine/actor_fakes.h"
#include "tests/heroes/course_fixture.h"

namespace {

using stagetest::FrameProbe;
using Blow = fakes::EnemyDouble::Blow;

// The passes in which attack goes down (and up a pass later): three timed taps for the chain;
// then, once the stand has let the chain go, held from ChargeFrom to ChargeTo for the charge;
// then jump and attack together.
constexpr int Taps[] = {5, 9, 16};
constexpr int ChargeFrom = 100, ChargeTo = 160, ThunderAt = 230, FightLastFrame = 300;

class HeroFight : public hero_test::HeroCourseStage {
 protected:
  struct Run {
    std::vector<int> states;
    std::vector<Blow> blows;
    std::vector<int> flash;  // the red of colour 10 in the DAC, each pass
    std::vector<uint64_t> hashes;
  };

  Run play()
  {
    Run run;
    enterCourse();
    PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy;
    fakes::EnemyDouble* enemy = nullptr;
    ControlList.addControl(new FrameProbe([&](int frame) {
      const PlayerCPU& h = *PlayerCPUPTR;
      if (frame == 1) {
        enemy = new fakes::EnemyDouble(h.X + 15, h.Y, h.Z);
        EnemyList.addActor(enemy);
      }
      run.states.push_back(h.CurState);
      run.flash.push_back(pc::video_frame().dac[10 * 3]);
      run.hashes.push_back(pc::frame_hash(pc::video_frame()));
      if (frame == FightLastFrame) {
        run.blows = enemy->blows;
        NextStage = 3;
      }
    }));
    auto attackDown = [](int frame) {
      for (int t : Taps)
        if (frame == t) return true;
      return (frame >= ChargeFrom && frame < ChargeTo) || frame == ThunderAt;
    };
    for (int frame = 1; end() == StagePass::Go && frame <= FightLastFrame + 1; ++frame) {
      if (attackDown(frame) != attackDown(frame - 1)) (attackDown(frame) ? press : release)(P1AttackKey);
      if (frame == ThunderAt) press(P1JumpKey);
      if (frame == ThunderAt + 1) release(P1JumpKey);
      tick();
    }
    EXPECT_NE(end(), StagePass::Go);
    TearDown();
    return run;
  }
};

TEST_F(HeroFight, ChainChargeAndThunderTheSameWayEveryRun)
{
  const Run first = play();
  ASSERT_GE(first.states.size(), static_cast<size_t>(FightLastFrame));
  const std::set<int> seen(first.states.begin(), first.states.end());
  for (int state : {100, 101, 102, 9, 10, 50}) EXPECT_TRUE(seen.count(state)) << state;
  EXPECT_FALSE(seen.count(103)) << "the chain stops at its third step";
  ASSERT_GE(first.blows.size(), 4u);
  EXPECT_EQ(first.blows[0].kind, 50);
  // The flash: full, down to 78 percent, full again.
  const int full = first.flash.front();
  EXPECT_EQ(first.flash.back(), full);
  EXPECT_EQ(*std::min_element(first.flash.begin(), first.flash.end()), full * 78 / 100);

  const Run second = play();
  EXPECT_EQ(second.states, first.states);
  EXPECT_EQ(second.blows, first.blows);
  EXPECT_EQ(second.flash, first.flash);
  EXPECT_EQ(second.hashes, first.hashes);
}

}  // namespace
