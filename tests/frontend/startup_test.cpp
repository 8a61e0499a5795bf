/*
 * Runs the game's start-up, configuration reading and shutdown inside the test process, on a data
 * directory that the fixture fills before each test. Start-up needs the archives, a configuration
 * and a disc in place first, so tests that want a different configuration replace or remove
 * zindle.cfg just before calling LoadSoundCFG. Paths that end the program run in a child under
 * EXPECT_EXIT: files the child changes stay changed, but its globals and hooks never reach the
 * parent. The tests check globals, interrupt vectors, the video mode and exact messages.
 */
#include "frontend/flow/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/files/archives.h"
#include "engine/audio/cd_audio.h"
#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "heroes/status_bar.h"
#include "engine/system/timer.h"
#include "platform/devices/cdrom.h"
#include "tests/fixtures/files/config_writer.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/images/status_bar_writer.h"
#include "tests/frontend/startup_fixture.h"

namespace {

using fixtures::Bytes;

class StartUp : public frontendtest::StartUpTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the writes below need the data directory it
        // prepares.
        StartUpTest::SetUp();
        for (const char* name : {"ZINDLE.DA1", "ZINDLE.DA2", "ZINDLE.DA3", "ZINDLE.DA4"})
            writeData(name, fixtures::archive_file({Bytes(768, 1)}));
        writeData("ZINDLE.DA5", fixtures::startup_archive5());
        fixtures::ConfigRecord config;
        // Version 0 means no sound card is configured, so start-up leaves SoundFlag at 0 and needs
        // no card to answer.
        config.version = 0;
        writeConfig(fixtures::config_bytes(config));
        std::string sheet = fixtures::disc_save(data_.string(), "GAME", {{.audio = false}, {}, {}});
        ASSERT_TRUE(pc::cdrom().insert(sheet));
        ::setenv("ZINDLE_PROGRAM_DIR", data_.c_str(), 1);
        // The counter is static and outlives the fixture object, so it is cleared before each
        // test.
        States = 0;
    }
    // The environment belongs to the process, so the variable would otherwise reach later tests.
    void TearDown() override
    {
        ::unsetenv("ZINDLE_PROGRAM_DIR");
        StartUpTest::TearDown();
    }
    void writeConfig(const Bytes& bytes) { writeData("zindle.cfg", bytes); }
    // A stand-in for the setup program: logs its run and ends with `status`, writing `cfg` if any.
    void setupProgram(int status, const Bytes& cfg = {})
    {
        // With the old configuration gone, the only zindle.cfg that LoadSoundCFG can find
        // afterwards is one the script copies in.
        std::filesystem::remove(dataPath("zindle.cfg"));
        // Each run appends one line, which is what setupRuns counts. The log is not cleared here,
        // so the count carries on across several calls within a test.
        std::string script = "#!/bin/sh\necho run >> '" + dataPath("setup.log") + "'\n";
        if (!cfg.empty()) {
            writeData("good.cfg", cfg);
            script += "cp '" + dataPath("good.cfg") + "' '" + dataPath("zindle.cfg") + "'\n";
        }
        script += "exit " + std::to_string(status) + "\n";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before it is made executable and run.
        std::ofstream(dataPath("vzsetup")) << script;
        ::chmod(dataPath("vzsetup").c_str(), 0755);
    }
    int setupRuns()
    {
        // If the program never ran there is no log; the stream fails to open, the loop is skipped
        // and the result is 0.
        std::ifstream log(dataPath("setup.log"));
        int runs = 0;
        for (std::string line; std::getline(log, line);)
            ++runs;
        return runs;
    }

    static int States;
    static char countAndEnd()
    {
        // Returning 0 ends the state loop, so one call to runScreenStates raises the count by
        // exactly 1.
        ++States;
        return 0;
    }
};
int StartUp::States = 0;

TEST_F(StartUp, RunsThroughToTheFirstStateAndRestoresEverything)
{
    // Saved before start-up hooks the keyboard, to compare with the vectors after shutdown.
    const PCHandler keyboard = pc_getvect(9), tick = pc_getvect(0x1C);
    startGame(countAndEnd);
    EXPECT_EQ(MainProcessPTR, &countAndEnd);
    EXPECT_EQ(pc_getvect(9), &NewIntr09);
    EXPECT_EQ(pc::video_frame().mode, 0x13);
    EXPECT_EQ(VirtualBuffer, ScreenMemoryBuffer + 25760);
    EXPECT_EQ(FMerg5.count, 30);
    EXPECT_EQ(HeatGauge[0], 0x43);
    EXPECT_EQ(MaxSpriteNum[0], 624);
    EXPECT_NE(Player2FrameInfo, nullptr);
    EXPECT_EQ(CDMusicFlag, 1);
    EXPECT_EQ(SoundFlag, 0);
    EXPECT_EQ(ItemCreateProbability, 33);
    EXPECT_EQ(Control1PType, 3);
    EXPECT_EQ(FrameRate, 1);
    EXPECT_EQ(FrameCount, 60);

    // A screen state that hooks the timer, as the title screens do.
    initTimer();
    // Moves the timer off its default rate, so the tick count at the end shows whether shutdown
    // restored it.
    changeTime(Timer_Value[3]);
    runScreenStates();
    EXPECT_EQ(States, 1);

    EXPECT_EQ(stopGame(), "\nThanks for Playing Vintry ZINDLE!");
    EXPECT_EQ(pc_getvect(9), keyboard);
    EXPECT_EQ(pc_getvect(0x1C), tick);
    EXPECT_EQ(pc::video_frame().mode, 3);
    EXPECT_EQ(ScreenMemoryBuffer, nullptr);
    // Back at the BIOS rate of about 18.2 ticks a second.
    initTimer();
    DELAY(1);
    const int start = CurTimeCount;
    pc_delay(1000);
    // One second at 18.2 ticks gives 18 or 19 depending on where in a tick the count began, hence
    // the tolerance of 1.
    EXPECT_NEAR(CurTimeCount - start, 18, 1);
    exitTimer();
}

