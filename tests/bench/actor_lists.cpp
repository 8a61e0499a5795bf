// One frame of the actor machinery: the lists run, the draw list is rebuilt and walked, for a
// stage of 200 actors of which 60 are near the view.
#include <benchmark/benchmark.h>

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "play/show_list.h"
#include "engine/maps/zmap.h"

namespace {

int Work = 0;

template <class Base>
class Walker : public Base {
 public:
  char process() override {
    this->StateCount += 1;
    this->Y += (this->StateCount & 1) ? 1 : -1;  // keep the depth order changing a little
    return 1;
  }
  void show() override { Work += this->CurFrame; }
};

void fillStage() {
  ViewX = 2000;
  ViewY = 0;
  BaseHeight = 100;
  // 140 enemies far from the view and 60 actors near it: 30 enemies, 20 effects, 10 items.
  for (int i = 0; i < 200; ++i) {
    int depth = (i * 37) % 120;
    if (i < 140) {
      auto* enemy = new Walker<Realactor>;
      enemy->X = (i % 2 == 0) ? 100 + i * 10 : 4000 + i * 10;
      enemy->Y = depth;
      EnemyList.addActor(enemy);
    } else if (i < 170) {
      auto* enemy = new Walker<Realactor>;
      enemy->X = 2000 + (i - 140) * 10;
      enemy->Y = depth;
      EnemyList.addActor(enemy);
    } else if (i < 190) {
      auto* effect = new Walker<Effectactor>;
      effect->X = 2000 + (i - 170) * 15;
      effect->Y = depth;
      EffectList.addActor(effect);
    } else {
      auto* item = new Walker<Itemactor>;
      item->X = 2000 + (i - 190) * 30;
      item->Y = depth;
      ItemList.addActor(item);
    }
  }
}

void BM_ActorFrame(benchmark::State& state) {
  fillStage();
  for (auto _ : state) {
    EnemyList.processList();
    Enemy2List.processList();
    EffectList.processList();
    ItemList.processList();
    BackList.processList();
    ShowList.sortList();
    ShowList.showList();
  }
  benchmark::DoNotOptimize(Work);
  EnemyList.delList();
  EffectList.delList();
  ItemList.delList();
  ShowList.head = nullptr;
}
BENCHMARK(BM_ActorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
