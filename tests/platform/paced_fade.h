// A palette fade with no timer wait between its steps, timed headless and in the SDL window: the
// window must show it for about as long as it takes in machine time headless, and the process
// must spend that time mostly asleep.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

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

// Runs `fade` on a fresh headless machine and then, three times, on `window`'s machine (each
// machine readied by `prepare`, which sets the video mode and palette the fade starts from).
// Returns the headless machine time in nanoseconds. The fastest window run is the one judged:
// other programs on the host can only make a run slower, never faster than its pace.
inline uint64_t expect_window_keeps_headless_length(pc::Presenter& window, const std::function<void()>& prepare,
                                                    const std::function<void()>& fade, const char* what)
{
    auto headless = pc::make_headless_presenter({});
    pc::reset_machine(headless.get());
    prepare();
    const uint64_t start = pc::now_ns();
    fade();
    const uint64_t machine_ns = pc::now_ns() - start;
    const double machine = static_cast<double>(machine_ns) / 1e6;

    pc::reset_machine(&window);
    // A small window: the software renderer's cost grows with the window, and it is the pace of
    // the I/O that is measured here, not the drawing.
    pc::sdl_resize_window(window, 320, 240);
    prepare();
    xdisplay::run_for(200);
    double fastest = 0, its_cpu = 0;
    for (int run = 0; run < 3; ++run) {
        prepare();
        xdisplay::run_for(50);
        const double wall_start = wall_ms(), cpu_start = process_cpu_ms();
        fade();
        const double wall = wall_ms() - wall_start, cpu = process_cpu_ms() - cpu_start;
        std::printf("%s: %.1f ms headless, %.1f ms in the window with %.1f ms of CPU\n", what, machine, wall, cpu);
        EXPECT_GT(wall, 0.5 * machine) << what << " ran ahead of the machine's pace";
        if (run == 0 || wall < fastest) {
            fastest = wall;
            its_cpu = cpu;
        }
    }
    EXPECT_LT(fastest, 2.0 * machine) << what << " took too long in the window";
    EXPECT_LT(its_cpu, 0.6 * fastest) << what << " kept a core busy instead of sleeping";
    return machine_ns;
}

}  // namespace paced_fade
