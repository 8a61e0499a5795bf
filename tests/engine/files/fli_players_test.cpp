// The logo, intro and ending players run headless on the 80 Hz menu timer: which frames reach the
// screen, where, at what pace, with which palette, and what ends them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/fli.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/video/screen.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/audio/sound_effects.h"
#include "engine/video/vesa.h"
#include "engine/audio/cd_audio.h"
#include "platform/devices/cdrom.h"
#include "platform/devices/dma.h"
#include "platform/devices/sound_blaster.h"
#include "sound/kmx_mixer.h"
#include "sound/sound.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/engine/test_card.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/images/fli_writer.h"
#include "tests/fixtures/audio/wav_writer.h"

namespace {

using cutscenetest::CutsceneTest;
using cutscenetest::Shot;

constexpr unsigned short kMenuRate = 14914;   // 80 Hz

class FliPlayerTest : public CutsceneTest {
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        // Palette entry n of archive 1 is flat colour n, so the DAC tells which one is set.
        std::vector<fixtures::Bytes> palettes;
        for (int n = 0; n < 110; ++n)
            palettes.push_back(cutscenetest::flatPalette(static_cast<uint8_t>(n % 64)));
        archive(1, palettes);
        archive(2, {});
        SoundFlag = 0;
        CDMusicFlag = 0;
        VisualInCD = 0;
        JoystickEnable = 0;
        for (auto& k : KeyCode)
            k = 0;
        initTimer();
        changeTime(kMenuRate);
        CurTimeCount = OldTimeCount = 0;
    }

    void TearDown() override
    {
        exitKey();
        changeTime(0xFFFF);
        exitTimer();
        CutsceneTest::TearDown();
    }

    // The frame number a shot shows (stamped into its first two pixels by the counter file).
    static int frameOf(const Shot& s) { return s.pixels[0] | s.pixels[1] << 8; }

    // Every frame number in the order the screen showed them, once each.
    std::vector<int> framesShown() const
    {
        std::vector<int> out;
        for (const Shot& s : recorder_.shots)
            if (frameOf(s) && (out.empty() || out.back() != frameOf(s)))
                out.push_back(frameOf(s));
        return out;
    }

    static std::vector<int> upTo(int n)
    {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(i);
        return v;
    }

    void startVesa(int paletteEntry)
    {
        initVESAMode(0x101);
        setVESAMode(0x101);
        clearVESAScreen(0);
        loadPal(paletteEntry);
        setPalette();
        recorder_.probes = {{160, 140}, {161, 140}, {0, 0}, {159, 140}};
    }
};

TEST_F(FliPlayerTest, LogoPlaysEveryFrameInMode13hAtSixTicksAFrame)
{
    setVGAMode(0x13);
    loadPal(3);
    setPalette();
    writeData("MOXA.ZIN", fixtures::fli_counter(40));
    recorder_.probes = {{0, 0}, {1, 0}};
    recorder_.recording = true;
    uint64_t start = pc_time_us();
    playLogoFLI("MOXA.ZIN");
    uint64_t took = pc_time_us() - start;

    EXPECT_EQ(framesShown(), upTo(40));
    // 40 frames of 6 ticks at 80 Hz: three seconds, give or take the first tick.
    EXPECT_GT(took, 2'900'000u);
    EXPECT_LT(took, 3'100'000u);
    // The colour chunks would go to the master palette only; the screen keeps the caller's.
    for (const Shot& s : recorder_.shots)
        ASSERT_EQ(s.dac[0], 3);
    EXPECT_EQ(FilePTR, nullptr);
}

TEST_F(FliPlayerTest, StickButtonEndsTheLogo)
{
    setVGAMode(0x13);
    writeData("MOXA.ZIN", fixtures::fli_counter(40));
    JoystickEnable = 1;
    Joy0_minx = Joy0_miny = 40;
    Joy0_maxx = Joy0_maxy = 120;
    pc::gameport_set(true, 0, 0, 0);
    recorder_.probes = {{0, 0}, {1, 0}};
    recorder_.onIdle = [](const std::vector<Shot>& shots) {
        if (!shots.empty() && frameOf(shots.back()) == 10)
            pc::gameport_set(true, 0, 0, 2);   // button B
    };
    recorder_.recording = true;
    playLogoFLI("MOXA.ZIN");
    EXPECT_EQ(framesShown(), upTo(10));
}

