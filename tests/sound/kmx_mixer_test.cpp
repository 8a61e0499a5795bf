/*
 * Checks the mixer's lookup tables, channel settings and ring output, partly against values worked
 * out by hand and partly against reference(), a slow rendering of the same rules. A test calls
 * KMXInit with its own ring and, if it mixes, KMXStart; it then gives channels a sample and
 * period, calls KMXMixData and reads the ring. The mixer keeps its state between calls and writes
 * into the caller's ring, so each test initialises it again. A fresh or paused ring holds 80h,
 * while mixed silence comes out as 126, which tells the two apart.
 */
#include "sound/kmx_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Ring = std::array<uint8_t, KMX_RING_LENGTH>;

// sample.data points into bytes. Moving the object keeps that pointer good, because a moved vector
// keeps its buffer; a copy would still point at the original's bytes.
struct OwnedSample {
    std::vector<uint8_t> bytes;
    Sample sample;
    OwnedSample(std::vector<uint8_t> data, uint16_t rate) : bytes(std::move(data)), sample{rate, 0, nullptr}
    {
        sample.length = static_cast<uint32_t>(bytes.size());
        sample.data = bytes.data();
    }
};

std::vector<uint8_t> constant(size_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }

// A linear congruential generator: unsigned arithmetic wraps by definition, so a seed gives the
// same bytes on each platform. Bits 16-23 are taken because the low bits repeat after short
// periods.
std::vector<uint8_t> noise(size_t n, unsigned seed)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(seed >> 16);
    }
    return b;
}

TEST(KmxMixer, TablesFollowTheirFormulas)
{
    Ring ring{};
    KMXInit(0, 22222, 4, ring.data());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(KMXVolumeRow(0)) % 256, 0u);
    // The division truncates toward zero, so small samples vanish at low volume: 127 at volume 1
    // gives -1 / 64 = 0, while 0 gives -128 / 64 = -2.
    for (unsigned v : {0u, 1u, 32u, 63u, 64u})
        for (int s : {0, 1, 127, 128, 129, 200, 255})
            EXPECT_EQ(KMXVolumeRow(v)[s], (s - 128) * static_cast<int>(v) / 64) << v << " " << s;
    const uint8_t* post = KMXPostTable();
    // Entries rise as (w - 1710) × 48 / 128 around the middle, 2048: 338 × 48 / 128 = 126 there,
    // and 253 at 2386. The next entry jumps to 255, so 254 never occurs.
    EXPECT_EQ(post[1709], 0);
    EXPECT_EQ(post[1710], 0);
    EXPECT_EQ(post[2048], 126);
    EXPECT_EQ(post[2048 + 127], 174);
    EXPECT_EQ(post[2048 - 128], 78);
    EXPECT_EQ(post[2386], 253);
    EXPECT_EQ(post[2387], 255);
    EXPECT_EQ(std::count(post, post + 4096, 254), 0);
    EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [](uint8_t b) { return b == 0x80; }));
}

TEST(KmxMixer, StepFollowsPeriodAndRates)
{
    Ring ring{};
    KMXInit(0, 22222, 2, ring.data());
    OwnedSample s11(constant(10, 128), 11025), s8(constant(10, 128), 8363);
    KMXSetInsPeriod(0, &s11.sample, 1712);
    // Worked in whole numbers: q = 1712 × 8363 / 11025 = 1298, and the step is (1712 × 8363 ×
    // 65536) / (1298 × 22222) = 32530, in 1/65536 of a sample byte per frame. For a rate of 8363,
    // q is the period itself.
    EXPECT_EQ(KMXGetChannel(0)->step, 32530u);
    KMXSetInsPeriod(1, &s8.sample, 1712);
    EXPECT_EQ(KMXGetChannel(1)->step, 24663u);
    KMXSetPeriod(1, 856);
    EXPECT_NEAR(KMXGetChannel(1)->step, 2 * 24663u, 2);
    // A slow sample would overflow a 16-bit intermediate; its step stays true to its pitch.
    OwnedSample slow(constant(10, 128), 100);
    // Here q is 14317456 / 100 = 143174, more than 16 bits can hold.
    KMXSetInsPeriod(1, &slow.sample, 1712);
    EXPECT_NEAR(KMXGetChannel(1)->step, 100.0 / 22222 * 65536, 2);
}

