// Ground for the soldier tests: the kit's floor and heroes, plus enemy frame sets 2 and 4 and the
// event set, every frame with two parts whose last is the hot spot.
#pragma once

#include <vector>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "tests/enemies/kit_fixture.h"

namespace soldiertest {

constexpr int kSet2Frames = 947, kSet4Frames = 1409, kEventFrames = 659;

class SoldiersTest : public enemytest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    archive(3, {frames(kSet2Frames), frames(kSet4Frames), frames(kEventFrames)});
    loadMFMFrames2(0, &Enemy2FrameInfo, &Enemy2Frame);
    loadMFMFrames2(1, &Enemy4FrameInfo, &Enemy4Frame);
    loadMFMFrames(2, &EventFrameInfo, &EventFrame);
  }
  void TearDown() override {
    freeEnemy2Frames();
    freeEnemy4Frames();
    freeEventFrames();
    KitTest::TearDown();
  }

  // Runs ControlList until an enemy joins EnemyList; the number of runs it took (limit: gave up).
  static int runsUntilBuilt(int limit) {
    int runs = 0;
    while (EnemyList.head == nullptr && runs < limit) {
      ControlList.processList();
      ++runs;
    }
    return runs;
  }

  // Raises or lowers the floor over [fromX, toX) on every row.
  static void floorBand(int fromX, int toX, int height) {
    for (int x = fromX; x < toX; x += 8)
      for (int y = 0; y < enemytest::kMapRows * 8; y += 8) changeBlockZHeight(x, y, height, 1);
  }

 private:
  static fixtures::Bytes frames(int count) {
    std::vector<fixtures::Frame> f(static_cast<size_t>(count));
    for (auto& frame : f) frame.parts = {{0, 0, 0}, {1, enemytest::kHotDx, enemytest::kHotDy}};
    return fixtures::mfm_frame_set(f);
  }
};

}  // namespace soldiertest
