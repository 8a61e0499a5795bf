// The setup program's own keyboard, timer and screen layer on the virtual PC.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/pc.h"
#include "setup/keyboard.h"
#include "setup/light.h"
#include "setup/timer.h"
#include "setup/video.h"
#include "setup_fixture.h"

namespace {

class HardwareTest : public ::testing::Test {
protected:
    void SetUp() override { pc::reset_machine(nullptr); }
    void TearDown() override
    {
        exitKey();
        exitTimer();
        DestroyVirtualVideo();
    }
};

TEST_F(HardwareTest, KeyboardBytesSetAndClearTheirEntries)
{
    initKey();
    struct Case {
        std::vector<uint8_t> bytes;
        uint8_t entry;
        char value;
    } cases[] = {
        {{0x48}, 0x48, 1},
        {{0xC8}, 0x48, 0},
        {{0xE0, 0x48}, 0x48, 1},   // the grey arrow shares the keypad arrow's entry
        {{0xE0, 0xC8}, 0x48, 0},
        {{0xE0, 0x1C}, 0x1C, 1},   // keypad Enter is Enter
        {{0x9C}, 0x1C, 0},
        {{0xE0, 0x1D}, 0x5A, 1},   // right Ctrl has an entry of its own
        {{0xE0, 0x9D}, 0x5A, 0},   // and its release clears it
        {{0xE0, 0x38}, 0x59, 1},
        {{0xE0, 0xB8}, 0x59, 0},
        {{0x01}, 0x01, 1},
    };
    for (const Case& c : cases) {
        // Each byte arrives by its own interrupt, so every one needs the handler's acknowledge.
        for (uint8_t b : c.bytes) {
            pc::keyboard_push(b);
            for (int i = 0; i < 3; ++i)
                pc_idle();
        }
        EXPECT_EQ(KeyCode[c.entry], c.value) << std::hex << int(c.bytes.back());
        EXPECT_EQ(ExtendedFlag, 0);
    }
    EXPECT_EQ(KeyCode[0x1D], 0);
    SetKey(0x48, 1);
    SetKey(0x1C, 1);
    SetKey(0x01, 1);
    SetKeyOffAll();
    EXPECT_EQ(CheckKey(0x48), 0);
    EXPECT_EQ(CheckKey(0x1C), 0);
    EXPECT_NE(CheckKey(0x01), 0);   // Esc is not one of the menu keys that are forgotten
}

TEST_F(HardwareTest, HandlersAreRestoredOnExit)
{
    PCHandler key = pc_getvect(9), tick = pc_getvect(0x1C);
    initKey();
    initTimer();
    EXPECT_NE(pc_getvect(9), key);
    EXPECT_NE(pc_getvect(0x1C), tick);
    exitKey();
    exitTimer();
    EXPECT_EQ(pc_getvect(9), key);
    EXPECT_EQ(pc_getvect(0x1C), tick);
}

TEST_F(HardwareTest, TimerTicksSeventyTimesASecond)
{
    initTimer();
    changeTime(SETUP_TIMER_DIVISOR);
    CurTimeCount = 0;
    uint64_t start = pc_time_us();
    while (pc_time_us() - start < 2'000'000)
        pc_idle();
    EXPECT_NEAR(CurTimeCount, 140, 2);
    changeTime(BIOS_TIMER_DIVISOR);
    CurTimeCount = 0;
    start = pc_time_us();
    while (pc_time_us() - start < 2'000'000)
        pc_idle();
    EXPECT_NEAR(CurTimeCount, 36, 2);
}

TEST_F(HardwareTest, VisibleWindowIsCopiedAndThePaletteFades)
{
    setVGAMode(0x13);
    InitialVirtualVideo();
    VirtualVideo[VISIBLE_OFFSET] = 7;
    VirtualVideo[VISIBLE_OFFSET + VIRTUAL_WIDTH + 319] = 8;
    VirtualVideo[VISIBLE_OFFSET - 1] = 9;   // in the left margin
    int shown = e_lightnum;
    VideoCopyAll();
    EXPECT_EQ(e_lightnum, shown + 1);
    const uint8_t* video = pc_video();
    EXPECT_EQ(video[0], 7);
    EXPECT_EQ(video[320 + 319], 8);
    EXPECT_EQ(video[319], 0);

    BackGround[5] = 3;
    showBackGround();
    EXPECT_EQ(VirtualVideo[VISIBLE_OFFSET + 5], 3);
    showBackGroundPart(5, 0, 5, 0);
    EXPECT_EQ(pc_video()[5], 3);

    for (int i = 0; i < 768; ++i)
        Palette[i] = static_cast<uint8_t>(i % 64);
    fadeInOutBlack(50);
    pc::VideoFrame f = pc::video_frame();
    EXPECT_EQ(f.mode, 0x13);
    EXPECT_EQ(f.dac[63], 31);
    EXPECT_EQ(f.dac[62], 31);
    setPalette();
    EXPECT_EQ(pc::video_frame().dac[63], 63);
    setBlackPalette();
    EXPECT_EQ(pc::video_frame().dac[63], 0);
    setVGAMode(3);
    EXPECT_EQ(pc::video_frame().mode, 3);
}

}  // namespace
