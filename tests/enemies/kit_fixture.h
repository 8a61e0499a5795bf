// Ground for the enemy tests: the effect tests' drawing buffer, banks and card, plus a floor with
// every obstacle an enemy walks into, enemy frame set 1 with two parts a frame, hero doubles and
// the generator seeded with 1.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "engine/files/frames.h"
#include "engine/system/random.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "tests/engine/actor_fakes.h"
#include "tests/fixtures/images/frame_writer.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/world/effects/effect_fixture.h"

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

  // Seeds the generator with the first seed whose next `n` draws pass `fits`, so that a test
  // states the draws it needs rather than a seed.
  static void seedWhere(int n, const std::function<bool(const std::vector<int>&)>& fits) {
    for (unsigned seed = 1; seed < 200000; ++seed) {
      srand(seed);
      std::vector<int> draws;
      for (int i = 0; i < n; ++i) draws.push_back(rand());
      if (fits(draws)) {
        srand(seed);
        return;
      }
    }
    FAIL() << "no seed gives those draws";
  }

  // A state an enemy went through and how many ticks it stayed; 0 stands for gone.
  struct Phase {
    int state;
    int ticks;
    bool operator==(const Phase&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Phase& p) {
      return os << "{" << p.state << ", " << p.ticks << "}";
    }
  };
  // Runs an enemy until it enters `until` or is gone (ending the list with {0, 0}), at most
  // `limit` ticks, and lists the states it went through on the way.
  template <class E>
  static std::vector<Phase> phasesUntil(E*& enemy, char until, int limit = 1000) {
    std::vector<Phase> seen;
    for (int t = 0; t < limit && enemy->CurState != until; ++t) {
      const int s = static_cast<unsigned char>(enemy->CurState);
      if (seen.empty() || seen.back().state != s) seen.push_back({s, 0});
      ++seen.back().ticks;
      if (!tick(enemy)) {
        seen.push_back({0, 0});
        break;
      }
    }
    return seen;
  }

  // How far aside the body is drawn now: the x offset at which the same body, drawn without
  // hit-stop, gives the same picture (99 when none within 6 pixels does). The shadow is put out
  // of the picture for the comparison.
  template <class E>
  int drawnShift(E& enemy) {
    // The enemy frame sets draw from banks 6 to 13: small blocks of their own colours there.
    for (int bank = 6; bank <= 13; ++bank) loadSprite(4, bank);
    const int floor = enemy.FloorHeight, x = enemy.X, hitStop = enemy.HitStop;
    enemy.FloorHeight = -4000;
    clearScreen();
    enemy.show();
    const auto shaking = screen;
    EXPECT_GT(touched(), 0) << "the body is drawn";
    enemy.HitStop = 0;
    int found = 99;
    for (int s = -6; s <= 6 && found == 99; ++s) {
      enemy.X = x + s;
      clearScreen();
      enemy.show();
      if (screen == shaking) found = s;
    }
    enemy.X = x;
    enemy.HitStop = hitStop;
    enemy.FloorHeight = floor;
    for (int bank = 6; bank <= 13; ++bank) freeSprite(bank);
    return found;
  }

  // The body drawn `shake` pixels aside during hit-stop: facing left (mirrored) to the right on odd
  // hit-stop ticks and to the left on even ones, facing right the reverse, and in place without.
  template <class Make>
  void expectShakeByFacing(Make make, int shake) {
    struct Case {
      char flip;
      int hitStop, side;
    };
    const Case cases[] = {{1, 0, 0}, {1, 3, 1}, {1, 2, -1}, {0, 3, -1}, {0, 2, 1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "flip " << int(c.flip) << " hit-stop " << c.hitStop);
      auto* enemy = make();
      enemy->Flip = c.flip;
      enemy->Shake = static_cast<char>(shake);
      enemy->HitStop = static_cast<char>(c.hitStop);
      EXPECT_EQ(drawnShift(*enemy), c.side * shake);
      delete enemy;
    }
  }

  std::unique_ptr<HeroOne> one_;
  std::unique_ptr<HeroTwo> two_;

 private:
  unsigned short savedMapYSize_ = 0;
};

}  // namespace enemytest
