// What a paused stage costs the host: the frames of stage 1 with F12's pause up, for one second
// of machine time each. Headless the machine's clock is virtual, so the figure is the host time
// one paused second takes to run; in the window the clock is the wall's, so it is the share of a
// core a paused game keeps busy. Goal: a paused game waits for its ticks as a running one does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/input/keyboard.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/screen.h"
#include "platform/pc.h"
#include "platform/present/headless_presenter.h"
#include "tests/bench/game_bench_main.h"
#include "platform/present/sdl_presenter.h"
#include "tests/play/stage_machine.h"
#include "play/stage_module.h"
#include "stages/stage_modules.h"

namespace {

void pausedSeconds(benchmark::State& state, std::unique_ptr<pc::Presenter> presenter)
{
    pc::reset_machine(presenter.get());
    stagetest::startGame();
    stagetest::buildHeroes(true, false);
    StartPoint = 2;
    loadStage1();
    initStage1();
    setScreenSize(ScreenSizeFlag);  // as the play step does before its first picture
    const StageModule& stage1 = stageModule(1);
    PAUSEDFlag = 1;
    for (auto _ : state) {
        const uint64_t end = pc_time_us() + 1'000'000;
        while (pc_time_us() < end)
            benchmark::DoNotOptimize(stagePass(stage1));
    }
    PAUSEDFlag = 0;
    deleteStage1();
    stagetest::stopGame();
    pc::reset_machine(nullptr);
}

void BM_PausedSecondHeadless(benchmark::State& state)
{
    pausedSeconds(state, pc::make_headless_presenter({}));
}
BENCHMARK(BM_PausedSecondHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PausedSecondInTheWindow(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<pc::Presenter> presenter = pc::make_sdl_presenter();
    if (!presenter) {
        state.SkipWithError("SDL cannot open a window");
        return;
    }
    pausedSeconds(state, std::move(presenter));
}
BENCHMARK(BM_PausedSecondInTheWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    return runGameBenchmarks(argc, argv);
}
