// The status bar's gauge pictures come from one archive entry, in a fixed order.
#include <gtest/gtest.h>

#include <vector>

#include "heroes/status_bar.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/status_bar_writer.h"

namespace {

// Packs four gauge pictures back to back in one archive entry, loads it twice, compares each
// global picture with its own stretch of the entry, and has a damaged entry refused.
class StatusBar : public graphics_test::GraphicsTest {};

TEST_F(StatusBar, ReadsTheFourGaugesInOrder)
{
    fixtures::Bytes bars = fixtures::status_bar_pictures(0x40);
    std::vector<fixtures::Bytes> entries(30);
    entries[29] = bars;
    entries[28] = fixtures::Bytes(1619, 0);
    archive(5, entries);

    loadStatusBar(29);
    loadStatusBar(29);  // again: the first pictures are released
    const unsigned char* pictures[] = {EnergyBar, EnergyBar2, EnergyBar3, HeatGauge};
    const int sizes[] = {EnergyBarBytes, EnergyBarBytes, EnergyBarBytes, HeatGaugeBytes};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(pictures[i], nullptr);
        EXPECT_TRUE(std::equal(bars.begin() + static_cast<long>(at), bars.begin() + static_cast<long>(at) + sizes[i], pictures[i]))
            << "picture " << i;
        // Stepping by each picture's size puts the next comparison at the next picture, so a wrong
        // order or length shows as a mismatch.
        at += static_cast<size_t>(sizes[i]);
    }
    EXPECT_EQ(HeatGauge[0], 0x43);

    // The exit happens in a child process, so this process still owns the pictures and releases
    // them below.
    EXPECT_EXIT(loadStatusBar(28), ::testing::ExitedWithCode(1), "Status bar data of entry 28 is damaged");
    for (unsigned char** p : {&EnergyBar, &EnergyBar2, &EnergyBar3, &HeatGauge}) {
        delete[] *p;
        *p = nullptr;
    }
}

}  // namespace