TEST(KmxMixer, VolumeRowsFollowPanAndGlobalVolume)
{
    Ring ring{};
    KMXInit(1, 22222, 2, ring.data());
    struct Case {
        uint8_t pan, volume, global;
        const int8_t *left, *right;
        KMXRoutine routine;
    };
    // Volume and global volume multiply and divide by 64, so 1 × 32 / 64 drops to row 0. Pan then
    // weakens the far side only: at 32 the right side gets 64 × 32 / 64 = 32. Above 128 both sides
    // have the full row and the routine differs.
    const Case cases[] = {
        {32, 64, 64, KMXVolumeRow(64), KMXVolumeRow(32), MixStereo},
        {96, 64, 64, KMXVolumeRow(32), KMXVolumeRow(64), MixStereo},
        {64, 64, 32, KMXVolumeRow(32), KMXVolumeRow(32), MixStereoM},
        {64, 1, 32, KMXVolumeRow(0), KMXVolumeRow(0), MixStereoM},
        {0, 64, 64, KMXVolumeRow(64), KMXVolumeRow(0), MixStereoL},
        {128, 64, 64, KMXVolumeRow(0), KMXVolumeRow(64), MixStereoR},
        {164, 40, 64, KMXVolumeRow(40), KMXVolumeRow(40), MixStereoS},
        {64, 200, 200, KMXVolumeRow(64), KMXVolumeRow(64), MixStereoM},  // clamped to 64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pan) << " " << int(c.volume) << " " << int(c.global));
        KMXSetGVol(c.global);
        KMXSetPan(0, c.pan);
        KMXSetVol(0, c.volume);
        EXPECT_EQ(KMXGetChannel(0)->leftRow, c.left);
        EXPECT_EQ(KMXGetChannel(0)->rightRow, c.right);
        EXPECT_EQ(KMXGetChannel(0)->routine, c.routine);
    }
}

// The first two ring bytes a full-scale constant sample gives at each pan.
TEST(KmxMixer, EveryRoutinePutsItsSidesInPlace)
{
    struct Case {
        uint16_t mode;
        uint8_t pan;
        uint8_t byte0, byte1;
    };
    // The first byte of each stereo pair is the right side, so pan 0 (left) leaves byte 0 at the
    // silent 126. At pan 32 the right gets 127 × 32 / 64 = 63, and (2048 + 63 - 1710) × 48 / 128 =
    // 150. At pan 164 byte 0 is negated, or rather byte 1 is: 2048 - 127 gives 79.
    const Case cases[] = {
        {0, 64, 174, 174},  {0, 0, 174, 174},   {1, 64, 174, 174}, {1, 0, 126, 174},
        {1, 128, 174, 126}, {1, 32, 150, 174},  {1, 96, 174, 150}, {1, 164, 174, 79},
    };
    OwnedSample loud(constant(1000, 255), 22222);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pan " << int(c.pan));
        Ring ring{};
        KMXInit(c.mode, 22222, 16, ring.data());
        KMXStart();
        KMXSetPan(3, c.pan);
        KMXSetVol(3, 64);
        KMXSetInsPeriod(3, &loud.sample, 1712);
        KMXMixData(64);
        EXPECT_EQ(ring[0], c.byte0);
        EXPECT_EQ(ring[1], c.byte1);
        // Index 63 is the second byte of a stereo pair; index 64 must still hold the fill value,
        // which shows that the mix wrote no more than it was asked for.
        EXPECT_EQ(ring[63], c.mode ? c.byte1 : c.byte0);
        EXPECT_EQ(ring[64], 0x80);
        EXPECT_EQ(KMXMixPos(), 64u);
    }
}

// A plain rendering of the mixing rules, channel by channel and frame by frame.
struct Voice {
    const OwnedSample* sample;
    uint8_t pan, volume;
    uint16_t period;
};

