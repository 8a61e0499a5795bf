// The setup program's exit fade in the SDL window: its hundred steps are written straight to the
// DAC with no timer wait, so only the machine's I/O pace gives it its length on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/video.h"
#include "tests/platform/paced_fade.h"
#include "tests/platform/x_display.h"

namespace {

using ExitFadeWindow = xdisplay::SdlWindowTest;

TEST_F(ExitFadeWindow, LastsAsLongAsHeadless)
{
    const auto prepare = [] {
        setVGAMode(0x13);
        std::fill(Palette, Palette + sizeof Palette, 63);
    };
    // As the program leaves: from the full palette down to 1 %.
    const auto exitFade = [] {
        for (int percent = 100; percent >= 1; --percent)
            fadeInOutBlack(percent);
    };
    paced_fade::expect_window_keeps_headless_length(*presenter_, prepare, exitFade, "VZSETUP's exit fade");
}

}  // namespace
