// What showing one 320x200 frame costs the SDL presenter: the DAC turned into colours, the
// picture converted and handed to the renderer, drawn into the window and presented. Runs on the
// X display in DISPLAY, or without one on SDL's offscreen video driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/present/frame_view.h"
#include "platform/present/sdl_presenter.h"

namespace {

struct TestFrame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(320 * 200);
    std::vector<uint8_t> dac = std::vector<uint8_t>(768);
    TestFrame()
    {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
        for (size_t i = 0; i < dac.size(); ++i)
            dac[i] = static_cast<uint8_t>(i % 64);
    }
    pc::VideoFrame frame()
    {
        pc::VideoFrame f;
        f.mode = 0x13;
        f.width = 320;
        f.height = 200;
        f.pixels = pixels.data();
        f.dac = dac.data();
        return f;
    }
    // A fade step: only the DAC changes.
    void fade() { dac[3] = static_cast<uint8_t>((dac[3] + 1) & 63); }
};

void BM_DacToColours(benchmark::State& state)
{
    TestFrame test;
    std::vector<uint32_t> out(320 * 200);
    uint32_t palette[256];
    for (auto _ : state) {
        test.fade();
        pc::dac_to_argb(test.dac.data(), palette);
        pc::indices_to_argb(test.pixels.data(), 320, 200, palette, out.data(), 320 * 4);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DacToColours);

void BM_PresentFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto presenter = pc::make_sdl_presenter();
    if (!presenter) {
        state.SkipWithError("SDL cannot open a window");
        return;
    }
    pc::sdl_resize_window(*presenter, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TestFrame test;
    for (auto _ : state) {
        test.fade();
        pc::sdl_draw(*presenter, test.frame());
    }
    state.SetLabel(std::string(pc::sdl_render_driver(*presenter)) + " " + std::to_string(state.range(0)) + "x" +
                   std::to_string(state.range(1)));
}
BENCHMARK(BM_PresentFrame)->Args({640, 480})->Args({960, 720})->Args({1440, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
