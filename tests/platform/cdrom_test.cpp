#include "platform/devices/cdrom.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/fixtures/audio/wav_writer.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/files/mutation.h"

namespace {

namespace fs = std::filesystem;

class CueSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zindle-cue-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // A data image of 1000 sectors and two sound files of 900 and 300.5 sectors.
        fixtures::archive_save((dir_ / "Data.BIN").string(), fixtures::Bytes(1000 * 2352, 0));
        fixtures::archive_save((dir_ / "two.wav").string(), fixtures::wav_bytes(fixtures::Bytes(900 * 2352, 0), 44100, 2, 16));
        fixtures::archive_save((dir_ / "three.flac.wav").string(),
                               fixtures::wav_bytes(fixtures::Bytes(300 * 2352 + 1176, 0), 44100, 2, 16));
    }
    void TearDown() override { fs::remove_all(dir_); }

    bool read(const std::string& text, pc::CdDisc& disc, std::string& error)
    {
        std::ofstream(dir_ / "disc.cue") << text;
        return pc::read_cue_sheet((dir_ / "disc.cue").string(), disc, error);
    }
    fs::path dir_;
};

// A sheet in the standard syntax, as ripping tools write it: remarks, catalogue and titles,
// a name in another case, pauses held in the files (INDEX 00) and a PREGAP no file holds.
TEST_F(CueSheet, TrackTableFollowsTheSheetAndTheFiles)
{
    pc::CdDisc disc;
    std::string error;
    ASSERT_TRUE(read("REM GENRE Game\r\n"
                     "CATALOG 0000000000000\r\n"
                     "PERFORMER \"Someone\"\r\n"
                     "TITLE \"A Game\"\r\n"
                     "FILE \"data.bin\" BINARY\r\n"
                     "  TRACK 01 MODE1/2352\r\n"
                     "    INDEX 01 00:00:00\r\n"
                     "  TRACK 02 AUDIO\r\n"
                     "    FLAGS DCP\r\n"
                     "    TITLE \"Intro\"\r\n"
                     "    INDEX 00 00:10:00\r\n"
                     "    INDEX 01 00:12:00\r\n"
                     "FILE \"two.wav\" WAVE\r\n"
                     "  TRACK 03 AUDIO\r\n"
                     "    PREGAP 00:02:00\r\n"
                     "    INDEX 01 00:00:00\r\n"
                     "FILE \"three.flac.wav\" WAVE\r\n"
                     "  TRACK 04 AUDIO\r\n"
                     "    INDEX 00 00:00:00\r\n"
                     "    INDEX 01 00:01:00\r\n",
                     disc, error))
        << error;
    ASSERT_EQ(disc.tracks.size(), 4u);
    EXPECT_FALSE(disc.tracks[0].audio);
    EXPECT_EQ(disc.tracks[0].control, 0x40);
    EXPECT_EQ(disc.tracks[1].control, 0x20);
    EXPECT_EQ(disc.tracks[0].start, 0);
    EXPECT_EQ(disc.tracks[1].data_start, 750);   // its pause starts 10 s into the image
    EXPECT_EQ(disc.tracks[1].start, 900);
    EXPECT_EQ(disc.tracks[1].end, 1000);
    EXPECT_EQ(disc.tracks[2].data_start, 1150);  // after 2 s of PREGAP
    EXPECT_EQ(disc.tracks[2].start, 1150);
    EXPECT_EQ(disc.tracks[3].start, 1150 + 900 + 75);
    EXPECT_EQ(disc.lead_out, 1150 + 900 + 301);   // a part sector still counts
}

