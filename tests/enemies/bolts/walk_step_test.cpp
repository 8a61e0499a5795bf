// The walk that climbs, with the parameters of the nut, the bolts and the piano, over a floor of
// drops, a pit's edge, steps of 30, 39, 45 and 55 pixels (two of them in front of a pit 16 or 20
// ticks ahead) and a 70-pixel wall; in the depth rows from 104 down, a pit beside the pit's edge
// and a wall beside the wall make two corners, where only turning back in depth is left.
#include "enemies/kit/walk_step.h"

#include <gtest/gtest.h>

#include "tests/enemies/kit_fixture.h"

namespace {

using enemytest::kFloor;

struct Walker : Enemy {
  char process() override { return 1; }
  void show() override {}
};

struct Band {
  int fromX, toX, height;
};
constexpr Band kWalkBands[] = {
    {88, 144, 240},   // a 60-pixel drop
    {176, 224, 200},  // a 100-pixel pit
    {272, 288, 330},  // a 30-pixel step, a pit 16 ticks ahead
    {288, 304, 150},
    {368, 400, 330},  // a 30-pixel step, a pit 20 ticks ahead
    {400, 416, 150},
    {464, 480, 339},  // 39
    {528, 544, 345},  // 45
    {592, 608, 355},  // 55
    {656, 672, 370},  // a 70-pixel wall
};

// The corners: from depth row 13 (y 104) on only.
constexpr Band kCornerBands[] = {
    {160, 176, 200},  // the pit reaches round the walker at its edge
    {640, 656, 370},  // the wall reaches round the walker at it
};
constexpr int kCornerRow = 13;

class WalkStepTest : public enemytest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    std::vector<fixtures::ZCell> cells(enemytest::kMapCells * enemytest::kMapRows, fixtures::flat_cell(kFloor));
    auto lay = [&cells](const Band& b, int fromRow) {
      for (int row = fromRow; row < enemytest::kMapRows; ++row)
        for (int x = b.fromX / 8; x < b.toX / 8; ++x)
          cells[static_cast<size_t>(row * enemytest::kMapCells + x)] =
              fixtures::flat_cell(static_cast<uint16_t>(b.height));
    };
    for (const Band& b : kWalkBands) lay(b, 0);
    for (const Band& b : kCornerBands) lay(b, kCornerRow);
    deleteZTileMap();
    archive(5, {fixtures::zmap(enemytest::kMapCells, enemytest::kMapRows, enemytest::kBaseHeight, cells)});
    loadZTileMap(0);
  }
};

TEST_F(WalkStepTest, EachWalkerTakesDropsEdgesStepsAndWallsByItsOwnMeasures) {
  const WalkStepRule nut{39, 20};
  const WalkStepRule bolt{31, 16, 80, 1, 2, true};
  const WalkStepRule piano{50, 20};
  struct Case {
    const char* what;
    int x, moveX;
    WalkStep nut, bolt, piano;
  };
  const Case cases[] = {
      {"level floor", 40, 512, WalkStep::Walked, WalkStep::Walked, WalkStep::Walked},
      {"60-pixel drop under every probe", 80, 16 * 256, WalkStep::Fell, WalkStep::Fell, WalkStep::Fell},
      {"pit's edge ahead", 168, 512, WalkStep::Walked, WalkStep::Walked, WalkStep::Walked},
      {"30 step, pit 16 ticks on", 264, 512, WalkStep::Jumped, WalkStep::Stopped, WalkStep::Jumped},
      {"30 step, pit 20 ticks on", 360, 512, WalkStep::Stopped, WalkStep::Jumped, WalkStep::Stopped},
      {"39 step", 456, 512, WalkStep::Jumped, WalkStep::Walked, WalkStep::Jumped},
      {"45 step", 520, 512, WalkStep::Walked, WalkStep::Walked, WalkStep::Jumped},
      {"55 step", 584, 512, WalkStep::Walked, WalkStep::Walked, WalkStep::Walked},
      {"70 wall", 648, 512, WalkStep::Walked, WalkStep::Walked, WalkStep::Walked},
  };
  for (const Case& c : cases) {
    for (const auto& [who, rule, expected] :
         {std::tuple{"nut", nut, c.nut}, std::tuple{"bolt", bolt, c.bolt}, std::tuple{"piano", piano, c.piano}}) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << who);
      Walker w;
      w.X = c.x;
      w.Y = 100;
      w.FixedX = c.x * 256;
      w.FixedY = 100 * 256;
      w.Z = w.FloorHeight = kFloor;
      w.FootHalfWidth = 7;
      w.WalkSpeedY = 77;
      w.CurState = 30;
      w.MoveX = c.moveX;
      int velX = 0, velY = 33, fallSpeed = 9, jumpCount = 5;
      const WalkStep got = walkStepWithJump(w, rule, {velX, velY, fallSpeed, jumpCount});
      EXPECT_EQ(got, expected);
      switch (got) {
        case WalkStep::Walked:
          if (c.x == 40) {
            EXPECT_EQ(velY, 77);
            EXPECT_EQ(w.MoveX, c.moveX);
          } else {
            EXPECT_EQ(w.MoveX, 0);  // slid: x is refused at the edge and the wall
          }
          EXPECT_EQ(w.CurState, 30);
          break;
        case WalkStep::Fell:
          EXPECT_EQ(w.CurState, 13);
          EXPECT_EQ(w.OldState, 30);
          EXPECT_EQ(fallSpeed, rule.dropFallSpeed);
          EXPECT_EQ(velX, c.moveX / 2);
          EXPECT_EQ(velY, 0);
          break;
        case WalkStep::Jumped:
          EXPECT_EQ(w.CurState, 4);
          EXPECT_EQ(w.OldState, 30);
          EXPECT_EQ(jumpCount, 0);
          EXPECT_EQ(velX, c.moveX);
          EXPECT_EQ(w.MoveX, 0);
          EXPECT_EQ(w.InAir, 1);
          break;
        default:
          EXPECT_EQ(w.CurState, 30);
          EXPECT_EQ(w.MoveX, 0);
          break;
      }
    }
  }
}

TEST_F(WalkStepTest, InACornerEachWalkerTurnsBackInDepth) {
  const WalkStepRule rules[] = {{39, 20}, {31, 16, 80, 1, 2, true}, {50, 20}};
  // Walking right and down into the pit's edge and into the wall, one row short of the corner.
  for (int x : {168, 648}) {
    for (const WalkStepRule& rule : rules) {
      SCOPED_TRACE(testing::Message() << "x " << x << ", wall height " << rule.wallHeight);
      Walker w;
      w.X = x;
      w.Y = kCornerRow * 8 - 1;
      w.FixedX = w.X * 256;
      w.FixedY = w.Y * 256;
      w.Z = w.FloorHeight = kFloor;
      w.FootHalfWidth = 7;
      w.CurState = 30;
      w.Flip = 0;
      w.MoveX = 512;
      w.MoveY = 512;
      int velX = 0, velY = 512, fallSpeed = 0, jumpCount = 0;
      EXPECT_EQ(walkStepWithJump(w, rule, {velX, velY, fallSpeed, jumpCount}), WalkStep::Walked);
      EXPECT_EQ(w.MoveX, 0);
      EXPECT_EQ(velY, -512);
      EXPECT_EQ(w.MoveY, -512);
      EXPECT_EQ(w.Z, kFloor);
      EXPECT_EQ(w.CurState, 30);
    }
  }
}

}  // namespace
