/*
 * Pins down the 34-byte settings record: its byte layout, its first-run values, and what a sound
 * card string such as "A220 I7 D1" changes. Several cases start from kExample, decode it into a
 * ZindleConfig, check the fields, and encode or write the result back. Multi-byte numbers are
 * stored low byte first. The file case points ZINDLE_DATA at a directory of its own before it
 * reads or writes anything.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fixtures/files/config_writer.h"

namespace {

using fixtures::Bytes;

// The Sound Blaster 16 example: 220h, IRQ 5, DMA 1 after a test, first-run values otherwise.
const Bytes kExample = {0x20, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x04, 0x44, 0xAC,
                        0x10, 0x00, 0x01, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x01, 0x01,
                        0xA2, 0x00, 0x57, 0x00, 0x01, 0x3C, 0x00, 0x00, 0x00, 0x01};

TEST(ConfigRecord, ExampleRoundTripsByteForByte)
{
    // The fixture's default record and the array must agree before anything else is worth
    // checking, so a mismatch ends the test here.
    ASSERT_EQ(fixtures::config_bytes({}), kExample);

    ZindleConfig config;
    EXPECT_EQ(decodeConfig(kExample.data(), kExample.size(), config), CONFIG_FILE_SIZE);
    EXPECT_EQ(config.Card.Port, 0x220);
    EXPECT_EQ(config.Card.Irq, 5);
    EXPECT_EQ(config.Card.Dma, 1);
    EXPECT_EQ(config.Card.Version, 0x400);
    // Bytes 10 and 11 are 44 AC, low byte first, so 0xAC44 = 44100; a signed 16-bit reading would
    // give -21436.
    EXPECT_EQ(config.Card.MixFreq, 44100);
    EXPECT_EQ(config.Card.Channels, 16);
    EXPECT_EQ(config.Card.MixMode, 1);
    EXPECT_EQ(config.Card.TotalSample, 100);
    EXPECT_EQ(config.ReverseStereo, 1);
    EXPECT_EQ(config.Language, 1);
    EXPECT_EQ(config.SoundVolume, 162);
    EXPECT_EQ(config.MusicVolume, 87);
    EXPECT_EQ(config.FrameRate, 1);
    EXPECT_EQ(config.FrameCount, 60);
    EXPECT_EQ(config.MultiScroll, 1);

    uint8_t out[CONFIG_FILE_SIZE];
    encodeConfig(config, out);
    EXPECT_EQ(Bytes(out, out + CONFIG_FILE_SIZE), kExample);
}

TEST(ConfigRecord, WideFieldsKeepAllTheirBytes)
{
    fixtures::ConfigRecord record;
    // Stored as FE FF, so the sign survives only if both bytes are read as one signed number; the
    // low byte alone would give 254.
    record.sound_volume = -2;
    // Four different byte values, so a dropped or swapped byte shows up in the result.
    record.frame_count = 0x12345678;
    record.music_volume = 192;
    Bytes bytes = fixtures::config_bytes(record);
    ZindleConfig config;
    decodeConfig(bytes.data(), bytes.size(), config);
    EXPECT_EQ(config.SoundVolume, -2);
    EXPECT_EQ(config.MusicVolume, 192);
    EXPECT_EQ(config.FrameCount, 0x12345678);
}

// Decoding stops where the data ends, even in the middle of a field, and leaves the rest of the
// structure as it was. One byte replaces only the low half of the port, turning 0x999 into 0x920.
// With 31 bytes the frame count, at offsets 29 to 32, receives 3C 00 below its old FF FF, which
// gives 0xFFFF003C.
TEST(ConfigRecord, ShortDataChangesOnlyTheBytesItHolds)
{
    struct Case {
        size_t length;
        uint16_t port;
        uint8_t language;
        int32_t frameCount;
    };
    // Old values: port 999h, language 7, frame count FFFFFFFBh (-5).
    const Case cases[] = {
        {0, 0x999, 7, -5}, {1, 0x920, 7, -5}, {24, 0x220, 1, -5}, {31, 0x220, 1, int32_t(0xFFFF003C)}, {33, 0x220, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ZindleConfig config;
        config.Card.Port = 0x999;
        config.Language = 7;
        config.FrameCount = -5;
        config.MultiScroll = 9;
        EXPECT_EQ(decodeConfig(kExample.data(), c.length, config), c.length);
        EXPECT_EQ(config.Card.Port, c.port);
        EXPECT_EQ(config.Language, c.language);
        EXPECT_EQ(config.FrameCount, c.frameCount);
        // MultiScroll is the last byte, at offset 33, and the longest case supplies offsets 0 to
        // 32, so the old 9 has to survive each time.
        EXPECT_EQ(config.MultiScroll, 9);
    }
}

TEST(ConfigRecord, BlasterVariable)
{
    struct Case {
        const char* text;
        uint16_t port;
        uint8_t irq, dma;
    };
    // The port is read as hexadecimal and the IRQ as decimal. Oversized numbers keep their low
    // bits: 0x99999 becomes 0x9999 in 16 bits, and 300 becomes 300 - 256 = 44 in 8. An A entry
    // that follows T6 leaves the port at 0.
    const Case cases[] = {
        {"A220 I7 D1 H5 P330 T6", 0x220, 7, 1},
        {"a240 i10 d3", 0x240, 10, 3},
        {"A220 I5", 0x220, 5, 1},
        {"T6 A220", 0, 0, 1},
        {"A280  I11 D3", 0x280, 11, 3},
        {"A99999 I300 D1", 0x9999, 44, 1},   // kept at each field's width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint16_t port = 0;
        // The DMA starts at 1 because a row without a D entry, such as "A220 I5", must leave the
        // caller's value untouched.
        uint8_t irq = 0, dma = 1;
        GetCardEnv(c.text, &port, &irq, nullptr, &dma, nullptr, 0);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(irq, c.irq);
        EXPECT_EQ(dma, c.dma);
    }
}

TEST(ConfigRecord, DefaultsForAFirstRun)
{
    ZindleConfig plain = defaultConfig(nullptr);
    EXPECT_EQ(plain.Card.Port, 0x220);
    EXPECT_EQ(plain.Card.Irq, 5);
    EXPECT_EQ(plain.Card.Dma, 1);
    EXPECT_EQ(plain.Card.Version, 0);
    EXPECT_EQ(plain.Card.MixFreq, 0);
    EXPECT_EQ(plain.SoundVolume, 162);
    EXPECT_EQ(plain.MusicVolume, 87);
    EXPECT_EQ(plain.FrameRate, 1);
    EXPECT_EQ(plain.FrameCount, 60);
    EXPECT_EQ(plain.MultiScroll, 1);
    EXPECT_EQ(plain.ReverseStereo, 1);
    EXPECT_EQ(plain.Language, 1);

    // Only the entries present replace defaults: there is no D here, so the DMA stays 1.
    ZindleConfig fromEnv = defaultConfig("A240 I10");
    EXPECT_EQ(fromEnv.Card.Port, 0x240);
    EXPECT_EQ(fromEnv.Card.Irq, 10);
    EXPECT_EQ(fromEnv.Card.Dma, 1);
}

TEST(ConfigRecord, FileIsWrittenWholeAndReadBack)
{
    // The process id in the name keeps test programs running at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("zindle-cfg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("ZINDLE_DATA", dir.c_str(), 1);

    // Must run before the write below: -1 marks an absent file, while a successful read returns
    // the number of bytes, 34.
    ZindleConfig missing;
    EXPECT_EQ(readConfigFile(CONFIG_FILE_NAME, missing), -1);

    ZindleConfig config;
    decodeConfig(kExample.data(), kExample.size(), config);
    config.MusicVolume = 192;
    ASSERT_TRUE(writeConfigFile(CONFIG_FILE_NAME, config));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary left";

    std::ifstream in(dir / "zindle.cfg", std::ios::binary);
    Bytes stored((std::istreambuf_iterator<char>(in)), {});
    Bytes expected = kExample;
    // Offset 26 is the low byte of the music volume; 192 fits in it, so byte 27 stays 0.
    expected[26] = 192;
    EXPECT_EQ(stored, expected);

    ZindleConfig back;
    // The upper-case name has to reach the file that was opened above as zindle.cfg, even where
    // the file system distinguishes case.
    EXPECT_EQ(readConfigFile("ZINDLE.CFG", back), 34);
    EXPECT_EQ(back.MusicVolume, 192);
    std::filesystem::remove_all(dir);
}

}  // namespace
