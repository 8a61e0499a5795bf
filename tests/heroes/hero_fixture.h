// A small world for hero tests: a Z map held in memory, a view at the origin, clean state tables
// and no heroes. Heroes made with makeCPU/makeFAN are installed in their pointers and deleted
// (with their inventories) at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/process_lists.h"
#include "engine/screen.h"
#include "engine/zmap.h"
#include "heroes/hero_levels.h"
#include "heroes/items/item_select_screen.h"

namespace hero_test {

class HeroWorld : public ::testing::Test {
 protected:
  void SetUp() override
  {
    initCurStateFuncPTR();
    ViewX = ViewY = 0;
    SCRHeight = 200;
    BaseHeight = 100;
    PauseFlag = 0;
    CPUIsLive = FANIsLive = 0;
    PlayerCPU::PlayPosition = 1;
    PlayerFAN::PlayPosition = 2;
    map(64, 32, 0);
  }

  void TearDown() override
  {
    deleteHero(PlayerCPUPTR);
    deleteHero(PlayerFANPTR);
    EffectList.delList();
    ZMap = nullptr;
    X_ZTile = Y_ZTile = 0;
    initCurStateFuncPTR();
  }

  // As the game deletes a hero: through its pointer, which is nulled at once.
  template <class Hero>
  static void deleteHero(Hero*& pointer)
  {
    if (pointer == nullptr) return;
    delete pointer->ItemScreen;
    Hero* hero = pointer;
    pointer = nullptr;
    delete hero;
  }

  // A flat map of w x h cells at height h0.
  void map(int w, int h, unsigned short h0)
  {
    cells.assign(static_cast<size_t>(w * h), ZTILEATTR{static_cast<unsigned short>(0x8000 | h0), 0, 0, 0, 0});
    ZMap = cells.data();
    X_ZTile = w;
    Y_ZTile = h;
  }

  ZTILEATTR& cell(int px, int py) { return cells[static_cast<size_t>(px / 8 + (py / 8) * X_ZTile)]; }
  void height(int px, int py, unsigned short h) { cell(px, py).Height1 = static_cast<unsigned short>(0x8000 | h); }

  template <class Level = PlayerCPULevel2>
  PlayerCPU* makeCPU(int x, int y)
  {
    PlayerCPUPTR = newLevelObject<Level>(x, y, char{1});
    CPUIsLive = 1;
    return PlayerCPUPTR;
  }

  template <class Level = PlayerFANLevel2>
  PlayerFAN* makeFAN(int x, int y)
  {
    PlayerFANPTR = newLevelObject<Level>(x, y, char{1});
    FANIsLive = 1;
    return PlayerFANPTR;
  }

  // Places the hero and lets one frame settle it on the ground.
  template <class Hero>
  Hero* standing(Hero* hero, int x, int y)
  {
    hero->initPosition(x, y);
    hero->process();
    return hero;
  }

  std::vector<ZTILEATTR> cells;
};

}  // namespace hero_test
