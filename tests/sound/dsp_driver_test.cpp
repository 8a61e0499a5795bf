// The card side of the library as the hardware sees it: DSP bytes, mixer switch, interrupt line.
#include <gtest/gtest.h>

#include "platform/board.h"
#include "tests/sound/card_fixture.h"

namespace soundtest {
namespace {

using Bytes = std::vector<uint8_t>;

struct Sequence {
    uint16_t version;
    bool stereo;
    // The pair FFh, FEh is the block length less one, low byte first: FEFFh + 1 = 65280 bytes.
    Bytes play;            // DSP command bytes of SBPlay
    Bytes mixerOnPlay;     // values written to mixer register 0Eh by SBPlay
    // Empty means the register must not be written at all. Version 400h leaves it alone on play
    // yet clears it on stop, so the two lists differ.
    Bytes mixerOnStop;
};

TEST_F(CardTest, PlayAndStopSendEachVersionItsCommands)
{
    // At 22050 Hz the versions below 400h get a time constant after 40h, while 400h gets the rate
    // itself after 41h, high byte first: 5622h = 22050. Stereo at 300h doubles the byte rate to
    // 44100, which moves the constant from 211 to 233.
    const Sequence table[] = {
        {0x100, false, {0xD1, 0x40, 210, 0x14, 0xFF, 0xFE}, {}, {}},
        {0x100, true, {0xD1, 0x40, 210, 0x14, 0xFF, 0xFE}, {}, {}},   // stereo needs 300h
        {0x200, false, {0xD1, 0x40, 210, 0x48, 0xFF, 0xFE, 0x1C}, {}, {}},
        {0x201, false, {0xD1, 0x40, 211, 0x48, 0xFF, 0xFE, 0x90}, {}, {}},
        {0x300, false, {0xD1, 0x40, 211, 0x48, 0xFF, 0xFE, 0x90}, {0x00}, {0x00}},
        {0x300, true, {0xD1, 0x40, 233, 0x48, 0xFF, 0xFE, 0x90}, {0x02}, {0x00}},
        {0x400, false, {0x41, 0x56, 0x22, 0xC6, 0x00, 0xFF, 0xFE}, {}, {0x00}},
        {0x400, true, {0x41, 0x56, 0x22, 0xC6, 0x20, 0xFF, 0xFE}, {}, {0x00}},
    };
    for (const Sequence& s : table) {
        SCOPED_TRACE(testing::Message() << std::hex << s.version << " stereo " << s.stereo);
        pc::reset_machine(nullptr);
        // The recorder stands in for the card at 220h and answers every reset with AAh, so SBInit
        // succeeds for whichever version the parameters claim.
        PortRecorder dsp;
        pc::bus_map(0x220, 0x22F, &dsp);
        SBInitParam p = cardParam(s.version, 22050, s.stereo);
        ASSERT_EQ(SBInit(&p), 1);
        // Drops what SBInit wrote, so that only the bytes of SBPlay are compared.
        dsp.writes.clear();
        SBPlay();
        EXPECT_EQ(dsp.to(0x22C), s.play);
        EXPECT_EQ(dsp.to(0x225), s.mixerOnPlay);
        if (!s.mixerOnPlay.empty()) {
            EXPECT_EQ(dsp.to(0x224), Bytes{0x0E});
        }
        dsp.writes.clear();
        SBStop();
        EXPECT_EQ(dsp.to(0x22C), Bytes{0xD3});
        // Stopping resets the DSP twice, each time a 1 and then a 0 on the reset port.
        EXPECT_EQ(dsp.to(0x226), (Bytes{1, 0, 1, 0}));
        EXPECT_EQ(dsp.to(0x225), s.mixerOnStop);
        SBClose();
    }
}

// The constant is 256 less the whole microseconds per byte: 1000000 / 11025 gives 90, hence 166.
// It stops at a ceiling of 210 below version 201h and 233 from there on, so 44100 Hz on 200h ends
// at 210, a real rate of 1000000 / 46 = 21739 Hz.
TEST_F(CardTest, TimeConstantsQuantiseTheRate)
{
    struct Case {
        uint16_t version, freq;
        bool stereo;
        uint8_t tc;
    };
    const Case cases[] = {
        {0x200, 11025, false, 166}, {0x100, 22050, false, 210}, {0x201, 22050, false, 211},
        {0x201, 44100, false, 233}, {0x300, 44100, true, 233},  {0x200, 44100, false, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << std::dec << " " << c.freq);
        pc::reset_machine(nullptr);
        PortRecorder dsp;
        pc::bus_map(0x220, 0x22F, &dsp);
        SBInitParam p = cardParam(c.version, c.freq, c.stereo);
        ASSERT_EQ(SBInit(&p), 1);
        SBPlay();
        // The constant is the third byte, after D1h and 40h; a shorter list must end the test
        // before it is indexed.
        ASSERT_GE(dsp.to(0x22C).size(), 3u);
        EXPECT_EQ(dsp.to(0x22C)[2], c.tc);
        SBClose();
    }
}

struct Line {
    uint8_t irq, vector;
    uint16_t maskPort;
    uint8_t bit;
};

TEST_F(CardTest, TheCardsInterruptIsHookedUnmaskedWhilePlayingAndAcknowledged)
{
    for (const Line& line : {Line{5, 0x0D, 0x21, 5}, Line{10, 0x72, 0xA1, 2}}) {
        SCOPED_TRACE(int(line.irq));
        install({});
        // Taken before SBInit hooks the vector, to prove at the end that SBClose puts the same
        // handler back.
        const PCHandler before = pc_getvect(line.vector);
        SBInitParam p = cardParam(0x400, 22050, false, 16, 8, 0x220, line.irq);
        ASSERT_EQ(SBInit(&p), 1);
        const PCHandler handler = pc_getvect(line.vector);
        EXPECT_NE(handler, before);
        // A set bit masks the line: hooking alone must not open it, only SBPlay does, and SBStop
        // shuts it again.
        EXPECT_TRUE(pc_inb(line.maskPort) & (1 << line.bit));
        SBPlay();
        EXPECT_FALSE(pc_inb(line.maskPort) & (1 << line.bit));

        // The handler acknowledges the card, then both controllers for a second-controller line.
        pc::Pic& pic = pc::board().pic;
        // The tap passes accesses on to the real controller model, so the handler runs as usual
        // while its writes are recorded. The controller is mapped back before the tap goes out of
        // scope.
        PortRecorder tap(&pic);
        pc::bus_map(0x20, 0x21, &tap);
        pc::bus_map(0xA0, 0xA1, &tap);
        pc_chain(handler);
        pc::bus_map(0x20, 0x21, &pic);
        pc::bus_map(0xA0, 0xA1, &pic);
        EXPECT_EQ(tap.to(0x20), Bytes{0x20});
        EXPECT_EQ(tap.to(0xA0), line.irq > 7 ? Bytes{0x20} : Bytes{});

        SBStop();
        EXPECT_TRUE(pc_inb(line.maskPort) & (1 << line.bit));
        SBClose();
        EXPECT_EQ(pc_getvect(line.vector), before);
    }
}

TEST_F(CardTest, TheOldestCardsHandlerStartsTheNextBlock)
{
    pc::reset_machine(nullptr);
    PortRecorder dsp;
    pc::bus_map(0x220, 0x22F, &dsp);
    SBInitParam p = cardParam(0x100, 22050, false);
    ASSERT_EQ(SBInit(&p), 1);
    SBPlay();
    dsp.writes.clear();
    // Calls the handler directly through the vector of IRQ 5, the default line. Only the block
    // command and its length are expected; the rate is not sent again.
    pc_chain(pc_getvect(0x0D));
    EXPECT_EQ(dsp.to(0x22C), (Bytes{0x14, 0xFF, 0xFE}));
    SBClose();
}

// At 21739 Hz one 65280-byte single-cycle block lasts three seconds; the interrupt restarts it.
TEST_F(CardTest, SingleCycleOutputGoesOnPastItsFirstBlock)
{
    SBInitParam p = cardParam(0x100, 22050, false);
    ASSERT_EQ(SBInit(&p), 1);
    card_->start_capture();
    SBPlay();
    pump(4000);
    EXPECT_TRUE(card_->transferring());
    EXPECT_GE(card_->interrupts(), 1u);
    const auto capture = card_->take_capture();
    // Four seconds at 21739 Hz make about 86950 bytes. One block holds 65280, so passing 80000
    // takes a second one.
    EXPECT_GT(capture.bytes.size(), 80000u);
    EXPECT_EQ(capture.segments.back().format.rate_den, 256u - 210u);
}

TEST_F(CardTest, NoCardAnswersAtAnotherPort)
{
    SBInitParam p = cardParam(0x400, 22050, false, 16, 8, 0x230);
    // Machine time, not real time: the search for a missing card must give up within 5 ms.
    const uint64_t start = pc_time_us();
    EXPECT_EQ(SBInit(&p), 0);
    EXPECT_LT(pc_time_us() - start, 5000u);
    TempFile wav(fixtures::wav_bytes(std::vector<uint8_t>(10, 200), 8000));
    EXPECT_EQ(SBLoadSampleFp(wav.file), -1);
    EXPECT_EQ(SBIsPresent(), 1);  // the card at 220h
}

}  // namespace
}  // namespace soundtest
