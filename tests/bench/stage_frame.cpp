// One running frame of stage 1 on the synthetic data set, headless: the keyboard read, then the
// heroes, the camera, the object lists with 150 walking enemies around the view, the parallax
// background, the map, the sorted draw list, the status and the blit. The frame wait is not part
// of it. Goal: under 1 ms (a frame at 100 Hz has 10).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "platform/present/headless_presenter.h"
#include "tests/bench/game_bench_main.h"
#include "tests/play/stage_machine.h"
#include "play/stage_module.h"
#include "stages/stage_modules.h"

namespace {

constexpr int kActors = 150;
long Drawn = 0;  // actors drawn, to show how many of them each frame puts on the screen

// An enemy pacing back and forth over 96 pixels, drawn with stage 1's first enemy set.
class Pacer : public Realactor {
public:
    Pacer(int x, int y, int frame) : frame_(frame)
    {
        X = x;
        Y = y;
    }
    char process() override
    {
        step_ = (step_ + 1) % 96;
        X += step_ < 48 ? 2 : -2;
        frame_ = (frame_ + 1) % 40;
        return 1;
    }
    void show() override
    {
        ++Drawn;
        showEnemy1Frame(X, Y, frame_);
    }

private:
    int frame_;
    int step_ = 0;
};

void BM_Stage1Frame(benchmark::State& state)
{
    std::unique_ptr<pc::Presenter> presenter = pc::make_headless_presenter({});
    pc::reset_machine(presenter.get());
    stagetest::startGame();
    stagetest::buildHeroes(true, false);
    StartPoint = 2;  // from the warp map: no scene holds the hero
    loadStage1();
    initStage1();
    setScreenSize(ScreenSizeFlag);  // as the play step does before its first picture
    // Spread over the window in which the enemy lists run their members, so every one runs and
    // most are drawn.
    for (int i = 0; i < kActors; ++i)
        EnemyList.addActor(new Pacer(ViewX - 150 + i * 600 / kActors, ViewY + 40 + (i * 37) % 240, i % 40));
    const StageModule& stage1 = stageModule(1);

    Drawn = 0;
    for (auto _ : state) {
        keycontrol();
        benchmark::DoNotOptimize(playStageFrame(stage1));
    }
    state.counters["actors"] = kActors;
    state.counters["drawn"] = static_cast<double>(Drawn) / static_cast<double>(state.iterations());

    deleteStage1();
    stagetest::stopGame();
    pc::reset_machine(nullptr);  // the presenter goes with this function
}
BENCHMARK(BM_Stage1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runGameBenchmarks(argc, argv);
}
