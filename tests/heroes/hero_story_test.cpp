// Headless: a hero on a synthetic stage, drawn by the draw list with its shadow, carried along a
// conveyor strip with the view following until the stage's view stops and the hero is carried
// out of it. The frames hash the same on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/frames.h"
#include "engine/hero_pools.h"
#include "engine/sprites.h"
#include "engine/zmap.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/items/item_select_screen.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/effect_art.h"
#include "world/show_list.h"

namespace {

using fixtures::effect_mark;

constexpr int MapCells = 125;      // 1000 pixels
constexpr int ViewStop = 300;      // the stage lets the view go no further right
constexpr int StartX = 60, StartY = 120;
constexpr int BodyWidth = 16, BodyHeight = 40;

class HeroStory : public graphics_test::GraphicsTest {
 protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    initCurStateFuncPTR();
    allocateHeroPools();
    using fixtures::effect_sprites;
    // Hero 1 at level 2: body sprites 0-7 (frame f shows sprite f mod 8) and its portrait; the
    // item set (bank 4) with the shadows.
    std::vector<fixtures::Bytes> sprites(26);
    sprites[19] = effect_sprites(8, BodyWidth, BodyHeight);
    sprites[25] = effect_sprites(4, 8, 8);
    sprites[3] = effect_sprites(260, 12, 4);
    archive(4, sprites);
    std::vector<fixtures::Bytes> frames(82);
    frames[7] = fixtures::effect_mfm_frames(100, 0, 8);
    frames[81] = fixtures::effect_nfs_frames(4, 0, 4);
    archive(3, frames);
    loadHeroGraphics(1, 2);
    loadSprite(3, 4);

    // Flat ground at height 8.
    cells.assign(MapCells * 30, ZTILEATTR{0x8000 | 8, 0, 0, 0, 0});
    ZMap = cells.data();
    X_ZTile = MapCells;
    Y_ZTile = 30;
    BaseHeight = 80;
    PauseFlag = 0;
  }

  void TearDown() override
  {
    delete PlayerCPUPTR->ItemScreen;
    PlayerCPU* hero = PlayerCPUPTR;
    PlayerCPUPTR = nullptr;
    delete hero;
    CPUIsLive = 0;
    ShowList.head = nullptr;
    ZMap = nullptr;
    X_ZTile = Y_ZTile = 0;
    freeSprite(4);
    initCurStateFuncPTR();
    GraphicsTest::TearDown();
  }

  // What the stage does for the hero each frame, then the drawing.
  uint64_t frame()
  {
    PlayerCPUPTR->process();
    PlayerCPUPTR->processViewXY();
    ViewX = std::clamp(ViewX, 0, ViewStop);
    ViewY = std::max(ViewY, 0);
    screen.assign(screen.size(), graphics_test::kMarker);
    ShowList.sortList();
    ShowList.showList();
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) h = (h ^ px(x, y)) * 1099511628211ull;
    return h;
  }

  // Window pixels of a colour.
  int count(int mark)
  {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += px(x, y) == mark;
    return n;
  }

  struct Run {
    std::vector<uint64_t> hashes;
    int carriedFrom = -1;  // first frame the hero moved
    int leftAt = -1;       // first frame in state 62
  };

  Run play()
  {
    ViewX = 0;
    ViewY = 20;
    PlayerCPU::PlayPosition = 1;
    PlayerCPUPTR = new PlayerCPULevel2(0, 0, 1);
    CPUIsLive = 1;
    PlayerCPUPTR->initPosition(StartX, StartY);
    Run run;
    for (int f = 0; f < 700 && run.leftAt < 0; ++f) {
      run.hashes.push_back(frame());
      if (run.carriedFrom < 0 && PlayerCPUPTR->X != StartX) run.carriedFrom = f;
      if (PlayerCPUPTR->CurState == 62) run.leftAt = f;
    }
    return run;
  }

  std::vector<ZTILEATTR> cells;
};

TEST_F(HeroStory, AHeroOnAConveyorIsCarriedOutOfTheStageTheSameWayEveryRun)
{
    // Placed at the start point, the hero stands there, drawn over its shadow.
    ViewX = 0;
    ViewY = 20;
    PlayerCPUPTR = new PlayerCPULevel2(0, 0, 1);
    CPUIsLive = 1;
    PlayerCPUPTR->initPosition(StartX, StartY);
    frame();
    PlayerCPU& hero = *PlayerCPUPTR;
    EXPECT_EQ(hero.X, StartX);
    EXPECT_EQ(hero.Z, 8);
    EXPECT_EQ(hero.InAir, 0);
    const int bodyTop = BaseHeight + StartY - 8 - ViewY;
    EXPECT_EQ(px(StartX, bodyTop), effect_mark(0));
    EXPECT_EQ(count(effect_mark(0)), BodyWidth * std::min(BodyHeight, 200 - bodyTop));
    const int shadowRow = BaseHeight + StartY - 8 - 2 - ViewY;
    const int shadow = effect_mark(247 + (hero.StateCount & 1));
    EXPECT_EQ(px(StartX - 13, shadowRow), shadow);
    // A shadow up to 109 pixels under the hero, none from 110.
    hero.Z = hero.FloorHeight + 109;
    hero.InAir = 1;
    screen.assign(screen.size(), graphics_test::kMarker);
    hero.show();
    EXPECT_EQ(count(effect_mark(257)) + count(effect_mark(258)), 12 * 4);
    hero.Z += 1;
    screen.assign(screen.size(), graphics_test::kMarker);
    hero.show();
    EXPECT_EQ(count(effect_mark(257)) + count(effect_mark(258)), 0);
    delete PlayerCPUPTR->ItemScreen;
    delete PlayerCPUPTR;

    // On a strip of conveyor cells to the right (speed 4: a pixel a tick) along the depth rows
    // 112 to 127, the hero rides it from its first frame; the view follows to its stop and the
    // hero is carried out of the view into state 62.
    for (int cx = 0; cx < MapCells; ++cx)
      for (int cy = 14; cy < 16; ++cy) cells[static_cast<size_t>(cy * MapCells + cx)].Convey1 = 0x41;
    const Run first = play();
    EXPECT_EQ(first.carriedFrom, 0);
    ASSERT_GT(first.leftAt, 0);
    EXPECT_EQ(ViewX, ViewStop);
    EXPECT_GT(PlayerCPUPTR->X, ViewStop + 370);
    EXPECT_EQ(PlayerCPUPTR->X, StartX + first.leftAt + 1);
    EXPECT_EQ(count(effect_mark(0)), 0) << "the hero has left the picture";

    delete PlayerCPUPTR->ItemScreen;
    delete PlayerCPUPTR;
    const Run second = play();
    EXPECT_EQ(second.hashes, first.hashes);
}

}  // namespace