TEST_F(FliPlayerTest, IntroSitsInTheMiddleOfTheVesaScreenAndSwitchesPalettes)
{
    startVesa(12);
    writeData("SCENE.ZIN", fixtures::fli_counter(680));
    recorder_.recording = true;
    playVisualFLI("SCENE.ZIN");

    EXPECT_EQ(framesShown(), upTo(680));
    // The palette each frame was shown with: 12 (the caller's) until the switches after frames
    // 159, 247, 397, 486 and 677.
    auto paletteFor = [](int frame) {
        const int after[] = {159, 247, 397, 486, 677};
        int p = 12;
        for (int a : after)
            p += frame >= a;
        return p;
    };
    for (const Shot& s : recorder_.shots) {
        int frame = frameOf(s);
        if (frame == 0)
            continue;
        ASSERT_EQ(s.dac[0], paletteFor(frame)) << "frame " << frame;
        ASSERT_EQ(s.pixels[2], 0);   // the screen around the frame stays cleared
        ASSERT_EQ(s.pixels[3], 0);
        ASSERT_EQ(s.border, 0);
    }
    EXPECT_EQ(CurBank, 3);   // the frame's last rows lie in bank 3
    EXPECT_EQ(_FliData, nullptr);
}

TEST_F(FliPlayerTest, EnterEndsTheIntroAndIsCleared)
{
    startVesa(12);
    initKey();
    writeData("SCENE.ZIN", fixtures::fli_counter(100));
    // Enter pressed before the intro starts is forgotten; pressed during it, it ends it.
    KeyCode[0x1C] = 1;
    recorder_.onIdle = [pressed = false](const std::vector<Shot>& shots) mutable {
        if (!pressed && !shots.empty() && frameOf(shots.back()) == 20) {
            pc::keyboard_push(0x1C);
            pressed = true;
        }
    };
    recorder_.recording = true;
    playVisualFLI("SCENE.ZIN");
    std::vector<int> shown = framesShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 1);
    EXPECT_GE(shown.back(), 20);
    EXPECT_LE(shown.back(), 21);
    EXPECT_EQ(KeyCode[0x1C], 0);
}

TEST_F(FliPlayerTest, EndingGoesFromWhiteToBlackAfterFrame210AndCannotBeSkipped)
{
    startVesa(103);
    initKey();
    writeData("ZINDLE.DA6", fixtures::fli_counter(240));
    JoystickEnable = 1;
    pc::gameport_set(true, 0, 0, 3);
    recorder_.onIdle = [](const std::vector<Shot>& shots) {
        if (!shots.empty() && frameOf(shots.back()) == 50)
            pc::keyboard_push(0x1C);
    };
    recorder_.recording = true;
    playEndVisualFLI("ZINDLE.DA6");

    // Frame 210 is cleared away as soon as it is drawn; the next frames stand on black.
    std::vector<int> expected = upTo(240);
    expected.erase(expected.begin() + 209);
    EXPECT_EQ(framesShown(), expected);
    for (const Shot& s : recorder_.shots) {
        int frame = frameOf(s);
        if (frame == 0)
            continue;
        bool late = frame > 210;
        ASSERT_EQ(s.pixels[2], late ? 0 : 255) << "frame " << frame;
        ASSERT_EQ(s.border, late ? 0 : 255) << "frame " << frame;
        ASSERT_EQ(s.dac[0], late ? 104 % 64 : 103 % 64) << "frame " << frame;
    }
}

TEST_F(FliPlayerTest, IntroPlaysTrack2FromTheDiscUnlessTheDiscHoldsTheIntro)
{
    // A data track and three music tracks of ten seconds each.
    std::vector<fixtures::DiscTrack> tracks = {{.audio = false, .sectors = 75}};
    for (int t = 2; t <= 4; ++t)
        tracks.push_back({.audio = true, .sectors = 750});
    std::string sheet = fixtures::disc_save(data_.string(), "GAME", tracks);
    ASSERT_TRUE(pc::cdrom().insert(sheet));
    ASSERT_EQ(cdCheckInstall(), 1);
    cdGetDiskInfo();
    for (int t = CdData.LowestTrack; t <= CdData.HighestTrack; ++t)
        cdGetTrackInfo(static_cast<unsigned short>(t));
    CDMusicFlag = 1;
    startVesa(12);
    writeData("SCENE.ZIN", fixtures::fli_counter(20));

    for (char fromDisc : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(fromDisc));
        VisualInCD = fromDisc;
        std::vector<int32_t> positions;
        recorder_.onIdle = [&positions](const std::vector<Shot>&) {
            if (pc::cdrom().playing())
                positions.push_back(pc::cdrom().position());
        };
        recorder_.recording = true;
        playVisualFLI("SCENE.ZIN");
        recorder_.recording = false;
        if (fromDisc) {
            EXPECT_TRUE(positions.empty());
        } else {
            ASSERT_FALSE(positions.empty());
            // Track 2 starts after the 75 sectors of the data track.
            EXPECT_GE(positions.front(), 75);
            EXPECT_LT(positions.back(), 75 + 750);
        }
        EXPECT_FALSE(pc::cdrom().playing());
    }
    recorder_.onIdle = nullptr;
    cdRelease();
}

