// Scenes on a stage as a new game places it, headless on the synthetic data set: the heroes put
// down by the scene, Enter held through the talks, the scenes' enemies beaten through their own
// hit reactions and death.
#pragma once

#include <initializer_list>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include "tests/scripts/scene_steps.h"
#include "play/stage_module.h"
#include "play/stage_services.h"
#include "objects/terrain/breakables.h"

namespace scripttest {

class PlacedScenes : public SceneFixture {
 protected:
  // With hero 2 in play too.
  virtual bool two() const = 0;
  // Stage `stage` as a new game places it, the heroes standing at (x, y) and just below.
  void enterPlaced(int stage, int x, int y)
  {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, two());
    StartPoint = 0;
    enter(stage);
    placeHeroes(x, y);
  }
  void placeHeroes(int x, int y)
  {
    PlayerCPUPTR->initPosition(x, y);
    if (two()) PlayerFANPTR->initPosition(x, y + 16);
    lookAt(x, y);
  }
  void reenter(int stage, int x, int y)
  {
    deleteStageModule(stageModule(stage));
    deleteStage();
    enter(stage);
    placeHeroes(x, y);
  }
  void keepAlive()
  {
    PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy;
    if (two()) PlayerFANPTR->Energy = PlayerFANPTR->MaxEnergy;
  }
  // Blows on the breakable capacitor standing at (x, y) every 10 ticks until it has burst, which
  // clears `save`. False when there is none or it still stands after 400 ticks.
  bool burstCapacitor(int x, int y, const char& save)
  {
    ExpCondenser* capacitor = nullptr;
    for (ExpCondenser* c : members<ExpCondenser>(BackList))
      if (c->X == x && c->Y == y) capacitor = c;
    if (capacitor == nullptr) return false;
    for (int i = 0; i < 400 && save != 0 && listed(BackList, capacitor); ++i) {
      if (i % 10 == 0) {
        capacitor->HittableBy1 = capacitor->HittableBy2 = 1;
        capacitor->setAttacked(60, 0, 0);
      }
      tick();
    }
    return save == 0;
  }
  // Blows on every enemy standing in `area` (but those `spared` answers true for) every 10 ticks
  // until none is left there. False when one still stands after `limit` ticks.
  template <class Spared>
  bool beatAllIn(const ScriptRect& area, Spared spared, int limit = 2000)
  {
    auto standing = [&] {
      for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
        if (!spared(e) && area.contains(e->X, e->Y)) return e;
      return static_cast<Realactor*>(nullptr);
    };
    for (int i = 0; i < limit; ++i) {
      Realactor* enemy = standing();
      if (enemy == nullptr) return true;
      if (i % 10 == 0 && (enemy->Attribute & 1) != 0 && enemy->HitStop == 0) {
        enemy->HittableBy1 = enemy->HittableBy2 = 1;
        enemy->setAttacked(60, enemy->Flip, 1);
      }
      keepAlive();
      tick();
    }
    Realactor* left = standing();
    if (left != nullptr) ADD_FAILURE() << typeid(*left).name() << " still stands at " << left->X << ", " << left->Y;
    return left == nullptr;
  }
  // Ticks with Enter held (the pagers take it back each page) while `going` holds; beats every
  // slot of `slots` that comes alive on the way. False when `limit` ran out or the stage
  // ended.
  template <class Going>
  bool playWhile(Going going, std::initializer_list<int> slots = {}, int limit = 20000)
  {
    for (int i = 0; i < limit; ++i) {
      if (end() != StagePass::Go) return false;  // a hero fell out of the view, say
      if (!going()) return true;
      for (int slot : slots)
        if (slotAlive(slot)) {
          keepAlive();
          if (!defeat(slot)) return false;
        }
      holdEnter();
      tick();
      keepAlive();
    }
    return !going();
  }
};

// The same with one hero (false) or two (true) as the test's parameter.
class PlacedScenesByHeroes : public PlacedScenes, public ::testing::WithParamInterface<bool> {
 protected:
  bool two() const override { return GetParam(); }
};
inline std::string heroesName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "TwoHeroes" : "OneHero"; }

}  // namespace scripttest
