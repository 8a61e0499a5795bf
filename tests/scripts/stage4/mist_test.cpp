// The stage-4 mist: the wisps' draws, their drift out of the view and the refills that keep
// them up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "scripts/stage4/stage4_mist.h"
#include "tests/scripts/script_fixture.h"

namespace {

using scripttest::ScriptFixture;

class StageMist : public ScriptFixture {
 protected:
  void SetUp() override
  {
    ScriptFixture::SetUp();
    enterBare(4, true, false);
    // Both the counts and the lists of wisps below are read from EffectList, so it must start
    // empty.
    EffectList.delList();
    ViewX = 1000, ViewY = 500;
  }
};

// Replays the generator: the expected wisps are built from the same seed first, so a draw added,
// dropped or reordered in the code under test shifts the later values and fails the comparison.
TEST_F(StageMist, SixWispsDrawTheirRowFrameAndSpeedInOrder)
{
  srand(7);
  struct Drawn {
    int row, frame, vel;
    bool operator==(const Drawn&) const = default;
  };
  constexpr int dy[] = {50, 150, 180, 200, 0, 20};
  std::vector<Drawn> expected;
  for (int y : dy) {
    // The order of these six draws matters, not just their ranges. Speed runs from 30 to 135, and
    // right is 0 for one value in four, which sends the wisp left.
    const int parity = rand() & 1, offset = rand() & 15, frame = 124 + rand() % 3;
    const int steps = rand() & 3, jitter = rand() & 15, right = rand() & 3;
    const int v = 30 + 30 * steps + jitter;
    expected.push_back({parity != 0 ? ViewY + y + offset : ViewY + y - offset, frame, right != 0 ? v : -v});
  }
  srand(7);
  ControlMist mist;
  EXPECT_EQ(MistCount, 6);
  std::vector<Drawn> made;
  std::vector<int> xs;
  for (Mist* m : members<Mist>(EffectList)) {
    made.push_back({m->Row, m->CurFrame, m->Vel});
    xs.push_back(m->X);
    EXPECT_EQ(m->FixedX, m->X * 256);
    EXPECT_EQ(m->Y, 3000);
  }
  EXPECT_EQ(made, expected);
  // The columns take no draw: they are ViewX 1000 plus -30, 160, 0, 100, 40 and 180.
  EXPECT_EQ(xs, (std::vector<int>{970, 1160, 1000, 1100, 1040, 1180}));
}

// The limit is tested before adding: with MultiScroll 1 a count of 8 still refills and 9 does not,
// with 0 the last is 4.
TEST_F(StageMist, TheFirstMatchingPeriodRefillsWhileTooFewWispsAreLeft)
{
  struct Case {
    char multiScroll;
    int count, tick, added;
  } cases[] = {
      {1, 8, 120, 3},  // 40 before 60
      {1, 8, 150, 2},  {1, 8, 180, 3}, {1, 8, 210, 3}, {1, 8, 90, 2}, {1, 8, 91, 0},
      {1, 9, 40, 0},   {0, 4, 40, 3},  {0, 5, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << int(c.multiScroll) << " count " << c.count << " tick " << c.tick);
    ControlMist mist;
    // The constructor has just added its own six wisps, so the list and MistCount are set up after
    // it.
    EffectList.delList();
    MultiScroll = c.multiScroll;
    MistCount = c.count;
    mist.counter = c.tick;
    EXPECT_EQ(mist.process(), 1);
    EXPECT_EQ(mist.counter, c.tick + 1);
    EXPECT_EQ(MistCount, c.count + c.added) << "8 + 3 overshoots to 11";
    EXPECT_EQ(count<Mist>(EffectList), c.added);
  }
  // Which wisps a period adds: the 90's pair.
  ControlMist mist;
  EffectList.delList();
  MultiScroll = 1, MistCount = 0, mist.counter = 90;
  mist.process();
  std::vector<int> xs;
  for (Mist* m : members<Mist>(EffectList)) xs.push_back(m->X);
  EXPECT_EQ(xs, (std::vector<int>{900, 1420}));
}

// The band runs from ViewX - 150 to ViewX + 470 and from ViewY - 100 to ViewY + 300, edges
// included. Sideways a wisp goes only when moving outward, so 849 with speed 256 stays; a row
// outside ends it even at speed 0.
TEST_F(StageMist, AWispGoesOnceItDriftsOutOfTheBandAroundTheView)
{
  struct Case {
    int x, row, vel;
    bool gone;
  } cases[] = {
      {850, 600, -256, false}, {849, 600, -256, true}, {849, 600, 256, false},
      {1470, 600, 256, false}, {1471, 600, 256, true}, {1471, 600, -256, false},
      {1000, 400, 0, false},   {1000, 399, 0, true},   {1000, 800, 0, false}, {1000, 801, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.row << " vel " << c.vel);
    Mist m(0, 0);
    // Where it stands after this tick's drift.
    m.FixedX = c.x * 256 - c.vel;
    m.Vel = c.vel;
    m.Row = c.row;
    MistCount = 5;
    EXPECT_EQ(m.process(), c.gone ? 0 : 1);
    // X is worked out from FixedX: for 849 at -256 it starts at 217600, and the drift leaves
    // 217344, which is 849 * 256.
    EXPECT_EQ(m.X, c.x);
    EXPECT_EQ(MistCount, c.gone ? 4 : 5);
  }
}

TEST_F(StageMist, AWispVeilsWhatLiesUnderItKeepingItsShade)
{
  Mist wisp(ViewX + 100, ViewY + 80);
  wisp.Row = ViewY + 80;
  const std::vector<uint8_t> picture = drawn([&] {
    std::memset(VirtualBuffer - VIRTUAL_BUFFER_OFFSET, 0x25, SCREEN_BUFFER_SIZE);
    wisp.show();
  });
  int veiled = 0, other = 0;
  for (uint8_t p : picture) {
    // 0x25 becomes 0xF5: the high digit moves to the top colours and the low digit, the shade 5,
    // stays.
    veiled += p == 0xF5;
    other += p != 0xF5 && p != 0x25;
  }
  EXPECT_GT(veiled, 100) << "the wisp's pixels take the top colours over the shade beneath";
  EXPECT_EQ(other, 0);
}

}  // namespace
