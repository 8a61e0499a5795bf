/*
 * Drives the CD music code against an emulated drive holding a four-track disc written for each
 * test. cdCheckInstall, cdGetDiskInfo and cdGetTrackInfo fill the shared CdData table, and seek,
 * play and track lengths are then worked out from it, so the table has to be read first. The tests
 * look at both ends: the CdData fields, and the requests, position, volume and samples of the
 * drive. Start-up is run whole, including the errors that end the program.
 */
#include "engine/audio/cd_audio.h"

#include <gtest/gtest.h>

#include "engine/system/run_settings.h"
#include "platform/devices/cdrom.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/files/disc_writer.h"

namespace {

using fixtures::DiscTrack;

// A data track, then audio tracks with and without a pause before INDEX 01.
const std::vector<DiscTrack> kTracks = {
    {.audio = false, .sectors = 75}, {.audio = true, .sectors = 100},
    {.audio = true, .sectors = 80, .pause = 30}, {.audio = true, .sectors = 50, .pause = 10}};
// Their INDEX 01 sectors and the lead-out.
constexpr int32_t kStarts[] = {0, 75, 205, 295};
// Pauses come on top of a track's sectors: 75 + 100 + 30 = 205, 205 + 80 + 10 = 295, and 295 + 50
// = 345.
constexpr int32_t kLeadOut = 345;

class CdAudio : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because insert writes the disc image into data_.
        MachineTest::SetUp();
        insert({});
        FrameCount = 60;
        MusicVolume = 87;
    }
    void TearDown() override
    {
        cdRelease();
        MachineTest::TearDown();
    }
    void insert(const fixtures::DiscOptions& options)
    {
        std::string sheet = fixtures::disc_save(data_.string(), "GAME", kTracks, options);
        ASSERT_FALSE(sheet.empty());
        std::string error;
        ASSERT_TRUE(pc::cdrom().insert(sheet, &error)) << error;
    }
    // Disk info supplies the track range that the loop walks. The log is emptied last, so a test
    // that counts requests sees only its own.
    void readTable()
    {
        ASSERT_EQ(cdCheckInstall(), 1);
        cdGetDiskInfo();
        for (int t = CdData.LowestTrack; t <= CdData.HighestTrack; ++t)
            cdGetTrackInfo(static_cast<unsigned short>(t));
        pc::cdrom().clear_requests();
    }
    // Needs at least one logged request; take it anew after each call that sends another.
    const pc::CdRequest& lastRequest() { return pc::cdrom().requests().back(); }
};

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    // The top byte is widened before its shift, since a value of 128 or more moved up 24 bits
    // would not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Addresses are packed as minute, second, frame, one byte each, with 75 frames a second and 4500 a
// minute. Sector 0 lies at 00:02:00, hence the 150 taken off: 0x020304 gives 9000 + 225 + 4 - 150
// = 9079.
TEST_F(CdAudio, RedBookToSectors)
{
    EXPECT_EQ(hsg(0x000200), 0u);
    EXPECT_EQ(hsg(0x010203), 4500u + 150 + 3 - 150);
    cdHsgRedBook(0x020304);
    EXPECT_EQ(CdData.LeadOutMin, 2);
    EXPECT_EQ(CdData.LeadOutSec, 3);
    EXPECT_EQ(CdData.LeadOutFrame, 4);
    EXPECT_EQ(CdData.LeadOutSector, 2 * 4500 + 3 * 75 + 4 - 150);
}

TEST_F(CdAudio, TheTrackTableIsTheDiscsOwnWhateverItsFiles)
{
    for (bool oneImage : {true, false}) {
        SCOPED_TRACE(oneImage);
        insert({.one_image = oneImage});
        readTable();
        ASSERT_EQ(CdData.LowestTrack, 1);
        ASSERT_EQ(CdData.HighestTrack, 4);
        EXPECT_EQ(CdData.LeadOutSector, kLeadOut);
        for (int t = 1; t <= 4; ++t)
            EXPECT_EQ(CdData.Track[t].StartSector, kStarts[t - 1]) << t;
        EXPECT_EQ(CdData.Track[1].Control, 0x40);
        EXPECT_EQ(CdData.Track[2].Control, 0x00);
        // Lengths in ticks at 60 Hz: whole seconds of the distance to the next start.
        EXPECT_EQ(cdTrackTicks(2), 60 * ((205 - 75) / 75));
        EXPECT_EQ(cdTrackTicks(4), 0);   // 50 sectors up to the lead-out
        // The last track has no next start, so its end is the lead-out.
        EXPECT_EQ(trackEndSector(4), kLeadOut);
        EXPECT_EQ(cdTrackTicks(5), 0);
    }
}