// The players' sound cues on a card: archive-2 samples of distinct lengths, so that a channel's
// sample tells which entry it plays.
class FliCueTest : public FliPlayerTest {
protected:
    void SetUp() override
    {
        FliPlayerTest::SetUp();
        ASSERT_TRUE(enginetest::startTestCard());
        SoundFlag = 1;
        Channel = 3;
    }
    void TearDown() override
    {
        SoundFlag = 0;
        enginetest::stopTestCard();
        FliPlayerTest::TearDown();
    }

    // Entry n of archive 2 is a sample of 1000 + n bytes; `broken` entries are not samples.
    void samples(std::vector<int> broken = {})
    {
        std::vector<fixtures::Bytes> entries;
        for (int n = 0; n <= 104; ++n) {
            bool bad = std::find(broken.begin(), broken.end(), n) != broken.end();
            entries.push_back(bad ? fixtures::Bytes(40, 1)
                                  : fixtures::wav_bytes(std::vector<uint8_t>(static_cast<size_t>(1000 + n), 200), 11025));
        }
        archive(2, entries);
    }

    // A cue: the frame on screen when a channel started a sample, the channel and the entry.
    struct Cue {
        int frame, channel, entry;
        bool operator==(const Cue&) const = default;
    };

    // Watches every channel at each wait and notes each sample start.
    void watch()
    {
        recorder_.onIdle = [this](const std::vector<Shot>& shots) {
            int frame = shots.empty() ? 0 : frameOf(shots.back());
            for (int c = 0; c < 16; ++c) {
                const KMXChannel* ch = KMXGetChannel(static_cast<uint8_t>(c));
                const uint8_t* at = ch && ch->playing ? ch->current : nullptr;
                if (at && ch->current == ch->start && last_[c] != ch->start)
                    cues.push_back({frame, c, static_cast<int>(ch->length) - 1000});
                last_[c] = at ? ch->start : nullptr;
            }
        };
    }

    std::vector<Cue> cues;

private:
    const uint8_t* last_[16] = {};
};

TEST_F(FliCueTest, LogoPlaysItsTwoSamplesAfterFrames5And17And30)
{
    samples();
    setVGAMode(0x13);
    writeData("MOXA.ZIN", fixtures::fli_counter(40));
    recorder_.probes = {{0, 0}, {1, 0}};
    watch();
    recorder_.recording = true;
    playLogoFLI("MOXA.ZIN");
    EXPECT_EQ(cues, (std::vector<Cue>{{5, 4, 52}, {17, 5, 52}, {30, 6, 53}}));
}

TEST_F(FliCueTest, SampleThatDidNotLoadIsNeitherPlayedNorFreed)
{
    samples({53});
    setVGAMode(0x13);
    writeData("MOXA.ZIN", fixtures::fli_counter(40));
    recorder_.probes = {{0, 0}, {1, 0}};
    watch();
    recorder_.recording = true;
    playLogoFLI("MOXA.ZIN");
    EXPECT_EQ(cues, (std::vector<Cue>{{5, 4, 52}, {17, 5, 52}}));
    EXPECT_EQ(Channel, 5);
}

TEST_F(FliCueTest, EndingLoopsItsLastSampleOnChannel0AfterFrame235)
{
    samples();
    startVesa(103);
    writeData("ZINDLE.DA6", fixtures::fli_counter(260));
    watch();
    recorder_.recording = true;
    playEndVisualFLI("ZINDLE.DA6");
    ASSERT_GE(cues.size(), 3u);
    EXPECT_EQ(cues[0], (Cue{225, 4, 0}));
    EXPECT_EQ(cues[1], (Cue{236, 0, 104}));
    // A sample of 1104 bytes at 11025 Hz lasts 0.1 s, about two frames: it starts again on
    // channel 0 whenever it has ended, until the animation ends.
    for (size_t i = 2; i < cues.size(); ++i) {
        EXPECT_EQ(cues[i].channel, 0);
        EXPECT_EQ(cues[i].entry, 104);
    }
    EXPECT_GE(cues.size(), 6u);
}

TEST_F(FliPlayerTest, MissingAnimationStopsTheProgram)
{
    setVGAMode(0x13);
    EXPECT_EXIT(playLogoFLI("MOXA.ZIN"), ::testing::ExitedWithCode(1), "\nCannot Find MOXA.ZIN File!");
}

}  // namespace
