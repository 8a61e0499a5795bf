// The options screen: volume steps and the drive's volume, the frame rate's limit, the save that
// keeps the setup program's bytes, and the joystick row's way through the calibration.
#include "frontend/menus/options_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "config/config_file.h"
#include "frontend/menus/title_screen.h"
#include "sound/kmx_mixer.h"
#include "tests/frontend/front_end_harness.h"

namespace {

using namespace frontendtest;

TEST(OptionVolumes, StepsOfThreeWithinTheRange)
{
    struct Case {
        unsigned short from;
        bool right;
        unsigned short to;
        int cd;   // the drive's volume for the new value
    };
    const Case cases[] = {
        {189, true, 192, 255}, {192, false, 189, 252}, {1, true, 4, 4},     {190, true, 192, 255},
        {187, true, 190, 252}, {1, false, 1, 0},       {2, false, 2, 0},    {3, false, 0, 0},
        {0, true, 3, 4},       {192, true, 192, 255},  {189, false, 186, 248},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.right ? " right" : " left"));
        const unsigned short v = stepVolume(c.from, c.right);
        EXPECT_EQ(v, c.to);
        EXPECT_EQ(cdVolumeFor(v, c.right), c.cd);
    }
}

class OptionScreen : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        loadTitle();
    }
    fixtures::Bytes configFile() const { return dataFile("zindle.cfg"); }
    // Runs the options screen (and what it hands over to, up to the title) with these taps.
    std::vector<State> runOptions(std::vector<uint8_t> keys)
    {
        script(0, taps(1000, std::move(keys)));
        return runChain(optionScreen, {playTitle});
    }
};

TEST_F(OptionScreen, VolumesReachTheMixerAndTheDriveAtOnceAndRowFourSetsTheScrolling)
{
    startCard();
    insertDisc();
    KMXSetVol(0, 64);
    MusicVolume = 186;
    std::vector<int> heard;
    bool mixerTurnedUp = false;
    watch = [&] {
        const int v = pc::cdrom().volume();
        if (heard.empty() || heard.back() != v)
            heard.push_back(v);
        // Row 1's step is heard by the mixer while the screen still runs (row 4 comes later).
        if (MultiScroll == 1 && KMXGetChannel(0)->leftRow == KMXVolumeRow(93 / 3))
            mixerTurnedUp = true;
    };
    runOptions({kRight, kDown, kRight, kRight, kLeft, kDown, kDown, kRight, kDown, kDown, kDown, kEnter});
    EXPECT_EQ(SoundVolume, 93);
    EXPECT_TRUE(mixerTurnedUp);
    EXPECT_EQ(MusicVolume, 189);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ((std::vector<int>(heard.end() - 3, heard.end())), (std::vector<int>{252, 255, 252}));
    EXPECT_EQ(MultiScroll, 0);
}

TEST_F(OptionScreen, FrameRateFromTheCommandLineShowsAndSavesAsTheHighestChoice)
{
    FrameRate = 5;
    FrameCount = 100;
    const std::vector<State> trace = runOptions({kDown, kDown, kRight, kDown, kDown, kDown, kEnter, kDown, kEnter});
    EXPECT_EQ(trace, std::vector<State>{optionScreen});
    EXPECT_EQ(FrameRate, 2);
    const fixtures::Bytes file = configFile();
    ASSERT_EQ(file.size(), 34u);
    EXPECT_EQ(file[28], 2);
    // The rate's tick count is written as it is in memory; a game start sets it.
    EXPECT_EQ(file[29], 100);
}

TEST_F(OptionScreen, SaveKeepsTheSetupProgramsBytesAndWritesTheRest)
{
    fixtures::ConfigRecord old;
    old.port = 0x240;
    old.irq = 7;
    old.reverse_stereo = 0;
    old.language = 0;
    const fixtures::Bytes before = fixtures::config_bytes(old);
    writeData("zindle.cfg", before);
    SBParam = {};
    ReverseStereo = 1;
    SoundVolume = 99;
    MusicVolume = 33;
    FrameRate = 1;
    FrameCount = 70;
    MultiScroll = 0;
    saveOptions();

    const fixtures::Bytes file = configFile();
    ASSERT_EQ(file.size(), 34u);
    EXPECT_EQ(fixtures::Bytes(file.begin(), file.begin() + 24), fixtures::Bytes(before.begin(), before.begin() + 24));
    EXPECT_EQ(SBParam.Port, 0x240);
    EXPECT_EQ(ReverseStereo, 0);
    fixtures::ConfigRecord now = old;
    now.sound_volume = 99;
    now.music_volume = 33;
    now.frame_rate = 1;
    now.frame_count = 70;
    now.multi_scroll = 0;
    EXPECT_EQ(file, fixtures::config_bytes(now));
    EXPECT_FALSE(std::filesystem::exists(dataPath("zindle.cfg.new")));
}

TEST_F(OptionScreen, FailedWriteLeavesTheOldFileAndTheScreenGoesOn)
{
    const fixtures::Bytes before = configFile();
    // Tests run as root, so only something in the way stops the write.
    std::filesystem::create_directory(dataPath("zindle.cfg.new"));
    SoundVolume = 3;
    testing::internal::CaptureStderr();
    saveOptions();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(configFile(), before);
}

TEST_F(OptionScreen, MissingOrShortConfigurationStopsTheSave)
{
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "23 bytes" : "missing");
        std::filesystem::remove(dataPath("zindle.cfg"));
        if (present)
            writeData("zindle.cfg", fixtures::Bytes(23, 1));
        EXPECT_EXIT(saveOptions(), ::testing::ExitedWithCode(1), "Cannot find ZINDLE.CFG\nFirst run VZSETUP.EXE");
    }
}

TEST_F(OptionScreen, JoystickRowCalibratesAndComesBackOnTheFirstRow)
{
    pc::gameport_set(true, 0, 0, 0);
    SoundVolume = 42;
    std::set<int> modes;
    watch = [&] { modes.insert(pc::video_frame().mode); };
    // Row 5 and Enter with a button held, which the calibration takes as its end; back on row 1,
    // Down x5 reaches the save row, which only the first row's count of steps can.
    script(0, {{1000, kDown}, {1250, kDown}, {1500, kDown}, {1750, kDown}, {1900, kStickButton, 5000}, {2000, kEnter}});
    script(2, taps(1000, {kDown, kDown, kDown, kDown, kDown, kEnter, kDown, kEnter}));
    const std::vector<State> trace = runChain(optionScreen, {playTitle});
    EXPECT_EQ(trace, (std::vector<State>{optionScreen, preOptionScreen, optionScreen}));
    EXPECT_EQ(JoystickEnable, 1);
    EXPECT_TRUE(modes.count(0x13));
    EXPECT_EQ(pc::video_frame().mode, 0x101);
    EXPECT_EQ(configFile()[24], 42);
}

}  // namespace
