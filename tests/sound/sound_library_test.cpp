// The library's main road on the virtual card: load, play, mix by the card's progress, stop.
#include <gtest/gtest.h>

#include <algorithm>

#include "sound/dma_buffer.h"
#include "sound/kmx_mixer.h"
#include "sound/sb_driver.h"
#include "tests/sound/card_fixture.h"

namespace soundtest {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes loudWav(size_t n, uint32_t rate) { return fixtures::wav_bytes(Bytes(n, 255), rate); }

// Number of bytes equal to `value` in `bytes`, and whether they form one run.
std::pair<size_t, bool> run(const Bytes& bytes, uint8_t value, size_t stride = 1, size_t first = 0)
{
    size_t count = 0, begin = 0, last = 0;
    for (size_t i = first; i < bytes.size(); i += stride) {
        if (bytes[i] != value)
            continue;
        if (count++ == 0)
            begin = i;
        last = i;
    }
    return {count, count == 0 || (last - begin) / stride + 1 == count};
}

TEST_F(CardTest, AnEffectIsHeardExactlyAsTheMixerRulesSay)
{
    SBInitParam p = cardParam(0x400, 22050, false);
    ASSERT_EQ(SBInit(&p), 1);
    TempFile wav(loudWav(100, 22050), 5000);
    EXPECT_EQ(SBLoadSampleFp(wav.file), 0);
    card_->start_capture();
    SBPlay();
    pump(30);
    SBChSetVolume(0, 64);
    SBChSetPan(0, 64);
    SBChPlay(0, 0, 1712);
    EXPECT_EQ(SBChIsPlaying(0), 1);
    pump(400);
    EXPECT_EQ(SBChIsPlaying(0), 0);
    const auto capture = card_->take_capture();
    ASSERT_GT(capture.bytes.size(), 8000u);
    EXPECT_EQ(capture.segments.back().format.rate_num, 22050u);
    EXPECT_FALSE(capture.segments.back().format.stereo);
    // The ring starts silent (128); the mixer's silence is 126; one full-scale channel is 174. A
    // step a little over one byte makes 99 frames of the 100 bytes.
    const auto [loud, contiguous] = run(capture.bytes, 174);
    EXPECT_EQ(loud, 99u);
    EXPECT_TRUE(contiguous);
    EXPECT_TRUE(std::all_of(capture.bytes.begin(), capture.bytes.end(),
                            [](uint8_t b) { return b == 128 || b == 126 || b == 174; }));
    EXPECT_EQ(capture.bytes.back(), 126);

    SBStop();
    EXPECT_FALSE(card_->transferring());
    EXPECT_TRUE(std::all_of(SB.Ring, SB.Ring + 4096, [](uint8_t b) { return b == 0x80; }));
    const PCHandler ours = pc_getvect(0x0D);
    SBClose();
    EXPECT_NE(pc_getvect(0x0D), ours);
    EXPECT_EQ(SBLoadSampleFp(wav.file), -1);
}

TEST_F(CardTest, StereoPansReachTheirBytes)
{
    struct Case {
        uint8_t pan;
        uint8_t first, second;   // the loud frame's bytes
    };
    for (const Case& c : {Case{0, 126, 174}, Case{128, 174, 126}, Case{164, 174, 79}, Case{64, 174, 174}}) {
        SCOPED_TRACE(int(c.pan));
        install({});
        SBInitParam p = cardParam(0x400, 22050, true);
        ASSERT_EQ(SBInit(&p), 1);
        TempFile wav(loudWav(50, 22050));
        ASSERT_EQ(SBLoadSampleFp(wav.file), 0);
        card_->start_capture();
        SBPlay();
        SBChSetPan(3, c.pan);
        SBChPlay(3, 0, 1712);
        pump(300);
        const Bytes bytes = card_->take_capture().bytes;
        const uint8_t loud = c.first == 126 ? c.second : c.first;
        const size_t side = c.first == 126 ? 1 : 0;
        const auto [count, contiguous] = run(bytes, loud, 2, side);
        EXPECT_EQ(count, 49u);
        EXPECT_TRUE(contiguous);
        const size_t at = static_cast<size_t>(std::find(bytes.begin() + side, bytes.end(), loud) - bytes.begin());
        ASSERT_LT(at + 1, bytes.size());
        EXPECT_EQ(bytes[at - side], c.first);
        EXPECT_EQ(bytes[at - side + 1], c.second);
        SBClose();
    }
}

// The mixer writes only what the card has played, and keeps 16 bytes clear behind it.
TEST_F(CardTest, ThePumpStaysBehindThePlayPosition)
{
    SBInitParam p = cardParam(0x400, 44100, true);
    ASSERT_EQ(SBInit(&p), 1);
    TempFile wav(fixtures::wav_bytes(Bytes(60000, 90), 11025));
    ASSERT_EQ(SBLoadSampleFp(wav.file), 0);
    SBPlay();
    SBChPlay(0, 0, 1712);
    pc::Dma8237& dma = *pc::dma_controller();
    int mixes = 0;
    for (int i = 0; i < 300; ++i) {
        const uint32_t before = KMXMixPos();
        SBUpdate();
        const uint32_t after = KMXMixPos();
        const auto ch = dma.channel(1);
        const uint32_t play = static_cast<uint16_t>(ch.current_address - ch.base_address);
        const uint32_t written = (after - before) % 4096;
        const uint32_t gap = (play + 4096 - after) % 4096;
        EXPECT_EQ(written % 2, 0u);
        if (written > 0) {
            // The count reads one less than the bytes left, so the 16-byte margin keeps 15 bytes
            // before the byte the card takes next.
            EXPECT_GE(gap, 15u);
            EXPECT_LE(written + gap, 4096u);
            ++mixes;
        }
        pc_delay(1);
    }
    EXPECT_GT(mixes, 100);
}

TEST_F(CardTest, PauseSilencesAtOnceAndResumesWhereItStood)
{
    SBInitParam p = cardParam(0x400, 22050, false);
    ASSERT_EQ(SBInit(&p), 1);
    TempFile wav(loudWav(20000, 22050));
    ASSERT_EQ(SBLoadSampleFp(wav.file), 0);
    SBPlay();
    SBChPlay(0, 0, 1712);
    pump(100);
    SBPause();
    card_->start_capture();
    const uint8_t* position = KMXGetChannel(0)->current;
    pump(150);
    Bytes bytes = card_->take_capture().bytes;
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 128; }));
    EXPECT_EQ(KMXGetChannel(0)->current, position);
    SBUnpause();
    pump(150);
    EXPECT_GT(KMXGetChannel(0)->current, position);
    bytes = card_->take_capture().bytes;
    EXPECT_GT(std::count(bytes.begin(), bytes.end(), 174), 1000);
    // A global volume of 0 silences running channels; raising it brings them back.
    SBSetGVolume(0);
    pump(300);
    bytes = card_->take_capture().bytes;
    EXPECT_EQ(std::count(bytes.begin() + 4096, bytes.end(), 174), 0);
    SBSetGVolume(200);  // beyond the table: full volume
    pump(300);
    bytes = card_->take_capture().bytes;
    EXPECT_GT(std::count(bytes.begin() + 4096, bytes.end(), 174), 1000);
    // After a stop and a new start every channel is silent.
    SBStop();
    SBPlay();
    EXPECT_EQ(SBChIsPlaying(0), 0);
}

