// Headless, on the synthetic data set: hero 1 on stage 3's course is hit by an unseen attacker
// every 20 frames until its energy is gone. The bar drains with its loss marks and the portrait
// flinches and hardens; the hero is knocked down, bounces to its death shedding its six pieces,
// lies still, loses a life and drops back in from above, blinking. On the high plain hero 1
// jumps into the deep pit with energy left, is lifted back and drops in heavily with one quake.
// The traces and the frame hashes are the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/process_lists.h"
#include "heroes/hits/death_debris.h"
#include "heroes/status_bar.h"
#include "tests/heroes/course_fixture.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"

namespace {

using stagetest::FrameProbe;

template <class T>
int count(const EffectProcesslist& list)
{
  int n = 0;
  for (Effectactor* e = list.head; e != nullptr; e = e->next) n += dynamic_cast<T*>(e) != nullptr;
  return n;
}

// Hero 1 on stage 3's course with a life in reserve; `look` traces each pass of the loop,
// `hands` acts before it; the stage ends after `lastFrame`.
class HeroRun : public hero_test::HeroCourseStage {
 protected:
  template <class Step, class Look, class Hands>
  hero_test::Trace<Step> play(int lastFrame, Look look, Hands hands)
  {
    hero_test::Trace<Step> run;
    enterCourse();
    PlayerCPU::PlayerNumber = 2;
    ControlList.addControl(new FrameProbe([&, lastFrame](int frame) {
      run.take(look(*PlayerCPUPTR, frame));
      if (frame == lastFrame) NextStage = 3;
    }));
    runTo(lastFrame, hands);
    return run;
  }
};

constexpr int HitEvery = 20, LastFrame = 320;

class HeroDeathRun : public HeroRun {
 protected:
  struct Step {
    char state;
    int energy, lives, blink;
    char mood;
    int marks, pieces;
    bool operator==(const Step&) const = default;
  };
  using Run = hero_test::Trace<Step>;

  Run play()
  {
    return HeroRun::play<Step>(LastFrame, [](PlayerCPU& h, int frame) {
      // An attacker strikes only a hero open to blows, as enemies do, and marks the loss.
      if (frame % HitEvery == 0 && (h.Attribute & 1) != 0 && h.CurState <= 12) {
        h.setAttacked(20, 1, 74);  // a light blow, whatever its power
        h.EnergyLossFlag = 1;
      }
      return Step{h.CurState, h.Energy, PlayerCPU::PlayerNumber, h.BlinkTime, h.Portrait.Mood,
                  count<Deceffect>(StatusEffectList), count<Bounce>(EffectList)};
    }, [](int) {});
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
  EXPECT_GT(first.steps[static_cast<size_t>(hit) + 1].marks, 0) << "a loss mark leaves the bar's end";
  EXPECT_EQ(first.steps[static_cast<size_t>(hit) + 1].mood, 5) << "the portrait flinches";
  char hardest = 0;
  for (int i = hit; i < bounced; ++i) hardest = std::max(hardest, first.steps[static_cast<size_t>(i)].mood == 5 ? char{0} : first.steps[static_cast<size_t>(i)].mood);
  EXPECT_GE(hardest, 2) << "harder faces as the energy falls";
  ASSERT_GT(bounced, hit);
  EXPECT_EQ(first.steps[static_cast<size_t>(bounced)].energy, 0);
  EXPECT_EQ(first.steps[static_cast<size_t>(bounced) + 1].pieces, 6) << "fists, feet and eyes fly off";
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

// Right held from the plain's edge with a jump: the walking jump comes down inside the pit.
constexpr int PitLastFrame = 260, RightFrom = 2, JumpAt = 8, RightTo = 30;

class HeroPitRun : public HeroRun {
 protected:
  struct Step {
    char state;
    int x, z, energy, lives, blink, quakes, fallCost;
    bool operator==(const Step&) const = default;
  };
  using Run = hero_test::Trace<Step>;

  Run play()
  {
    int quakes = 0;
    bool quaking = false;
    return HeroRun::play<Step>(PitLastFrame, [&](PlayerCPU& h, int frame) {
      if (frame == 1) {
        // From the course to the plain, a little short of the pit's edge; stage 1's event is
        // behind the hero, so a pit costs a share of the energy instead of a life.
        Stage1SAVE[21] = 0;
        h.initPosition(fixtures::DatasetDeepPitX - 30, fixtures::DatasetPlainY + 40);
        ViewX = h.X - 160;
        ViewY = h.Y + h.ViewOffsetY - 100;
      }
      const bool now = count<EffectQuake>(EffectList) > 0;
      quakes += now && !quaking;
      quaking = now;
      return Step{h.CurState, h.X, h.Z, h.Energy + h.HP, PlayerCPU::PlayerNumber, h.BlinkTime, quakes,
                  h.MaxEnergy * h.FallDamageRate / 100};
    }, [](int frame) {
      if (frame == RightFrom) press(P1RightKey);
      if (frame == RightTo) release(P1RightKey);
      if (frame == JumpAt) press(P1JumpKey);
      if (frame == JumpAt + 1) release(P1JumpKey);
    });
  }
};

TEST_F(HeroPitRun, AJumpIntoTheDeepPitCostsEnergyLiftsTheHeroAndDropsItInHeavilyTheSameWayEveryRun)
{
  const Run first = play();
  ASSERT_GE(first.steps.size(), static_cast<size_t>(PitLastFrame));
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
