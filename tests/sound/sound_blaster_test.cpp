// The card model itself: what the presenters get from it and which lines and channels it uses.
#include <gtest/gtest.h>

#include "tests/sound/card_fixture.h"

namespace soundtest {
namespace {

// Starts 8-bit auto-initialised DMA output of `ring` on channel 1, by hand as a driver would.
void startOutput(const std::vector<uint8_t>& ring, uint16_t rate, bool stereo)
{
    uint8_t* memory = pc_mem(0x60000, ring.size());
    std::copy(ring.begin(), ring.end(), memory);
    const uint16_t count = static_cast<uint16_t>(ring.size() - 1);
    for (auto [port, value] : std::vector<std::pair<uint16_t, uint8_t>>{
             {0x0A, 5}, {0x0B, 0x59}, {0x0C, 0}, {0x02, 0}, {0x02, 0}, {0x83, 6}, {0x0C, 0},
             {0x03, uint8_t(count)}, {0x03, uint8_t(count >> 8)}, {0x0A, 1}})
        pc_outb(port, value);
    for (uint8_t b : {uint8_t(0x41), uint8_t(rate >> 8), uint8_t(rate), uint8_t(0xC6), uint8_t(stereo ? 0x20 : 0x00),
                      uint8_t(0xFF), uint8_t(0xFE)})
        pc_outb(0x22C, b);
}

TEST_F(CardTest, TheDspAnswersResetAndVersion)
{
    pc_outb(0x226, 1);
    pc_outb(0x226, 0);
    EXPECT_TRUE(pc_inb(0x22E) & 0x80);
    EXPECT_EQ(pc_inb(0x22A), 0xAA);
    EXPECT_FALSE(pc_inb(0x22E) & 0x80);
    pc_outb(0x22C, 0xE1);
    EXPECT_EQ(pc_inb(0x22A), 4);
    EXPECT_EQ(pc_inb(0x22A), 5);
    EXPECT_FALSE(pc_inb(0x22C) & 0x80);
    pc_outb(0x224, 0x0E);
    pc_outb(0x225, 0x13);
    EXPECT_EQ(pc_inb(0x225), 0x13);
    EXPECT_EQ(pc_inb(0x230), 0xFF);   // nothing at another base
}

// The first byte of a stereo frame is the left output.
TEST_F(CardTest, RenderPlaysTheFirstByteOfAFrameOnTheLeft)
{
    std::vector<uint8_t> ring;
    for (int i = 0; i < 512; ++i) {
        ring.push_back(200);
        ring.push_back(60);
    }
    startOutput(ring, 44100, true);
    std::vector<int16_t> out(2 * 64, 0);
    card_->render(out.data(), 64, 44100);
    // The output follows the card one frame behind, starting from silence.
    EXPECT_EQ(out[0], 0);
    for (int i = 1; i < 64; ++i) {
        EXPECT_EQ(out[2 * i], (200 - 128) << 8);
        EXPECT_EQ(out[2 * i + 1], (60 - 128) << 8);
    }
    // At half the device rate the output runs through the card's samples without steps.
    pc::reset_machine(nullptr);
    card_ = &pc::sound_blaster_install();
    std::vector<uint8_t> ramp;
    for (int i = 0; i < 1024; ++i)
        ramp.push_back(static_cast<uint8_t>(i % 2 ? 192 : 64));
    startOutput(ramp, 22050, false);
    out.assign(2 * 9, 0);
    card_->render(out.data(), 9, 44100);
    const std::vector<int16_t> left = {out[6], out[8], out[10], out[12], out[14], out[16]};
    EXPECT_EQ(left, (std::vector<int16_t>{0, 16384, 0, -16384, 0, 16384}));
    EXPECT_EQ(out[7], out[6]);
}

TEST_F(CardTest, MixingForAPresenterMovesTheDmaCount)
{
    startOutput(std::vector<uint8_t>(4096, 128), 22050, false);
    const uint16_t before = pc::dma_controller()->channel(1).current_count;
    std::vector<int16_t> out(2 * 256);
    pc::audio_mix(out.data(), 256, 44100);
    // 128 card frames sound; the card takes them in chunks of at most 256 bytes.
    const uint16_t moved = uint16_t(before - pc::dma_controller()->channel(1).current_count);
    EXPECT_GE(moved, 128);
    EXPECT_LE(moved, 256);
}

TEST_F(CardTest, AStrictCardPlaysOnlyOnItsJumperedChannel)
{
    struct Case {
        bool strict;
        uint8_t dma, irq;
        bool heard;
    };
    for (const Case& c : {Case{true, 1, 5, true}, Case{true, 3, 7, false}, Case{false, 3, 7, true},
                          Case{false, 5, 10, true}}) {
        SCOPED_TRACE(testing::Message() << "strict " << c.strict << " dma " << int(c.dma));
        install({0x220, 5, 1, c.strict});
        SBInitParam p = cardParam(0x400, 22050, false, 16, 8, 0x220, c.irq, c.dma);
        ASSERT_EQ(SBInit(&p), 1);
        card_->start_capture();
        SBPlay();
        for (int i = 0; i < 4000; ++i) {   // past the first block end
            SBUpdate();
            pc_delay(1);
        }
        EXPECT_EQ(!card_->take_capture().bytes.empty(), c.heard);
        EXPECT_EQ(card_->interrupts() > 0, c.heard);
        SBClose();
    }
}

TEST(SoundBlasterOptions, JumpersComeFromTheEnvironment)
{
    struct Case {
        const char* blaster;
        const char* strict;
        uint16_t base;
        uint8_t irq, dma;
        bool strictMode;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0x220, 5, 1, false},
        {"A240 I7 D3 T6", "1", 0x240, 7, 3, true},
        {"T6 a260 i10 d5", "0", 0x260, 10, 5, false},
        {"Axyz I99 D4", nullptr, 0x220, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blaster ? c.blaster : "unset");
        if (c.blaster)
            ::setenv("ZINDLE_BLASTER", c.blaster, 1);
        else
            ::unsetenv("ZINDLE_BLASTER");
        if (c.strict)
            ::setenv("ZINDLE_BLASTER_STRICT", c.strict, 1);
        else
            ::unsetenv("ZINDLE_BLASTER_STRICT");
        const pc::SoundBlasterOptions o = pc::sound_blaster_options_from_environment();
        EXPECT_EQ(o.base, c.base);
        EXPECT_EQ(o.irq, c.irq);
        EXPECT_EQ(o.dma, c.dma);
        EXPECT_EQ(o.strict, c.strictMode);
    }
    ::unsetenv("ZINDLE_BLASTER");
    ::unsetenv("ZINDLE_BLASTER_STRICT");
}

}  // namespace
}  // namespace soundtest
