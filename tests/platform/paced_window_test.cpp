// The machine's I/O pace in the SDL window: the game's fade, which writes the DAC step by step
// with no timer wait, lasts as long as headless, and a loop paced by the timer keeps its rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/video/palettes.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/platform/paced_fade.h"
#include "tests/platform/x_display.h"

namespace {

using namespace xdisplay;
using PacedWindow = SdlWindowTest;

void showMode13()
{
    PCRegs regs;
    regs.eax = 0x13;
    pc_int86(0x10, regs);
    std::fill(Palette, Palette + 768, 63);
}

// The game's fade to black: 101 steps, each the whole palette written to the DAC.
void fadeToBlack()
{
    for (int pct = 100; pct >= 0; --pct)
        fadeInOutBlack(pct);
}

TEST_F(PacedWindow, TheGamesFadeLastsAsLongAsHeadless)
{
    const uint64_t headless_ns =
        paced_fade::expect_window_keeps_headless_length(*presenter_, showMode13, fadeToBlack, "fadeInOutBlack");
    // Headless the fade costs its port accesses (and the BIOS's end of interrupt for a tick or two).
    const uint64_t accesses = 101 * (1 + 768);
    EXPECT_GE(headless_ns, accesses * pc::kPortAccessNs);
    EXPECT_LE(headless_ns, (accesses + 2) * pc::kPortAccessNs);
}

int g_paced_ticks = 0;
void countTick() { ++g_paced_ticks; }

// A game-style frame: the end of the retrace, a colour written, then the wait for the next tick
// of the 100 Hz timer. The I/O pace must not make a frame miss its tick.
// A busy host stalls the process (or the X server it draws through) now and then, and a stalled
// frame looks like a late one. So every other frame only waits for its tick: those frames meet
// the same stalls and show how many late frames the host alone makes in this very run.
TEST_F(PacedWindow, TheTimerPacedLoopKeepsOneHundredFramesASecond)
{
    showMode13();
    pc::sdl_resize_window(*presenter_, 320, 240);
    run_for(200);
    pc_setvect(0x1C, countTick);
    pc_outb(0x43, 0x3C);
    pc_outb(0x40, 11931 & 0xFF);
    pc_outb(0x40, 11931 >> 8);
    constexpr int kPairs = 100;
    std::vector<uint64_t> ends;
    for (int frame = 0; frame <= 2 * kPairs; ++frame) {
        if (frame % 2 == 0) {
            while (pc_inb(0x3DA) & 8) {
            }
            pc_outb(0x3C8, 0);
            for (int c = 0; c < 3; ++c)
                pc_outb(0x3C9, static_cast<uint8_t>(frame & 63));
        }
        const int seen = g_paced_ticks;
        while (g_paced_ticks == seen)
            pc_idle();
        ends.push_back(presenter_->now_ns());
    }
    // Frame i lasts from the end of frame i - 1 to its own end; the I/O frames are the even ones.
    int late_io = 0, late_waits = 0;
    for (size_t i = 1; i < ends.size(); ++i) {
        // A frame that missed its tick lasts 20 ms.
        const bool late = ends[i] - ends[i - 1] >= 15'000'000;
        (i % 2 == 0 ? late_io : late_waits) += late;
    }
    const uint64_t span = ends.back() - ends.front();
    std::printf("%d frame pairs: %.1f ms, %d I/O frames late, %d waits late\n", kPairs,
                static_cast<double>(span) / 1e6, late_io, late_waits);
    // No frame ends before its tick: the loop keeps the timer's rate, whatever the host's load.
    EXPECT_GE(span, uint64_t{2 * kPairs - 1} * 10'000'000);
    EXPECT_LE(late_io, late_waits + kPairs / 4);
}

}  // namespace
