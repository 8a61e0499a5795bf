// The VGA and its VESA BIOS as the game drives them: the DAC, the retrace bit, mode sets and the
// banked window of mode 101h.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

class Video : public ::testing::Test {
protected:
    void SetUp() override { pc::reset_machine(nullptr); }
    void TearDown() override { pc::reset_machine(nullptr); }
};

void write_dac(uint8_t first, const std::vector<uint8_t>& values)
{
    pc_outb(0x3C8, first);
    for (uint8_t v : values)
        pc_outb(0x3C9, v);
}

std::array<uint8_t, 768> read_dac()
{
    std::array<uint8_t, 768> all{};
    pc_outb(0x3C7, 0);
    for (uint8_t& v : all)
        v = pc_inb(0x3C9);
    return all;
}

void set_mode(uint8_t mode)
{
    PCRegs r;
    r.eax = mode;
    pc_int86(0x10, r);
}

// DPMI 0300h to the video BIOS, as the VESA code calls it.
uint16_t vesa(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0)
{
    PCRealModeCall call{};
    call.eax = ax;
    call.ebx = bx;
    call.ecx = cx;
    call.edx = dx;
    call.es = es;
    PCRegs r;
    r.eax = 0x0300;
    r.ebx = 0x10;
    r.pm_pointer = &call;
    pc_int86(0x31, r);
    return call.eax & 0xFFFF;
}

TEST_F(Video, DacReadsBackWhatWasWrittenInOrder)
{
    std::vector<uint8_t> ramp(768);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<uint8_t>(i % 64);
    write_dac(0, ramp);
    auto back = read_dac();
    EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), back.begin()));

    // The read index also advances by itself from wherever it starts.
    pc_outb(0x3C7, 5);
    EXPECT_EQ(pc_inb(0x3C9), ramp[15]);
    EXPECT_EQ(pc_inb(0x3C9), ramp[16]);
    EXPECT_EQ(pc_inb(0x3C9), ramp[17]);
    EXPECT_EQ(pc_inb(0x3C9), ramp[18]);
}

TEST_F(Video, PartialWritesKeepTheOtherEntries)
{
    write_dac(0, std::vector<uint8_t>(768, 7));
    // The thunder flash rewrites 0-43, 64-195 and 206-255 and must leave the rest alone.
    struct Range {
        int first, last;
    } ranges[] = {{0, 43}, {64, 195}, {206, 255}};
    for (const Range& range : ranges)
        write_dac(static_cast<uint8_t>(range.first), std::vector<uint8_t>((range.last - range.first + 1) * 3, 63));
    auto dac = read_dac();
    for (int i = 0; i < 256; ++i) {
        bool written = i <= 43 || (i >= 64 && i <= 195) || i >= 206;
        EXPECT_EQ(dac[i * 3 + 1], written ? 63 : 7) << i;
    }
    // Components are six bits: 64..67 wrap as on the card.
    write_dac(10, {64, 65, 0x7F});
    dac = read_dac();
    EXPECT_EQ(dac[30], 0);
    EXPECT_EQ(dac[31], 1);
    EXPECT_EQ(dac[32], 63);
}

TEST_F(Video, PresentersSeeDacChangesWithoutANewPicture)
{
    set_mode(0x13);
    pc::VideoFrame before = pc::video_frame();
    EXPECT_EQ(before.mode, 0x13);
    EXPECT_EQ(before.width, 320);
    EXPECT_EQ(before.pixels, pc_video());
    write_dac(1, {10, 20, 30});
    pc::VideoFrame after = pc::video_frame();
    EXPECT_NE(after.generation, before.generation);
    EXPECT_EQ(after.dac[3], 10);
    EXPECT_EQ(after.dac[5], 30);
}

TEST_F(Video, ModeSetsClearVideoMemoryUnlessAskedNotTo)
{
    set_mode(0x13);
    std::memset(pc_video(), 9, 64000);
    set_mode(0x13 | 0x80);
    EXPECT_EQ(pc_video()[63999], 9);
    set_mode(0x13);
    EXPECT_EQ(pc_video()[63999], 0);
    set_mode(0x03);
    EXPECT_EQ(pc::video_frame().mode, 3);
    EXPECT_EQ(pc::video_frame().pixels, nullptr);

    PCRegs r;
    r.eax = 0x1001;
    r.ebx = 104 << 8;
    pc_int86(0x10, r);
    EXPECT_EQ(pc::video_frame().border, 104);
}

