#include <gtest/gtest.h>

#include "engine/cd_audio.h"
#include "engine/sound_card.h"
#include "engine/sound_effects.h"
#include "frontend/startup.h"
#include "platform/devices/cdrom.h"
#include "platform/devices/sound_blaster.h"
#include "tests/fixtures/wav_writer.h"
#include "tests/fixtures/config_writer.h"
#include "tests/fixtures/disc_writer.h"
#include "tests/fixtures/status_bar_writer.h"
#include "tests/frontend/startup_fixture.h"

namespace {

using fixtures::Bytes;

class SoundStart : public frontendtest::StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        std::vector<Bytes> samples;
        for (int n = 0; n <= 100; ++n) {
            Bytes pcm(64 + n, static_cast<uint8_t>(n));
            samples.push_back(fixtures::wav_bytes(pcm, 11025, 1, 8));
        }
        for (const char* name : {"ZINDLE.DA1", "ZINDLE.DA3", "ZINDLE.DA4"})
            writeData(name, fixtures::archive_file({Bytes(768, 1)}));
        writeData("ZINDLE.DA5", fixtures::startup_archive5());
        writeData("ZINDLE.DA2", fixtures::archive_file(samples));
        writeData("zindle.cfg", fixtures::config_bytes({}));   // a Sound Blaster 16 at 220h
        ASSERT_TRUE(pc::cdrom().insert(fixtures::disc_save(data_.string(), "GAME", {{.audio = false}, {}})));
    }
    static char end() { return 0; }
};

TEST_F(SoundStart, TheCardStartsWithTheResidentEffects)
{
    pc::SoundBlaster& card = pc::sound_blaster_install();
    std::fill(std::begin(WavSlot), std::end(WavSlot), -7);
    startGame(end);
    ASSERT_EQ(SoundFlag, 1);
    // The library hands out its sample numbers in load order, so slot i of the list holds i.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(WavSlot[ResidentSamples[i].slot], i) << ResidentSamples[i].slot;
    for (int untouched : {9, 27, 28, 43})
        EXPECT_EQ(WavSlot[untouched], -7);
    EXPECT_EQ(Channel, 3);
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
