// The built data set's stages as a player meets them: every way in, with one hero and with two,
// brings the heroes onto floor in the view they are shown, where they take their stand without a
// life lost; the gates stand on the floors their pictures are drawn for; what the placement lays
// out stays; the level rows are spread over the part of each stage the view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "tests/stages/placement/placement_fixture.h"
#include "tests/stages/placement/playable.h"
#include "tests/stages/stage_fixture.h"
#include "objects/machines/rolling_capacitor.h"

namespace {

// A stage and one way into it, with the flag bytes that way implies (the gate it comes through
// has been opened, the boss behind it beaten).
struct WayIn {
  int stage;
  char startPoint;
  std::vector<std::pair<int, char>> flags;  // bytes of the stage's flag array other than 1
};

std::string wayName(const WayIn& w)
{
  return "Stage" + std::to_string(w.stage) + "Way" + std::to_string(static_cast<int>(w.startPoint));
}
void PrintTo(const WayIn& w, std::ostream* os) { *os << wayName(w); }

// Each stage's ways in, with the bytes of its flag array that the way implies.
const WayIn kWaysIn[] = {
    {0, 0, {}},
    {0, 1, {{28, 0}}},          // back from stage 1: its gate was opened
    {1, 0, {{28, 0}}},          // through stage 0's gate
    {1, 1, {{28, 0}}},
    {1, 2, {{28, 0}}},
    {2, 0, {}},
    {2, 1, {{41, 0}}},          // back from stage 3: boss 1 was beaten
    {2, 2, {}},
    {3, 0, {}},
    {3, 1, {{15, 0}}},          // back from stage 4: its gate was opened
    {3, 2, {}},
    {3, 3, {{11, 0}}},          // back from the event stage: its door was opened
    {3, 4, {{6, 0}, {7, 0}}},   // from stage 7: both bosses on the way were beaten
};

class WaysIn : public stagetest::StageFixture, public ::testing::WithParamInterface<std::tuple<WayIn, bool>> {
 protected:
  void SetUp() override
  {
    const auto& [way, two] = GetParam();
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, two);
    char* flags = placementtest::flagsOf(way.stage);
    std::memset(flags, 1, static_cast<size_t>(placementtest::flagCount(way.stage)));
    for (auto [byte, value] : way.flags) flags[byte] = value;
    MultiScroll = 1;
    StartPoint = way.startPoint;
    enter(way.stage);
  }
};

TEST_P(WaysIn, TheHeroesComeInOnFloorInViewAndStandWithNoLifeLostWhileThePlacedStay)
{
  const bool two = std::get<1>(GetParam());
  EXPECT_EQ(playable::gatesOffTheirFloor(), std::vector<std::string>{});
  EXPECT_EQ(playable::heroesOffFloorOrView(), std::vector<std::string>{});
  playable::expectTrashOnKeepingFloor();
  const playable::Placed placed = playable::placedNow();
  const int lives = PlayerCPU::PlayerNumber + (two ? PlayerFAN::PlayerNumber : 0);

  int stoodAt = -1;
  for (int frame = 1; frame <= 300 && end() == StagePass::Go; ++frame) {
    tick();
    if (frame == 100) {
      EXPECT_EQ(playable::lostSince(placed), std::vector<std::string>{});
    }
    if (stoodAt < 0 && playable::heroesStandInView()) stoodAt = frame;
    if (stoodAt >= 0 && frame >= 100) break;
  }
  EXPECT_GE(stoodAt, 0) << "the heroes never took their stand";
  EXPECT_EQ(end(), StagePass::Go);
  EXPECT_EQ(CPUIsLive + (two ? FANIsLive : 0), two ? 2 : 1);
  EXPECT_EQ(PlayerCPU::PlayerNumber + (two ? PlayerFAN::PlayerNumber : 0), lives);
}

INSTANTIATE_TEST_SUITE_P(Stages, WaysIn, ::testing::Combine(::testing::ValuesIn(kWaysIn), ::testing::Bool()),
                         [](const auto& p) {
                           return wayName(std::get<0>(p.param)) +
                                  (std::get<1>(p.param) ? "TwoHeroes" : "OneHero");
                         });

class PlayableStage : public placementtest::Placement {};

TEST_F(PlayableStage, LevelRowsKeepToTheirOwnCellsInTheColumnsTheViewShows)
{
  const std::pair<int, std::span<const LevelRow>> stages[] = {
      {0, Stage0LevelRows}, {1, Stage1LevelRows}, {2, Stage2LevelRows}, {3, Stage3LevelRows},
      {4, Stage4LevelRows}, {6, Stage6LevelRows}, {7, Stage7LevelRows}};
  for (auto [stage, rows] : stages) {
    SCOPED_TRACE(stage);
    enterWith({"", stage, 0, {}});
    playable::expectLevelRowsSpread(stage, rows);
  }
}

TEST_F(PlayableStage, AStage2CapacitorRollsDownItsSlope)
{
  enterWith({"stage 2", 2, 2, {}});
  RollingCondenser* first = nullptr;
  for (int i = 0; i < 400 && first == nullptr; ++i) {
    tick();
    auto rolling = playable::membersOf<RollingCondenser>(ItemList);
    if (!rolling.empty()) first = rolling[0];
  }
  ASSERT_NE(first, nullptr) << "no capacitor came out";
  const int from = first->X;
  tick(40);
  const auto rolling = playable::membersOf<RollingCondenser>(ItemList);
  ASSERT_TRUE(std::find(rolling.begin(), rolling.end(), first) != rolling.end()) << "the capacitor was gone at once";
  EXPECT_LT(first->X, from - 10) << "it rolls left down the slope";
}

}  // namespace
