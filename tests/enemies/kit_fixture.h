// Ground for the enemy tests: the effect tests' drawing buffer, banks and card, plus a floor with
// every obstacle an enemy walks into, enemy frame set 1 with two parts a frame, hero doubles and
// the generator seeded with 1.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "engine/frames.h"
#include "engine/random.h"
#include "engine/tile_map.h"
#include "engine/zmap.h"
#include "tests/engine/actor_fakes.h"
#include "tests/fixtures/frame_writer.h"
#include "tests/fixtures/zmap_writer.h"
#include "tests/world/effect_fixture.h"

namespace enemytest {

// The floor, in x bands over every depth row: 300, with a 40-pixel drop, a 40-pixel step, a
// 60-pixel drop, a 100-pixel pit, a 60-pixel wall and ground below 200.
constexpr int kFloor = 300;
struct Band {
  int fromX, toX, height;
};
constexpr Band kBands[] = {
    {104, 144, 260},  // 40-pixel drop
    {200, 240, 340},  // 40-pixel step
    {400, 448, 240},  // 60-pixel drop
    {520, 568, 200},  // 100-pixel pit
    {640, 680, 360},  // 60-pixel wall
    {760, 800, 150},  // below the world
};
constexpr int kMapCells = 100, kMapRows = 40, kBaseHeight = 400;

// The hot spot of every frame: the second (last) part.
constexpr int kHotDx = 24, kHotDy = -20;
constexpr int kFrames = 1410;

// A hero double that also records the thrown bodies that strike it.
template <class Hero>
class RecordingHero : public fakes::HeroDouble<Hero> {
 public:
  using fakes::HeroDouble<Hero>::HeroDouble;
  char setThrowAttacked(char power, char state) override {
    throws.push_back({power, 0, state});
    return power;
  }
  std::vector<fakes::EnemyDouble::Blow> throws;
};
using HeroOne = RecordingHero<fakes::FakeCPU>;
using HeroTwo = RecordingHero<fakes::FakeFAN>;

class KitTest : public effect_test::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    loadFloor();
    std::vector<fixtures::Frame> frames(kFrames);
    for (int f = 0; f < kFrames; ++f) {
      frames[static_cast<size_t>(f)].parts = {{0, 0, 0}, {1, kHotDx, kHotDy}};
      // The launched and its stand-up frames carry their motion.
      if (f >= 1040 && f <= 1182) {
        frames[static_cast<size_t>(f)].moveX = 2;
        frames[static_cast<size_t>(f)].moveY = f < 1052 ? -4 : 4;
      }
    }
    archive(3, {fixtures::mfm_frame_set(frames)});
    loadMFMFrames2(0, &Enemy1FrameInfo, &Enemy1Frame);
    savedMapYSize_ = MapYSize;
    MapYSize = kMapRows / 2;  // 16-pixel tile rows
    ViewX = 0;
    ViewY = 0;
    srand(1);
  }
  void TearDown() override {
    fakes::resetWorld();
    freeEnemy1Frames();
    deleteZTileMap();
    MapYSize = savedMapYSize_;
    EffectTest::TearDown();
  }

  // The floor of the bands, with `blocks` raised or sunk over part of the depth rows (8 pixels a
  // row) on top.
  struct Block {
    int fromX, toX, fromRow, toRow, height;
  };
  void loadFloor(std::initializer_list<Block> blocks = {}) {
    std::vector<fixtures::ZCell> cells(kMapCells * kMapRows, fixtures::flat_cell(kFloor));
    auto raise = [&cells](const Block& b) {
      for (int row = b.fromRow; row < b.toRow; ++row)
        for (int x = b.fromX / 8; x < b.toX / 8; ++x)
          cells[static_cast<size_t>(row * kMapCells + x)] = fixtures::flat_cell(static_cast<uint16_t>(b.height));
    };
    for (const Band& b : kBands) raise({b.fromX, b.toX, 0, kMapRows, b.height});
    for (const Block& b : blocks) raise(b);
    archive(5, {fixtures::zmap(kMapCells, kMapRows, kBaseHeight, cells)});
    loadZTileMap(0);
  }

  HeroOne& heroOne(int x, int y) {
    one_ = std::make_unique<HeroOne>(x, y, kFloor);
    PlayerCPUPTR = one_.get();
    CPUIsLive = 1;
    return *one_;
  }
  HeroTwo& heroTwo(int x, int y) {
    two_ = std::make_unique<HeroTwo>(x, y, kFloor);
    PlayerFANPTR = two_.get();
    FANIsLive = 1;
    return *two_;
  }

  // Runs an enemy as its list would; false once it asked to be deleted (it is then deleted).
  template <class E>
  static bool tick(E*& enemy, int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (enemy->process() == 0) {
        delete enemy;
        enemy = nullptr;
        return false;
      }
    }
    return true;
  }

  std::unique_ptr<HeroOne> one_;
  std::unique_ptr<HeroTwo> two_;

 private:
  unsigned short savedMapYSize_ = 0;
};

}  // namespace enemytest
