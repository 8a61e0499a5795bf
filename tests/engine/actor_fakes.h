// Small actors for the list and draw-order tests: each records its runs, draws and destruction
// in one shared log, and finishes after a set number of runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "engine/actors/enemy_control.h"
#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "play/show_list.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"

namespace fakes {

inline std::vector<std::string> Log;

// What a fake does when run: `runs` calls return 1, the next returns 0 (runs 0: finish at once;
// negative: never finish). `onRun` is called on every run, before the result.
struct Script {
  std::string name;
  int runs = -1;
  std::function<void()> onRun = {};

  char run() {
    Log.push_back(name);
    if (onRun) onRun();
    if (runs == 0) return 0;
    if (runs > 0) --runs;
    return 1;
  }
};

template <class Base>
class Fake : public Base {
 public:
  explicit Fake(Script script, int y = 0) : script_(std::move(script)) { this->Y = y; }
  ~Fake() override { Log.push_back("~" + script_.name); }

  char process() override { return script_.run(); }
  void show() override { Log.push_back("show " + script_.name); }

 private:
  Script script_;
};

using FakeEffect = Fake<Effectactor>;
using FakeItem = Fake<Itemactor>;
using FakeBack = Fake<Backactor>;
using FakeEnemy = Fake<Realactor>;

class FakeControl : public Enemycontrol {
 public:
  explicit FakeControl(Script script) : script_(std::move(script)) {}
  ~FakeControl() override { Log.push_back("~" + script_.name); }
  char process() override { return script_.run(); }

 private:
  Script script_;
};

class FakeCPU : public PlayerCPU {
 public:
  void createEffect(int, int, char, char) override {}
  void initEntrance() override {}
  void show() override { Log.push_back("show CPU"); }
};

class FakeFAN : public PlayerFAN {
 public:
  void createEffect(int, int, char, char) override {}
  void initEntrance() override {}
  void show() override { Log.push_back("show FAN"); }
};

// A hero-sized body at (x, y, z), hittable (attribute 1).
inline void setHeroSizedBody(Realactor& a, int x, int y, int z) {
  a.X = x;
  a.Y = y;
  a.Z = z;
  a.FloorHeight = z;
  a.Attribute = 1;
  a.HalfDepth = 8;
  a.HalfWidth = 12;
  a.BodyHeight = 40;
}

// An enemy as a hero's blows see it: on EnemyList, hittable by both heroes, with a hero-sized
// body. Each setAttacked is recorded; it takes the hit as an enemy does (both flags cleared)
// and returns the power.
class EnemyDouble : public Realactor {
 public:
  struct Blow {
    char power, facing, kind;
    bool operator==(const Blow&) const = default;
  };

  EnemyDouble(int x, int y, int z = 0) {
    setHeroSizedBody(*this, x, y, z);
    HittableBy1 = HittableBy2 = 1;
  }
  char process() override { return 1; }
  void show() override {}
  char setAttacked(char power, char facing, char kind) override {
    blows.push_back({power, facing, kind});
    HittableBy1 = HittableBy2 = 0;
    return power;
  }
  char setBodyAttacked(char power, char state) override {
    bodyBlows.push_back({power, 0, state});
    return power;
  }

  std::vector<Blow> blows;
  std::vector<Blow> bodyBlows;  // kind holds the state asked for
};

// Scenery as the blows see it: records each setAttacked(power, kind, facing).
class BackDouble : public Backactor {
 public:
  BackDouble(int x, int y, int z = 0) {
    X = x;
    Y = y;
    FloorHeight = z;
    HalfWidth = 12;
    Depth = 10;
    BodyHeight = 40;
  }
  char process() override { return 1; }
  void show() override {}
  char setAttacked(char power, char kind, char facing) override {
    blows.push_back({power, facing, kind});
    return 0;
  }

  std::vector<EnemyDouble::Blow> blows;
};

// A hero as the items see it: a hero-sized body that can be hit, an inventory of its own, and
// a record of the blows it takes and of the sparks it is asked to make for its own hits.
template <class Hero>
class HeroDouble : public Hero {
 public:
  struct Spark {
    int x, row;
    char power, kind;
    bool operator==(const Spark&) const = default;
  };

  HeroDouble(int x, int y, int z = 0) {
    setHeroSizedBody(*this, x, y, z);
    this->MaxEnergy = 200;
    this->ItemScreen = new ItemSelectScreen(1, this);
  }
  ~HeroDouble() override { delete this->ItemScreen; }
  HeroDouble(const HeroDouble&) = delete;
  HeroDouble& operator=(const HeroDouble&) = delete;

  char setAttacked(char power, char facing, char kind) override {
    blows.push_back({power, facing, kind});
    return power;
  }
  void createEffect(int x, int row, char power, char kind) override { sparks.push_back({x, row, power, kind}); }
  void initEntrance() override {}
  void show() override {}

  std::vector<EnemyDouble::Blow> blows;
  std::vector<Spark> sparks;
};
using CPUDouble = HeroDouble<FakeCPU>;
using FANDouble = HeroDouble<FakeFAN>;

// Every test starts and ends with empty lists, no heroes, clean state tables and the stage's
// hero flags down.
inline void resetWorld() {
  EnemyList.delList();
  Enemy2List.delList();
  ItemList.delList();
  EffectList.delList();
  StatusEffectList.delList();
  BackList.delList();
  ControlList.delList();
  clearEnemyInfo();
  PlayerCPUPTR = nullptr;
  PlayerFANPTR = nullptr;
  NextPlayerCPUPTR = nullptr;
  NextPlayerFANPTR = nullptr;
  CPUIsLive = 0;
  FANIsLive = 0;
  CPUItemFlag = 0;
  FANItemFlag = 0;
  PauseFlag = 0;
  PlayMODE = 0;
  initCurStateFuncPTR();
  ShowList.head = nullptr;
  Log.clear();
}

}  // namespace fakes