std::vector<uint8_t> reference(const std::vector<Voice>& voices, bool stereo, uint32_t rate, uint32_t n)
{
    // Mixing words start at 800h, the middle of the 4096-entry output range, so signed
    // contributions can go either way.
    std::vector<int> words(n, 0x800);
    const uint32_t frames = n / (stereo ? 2 : 1);
    for (const Voice& v : voices) {
        const Sample& s = v.sample->sample;
        const uint64_t q = uint64_t(v.period) * 8363 / s.rate;
        const uint64_t step = (1712ull * 8363 << 16) / (q * rate);
        // Counts the whole steps that fit in the sample. The 64-bit type matters, since length <<
        // 16 overflows 32 bits from 65536 bytes on.
        const uint64_t left = (uint64_t(s.length) << 16) / step;
        auto row = [](int vol, int b) { return (b - 128) * vol / 64; };
        int l = v.volume, r = v.volume;
        if (v.pan < 64)
            r = v.volume * v.pan / 64;
        else if (v.pan > 64 && v.pan <= 128)
            l = v.volume * (128 - v.pan) / 64;
        for (uint64_t k = 0; k < std::min<uint64_t>(frames, left); ++k) {
            const int b = s.data[(k * step) >> 16];
            if (!stereo) {
                words[k] += row(v.volume, b);
            } else if (v.pan > 128) {
                words[2 * k] += row(v.volume, b);
                // Surround puts the same signal on both sides with one of them inverted.
                words[2 * k + 1] -= row(v.volume, b);
            } else {
                words[2 * k] += v.pan == 0 ? 0 : row(r, b);
                words[2 * k + 1] += v.pan == 128 ? 0 : row(l, b);
            }
        }
    }
    std::vector<uint8_t> out(n);
    for (uint32_t i = 0; i < n; ++i) {
        // h is half the width of the sloping part: 32512 / 48 = 677, halved to 338. The clamp
        // keeps the word inside the range of the post table.
        const int h = 32512 / 48 / 2, w = std::clamp(words[i], 0, 4095);
        out[i] = w < 2048 - h ? 0 : w > 2048 + h ? 255 : uint8_t((w - (2048 - h)) * 48 / 128);
    }
    return out;
}

struct Mix {
    std::vector<OwnedSample> samples;
    std::vector<Voice> voices;
    Mix()
    {
        // voices keeps pointers into samples, so the vector must not reallocate while it grows;
        // room for 16 prevents that.
        samples.reserve(16);
        const uint16_t rates[] = {11025, 22050, 8000, 44100};
        for (unsigned i = 0; i < 16; ++i)
            samples.emplace_back(noise(900 + 37 * i, i), rates[i % 4]);
        // The pans cover the centre, both hard sides, both partial sides, surround, and 1 and 127,
        // the values next to the hard sides.
        const uint8_t pans[] = {64, 0, 128, 32, 100, 164, 1, 127};
        for (unsigned i = 0; i < 16; ++i)
            voices.push_back({&samples[i], pans[i % 8], uint8_t(64 - 3 * i), uint16_t(1712 - 4 * i)});
    }
    void start(uint16_t mode, uint32_t rate, Ring& ring) const
    {
        KMXInit(mode, uint16_t(rate), 16, ring.data());
        KMXStart();
        for (unsigned i = 0; i < voices.size(); ++i) {
            KMXSetPan(uint8_t(i), voices[i].pan);
            KMXSetVol(uint8_t(i), voices[i].volume);
            KMXSetInsPeriod(uint8_t(i), &voices[i].sample->sample, voices[i].period);
        }
    }
};

TEST(KmxMixer, MatchesThePlainRulesBitForBit)
{
    const Mix mix;
    for (uint16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Ring ring{};
        mix.start(mode, 44100, ring);
        // One call that stays short of the ring's end, yet is long enough for shorter voices to
        // finish inside it: voice 3 has 1011 bytes at the output rate.
        KMXMixData(4080);
        const std::vector<uint8_t> want = reference(mix.voices, mode, 44100, 4080);
        EXPECT_EQ(std::vector<uint8_t>(ring.begin(), ring.begin() + 4080), want);
    }
}

TEST(KmxMixer, SplittingAMixChangesNothing)
{
    const Mix mix;
    for (uint16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Ring whole{}, split{};
        mix.start(mode, 22050, whole);
        KMXMixData(3000);
        KMXMixData(2000);  // wraps the ring
        mix.start(mode, 22050, split);
        // The first five pieces add up to 3000 and the last matches the wrapping 2000. The sizes
        // are even, so no piece splits a stereo frame.
        for (uint32_t n : {32u, 64u, 1000u, 2u, 1902u, 2000u})
            KMXMixData(n);
        EXPECT_EQ(whole, split);
    }
}

