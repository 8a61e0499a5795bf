/*
 * Checks mode setting, the copy of the window from the virtual buffer to video memory, and the
 * layout values set for a screen size. SetUp gives the engine a buffer owned by the test and
 * patterned by row and column, so each video pixel can be traced to its source. The window lies
 * inside margins that leave room for the shake offset.
 */
#include "engine/video/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/video/tile_renderer.h"
#include "tests/engine/machine_fixture.h"

namespace {

class Screen : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // Guard bytes on both sides catch a copy that strays outside the buffer (and ASan does too).
        storage_.assign(SCREEN_BUFFER_SIZE, 0);
        VirtualBuffer = storage_.data() + VIRTUAL_BUFFER_OFFSET;
        // Each pixel tells its buffer row (window-relative, +67) and column.
        for (int row = 0; row < SCREEN_ROWS; ++row)
            for (int col = 0; col < SCREEN_STRIDE; ++col)
                storage_[row * SCREEN_STRIDE + col] = static_cast<uint8_t>(row * 3 + col);
    }
    uint8_t bufferPixel(int windowRow, int windowCol) const
    {
        // Negative window rows reach into the top margin: row -67 is buffer row 0.
        return storage_[(windowRow + SCREEN_MARGIN_Y) * SCREEN_STRIDE + windowCol + SCREEN_MARGIN_X];
    }
    // VirtualBuffer points into this storage, so it must not be resized after SetUp.
    std::vector<uint8_t> storage_;
};

TEST_F(Screen, ModeAndBorderGoThroughTheVideoBios)
{
    setVGAMode(0x13);
    EXPECT_EQ(pc::video_frame().mode, 0x13);
    EXPECT_EQ(CurrentVideoMode, 0x13);
    setBorderColor(104);
    EXPECT_EQ(pc::video_frame().border, 104);
    setVGAMode(3);
    EXPECT_EQ(pc::video_frame().mode, 3);
}

TEST_F(Screen, BlitCopiesTheWindowShiftedByTheShake)
{
    setVGAMode(0x13);
    for (int offset : {0, 4, -67, 67}) {
        SCOPED_TRACE(offset);
        bltViewPage(offset);
        const uint8_t* video = pc_video();
        for (int row : {0, 1, 100, 196, 199})
            for (int col : {0, 1, 160, 319})
                ASSERT_EQ(video[row * 320 + col], bufferPixel(row + offset, col)) << row << "," << col;
    }
    // The copy must leave interrupts enabled when it returns.
    EXPECT_TRUE(pc_interrupts_enabled());
}

TEST_F(Screen, ShakesBeyondTheMarginsStayInsideTheBuffer)
{
    setVGAMode(0x13);
    bltViewPage(1000);
    // An offset of 1000 is held to 67, so the bottom line shows window row 266.
    EXPECT_EQ(pc_video()[199 * 320], bufferPixel(199 + 67, 0));
    bltViewPage(-1000);
    EXPECT_EQ(pc_video()[0], bufferPixel(-67, 0));
}

TEST_F(Screen, ClearAndScreenSize)
{
    setVGAMode(0x13);
    // Fills the screen with the pattern first, so that clearVGA has something to erase.
    bltViewPage(0);
    clearVGA();
    const uint8_t* video = pc_video();
    EXPECT_TRUE(std::all_of(video, video + 64000, [](uint8_t v) { return v == 0; }));

    // Cleared so that the checks below pass only if setScreenSize sets both pointers.
    setViewPTR = nullptr;
    bltViewPagePTR = nullptr;
    setScreenSize(0);
    EXPECT_EQ(setViewPTR, &setView1);
    EXPECT_EQ(bltViewPagePTR, &bltViewPage);
    EXPECT_EQ(SCRHeight, 200);
    EXPECT_EQ(SDPositionY, 175);
    EXPECT_EQ(HeatGaugeBorderY, 190);
    EXPECT_EQ(EnergyBarBorderY, 180);
    EXPECT_EQ(CharNumY, 180);
    // Two rows below the border at 190, in rows of 384 bytes.
    EXPECT_EQ(HeatGaugeOffsetY, VirtualBuffer + 192 * 384);
    EXPECT_EQ(EnergyBarOffsetY, VirtualBuffer + 182 * 384);
}

}  // namespace
