// The headless machine's pace: a game-style loop paced by the 100 Hz timer, each frame waiting
// on the tick counter with pc_idle(). "times_real_time" is virtual seconds per wall second.
#include <benchmark/benchmark.h>

#include <atomic>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

std::atomic<int> g_count{0};
void tick() { ++g_count; }

void BM_PacedLoop100Hz(benchmark::State& state)
{
    pc::reset_machine(nullptr);
    pc_setvect(0x1C, tick);
    pc_outb(0x43, 0x3C);
    pc_outb(0x40, 11931 & 0xFF);
    pc_outb(0x40, 11931 >> 8);
    uint64_t start = pc::now_ns();
    int64_t frames = 0;
    for (auto _ : state) {
        // A frame's worth of device traffic (retrace wait, a palette write), then the frame wait.
        while (pc_inb(0x3DA) & 8) {
        }
        pc_outb(0x3C8, 0);
        for (int c = 0; c < 3; ++c)
            pc_outb(0x3C9, static_cast<uint8_t>(frames & 63));
        int seen = g_count;
        while (g_count == seen)
            pc_idle();
        ++frames;
    }
    double virtual_seconds = static_cast<double>(pc::now_ns() - start) / 1e9;
    state.counters["times_real_time"] = benchmark::Counter(virtual_seconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(frames);
    pc::reset_machine(nullptr);
}
BENCHMARK(BM_PacedLoop100Hz);

}  // namespace

BENCHMARK_MAIN();
