// Ground for the snowman and key tests: the enemy kit's floor and heroes, with enemy frame sets 1,
// 3 and 4 loaded from one set long enough for the keys' third look, four parts a frame (the far
// blows strike from the fourth part from the end), and the flinch frames carrying their motion.
#pragma once

#include "tests/enemies/kit_fixture.h"

namespace snowtest {

constexpr int kFrames = 3720;
// Frames whose x byte moves 2 pixels: the keys' light flinch (look 0) and the Enter's.
constexpr int kMovingFrom = 582, kMovingTo = 603;

class SnowKeysTest : public enemytest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    freeEnemy1Frames();
    std::vector<fixtures::Frame> frames(kFrames);
    for (int f = 0; f < kFrames; ++f) {
      frames[static_cast<size_t>(f)].parts = {
          {0, enemytest::kHotDx, enemytest::kHotDy}, {1, 0, 0}, {2, 0, 0}, {3, enemytest::kHotDx, enemytest::kHotDy}};
      if (f >= kMovingFrom && f <= kMovingTo) frames[static_cast<size_t>(f)].moveX = 2;
    }
    archive(3, {fixtures::mfm_frame_set(frames)});
    loadMFMFrames2(0, &Enemy1FrameInfo, &Enemy1Frame);
    loadMFMFrames2(0, &Enemy3FrameInfo, &Enemy3Frame);
    loadMFMFrames2(0, &Enemy4FrameInfo, &Enemy4Frame);
  }
  void TearDown() override {
    freeEnemy3Frames();
    freeEnemy4Frames();
    KitTest::TearDown();
  }

  // Level floor everywhere but for `blocks`.
  void flatFloor(std::initializer_list<Block> blocks = {}) {
    std::vector<Block> all = {{0, kMapCells * 8, 0, kMapRows, enemytest::kFloor}};
    all.insert(all.end(), blocks);
    std::vector<fixtures::ZCell> cells(kMapCells * kMapRows, fixtures::flat_cell(enemytest::kFloor));
    for (const Block& b : all)
      for (int row = b.fromRow; row < b.toRow; ++row)
        for (int x = b.fromX / 8; x < b.toX / 8; ++x)
          cells[static_cast<size_t>(row * kMapCells + x)] = fixtures::flat_cell(static_cast<uint16_t>(b.height));
    archive(5, {fixtures::zmap(kMapCells, kMapRows, kBaseHeight, cells)});
    deleteZTileMap();
    loadZTileMap(0);
  }

  // The sample (by its length) on the channel last started, 0 when none plays.
  static int lastSound() { return playing(Channel); }

  static constexpr int kMapCells = enemytest::kMapCells, kMapRows = enemytest::kMapRows,
                       kBaseHeight = enemytest::kBaseHeight;
};

}  // namespace snowtest
