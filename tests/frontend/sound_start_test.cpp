#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/sound_effects.h"
#include "platform/devices/cdrom.h"
#include "platform/devices/sound_blaster.h"
#include "sound/kmx_mixer.h"
#include "sound/sound.h"
#include "tests/fixtures/files/config_writer.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/images/status_bar_writer.h"
#include "tests/fixtures/audio/wav_writer.h"
#include "tests/frontend/startup_fixture.h"

namespace {

using fixtures::Bytes;

// The effects every screen can play, as (WavSlot slot, archive-2 entry), in loading order.
constexpr std::pair<int, int> kResidentEffects[] = {
    {0, 46},  {1, 44},  {2, 47},  {3, 45},  {4, 34},  {5, 33},  {6, 31},  {7, 32},
    {8, 92},  {10, 66}, {11, 67}, {12, 68}, {13, 94}, {14, 95}, {15, 55}, {16, 54},
    {17, 23}, {18, 5},  {19, 6},  {20, 4},  {21, 24}, {22, 25}, {23, 51}, {24, 100},
    {25, 99}, {26, 82}, {29, 12}, {30, 13}, {31, 26}, {32, 27}, {33, 42}, {34, 41},
    {35, 43}, {36, 39}, {37, 40}, {38, 38}, {39, 64}, {40, 63}, {41, 22}, {42, 59},
};

class SoundStart : public frontendtest::StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        // Entry n of archive 2 is 64 + n bytes of value n, so a sample tells which entry it is.
        std::vector<Bytes> samples;
        for (int n = 0; n <= 100; ++n) {
            Bytes pcm(64 + n, static_cast<uint8_t>(n));
            samples.push_back(fixtures::wav_bytes(pcm, 11025, 1, 8));
        }
        for (const char* name : {"ZINDLE.DA1", "ZINDLE.DA3", "ZINDLE.DA4"})
            writeData(name, fixtures::archive_file({Bytes(768, 1)}));
        writeData("ZINDLE.DA5", fixtures::startup_archive5());
        writeData("ZINDLE.DA2", fixtures::archive_file(samples));
        writeData("zindle.cfg", fixtures::config_bytes({}));   // a stereo Sound Blaster 16 at 220h
        ASSERT_TRUE(pc::cdrom().insert(fixtures::disc_save(data_.string(), "GAME", {{.audio = false}, {}})));
    }
    static char end() { return 0; }
};

TEST_F(SoundStart, TheCardStartsWithTheResidentEffects)
{
    fixtures::ConfigRecord config;
    config.sound_volume = 150;
    writeData("zindle.cfg", fixtures::config_bytes(config));
    pc::SoundBlaster& card = pc::sound_blaster_install();
    std::fill(std::begin(WavSlot), std::end(WavSlot), -7);
    startGame(end);
    ASSERT_EQ(SoundFlag, 1);

    // The effects volume is a third of the configured one; the ring's first channel is panned
    // a little to the right, the others stay in the middle.
    ASSERT_EQ(Channel, 3);
    EXPECT_EQ(KMXGetChannel(0)->leftRow, KMXVolumeRow(150 / 3));
    EXPECT_EQ(KMXGetChannel(3)->pan, 80);
    for (uint8_t ch : {0, 2, 4, 15})
        EXPECT_EQ(KMXGetChannel(ch)->pan, 64) << int(ch);

    // The library numbers its samples in loading order.
    for (int i = 0; i < 40; ++i) {
        const auto [slot, entry] = kResidentEffects[i];
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(WavSlot[slot], i);
        SBChPlay(0, static_cast<int16_t>(WavSlot[slot]), 1712);
        const KMXChannel* played = KMXGetChannel(0);
        ASSERT_TRUE(played->playing);
        EXPECT_EQ(played->length, 64u + entry);
        EXPECT_EQ(played->start[0], entry);
        SBChStop(0);
    }
    for (int untouched : {9, 27, 28, 43})
        EXPECT_EQ(WavSlot[untouched], -7);

    SBPlay();   // as the first screens do
    EXPECT_TRUE(card.transferring());
    stopGame();
    EXPECT_FALSE(card.transferring());
}

TEST_F(SoundStart, WithoutACardConfiguredTheCardIsLeftAlone)
{
    fixtures::ConfigRecord silent;
    silent.version = 0;
    writeData("zindle.cfg", fixtures::config_bytes(silent));
    pc::SoundBlaster& card = pc::sound_blaster_install();
    startGame(end);
    EXPECT_EQ(SoundFlag, 0);
    stopGame();
    EXPECT_FALSE(card.transferring());
    EXPECT_EQ(card.interrupts(), 0u);
}

TEST_F(SoundStart, ACardThatDoesNotAnswerStopsTheGame)
{
    EXPECT_EXIT(startGame(end), ::testing::ExitedWithCode(1),
                "^\nSound Card Detect Error!!\nPlease, Retry \"VZSETUP.EXE\" $");
}

}  // namespace