// Headers follow the DOS device driver layout: length in byte 0, command in byte 2, and the
// transfer address and count from byte 14 in control requests.
TEST_F(CdAudio, RequestsAreLaidOutByteForByte)
{
    ASSERT_EQ(cdCheckInstall(), 1);
    EXPECT_EQ(CdData.DriveCount, 1);
    EXPECT_EQ(CdData.FirstDrive, 'D' - 'A');

    cdGetDiskInfo();
    {
        const pc::CdRequest& r = lastRequest();
        ASSERT_EQ(r.header.size(), 26u);
        EXPECT_EQ(r.header[0], 26);
        EXPECT_EQ(r.header[1], 0);
        EXPECT_EQ(r.header[2], 3);
        EXPECT_EQ(r.header[13], 0);
        EXPECT_EQ(r.header[14] | r.header[15] << 8, 0);     // offset 0
        EXPECT_NE(r.header[16] | r.header[17] << 8, 0);     // the block's segment
        EXPECT_EQ(r.header[18] | r.header[19] << 8, 7);
        for (int i = 20; i < 26; ++i)
            EXPECT_EQ(r.header[i], 0) << i;
        // The block is logged as sent: its code, then zeros where the answer goes. Its 7 bytes
        // match the count in the header.
        EXPECT_EQ(r.control, (std::vector<uint8_t>{10, 0, 0, 0, 0, 0, 0}));
    }
    cdGetTrackInfo(3);
    EXPECT_EQ(lastRequest().control, (std::vector<uint8_t>{11, 3, 0, 0, 0, 0, 0}));
    for (int t = 1; t <= 4; ++t)
        cdGetTrackInfo(static_cast<unsigned short>(t));

    // Works only because the loop before it has stored every track's start sector.
    cdSeek(3);
    {
        const pc::CdRequest& r = lastRequest();
        ASSERT_EQ(r.header.size(), 24u);
        EXPECT_EQ(r.header[2], 131);
        EXPECT_EQ(r.header[13], 0);
        EXPECT_EQ(le32(r.header, 14), 0u);
        EXPECT_EQ(r.header[18] | r.header[19] << 8, 0);
        EXPECT_EQ(le32(r.header, 20), static_cast<uint32_t>(kStarts[2]));
    }
    cdPlay(3);
    {
        const pc::CdRequest& r = lastRequest();
        ASSERT_EQ(r.header.size(), 22u);
        EXPECT_EQ(r.header[2], 132);
        EXPECT_EQ(r.header[13], 0);
        EXPECT_EQ(le32(r.header, 14), static_cast<uint32_t>(kStarts[2]));
        // The length runs to the next start, 295 - 205 = 90 sectors, so it takes in the 10-sector
        // pause before track 4.
        EXPECT_EQ(le32(r.header, 18), static_cast<uint32_t>(kStarts[3] - kStarts[2]));
    }
    cdPlay(4);
    EXPECT_EQ(le32(lastRequest().header, 18), static_cast<uint32_t>(kLeadOut - kStarts[3]));
    cdStopPlay();
    EXPECT_EQ(lastRequest().header, (std::vector<uint8_t>{13, 0, 133, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    cdSetVolume(200);
    {
        const pc::CdRequest& r = lastRequest();
        ASSERT_EQ(r.header.size(), 20u);
        EXPECT_EQ(r.header[2], 12);
        EXPECT_EQ(r.header[18] | r.header[19] << 8, 9);
        ASSERT_EQ(r.control.size(), 9u);
        EXPECT_EQ(r.control[0], 3);
        // After the code, the block holds a channel and volume pair for each of four channels; the
        // volumes sit at the even offsets.
        for (int i : {2, 4, 6, 8})
            EXPECT_EQ(r.control[i], 200) << i;
    }
    EXPECT_EQ(pc::cdrom().volume(), 200);
    EXPECT_EQ(CdData.Status, 0x0100);
}

TEST_F(CdAudio, APlayedTrackRunsByTheClockAndStopsByItself)
{
    readTable();
    cdSeek(3);
    cdPlay(3);
    EXPECT_TRUE(pc::cdrom().playing());
    EXPECT_EQ(pc::cdrom().position(), kStarts[2]);
    pc_delay(1000);
    // One second is 75 sectors, so the head is near 280. The track's 90 sectors last 1.2 seconds,
    // and the second wait therefore runs past its end.
    EXPECT_NEAR(pc::cdrom().position(), kStarts[2] + 75, 1);
    pc_delay(1000);
    EXPECT_FALSE(pc::cdrom().playing());
    EXPECT_EQ(pc::cdrom().position(), kStarts[3]);

    cdPlay(2);
    cdStopPlay();
    EXPECT_FALSE(pc::cdrom().playing());
}

TEST_F(CdAudio, TheDrivePlaysTheTracksOwnSound)
{
    for (bool oneImage : {true, false}) {
        SCOPED_TRACE(oneImage);
        insert({.one_image = oneImage});
        readTable();
        cdPlay(3);   // starts after its 30-sector pause: sector 30 of track 3's data
        // Room for two sectors of stereo sound: 44100 / 75 = 588 sample pairs a sector. Each
        // sector carries its own value, 3 * 256 + 30 = 798 on the left and its negative on the
        // right, so index 2 * 588 must already show 799.
        std::vector<int16_t> out(2 * 588 * 2, 0);
        pc::cdrom().render(out.data(), 588 * 2, 44100);
        EXPECT_EQ(out[0], 3 * 256 + 30);
        EXPECT_EQ(out[1], -(3 * 256 + 30));
        EXPECT_EQ(out[2 * 588], 3 * 256 + 31);
        cdSetVolume(0);
        std::fill(out.begin(), out.end(), 0);
        pc::cdrom().render(out.data(), 588, 44100);
        EXPECT_EQ(out[0], 0);
        // Full volume again for the pass with the other disc layout.
        cdSetVolume(255);
    }
}

TEST_F(CdAudio, MissingTracksSendNothing)
{
    cdPlay(2);   // no table yet
    cdSeek(2);
    cdGetTrackInfo(2);
    EXPECT_TRUE(pc::cdrom().requests().empty());
    readTable();
    cdGetDiskInfo();   // a second table replaces the first
    pc::cdrom().clear_requests();
    // Track 0 lies below the first track, 5 just past the last, and 17 and 99 far beyond; play and
    // seek must drop them all before a request is made.
    for (unsigned short t : {0, 5, 17, 99}) {
        cdPlay(t);
        cdSeek(t);
        if (t > 0)   // entry 0 exists in the table; the drive answers it with an error
            cdGetTrackInfo(t);
    }
    EXPECT_TRUE(pc::cdrom().requests().empty());
    EXPECT_EQ(trackEndSector(17), 0);
}

TEST_F(CdAudio, StartUpFindsTheDriveAndItsMusic)
{
    MusicVolume = 192;
    startCDAudio();
    EXPECT_EQ(CDMusicFlag, 1);
    EXPECT_EQ(DriveLetter, 'D');
    EXPECT_EQ(CdData.HighestTrack, 4);
    EXPECT_EQ(pc::cdrom().volume(), 255);   // 192 / 3 * 4 = 256 must not wrap to silence

    MusicVolume = 87;
    startCDAudio();
    // 87 / 3 * 4 = 116, below the cap.
    EXPECT_EQ(pc::cdrom().volume(), 116);
}

TEST_F(CdAudio, StartUpWaitsForADriveThatIsNotReady)
{
    pc::cdrom().answer_next(999, CD_STATUS_NOT_READY);
    startCDAudio();
    EXPECT_EQ(CDMusicFlag, 1);

    // One more refusal than before: 999 are waited out, while the thousandth ends the program.
    // EXPECT_EXIT runs the call in a child process, so the test itself survives the exit.
    pc::cdrom().answer_next(1000, CD_STATUS_NOT_READY);
    EXPECT_EXIT(startCDAudio(), ::testing::ExitedWithCode(1), "^\nDrive Not Ready!$");
}

// An error other than not ready is not retried: the music flag goes down and the game carries on.
TEST_F(CdAudio, StartUpWithoutMusicOnOtherErrors)
{
    pc::cdrom().clear_requests();
    pc::cdrom().answer_next(1, 0x8002);
    startCDAudio();
    EXPECT_EQ(CDMusicFlag, 0);
    EXPECT_EQ(pc::cdrom().requests().size(), 2u);   // disk info once, then the volume
}

// A missing driver is fatal, unlike a drive that answers with an error: start-up prints its
// message and exits with code 1.
TEST_F(CdAudio, NoDriverStopsTheGame)
{
    pc::cdrom().insert("");
    EXPECT_EQ(cdCheckInstall(), 0);
    EXPECT_EXIT(startCDAudio(), ::testing::ExitedWithCode(1), "^\nCD-Rom Drive is not installed!$");
}

}  // namespace
