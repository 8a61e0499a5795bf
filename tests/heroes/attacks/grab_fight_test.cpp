// Headless, on the synthetic data set: on stage 3's course a control of the stage puts an enemy
// double in front of the hero, and the player's hands, on the preset keys of the virtual
// keyboard, make hero 1 grab it, knee it twice and throw it; hero 2 at level 3 grab it, hold on
// for 60 ticks and throw it charged; and hero 1 at level 5 run its whole combo on it. The trace
// of states and the blows the double takes are the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <initializer_list>
#include <vector>

#include "engine/input/keyboard.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "tests/engine/actor_fakes.h"
#include "tests/heroes/attacks/grab_double.h"
#include "tests/heroes/course_fixture.h"

namespace {

using hero_test::GrabDouble;
using stagetest::FrameProbe;

constexpr int GrabLastFrame = 160;

class GrabFight : public hero_test::HeroCourseStage {
 protected:
  struct Run {
    std::vector<int> states;
    std::vector<GrabDouble::Throw> throws;
    std::vector<GrabDouble::Blow> blows;
  };

  // What the player's hands do in a frame, from the states traced so far.
  struct Hands {
    std::vector<uint8_t> press, release;
  };

  // The course entered with the one hero of level class `Level` standing at its start.
  template <class Level>
  void enterWith(char level)
  {
    boot();
    initKey1PType1();
    initKey2PType1();
    constexpr int index = std::is_base_of_v<PlayerCPU, Level> ? 1 : 2;
    loadHeroGraphics(index, level);
    auto* hero = new Level(0, 0, 1);
    if constexpr (index == 1) {
      PlayerCPUPTR = NextPlayerCPUPTR = hero;
      CPUIsLive = 1;
      PlayerCPU::PlayerNumber = 3;
      PlayerCPU::PlayPosition = 1;
    } else {
      PlayerFANPTR = NextPlayerFANPTR = hero;
      FANIsLive = 1;
      PlayerFAN::PlayerNumber = 3;
      PlayerFAN::PlayPosition = 1;
    }
    PlayMODE = 1;
    enterWithHero(hero);
  }

  template <class Level, class Plan>
  Run play(char level, int enemyDX, Plan plan)
  {
    Run run;
    enterWith<Level>(level);
    const int index = std::is_base_of_v<PlayerCPU, Level> ? 1 : 2;
    GrabDouble* enemy = nullptr;
    ControlList.addControl(new fakes::FakeControl({"place the double", 0, [&] {
      const Player& h = *heroByIndex(index);
      enemy = new GrabDouble(h.X + enemyDX, h.Y, h.Z, 1000);
      EnemyList.addActor(enemy);
    }}));
    ControlList.addControl(new FrameProbe([&](int frame) {
      run.states.push_back(heroByIndex(index)->CurState);
      if (frame == GrabLastFrame) {
        run.throws = enemy->throws;
        run.blows = enemy->blows;
        NextStage = 3;
      }
    }));
    runTo(GrabLastFrame, [&](int frame) {
      const Hands hands = plan(frame, run.states);
      for (uint8_t key : hands.press) press(key);
      for (uint8_t key : hands.release) release(key);
    });
    return run;
  }

  // The states in the order they were entered, from the first `from` on.
  static std::vector<int> path(const std::vector<int>& states, int from)
  {
    std::vector<int> p;
    for (int s : states)
      if ((!p.empty() || s == from) && (p.empty() || p.back() != s)) p.push_back(s);
    return p;
  }
};

// Right held until the hero holds the double, then the keys at the given frames after the grab.
// The preset's keys are read when used: the stage's entry sets them.
template <class Steps>
auto grabThen(const uint8_t& rightKey, Steps steps)
{
  return [right = &rightKey, steps, grabbedAt = 0](int frame, const std::vector<int>& states) mutable -> GrabFight::Hands {
    if (frame == 1) return {{*right}, {}};
    if (grabbedAt == 0 && !states.empty() && states.back() == 41) {
      grabbedAt = frame;
      return {{}, {*right}};
    }
    return grabbedAt == 0 ? GrabFight::Hands{} : steps(frame - grabbedAt);
  };
}

TEST_F(GrabFight, HeroOneGrabsKneesTwiceAndThrowsTheSameWayEveryRun)
{
  auto knees = [](int t) -> Hands {
    switch (t) {
      case 3: case 30: return {{P1AttackKey}, {}};
      case 4: case 31: return {{}, {P1AttackKey}};
      case 58: return {{P1RightKey}, {}};
      case 59: return {{P1AttackKey}, {}};
      case 60: return {{}, {P1AttackKey, P1RightKey}};
      default: return {};
    }
  };
  const Run first = play<PlayerCPULevel1>(1, 30, grabThen(P1RightKey, knees));
  EXPECT_EQ(path(first.states, 41), (std::vector<int>{41, 38, 41, 38, 41, 40, 1}));
  // Level 1: the knee's byte 12 is 1, the front throw's byte 11 is 2.
  EXPECT_EQ(first.throws, (std::vector<GrabDouble::Throw>{{1, 72}, {1, 72}, {2, 71}}));

  const Run second = play<PlayerCPULevel1>(1, 30, grabThen(P1RightKey, knees));
  EXPECT_EQ(second.states, first.states);
  EXPECT_EQ(second.throws, first.throws);
}

TEST_F(GrabFight, HeroTwoHoldsOnAndThrowsChargedTheSameWayEveryRun)
{
  auto holdOn = [](int t) -> Hands {
    if (t == 60) return {{P2RightKey}, {}};
    if (t == 61) return {{P2AttackKey}, {}};
    if (t == 62) return {{}, {P2AttackKey, P2RightKey}};
    return {};
  };
  const Run first = play<PlayerFANLevel3>(3, 30, grabThen(P2RightKey, holdOn));
  EXPECT_EQ(path(first.states, 41), (std::vector<int>{41, 83, 1}));
  // Level 3: 60 ticks are k 0 of 22-tick steps, so the charged throw does byte 11's 6.
  EXPECT_EQ(first.throws, (std::vector<GrabDouble::Throw>{{6, 71}}));

  const Run second = play<PlayerFANLevel3>(3, 30, grabThen(P2RightKey, holdOn));
  EXPECT_EQ(second.states, first.states);
  EXPECT_EQ(second.throws, first.throws);
}

TEST_F(GrabFight, HeroOneAtLevelFiveRunsItsWholeComboTheSameWayEveryRun)
{
  auto taps = [](int frame, const std::vector<int>&) -> Hands {
    if (frame >= 5 && frame % 3 == 2) return {{P1AttackKey}, {}};
    if (frame >= 5 && frame % 3 == 0) return {{}, {P1AttackKey}};
    return {};
  };
  const Run first = play<PlayerCPULevel5>(5, 20, taps);
  const std::vector<int> chain = path(first.states, 100);
  const std::vector<int> head(chain.begin(), chain.begin() + std::min<size_t>(chain.size(), 6));
  EXPECT_EQ(head, (std::vector<int>{100, 101, 102, 103, 104, 105}));
  ASSERT_FALSE(first.blows.empty());
  EXPECT_EQ(first.blows[0].kind, 50);

  const Run second = play<PlayerCPULevel5>(5, 20, taps);
  EXPECT_EQ(second.states, first.states);
  EXPECT_EQ(second.blows, first.blows);
}

}  // namespace