TEST_F(Video, RetraceBitTogglesSeventyTimesASecond)
{
    int rises = 0;
    bool was = pc_inb(0x3DA) & 8;
    uint64_t end = pc::now_ns() + 1'000'000'000;
    while (pc::now_ns() < end) {
        bool now = pc_inb(0x3DA) & 8;
        rises += now && !was;
        was = now;
    }
    EXPECT_NEAR(rises, 70, 1);
}

TEST_F(Video, VesaModeInformationDescribesOneBankedWindow)
{
    uint16_t segment = pc::dos_alloc(32);
    ASSERT_NE(segment, 0);
    EXPECT_EQ(vesa(0x4F00, 0, 0, 0, segment), 0x004F);
    EXPECT_EQ(std::memcmp(pc_mem(segment * 16u), "VESA", 4), 0);

    EXPECT_EQ(vesa(0x4F01, 0, 0x101, 0, segment), 0x004F);
    const uint8_t* info = pc_mem(segment * 16u, 29);
    auto u16 = [info](int at) { return info[at] | info[at + 1] << 8; };
    EXPECT_EQ(u16(0) & 1, 1);        // supported
    EXPECT_EQ(info[3] & 1, 1);       // window B exists
    EXPECT_EQ(u16(4), 64);           // granularity, KB
    EXPECT_EQ(u16(8), 0xA000);
    EXPECT_EQ(u16(16), 640);
    EXPECT_EQ(u16(18), 640);
    EXPECT_EQ(u16(20), 480);
    EXPECT_EQ(info[25], 8);
    EXPECT_EQ(vesa(0x4F01, 0, 0x103, 0, segment), 0x014F);
}

TEST_F(Video, BankWritesLandAtBankTimesSixtyFourKilobytes)
{
    EXPECT_EQ(vesa(0x4F02, 0x101), 0x004F);
    EXPECT_EQ(pc::video_frame().mode, 0x101);
    // Banks 0-4 as the screen clear fills them, each through window A then B.
    for (uint16_t bank = 0; bank < 5; ++bank) {
        EXPECT_EQ(vesa(0x4F05, 0x0000, 0, bank), 0x004F);
        EXPECT_EQ(vesa(0x4F05, 0x0001, 0, bank), 0x004F);
        pc_video()[0] = static_cast<uint8_t>(bank + 1);
        pc_video()[0xFFFF] = static_cast<uint8_t>(bank + 0x41);
    }
    pc::VideoFrame frame = pc::video_frame();
    ASSERT_EQ(frame.width, 640);
    for (uint32_t bank = 0; bank < 4; ++bank) {
        EXPECT_EQ(frame.pixels[bank * 0x10000], bank + 1);
        EXPECT_EQ(frame.pixels[bank * 0x10000 + 0xFFFF], bank + 0x41);
    }
    // Going back to a bank shows what was written there.
    vesa(0x4F05, 0, 0, 2);
    EXPECT_EQ(pc_video()[0], 3);
    EXPECT_EQ(vesa(0x4F05, 0, 0, 8), 0x014F);   // beyond 512 KB
    uint64_t generation = pc::video_frame().generation;
    vesa(0x4F05, 0, 0, 1);
    EXPECT_NE(pc::video_frame().generation, generation);
}

TEST_F(Video, OnlyTheWindowBytesHandedOutMoveAtABankSwitch)
{
    EXPECT_EQ(vesa(0x4F02, 0x101), 0x004F);
    vesa(0x4F05, 0, 0, 0);
    *pc_mem(PC_VIDEO + 10, 1) = 7;
    vesa(0x4F05, 0, 0, 1);
    *pc_mem(PC_VIDEO + 20, 1) = 9;
    // Byte 10 of bank 1 was never handed out: what bank 0 left in the window stays out of it.
    pc::VideoFrame frame = pc::video_frame();
    EXPECT_EQ(frame.pixels[10], 7);
    EXPECT_EQ(frame.pixels[0x10000 + 10], 0);
    EXPECT_EQ(frame.pixels[0x10000 + 20], 9);
    vesa(0x4F05, 0, 0, 0);
    EXPECT_EQ(*pc_mem(PC_VIDEO + 10, 1), 7);
    EXPECT_EQ(*pc_mem(PC_VIDEO + 20, 1), 0);
}

}  // namespace
