/*
 * Plays one short sample through the engine's sound calls on an emulated Sound Blaster and reads
 * the mixer's channel records to see what each call chose. An effect call goes from a WavSlot
 * handle to a mixer channel, whose volume, pan, period and routine are then checked. The calls
 * share the globals SoundFlag, ReverseStereo, ViewX and Channel, so the fixture sets them again
 * before each test. It starts the card and loads the sample before SoundFlag lets the calls
 * through.
 */
#include "engine/audio/sound_effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/video/screen.h"
#include "engine/system/run_settings.h"
#include "platform/devices/dma.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "sound/kmx_mixer.h"
#include "sound/sound.h"
#include "tests/engine/test_card.h"
#include "tests/fixtures/audio/wav_writer.h"

namespace {

class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine(nullptr);
        ASSERT_TRUE(enginetest::startTestCard(4));
        FILE* file = std::tmpfile();
        const std::vector<uint8_t> wav = fixtures::wav_bytes(std::vector<uint8_t>(5000, 200), 11025);
        std::fwrite(wav.data(), 1, wav.size(), file);
        std::fseek(file, 0, SEEK_SET);
        WavSlot[0] = SBLoadSampleFp(file);
        std::fclose(file);
        ASSERT_EQ(WavSlot[0], 0);
        WavSlot[1] = -1;
        SBPlay();
        SoundFlag = 1;
        ReverseStereo = 0;
        ViewX = 1000;
        // playSound steps Channel before using it, so the first effect lands on 4.
        Channel = 3;
    }
    void TearDown() override
    {
        SoundFlag = 0;
        enginetest::stopTestCard();
    }
    static const KMXChannel& channel(int c) { return *KMXGetChannel(static_cast<uint8_t>(c)); }
};

TEST_F(SoundEffects, FireAndForgetEffectsTakeTheRingInTurn)
{
    std::vector<int> used;
    for (int i = 0; i < 13; ++i) {
        playSound(0);
        used.push_back(Channel);
    }
    EXPECT_EQ(used, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4}));
    for (int c = 4; c < 16; ++c) {
        EXPECT_TRUE(SBCHISPLAYING(static_cast<unsigned char>(c)));
        EXPECT_EQ(channel(c).period, 1713);
        EXPECT_EQ(channel(c).volume, 64);
    }
    // A sample that failed to load still takes its turn but plays nothing.
    playSound(1);
    EXPECT_EQ(Channel, 5);
    // Channel 5 still holds slot 0 from the loop, so a start equal to channel 4's shows that
    // nothing new was written.
    EXPECT_EQ(channel(5).start, channel(4).start);
}

TEST_F(SoundEffects, PositionSetsVolumeAndPan)
{
    struct Case {
        int dx;
        bool reverse;
        bool played;
        uint8_t volume, pan;
    };
    // Volume reaches 0 at 320 pixels beyond either edge of a 320-pixel view. Pan follows dx * 128
    // / 320, held to 0..127: 317 gives 126 and 400 gives 127. Reversing takes it from 127, so 160
    // gives 64 or 63.
    const Case cases[] = {
        {-300, false, true, 4, 0},   {-320, false, false, 0, 0},  {-800, false, false, 0, 0},
        {640, false, false, 0, 0},   {0, false, true, 64, 0},     {160, false, true, 64, 64},
        {317, false, true, 64, 126}, {400, false, true, 47, 127}, {-3, false, true, 63, 0},
        {0, true, true, 64, 127},    {-300, true, true, 4, 127},  {160, true, true, 64, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << (c.reverse ? " reversed" : ""));
        ReverseStereo = c.reverse;
        const unsigned short before = Channel;
        playSoundStereo(0, ViewX + c.dx, 50, 0);
        if (!c.played) {
            EXPECT_EQ(Channel, before);
            continue;
        }
        ASSERT_NE(Channel, before);
        EXPECT_EQ(channel(Channel).volume, c.volume);
        EXPECT_EQ(channel(Channel).pan, c.pan);
        EXPECT_EQ(channel(Channel).period, 1800);
        EXPECT_TRUE(channel(Channel).playing);
    }
}

TEST_F(SoundEffects, UnpositionedStereoCallsPlaySurroundAtFullVolume)
{
    ReverseStereo = 1;
    // The last argument, 1, turns positioning off; a sound 5000 pixels away would otherwise be
    // silent.
    playChSoundStereo(0, ViewX + 5000, 0, 2, 1);
    EXPECT_EQ(channel(2).volume, 64);
    EXPECT_EQ(channel(2).routine, MixStereoS);
    playSoundStereoOct(0, ViewX + 10, 0, 1612, 0);
    EXPECT_EQ(channel(Channel).period, 1612);
    playChSoundStereoOct(0, ViewX + 10, 0, 3, 1512, 0);
    EXPECT_EQ(channel(3).period, 1512);
    // ReverseStereo is still on: 10 * 128 / 320 = 4, taken from 127.
    EXPECT_EQ(channel(3).pan, 127 - 4);
}

TEST_F(SoundEffects, StopAllButOneKeepsThatChannel)
{
    for (int c = 0; c < 4; ++c)
        playChSound(0, c);
    playSoundDirect(0);
    playChSoundDirect(0, 9);
    SBSTOPEX(1);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(SBCHISPLAYING(static_cast<unsigned char>(c)) != 0, c == 1) << c;
    SBCHSTOP(1);
    EXPECT_EQ(SBCHISPLAYING(1), 0);
}

TEST_F(SoundEffects, WithoutACardNothingHappens)
{
    playChSound(0, 1);
    SoundFlag = 0;
    EXPECT_EQ(SBCHISPLAYING(1), 0);
    playSound(0);
    playSoundStereo(0, ViewX, 0, 0);
    playChSound(0, 2);
    SBSTOPEX(5);
    SBSTOP();
    EXPECT_EQ(Channel, 3);
    EXPECT_FALSE(channel(2).playing);
    // Channel 1 was started while sound was on and keeps playing, since SBSTOPEX and SBSTOP also
    // do nothing with SoundFlag at 0.
    EXPECT_TRUE(channel(1).playing);
    EXPECT_TRUE(pc::sound_blaster()->transferring());
}

}  // namespace
