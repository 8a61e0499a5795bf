// The title reveal's pace: one tick of it is 2200 single-pixel writes through the banked VESA
// window, which must take well under a tick (12.5 ms at 80 Hz; the goal is 1 ms of process time)
// so that the reveal keeps its 110 ticks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/video/vesa.h"
#include "platform/machine.h"
#include "tests/fixtures/art/front_end_art.h"
#include "tests/fixtures/art/title_order.h"

namespace {

void BM_TitleRevealTick(benchmark::State& state)
{
    pc::reset_machine(nullptr);
    initVESAMode(0x101);
    setVESAMode(0x101);
    const fixtures::TitleOrder order = fixtures::title_order();
    const std::vector<uint8_t> picture = fixtures::front_end_picture(55).pixels;
    size_t i = 0;
    for (auto _ : state) {
        for (int n = 0; n < 2200; ++n) {
            const int x = order.x[i], y = order.y[i];
            putPixelVESA(x + 140, y, picture[y * 500 + x]);
            i = i + 1 == order.x.size() ? 0 : i + 1;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2200);
}
BENCHMARK(BM_TitleRevealTick)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