// A FLAC written as it was recorded does not know its length: its header says 0 samples, and the
// reader reports the largest count. The track then takes its length from decoding the file.
TEST_F(CueSheet, AFlacOfUnknownLengthIsMeasuredByDecoding)
{
    const std::string flac = (dir_ / "live.flac").string();
    SF_INFO info = {};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(flac.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    std::vector<short> tone(150 * 588 * 2 + 2 * 300);   // 150 sectors and 300 frames
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<short>((i * 37) % 2000);
    ASSERT_EQ(sf_writef_short(sf, tone.data(), static_cast<sf_count_t>(tone.size() / 2)),
              static_cast<sf_count_t>(tone.size() / 2));
    sf_close(sf);
    // STREAMINFO follows "fLaC" and its block header; its total sample count is the low 36 bits
    // of the eight bytes from offset 18.
    std::fstream patch(flac, std::ios::in | std::ios::out | std::ios::binary);
    patch.seekg(21);
    const char nibble = static_cast<char>(patch.get() & 0xF0);
    patch.seekp(21);
    patch.put(nibble);
    patch.write("\0\0\0\0", 4);
    patch.close();

    pc::CdDisc disc;
    std::string error;
    ASSERT_TRUE(read("FILE \"live.flac\" FLAC\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", disc, error)) << error;
    ASSERT_EQ(disc.tracks.size(), 1u);
    EXPECT_EQ(disc.tracks[0].end, 151);   // a part sector still counts
    EXPECT_EQ(disc.lead_out, 151);
}

TEST_F(CueSheet, BrokenSheetsAreRefused)
{
    const char* sheets[] = {
        "",
        "TRACK 01 AUDIO\n  INDEX 01 00:00:00\n",
        "FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
        "FILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n",
        "FILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:61:00\n",
        "FILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n    INDEX 01 00:01:00\n",
        "FILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 01:00:00\n",
        "FILE \"data.bin\" BINARY\n  TRACK 01 WEIRD\n    INDEX 01 00:00:00\n",
        "FILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 00 00:02:00\n    INDEX 01 00:01:00\n",
    };
    for (const char* text : sheets) {
        SCOPED_TRACE(text);
        pc::CdDisc disc;
        std::string error;
        EXPECT_FALSE(read(text, disc, error));
        EXPECT_FALSE(error.empty());
    }
}

// What is found wrong once the whole sheet is read still points at the TRACK it is about.
TEST_F(CueSheet, LayoutErrorsNameTheLineOfTheirTrack)
{
    const struct {
        const char* sheet;
        const char* words;
    } cases[] = {
        {"REM\nREM\nFILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n",
         "disc.cue:4: track 1 has no INDEX 01"},
        {"REM\nFILE \"data.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:20:00\n",
         "disc.cue:3: track 1 lies outside its file"},
    };
    for (const auto& c : cases) {
        pc::CdDisc disc;
        std::string error;
        EXPECT_FALSE(read(c.sheet, disc, error));
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

// Mutated sheets: whatever the text, an accepted disc has tracks in order, each inside the disc.
// Each try writes the sheet and opens its files, so it gets fewer tries than the entry loaders.
TEST_F(CueSheet, MutatedSheetsGiveAnOrderedTrackTableOrARefusal)
{
    const std::string sheet = "FILE \"data.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                              "  TRACK 02 AUDIO\n    INDEX 00 00:10:00\n    INDEX 01 00:12:00\n"
                              "FILE \"two.wav\" WAVE\n  TRACK 03 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n";
    const fixtures::Bytes seed(sheet.begin(), sheet.end());
    fixtures::Mutator mutator(91);
    int accepted = 0;
    constexpr int kTries = 400;
    for (int run = 0; run < kTries; ++run) {
        const fixtures::Bytes d = run == 0 ? seed : mutator.mutate(seed);
        pc::CdDisc disc;
        std::string error;
        if (!read(std::string(d.begin(), d.end()), disc, error))
            continue;
        ++accepted;
        int32_t previous_end = 0;
        for (const pc::CdTrack& t : disc.tracks) {
            EXPECT_GE(t.data_start, previous_end);
            EXPECT_GE(t.start, t.data_start);
            EXPECT_GT(t.end, t.start);
            previous_end = t.end;
        }
        EXPECT_EQ(disc.lead_out, previous_end);
    }
    EXPECT_GT(accepted, 1);
    EXPECT_LT(accepted, kTries);
}

TEST_F(CueSheet, TheDriveIsInstalledOnlyWithADisc)
{
    pc::reset_machine(nullptr);
    std::string error;
    EXPECT_FALSE(pc::cdrom().insert((dir_ / "nothing.cue").string(), &error));
    PCRegs regs;
    regs.eax = 0x1500;
    pc_int86(0x2F, regs);
    EXPECT_EQ(regs.ebx, 0u);

    const std::string sheet = fixtures::disc_save(dir_.string(), "GAME", {{.audio = false}, {}});
    ASSERT_TRUE(pc::cdrom().insert(sheet, &error)) << error;
    regs = {};
    regs.eax = 0x1500;
    pc_int86(0x2F, regs);
    EXPECT_EQ(regs.ebx, 1u);
    EXPECT_EQ(regs.ecx, static_cast<uint32_t>('D' - 'A'));
    // The drive letter opens the sheet's directory.
    FILE* f = pc_fopen("D:\\GAME.CUE", "rb");
    EXPECT_NE(f, nullptr);
    if (f)
        std::fclose(f);
}

}  // namespace