TEST_F(StartUp, FrameRateArgument)
{
    struct Case {
        const char* argument;
        int rate, count;
    };
    // Only the exact strings 80, 90 and 100 select a rate. "800" shows that a matching beginning
    // is not enough: it ends at 1 and 60, like "75".
    const Case cases[] = {{nullptr, 1, 60}, {"80", 3, 80}, {"90", 4, 90}, {"100", 5, 100}, {"75", 1, 60}, {"800", 1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument ? c.argument : "none");
        // Both globals are reset for each case, so the 5 and 100 left by "100" cannot leak into
        // the case for "75".
        FrameRate = 1;
        FrameCount = 60;
        char name[] = "zindle";
        char* argv[] = {name, const_cast<char*>(c.argument), nullptr};
        applyFrameRateArgument(c.argument ? 2 : 1, argv);
        EXPECT_EQ(FrameRate, c.rate);
        EXPECT_EQ(FrameCount, c.count);
    }
}

TEST_F(StartUp, ConfigurationIsReadWhole)
{
    fixtures::ConfigRecord record;
    record.language = 0;
    record.frame_rate = 5;
    record.frame_count = 100;
    record.sound_volume = 99;
    record.music_volume = 192;
    record.multi_scroll = 0;
    record.reverse_stereo = 0;
    writeConfig(fixtures::config_bytes(record));
    LoadSoundCFG();
    // Port and version were not set above; they come from the record's defaults, a Sound Blaster
    // 16 at 220h.
    EXPECT_EQ(SBParam.Port, 0x220);
    EXPECT_EQ(SBParam.Version, 0x400);
    EXPECT_EQ(Language, 0);
    EXPECT_EQ(FrameRate, 5);
    EXPECT_EQ(FrameCount, 100);
    EXPECT_EQ(SoundVolume, 99);
    EXPECT_EQ(MusicVolume, 192);
    EXPECT_EQ(MultiScroll, 0);
    EXPECT_EQ(ReverseStereo, 0);
    // A configuration that is present is used as it is, without running the setup program.
    EXPECT_EQ(setupRuns(), 0);
}

TEST_F(StartUp, UnusableConfigurationsAreRefused)
{
    Bytes good = fixtures::config_bytes({});
    // Together with the file one byte too long, this pins the size exactly: neither a short nor an
    // overlong file is accepted.
    Bytes shortFile(good.begin(), good.begin() + 30);
    Bytes longFile = good;
    longFile.push_back(0);
    fixtures::ConfigRecord badRate;
    badRate.frame_rate = 6;
    fixtures::ConfigRecord badLanguage;
    badLanguage.language = 2;
    for (const Bytes& file : {shortFile, longFile, fixtures::config_bytes(badRate), fixtures::config_bytes(badLanguage)}) {
        writeConfig(file);
        // The pattern is anchored at both ends, so the extra line naming VZSETUP.EXE, printed when
        // the setup program fails, must not appear here.
        EXPECT_EXIT(LoadSoundCFG(), ::testing::ExitedWithCode(1), "^\nZindle Configuration Failed!$");
    }
}

TEST_F(StartUp, AMissingConfigurationRunsTheSetupProgramOnce)
{
    setupProgram(0, fixtures::config_bytes({}));
    // Called directly rather than in a child, so that the values it reads can be checked in this
    // process.
    LoadSoundCFG();
    EXPECT_EQ(setupRuns(), 1);
    EXPECT_EQ(SBParam.Version, 0x400);

    // Also removes the configuration the first run made; otherwise LoadSoundCFG would simply read
    // it.
    setupProgram(3);
    EXPECT_EXIT(LoadSoundCFG(), ::testing::ExitedWithCode(1),
                "^\nZindle Configuration Failed!\nCheck VZSETUP.EXE\n$");
    // The program reports success but writes no configuration, which gives the short message
    // without the hint to check it.
    setupProgram(0);
    EXPECT_EXIT(LoadSoundCFG(), ::testing::ExitedWithCode(1), "^\nZindle Configuration Failed!$");
    std::filesystem::remove(dataPath("vzsetup"));
    EXPECT_EXIT(LoadSoundCFG(), ::testing::ExitedWithCode(1), "Check VZSETUP.EXE");
}

TEST_F(StartUp, FatalErrorsPutTheMachineBack)
{
    // The check runs as the child exits: a hook or mode left behind turns status 1 into 2.
    EXPECT_EXIT(
        {
            initKey();
            initTimer();
            changeTime(Timer_Value[0]);
            setVGAMode(0x13);
            std::atexit([] {
                // Calling _Exit inside the handler replaces the pending status 1 with 2, which the
                // parent sees as a failed expectation.
                if (pc_getvect(9) == &NewIntr09 || pc_getvect(0x1C) == &NewIntr1C || pc::video_frame().mode != 3)
                    std::_Exit(2);
            });
            FMerg3.getFP(5);
        },
        ::testing::ExitedWithCode(1), "has no entry 5");
}

}  // namespace