TEST_F(CardTest, SlotsFillLowestFirstAndBadSlotsAndChannelsAreIgnored)
{
    SBInitParam p = cardParam(0x400, 22050, true, 4, 3);
    ASSERT_EQ(SBInit(&p), 1);
    const Bytes bytes = loudWav(10, 8000);
    for (int16_t want : {0, 1, 2, -1}) {
        TempFile wav(bytes);
        EXPECT_EQ(SBLoadSampleFp(wav.file), want);
    }
    SBUnloadSample(1);
    SBUnloadSample(-1);
    SBUnloadSample(3);
    {
        TempFile wav(bytes);
        EXPECT_EQ(SBLoadSampleFp(wav.file), 1);
    }
    SBPlay();
    SBChPlay(0, 2, 1712);
    const uint8_t* start = KMXGetChannel(0)->start;
    // A sample that failed to load is slot -1; slots past the table do not exist.
    for (int16_t slot : {-1, 3, 32767})
        SBChPlay(0, slot, 1712);
    EXPECT_EQ(KMXGetChannel(0)->start, start);
    EXPECT_EQ(SBChIsPlaying(0), 1);
    // The configuration gave 4 channels; the game addresses 16.
    SBChSetVolume(15, 64);
    SBChSetPan(15, 0);
    SBChPlay(15, 0, 1712);
    SBChStop(15);
    EXPECT_EQ(SBChIsPlaying(15), 0);
    // Freeing a sample that still plays stops its channel first.
    SBUnloadSample(2);
    EXPECT_EQ(SBChIsPlaying(0), 0);
    pump(50);
}

TEST_F(CardTest, ABlockTheMixerCannotServeIsRefused)
{
    struct Case {
        const char* what;
        SBInitParam param;
    };
    const Case cases[] = {
        {"no channels", cardParam(0x400, 22050, false, 0)},
        {"17 channels", cardParam(0x400, 22050, false, 17)},
        {"rate 0 on 16", cardParam(0x400, 0, false)},
        {"rate 0 on 2.0", cardParam(0x201, 0, false)},
        {"rate below a time constant", cardParam(0x200, 3906, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SBInitParam p = c.param;
        EXPECT_EQ(SBInit(&p), 0);
        EXPECT_EQ(SBChIsPlaying(0), 0);
    }
    SBInitParam lowest = cardParam(0x200, 3907, false);
    EXPECT_EQ(SBInit(&lowest), 1);
}

TEST_F(CardTest, NothingHappensBeforeInit)
{
    SBClose();
    SBUpdate();
    SBStop();
    SBPlay();
    SBPause();
    SBSetGVolume(10);
    SBChPlay(0, 0, 1712);
    SBChSetPan(0, 3);
    SBUnloadSample(0);
    EXPECT_EQ(SBChIsPlaying(0), 0);
    EXPECT_EQ(SBLoadRawSample("none.raw", 8000), -1);
    EXPECT_FALSE(card_->transferring());
}

// A repeated set-up (the setup program's re-test) starts with an empty table; the old samples
// are freed (the leak checker would see them otherwise).
TEST_F(CardTest, ARepeatedInitStartsAfresh)
{
    SBInitParam p = cardParam(0x400, 22050, false, 16, 2);
    ASSERT_EQ(SBInit(&p), 1);
    TempFile a(loudWav(10, 8000)), b(loudWav(10, 8000)), c(loudWav(10, 8000));
    EXPECT_EQ(SBLoadSampleFp(a.file), 0);
    SBPlay();
    const PCHandler handler = pc_getvect(0x0D);
    ASSERT_EQ(SBInit(&p), 1);
    EXPECT_EQ(pc_getvect(0x0D), handler);
    EXPECT_EQ(SBLoadSampleFp(b.file), 0);
    EXPECT_EQ(SBLoadSampleFp(c.file), 1);
}

}  // namespace
}  // namespace soundtest
