// Headless, on the synthetic data set: hero 1 on the high plain of stage 3's course is hit by an
// unseen attacker every 20 frames until its energy is gone. The bar drains with its loss marks and the portrait
// flinches and hardens; the hero is knocked down, bounces to its death shedding its six pieces,
// lies still, loses a life and drops back in from above, blinking. On the same plain hero 1
// jumps into the deep pit with energy left, is lifted back and drops in heavily with one quake.
// The traces and the frame hashes are the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/heroes/status/death_runs.h"

namespace {

using namespace hero_test;
using HeroRun = HeroRunOn<stagetest::StageFixture>;

class HeroDeathRun : public HeroRun {
 protected:
  using Step = death_run::Step;
  using Run = Trace<Step>;

  Run play() { return HeroRun::play<Step>(death_run::LastFrame, death_run::strike, [](int) {}); }
};

TEST_F(HeroDeathRun, HitUntilDeadBouncesLosesALifeAndDropsBackInTheSameWayEveryRun)
{
  const Run first = play();
  ASSERT_GE(first.steps.size(), static_cast<size_t>(death_run::LastFrame));
  const std::vector<int> at = firstInTurn(first.steps, {11, 55, 56, 62, 65, 1});
  const int hit = at[0], bounced = at[1], lay = at[2], placed = at[3], entered = at[4], stood = at[5];
  ASSERT_GT(hit, 0);
  EXPECT_LT(first.steps[static_cast<size_t>(hit) + 5].energy, first.steps[static_cast<size_t>(hit)].energy)
      << "the bar drains a unit a frame";
  EXPECT_GT(first.steps[static_cast<size_t>(hit) + 1].marks, 0) << "a loss mark leaves the bar's end";
  EXPECT_EQ(first.steps[static_cast<size_t>(hit) + 1].mood, 5) << "the portrait flinches";
  char hardest = 0;
  for (int i = hit; i < bounced; ++i) hardest = std::max(hardest, first.steps[static_cast<size_t>(i)].mood == 5 ? char{0} : first.steps[static_cast<size_t>(i)].mood);
  EXPECT_GE(hardest, 2) << "harder faces as the energy falls";
  ASSERT_GT(bounced, hit);
  EXPECT_EQ(first.steps[static_cast<size_t>(bounced)].energy, 0);
  EXPECT_EQ(first.steps[static_cast<size_t>(bounced) + 1].pieces, 6) << "fists, feet and eyes fly off";
  EXPECT_EQ(first.steps[static_cast<size_t>(bounced) + 20].pieces, 6) << "they bounce on the plain";
  // They bounce lower and lower until they go up in puffs (or fall off the plain's front or back
  // edge, out of the world).
  int puffs = 0;
  for (const Step& s : first.steps) puffs = std::max(puffs, s.puffs);
  EXPECT_GT(puffs, 0) << "pieces that stop bouncing go up in puffs";
  EXPECT_EQ(first.steps.back().pieces, 0);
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

class HeroPitRun : public HeroRun {
 protected:
  struct Step {
    char state;
    int x, z, energy, lives, blink, quakes, fallCost;
    bool operator==(const Step&) const = default;
  };
  using Run = Trace<Step>;

  Run play()
  {
    pit_run::QuakeCounter quakes;
    return HeroRun::play<Step>(pit_run::LastFrame, [&](PlayerCPU& h, int frame) {
      if (frame == 1) pit_run::placeAtTheEdge(h);
      return Step{h.CurState, h.X, h.Z, h.Energy + h.HP, PlayerCPU::PlayerNumber, h.BlinkTime, quakes.look(),
                  h.MaxEnergy * h.FallDamageRate / 100};
    }, [](int frame) { pit_run::steer(frame, press, release); });
  }
};

TEST_F(HeroPitRun, AJumpIntoTheDeepPitCostsEnergyLiftsTheHeroAndDropsItInHeavilyTheSameWayEveryRun)
{
  const Run first = play();
  ASSERT_GE(first.steps.size(), static_cast<size_t>(pit_run::LastFrame));
  const std::vector<int> at = firstInTurn(first.steps, {61, 81, 62, 66, 1});
  const int fell = at[0], lifted = at[1], placed = at[2], dropped = at[3], stood = at[4];
  ASSERT_GT(fell, 0) << "the hero leaves the view's bottom";
  const Step before = first.steps[static_cast<size_t>(fell) - 1];
  ASSERT_GT(lifted, fell);
  EXPECT_EQ(first.steps[static_cast<size_t>(lifted)].energy, before.energy - before.fallCost);
  EXPECT_GT(before.fallCost, 0);
  EXPECT_EQ(first.steps[static_cast<size_t>(lifted)].lives, before.lives) << "no life taken";
  ASSERT_GT(placed, lifted);
  ASSERT_GT(dropped, placed) << "the lift ends in the heavy entrance";
  ASSERT_GT(stood, dropped);
  EXPECT_EQ(first.steps[static_cast<size_t>(stood)].z, fixtures::DatasetPlainFloor) << "back on the plain";
  EXPECT_EQ(first.steps.back().quakes, 1) << "one quake on landing";
  int landed = dropped;
  while (landed < stood && first.steps[static_cast<size_t>(landed)].quakes == 0) ++landed;
  EXPECT_EQ(stood - landed, 62) << "it stands up 62 ticks after the landing";
  EXPECT_GT(first.steps[static_cast<size_t>(stood)].blink, 0);

  const Run second = play();
  EXPECT_EQ(second.steps, first.steps);
  EXPECT_EQ(second.hashes, first.hashes);
}

}  // namespace