TEST(KmxMixer, AChannelEndsAfterItsLastWholeStepAndIsClearedByAMix)
{
    Ring ring{};
    KMXInit(0, 22050, 1, ring.data());
    KMXStart();
    OwnedSample s(constant(10, 255), 22050);
    KMXSetInsPeriod(0, &s.sample, 1712);
    // The step is a little over one byte (q rounds down), so 10 bytes make 9 whole frames; the
    // channel stays "playing" until a mix finds nothing left.
    KMXMixData(4);
    EXPECT_EQ(KMXIsPlaying(0), 1);
    KMXMixData(20);
    EXPECT_EQ(KMXIsPlaying(0), 1);
    // q is 649 and the step 65568, so 655360 / 65568 leaves 9 whole frames. Four came from the
    // first mix and five from the second, and the rest of the second is silence.
    EXPECT_EQ(std::count(ring.begin(), ring.begin() + 24, 174), 9);
    EXPECT_EQ(ring[9], 126);
    KMXMixData(2);
    EXPECT_EQ(KMXIsPlaying(0), 0);
    // A restart needs no stop; a stopped channel adds nothing.
    KMXSetInsPeriod(0, &s.sample, 1712);
    KMXStopCh(0);
    KMXMixData(4);
    // The mixes so far wrote 4 + 20 + 2 = 26 bytes, so this is the first byte of the last one; 126
    // rather than 80h shows that it was mixed.
    EXPECT_EQ(ring[26], 126);
}

TEST(KmxMixer, LongSamplesMixAcrossTheirWholeLength)
{
    Ring ring{};
    KMXInit(0, 44100, 1, ring.data());
    KMXStart();
    // 200000 bytes at a quarter step per frame: 800000 frames, far beyond 32-bit frame counts
    // of the form (bytes << 16).
    std::vector<uint8_t> data(200000, 128);
    data.back() = 255;
    OwnedSample s(data, 11025);
    KMXSetInsPeriod(0, &s.sample, 1712);
    uint64_t frames = 0;
    bool heard = false;
    // The frame limit ends the loop if the channel never finishes.
    while (KMXIsPlaying(0) && frames < 2000000) {
        KMXMixData(4000);
        frames += 4000;
        heard = heard || std::count(ring.begin(), ring.end(), 174) > 0;
    }
    EXPECT_TRUE(heard);
    EXPECT_GE(frames, 800000u);
    // The step is 16392, which gives 799609 frames. The 200th mix of 4000 plays the last of them
    // and the 201st finds nothing left and clears the channel, hence 804000.
    EXPECT_LE(frames, 804000u);
}

TEST(KmxMixer, PauseFillsTheRingAndKeepsPositions)
{
    Ring ring{};
    KMXInit(0, 22050, 2, ring.data());
    KMXStart();
    OwnedSample s(noise(500, 3), 22050);
    KMXSetInsPeriod(0, &s.sample, 1712);
    KMXMixData(100);
    // A copy, not the pointer, because the pointer would show the state after KMXStop.
    const KMXChannel before = *KMXGetChannel(0);
    KMXStop();
    EXPECT_TRUE(KMXIsPaused());
    EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [](uint8_t b) { return b == 0x80; }));
    EXPECT_EQ(KMXGetChannel(0)->current, before.current);
    EXPECT_EQ(KMXIsPlaying(0), 1);
}

TEST(KmxMixer, ChannelsBeyondTheCountAreIgnored)
{
    Ring ring{};
    KMXInit(1, 22050, 4, ring.data());
    OwnedSample s(constant(10, 255), 22050);
    // With 4 channels the valid numbers are 0 to 3, so 4 is the first one out of range.
    KMXSetInsPeriod(4, &s.sample, 1712);
    KMXSetVol(200, 64);
    KMXSetPan(15, 0);
    KMXStopCh(255);
    EXPECT_EQ(KMXIsPlaying(4), 0);
    EXPECT_EQ(KMXGetChannel(4), nullptr);
}

}  // namespace
