// Driven snow at its steady state on stage 6 of the data set: the weather controller, every band
// of flakes run and drawn into the drawing buffer, per frame. Goal: well under 1 ms of a 10 ms
// frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "platform/present/headless_presenter.h"
#include "tests/bench/game_bench_main.h"
#include "scripts/stage6/snow_weather.h"
#include "tests/play/stage_machine.h"
#include "play/show_list.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

namespace {

void snowFrame(Snow_Control& weather)
{
  weather.process();
  EffectList.processList();
  ShowList.sortList();
  (*setViewPTR)();
  ShowList.showList();
}

void BM_DrivenSnowFrame(benchmark::State& state)
{
  std::unique_ptr<pc::Presenter> presenter = pc::make_headless_presenter({});
  pc::reset_machine(presenter.get());
  stagetest::startGame();
  stagetest::buildHeroes(true, false);
  StartPoint = 0;
  loadStage6();
  initStage6();
  setScreenSize(ScreenSizeFlag);
  EnemyList.delList();
  EffectList.delList();
  ItemList.delList();
  BackList.delList();
  ControlList.delList();
  // The data set's stage lies low (base height 100): bands would start under the height at which
  // they melt. A base as deep as the snowfield's keeps them falling for their whole course.
  BaseHeight = 400;
  Snow_Control weather(1);
  Stage6SAVE[14] = 1;  // the storm stays driven to the right: no turn of the weather
  for (int t = 0; t < 600; ++t) snowFrame(weather);
  int bands = 0;
  for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) ++bands;

  for (auto _ : state) snowFrame(weather);
  state.counters["bands"] = bands;

  deleteStage6();
  stagetest::stopGame();
  pc::reset_machine(nullptr);
}
BENCHMARK(BM_DrivenSnowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runGameBenchmarks(argc, argv);
}
