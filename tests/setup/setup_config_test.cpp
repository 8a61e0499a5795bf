// The setup program's reading and writing of zindle.cfg, and the status line it shows.
#include "setup/setup_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/machine.h"
#include "setup/driver.h"
#include "setup_fixture.h"

using namespace setup_test;
using fixtures::Bytes;

namespace {

// Runs each test against its own temporary data directory, which ZINDLE_DATA names to the program.
// A test puts bytes in zindle.cfg or leaves it absent, loads it into param_ and the global
// settings, then saves and compares the raw file. The settings are globals that outlive a test, so
// both they and the environment are put back around each one.
class SetupConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine(nullptr);
        dir_ = tempDir("cfg");
        ::setenv("ZINDLE_DATA", dir_.c_str(), 1);
        ::unsetenv("BLASTER");
        ResetSetupSettings();
        // param_ is a plain member with no initialiser, so it must be filled before use. DMA 1 on
        // a zeroed block is the state the program loads into, and it shows through wherever
        // neither the file nor BLASTER gives a channel.
        std::memset(&param_, 0, sizeof param_);
        param_.Dma = 1;
    }
    // BLASTER is cleared here as well because tests set it, and a value left behind would reach
    // later tests in the same process.
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        ::unsetenv("ZINDLE_DATA");
        ::unsetenv("BLASTER");
    }
    // A missing file gives an empty vector, so a save that wrote nothing shows up as a mismatch
    // against the expected bytes.
    Bytes readCfg()
    {
        std::ifstream in(dir_ + "/zindle.cfg", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
    SBInitParam param_;
};

TEST_F(SetupConfigTest, FirstRunTakesTheCardFromBlaster)
{
    // The port is read as hexadecimal and the IRQ as decimal, in either letter case. "A220 I5" has
    // no D field, so DMA stays 1. "T6 A220" does not begin with the port, and nothing is taken
    // from it: port and IRQ stay 0, not the 0x220 and 5 used when BLASTER is unset.
    struct Case {
        const char* blaster;   // null: not set
        uint16_t port;
        uint8_t irq, dma;
    } cases[] = {
        {nullptr, 0x220, 5, 1},
        {"A220 I7 D1 H5 P330 T6", 0x220, 7, 1},
        {"a240 i10 d3", 0x240, 10, 3},
        {"A220 I5", 0x220, 5, 1},
        {"T6 A220", 0, 0, 1},
    };
    // Nothing in this loop saves, so no zindle.cfg appears and every round is a first run again.
    for (const Case& c : cases) {
        if (c.blaster)
            ::setenv("BLASTER", c.blaster, 1);
        else
            ::unsetenv("BLASTER");
        SBInitParam p{};
        p.Dma = 1;
        ResetSetupSettings();
        EXPECT_EQ(LoadSoundCFG(&p), 1);
        std::string what = c.blaster ? c.blaster : "(none)";
        EXPECT_EQ(p.Port, c.port) << what;
        EXPECT_EQ(p.Irq, c.irq) << what;
        EXPECT_EQ(p.Dma, c.dma) << what;
        EXPECT_EQ(p.Version, 0) << what;
        EXPECT_EQ(g_SoundVolume, 162);
        EXPECT_EQ(g_MusicVolume, 87);
        EXPECT_EQ(g_FrameRate, 1);
        EXPECT_EQ(g_FrameCount, 60);
        EXPECT_EQ(g_MultiScroll, 1);
        EXPECT_EQ(e_ReverseStereo, 1);
        EXPECT_EQ(e_SelectLanguage, 1);
    }
}

TEST_F(SetupConfigTest, FirstRunNoSoundFileIsByteExact)
{
    LoadSoundCFG(&param_);
    EXPECT_EQ(SaveSoundCFG(&param_), 1);
    // Words are little-endian: 0x20, 0x02 is port 0x220. IRQ is at offset 4, DMA at 6, the version
    // at 8, the volumes 162 and 87 at 24 and 26, the frame rate and its count at 28 and 29. The
    // version and the mixing fields from 10 to 21 stay 0 because no card was chosen or tested.
    Bytes expected = {0x20, 0x02, 0, 0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      1,    1,    162, 0, 87, 0, 1, 60, 0, 0, 0, 1};
    EXPECT_EQ(readCfg(), expected);
}

TEST_F(SetupConfigTest, FileValuesComeBackUnchanged)
{
    // All values differ from the first-run ones, except the zero padding, so a field that was
    // skipped on load or save would change the file.
    Bytes file = {0x40, 0x02, 0, 0, 10, 0, 3, 0, 0x01, 0x02, 0x44, 0xAC, 16, 0, 1, 0, 0, 0, 100, 0, 0, 0,
                  0,    0,    100, 0, 50, 0, 3, 90, 0, 0, 0, 0};
    ASSERT_TRUE(fixtures::write_bytes(dir_ + "/zindle.cfg", file));
    ::setenv("BLASTER", "A260 I7 D5", 1);   // a file wins over the environment
    LoadSoundCFG(&param_);
    EXPECT_EQ(param_.Port, 0x240);
    EXPECT_EQ(param_.Irq, 10);
    EXPECT_EQ(param_.Version, 0x201);
    EXPECT_EQ(e_SelectLanguage, 0);
    EXPECT_EQ(g_FrameCount, 90);
    SaveSoundCFG(&param_);
    EXPECT_EQ(readCfg(), file);
}

TEST_F(SetupConfigTest, ShortFileLoadsTheBytesItHolds)
{
    const Bytes file = {0x40, 0x02, 0, 0, 7, 0, 3, 0, 0x00, 0x04, 0x44, 0xAC, 16, 0, 1, 0, 0, 0, 100, 0, 0, 0,
                        0,    0,    100, 0, 50, 0, 3, 90, 0, 0, 0, 1};
    // What the program holds before reading: the card block zeroed with DMA 1, stereo reversed,
    // English, the other settings 0.
    const Bytes before = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The lengths cut at telling places: 1 splits the port word, so only its low byte arrives
    // (0x40); 10 ends just after the version; 21 and 22 lie either side of the card block's end;
    // 33 lacks only the last byte. An empty file still counts as a file: the port stays 0 instead
    // of taking the first-run 0x220.
    struct Case {
        size_t length;
        uint16_t port;
        uint8_t irq, dma;
        uint16_t version;
    } cases[] = {
        {0, 0, 0, 1, 0},           {1, 0x40, 0, 1, 0},        {10, 0x240, 7, 3, 0x400}, {21, 0x240, 7, 3, 0x400},
        {22, 0x240, 7, 3, 0x400}, {33, 0x240, 7, 3, 0x400}, {34, 0x240, 7, 3, 0x400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_TRUE(fixtures::write_bytes(dir_ + "/zindle.cfg", Bytes(file.begin(), file.begin() + long(c.length))));
        // Both the globals and the block go back to their starting values each round; otherwise
        // bytes left from the previous file could pass for values the program kept.
        ResetSetupSettings();
        std::memset(&param_, 0, sizeof param_);
        param_.Dma = 1;
        EXPECT_EQ(LoadSoundCFG(&param_), 1);
        EXPECT_EQ(param_.Port, c.port);
        EXPECT_EQ(param_.Irq, c.irq);
        EXPECT_EQ(param_.Dma, c.dma);
        EXPECT_EQ(param_.Version, c.version);
        // Every byte the file holds is taken, every byte past its end keeps the program's value.
        Bytes expected(file.begin(), file.begin() + long(c.length));
        expected.insert(expected.end(), before.begin() + long(c.length), before.end());
        SaveSoundCFG(&param_);
        EXPECT_EQ(readCfg(), expected);
    }
}

// A damaged file: each setting outside its range takes its first-run value (the frame rate with
// the count that goes with it), so the next save gives the game a file it accepts; the others
// stay as the file had them.
TEST_F(SetupConfigTest, SettingsOutsideTheirRangesTakeTheirFirstRunValues)
{
    // The settings here are valid but unlike the first-run values (99 against 162, 33 against 87,
    // rate 2 with 70 against 1 with 60), so a setting replaced without need is noticed.
    const Bytes good = {0x20, 0x02, 0, 0, 5, 0, 1, 0, 0x00, 0x04, 0x44, 0xAC, 16, 0, 1, 0, 0, 0, 100, 0, 0, 0,
                        0,    0,    99,  0, 33, 0, 2, 70, 0, 0, 0, 0};
    struct Damage {
        size_t at;
        uint8_t value;
        // Mending works on whole settings, not single bytes. Setting byte 25 to 0x80 turns the
        // volume word 99 into 0x8063, so both bytes are rewritten as 162, 0. A bad rate at 28 also
        // replaces the valid count 70 at 29 with 60.
        std::vector<std::pair<size_t, uint8_t>> mended;   // (offset, byte) written back
    } cases[] = {
        {28, 6, {{28, 1}, {29, 60}}},    {28, 255, {{28, 1}, {29, 60}}}, {23, 2, {{23, 1}}},
        {22, 7, {{22, 1}}},              {33, 2, {{33, 1}}},             {25, 0x80, {{24, 162}, {25, 0}}},
        {24, 193, {{24, 162}}},          {26, 200, {{26, 87}}},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE("byte " + std::to_string(d.at) + " = " + std::to_string(d.value));
        Bytes file = good;
        file[d.at] = d.value;
        ASSERT_TRUE(fixtures::write_bytes(dir_ + "/zindle.cfg", file));
        ResetSetupSettings();
        LoadSoundCFG(&param_);
        SaveSoundCFG(&param_);
        Bytes expected = file;
        for (const auto& [at, byte] : d.mended)
            expected[at] = byte;
        EXPECT_EQ(readCfg(), expected);
    }
}

TEST_F(SetupConfigTest, UnwritableFileEndsTheProgram)
{
    ::setenv("ZINDLE_DATA", (dir_ + "/missing/dir").c_str(), 1);
    // The directory does not exist, so the file cannot be created. The save exits the process,
    // which is why it runs as a death test in a child.
    EXPECT_FATAL(SaveSoundCFG(&param_), "Can't save configration file!");
}

// Needs no fixture, since the line is built from the arguments alone.
TEST(StatusLine, ShowsTheCardItsResourcesStereoAndLanguage)
{
    // Version 0 drops the card's resources and the stereo word. IRQ and DMA print as one
    // hexadecimal digit, so 10 shows as A and 12 as C. A language other than 0 or 1 leaves its
    // place empty, and an unknown version such as 0x555 shows no card name.
    struct Case {
        uint16_t version, port;
        uint8_t irq, dma;
        int reverse, language;
        const char* shown;
    } cases[] = {
        {0, 0x220, 5, 1, 1, 1, "NO SOUND, ENG"},
        {0, 0x220, 5, 1, 1, 0, "NO SOUND, KOR"},
        {0x201, 0x220, 10, 1, 0, 1, "SB2.1. 220. A. 1. NOFLIP. ENG"},
        {0x100, 0x290, 12, 7, 1, 1, "SB1.0. 290. C. 7. FLIP. ENG"},
        {0x200, 0x220, 5, 1, 1, 1, "SB2.0. 220. 5. 1. FLIP. ENG"},
        {0x300, 0x220, 5, 1, 1, 1, "SBPRO. 220. 5. 1. FLIP. ENG"},
        {0x400, 0x220, 5, 1, 1, 7, "SB 16. 220. 5. 1. FLIP. "},
        {0x555, 0, 0, 1, 1, 1, "  0. 0. 1. FLIP. ENG"},
    };
    for (const Case& c : cases) {
        SBInitParam p{};
        p.Version = c.version;
        p.Port = c.port;
        p.Irq = c.irq;
        p.Dma = c.dma;
        char line[64];
        BuildStatusLine(p, c.reverse, c.language, line, sizeof line);
        EXPECT_STREQ(line, c.shown);
    }
}

}  // namespace
