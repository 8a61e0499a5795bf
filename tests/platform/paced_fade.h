// A palette fade with no timer wait between its steps, timed headless and in the SDL window: the
// window must show it for about as long as it takes in machine time headless, and the process
// must spend that time mostly asleep.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/present/headless_presenter.h"
#include "platform/present/sdl_presenter.h"
#include "tests/platform/x_display.h"

namespace paced_fade {

inline double process_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double wall_ms()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sleeps to `machine_ns` in steps of the pace's slack (a millisecond), as a pace that owes the fade's time and
// pays it once past the slack does: what the host's wake-ups cost such a loop right now.
inline double sleep_steps_ms(uint64_t machine_ns)
{
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t t = 1'000'000; t <= machine_ns; t += 1'000'000)
        std::this_thread::sleep_until(start + std::chrono::nanoseconds(t));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// How much longer than its references a window run may be, and how much more CPU than the
// headless run it may take, in machine time.
constexpr double kLongest = 1.5, kMostCpuOver = 0.5;

// Runs `fade` on a fresh headless machine and then, at least three times, on `window`'s machine (each
// machine readied by `prepare`, which sets the video mode and palette the fade starts from).
// Returns the headless machine time in nanoseconds.
// The window's length is judged against references taken in the same run, beside each window
// run, because a busy host stretches every figure: the fade's own work (headless, where it never
// sleeps) and the same machine time slept in the pace's steps. Other programs can only make a run
// slower than its pace, never faster, so running ahead is judged against the machine time itself,
// and the run that came closest to its references is the one judged.
inline uint64_t expect_window_keeps_headless_length(pc::Presenter& window, const std::function<void()>& prepare,
                                                    const std::function<void()>& fade, const char* what)
{
    auto headless = pc::make_headless_presenter({});
    uint64_t machine_ns = 0;
    const auto run_headless = [&] {
        pc::reset_machine(headless.get());
        prepare();
        const uint64_t start = pc::now_ns();
        const double wall_start = wall_ms(), cpu_start = process_cpu_ms();
        fade();
        machine_ns = pc::now_ns() - start;
        return std::pair{wall_ms() - wall_start, process_cpu_ms() - cpu_start};
    };
    run_headless();
    const double machine = static_cast<double>(machine_ns) / 1e6;

    pc::reset_machine(&window);
    // A small window: the software renderer's cost grows with the window, and it is the pace of
    // the I/O that is measured here, not the drawing.
    pc::sdl_resize_window(window, 320, 240);
    prepare();
    xdisplay::run_for(200);
    // A run stretched by the host is run again, up to a point: a fault stretches every run.
    double best = 0, best_cpu_over = 0;
    for (int run = 0; run < 3 || (run < 8 && (best >= kLongest || best_cpu_over >= kMostCpuOver)); ++run) {
        const auto [work, work_cpu] = run_headless();
        const double sleeps = sleep_steps_ms(machine_ns);
        pc::reset_machine(&window);
        prepare();
        xdisplay::run_for(50);
        const double wall_start = wall_ms(), cpu_start = process_cpu_ms();
        fade();
        const double wall = wall_ms() - wall_start, cpu = process_cpu_ms() - cpu_start;
        std::printf("%s: %.1f ms headless (%.1f ms of work), %.1f ms in the window with %.1f ms of CPU, "
                    "%.1f ms to sleep the same time\n",
                    what, machine, work, wall, cpu, sleeps);
        EXPECT_GT(wall, 0.5 * machine) << what << " ran ahead of the machine's pace";
        // The window may add drawing and its pace's bookkeeping, not another fade's length.
        const double ratio = wall / (sleeps + work);
        // A pace that spins burns about the machine time on top of the work.
        const double cpu_over = (cpu - work_cpu) / machine;
        best = run == 0 ? ratio : std::min(best, ratio);
        best_cpu_over = run == 0 ? cpu_over : std::min(best_cpu_over, cpu_over);
    }
    EXPECT_LT(best, kLongest) << what << " took too long in the window";
    EXPECT_LT(best_cpu_over, kMostCpuOver) << what << " kept a core busy instead of sleeping";
    return machine_ns;
}

}  // namespace paced_fade
