// Ground for the motor family's tests: the enemy kit's floor with its drop, step, pit and wall,
// the three frame sets (set 4 the Motor's, set 8 the Condens's, set 2 the Mouse's) with known
// steps on the runs that move, and home cells (warp attribute 32) for the Condens.
#pragma once

#include <vector>

#include "engine/files/frames.h"
#include "engine/maps/zmap.h"
#include "tests/enemies/kit_fixture.h"
#include "tests/fixtures/images/frame_writer.h"
#include "tests/fixtures/images/zmap_writer.h"

namespace motortest {

using enemytest::kFloor;
using enemytest::kHotDx;
using enemytest::kHotDy;

// The kit's floor is 800 pixels wide; this one goes on flat to 1600 for the dash, with a raised
// block from x 1500 over the depth rows from 240 on (a step in depth only).
constexpr int kCells = 200;
constexpr int kDepthStepFrom = 1500, kDepthStepRow = 240, kDepthStepHeight = 340;
// Home cells: x 240 to 399 on every depth row above row 200 (the Condens's area).
constexpr int kHomeFrom = 240, kHomeTo = 400, kHomeRows = 200;
// The runs that move, per set: [first, last] frame, steps forward and height steps per frame
// (a positive height step lowers the actor).
struct Step {
  int first, last;
  int moveX, moveY;
};

constexpr Step kMotorSteps[] = {
    {266, 370, 1, 0},    // power and spin: creeps forward
    {372, 394, -2, 0},   // light flinch: backwards on odd frames
    {396, 503, -1, 0},   // knock-back
    {1281, 1373, -2, 0},  // knock-down and death: backwards
};
constexpr Step kMouseSteps[] = {
    {0, 52, 2, 0},       // walk
    {430, 439, 2, 0},    // dash start
    {539, 545, 0, -4},   // jump: rises
    {549, 555, 0, 4},    // and comes down
};
constexpr Step kCondensSteps[] = {
    {121, 168, 1, 0},    // strike: steps in
    {170, 194, -2, 0},   // light flinch
    {296, 379, -2, 0},   // knock-down
};

inline std::vector<fixtures::Frame> stepFrames(int count, int parts, const Step* steps, size_t n) {
  std::vector<fixtures::Frame> frames(static_cast<size_t>(count));
  for (auto& f : frames) {
    f.parts = {{0, 0, 0}, {1, kHotDx, kHotDy}};
    if (parts == 3) f.parts.push_back({2, 0, 0});
  }
  for (size_t i = 0; i < n; ++i)
    for (int f = steps[i].first; f <= steps[i].last; ++f) {
      frames[static_cast<size_t>(f)].moveX = static_cast<int8_t>(steps[i].moveX);
      frames[static_cast<size_t>(f)].moveY = static_cast<int8_t>(steps[i].moveY);
    }
  return frames;
}

class MotorFamilyTest : public enemytest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    const int rows = enemytest::kMapRows;
    std::vector<fixtures::ZCell> cells(static_cast<size_t>(kCells * rows), fixtures::flat_cell(kFloor));
    auto cell = [&](int x, int row) -> fixtures::ZCell& { return cells[static_cast<size_t>(row * kCells + x)]; };
    for (const auto& b : enemytest::kBands)
      for (int row = 0; row < rows; ++row)
        for (int x = b.fromX / 8; x < b.toX / 8; ++x) cell(x, row) = fixtures::flat_cell(static_cast<uint16_t>(b.height));
    for (int row = kDepthStepRow / 8; row < rows; ++row)
      for (int x = kDepthStepFrom / 8; x < kCells; ++x) cell(x, row) = fixtures::flat_cell(kDepthStepHeight);
    for (int row = 0; row < kHomeRows / 8; ++row)
      for (int x = kHomeFrom / 8; x < kHomeTo / 8; ++x) cell(x, row).flags = static_cast<uint8_t>(32 << 2);
    archive(5, {fixtures::zmap(kCells, rows, enemytest::kBaseHeight, cells)});
    deleteZTileMap();
    loadZTileMap(0);
    archive(3, {fixtures::mfm_frame_set(stepFrames(1410, 2, kMotorSteps, std::size(kMotorSteps))),
                fixtures::mfm_frame_set(stepFrames(820, 2, kCondensSteps, std::size(kCondensSteps))),
                fixtures::mfm_frame_set(stepFrames(1350, 3, kMouseSteps, std::size(kMouseSteps)))});
    loadMFMFrames2(0, &Enemy4FrameInfo, &Enemy4Frame);
    loadMFMFrames2(1, &Enemy8FrameInfo, &Enemy8Frame);
    loadMFMFrames2(2, &Enemy2FrameInfo, &Enemy2Frame);
  }
  // Ticks while the enemy stays in `state`, at most `limit` times; true once it has left it.
  template <class E>
  static bool runWhile(E*& e, char state, int limit) {
    for (int t = 0; t < limit && e->CurState == state; ++t)
      if (!tick(e)) return false;
    return e->CurState != state;
  }

  void TearDown() override {
    fakes::resetWorld();
    freeEnemy4Frames();
    freeEnemy8Frames();
    freeEnemy2Frames();
    KitTest::TearDown();
  }
};

}  // namespace motortest
