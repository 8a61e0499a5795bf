/*
 * Builds small songs in memory, alters their fields or bytes, and loads them with ZTQLoadFp to see
 * what is accepted and what ends up in the player's channel and instrument tables. Most tests
 * start from twoChannelSong(), and some go on to ZTQPlay() and hand-driven ticks to show that a
 * damaged track stops without stopping the rest. The fixture has already called ZTQInit, so a test
 * only loads and plays.
 */
#include <cstdlib>
#include <random>

#include "tests/sound/fm_song_test_support.h"

namespace {

using fixtures::FmTrack;
using FmMusicFile = FmSongTest;

// Two modes but three tracks: the last track is the control track, which carries the tempo and the
// song volume.
fixtures::FmSong twoChannelSong() {
    fixtures::FmSong s;
    s.modes = {2, 2};
    s.instruments = {fixtures::fm_plain_instrument(), fixtures::fm_instrument(0, {0x01, 0x02})};
    s.tracks = {FmTrack(0).instrument(0).volume(100).note(60, 4).wait(4).note(62, 4),
                FmTrack(2).instrument(1).pan(1).note(48, 8),
                FmTrack(0).tempo(100).wait(3).song_volume(90)};
    return s;
}

TEST_F(FmMusicFile, LoadsASong) {
    ASSERT_EQ(load(twoChannelSong()), 1);
    EXPECT_EQ(mIsLoaded, 1);
    EXPECT_EQ(chnum, 2);
    ASSERT_EQ(pChannel.size(), 3u);
    EXPECT_EQ(pChannel[2].mode, 15) << "the control track";
    // Instrument, volume and two notes make 4; a wait is stored as the delay after an event and
    // does not count as one.
    EXPECT_EQ(pChannel[0].events, 4);
    EXPECT_EQ(pChannel[1].size, twoChannelSong().tracks[1].data().size());
    ASSERT_EQ(pIns.size(), 2u);
    // The operator data of a record starts at byte 28, so 22 bytes for four operators make 50 and
    // 11 bytes for two make 39.
    EXPECT_EQ(pIns[1][28], 0x01);
    EXPECT_EQ(pIns[1][29], 0x02);
}

TEST_F(FmMusicFile, AWrongSignatureIsRejectedAfterTheHeader) {
    for (int at = 0; at < 7; ++at) {
        SCOPED_TRACE(at);
        std::vector<uint8_t> bytes = fixtures::fm_song_bytes(twoChannelSong());
        // Flipping one bit in each of the seven signature bytes in turn shows that none of them is
        // left out of the comparison.
        bytes[size_t(at)] ^= 0x20;
        FILE* f = memory_stream(bytes);
        EXPECT_EQ(ZTQLoadFp(f), 0);
        EXPECT_EQ(std::ftell(f), ZTQ_HEADER_SIZE) << "nothing read beyond the header";
        std::fclose(f);
        EXPECT_EQ(mIsLoaded, 0);
        EXPECT_EQ(ZTQPlay(), 0);
    }
}

TEST_F(FmMusicFile, InstrumentTypesDecideTheirRecordLength) {
    // Each record ends with a marker in its last byte; the next record must start right after.
    struct Case {
        uint8_t type;
        size_t length;
    } cases[] = {{0, 50}, {1, 39}, {2, 39}, {3, 1}, {4, 1}, {5, 1}, {6, 39}, {7, 39},
                 {8, 39}, {9, 39}, {10, 39}, {11, 1}, {12, 28}, {13, 1}, {255, 1}};
    fixtures::FmSong s = twoChannelSong();
    s.instruments.clear();
    for (const Case& c : cases) {
        std::vector<uint8_t> record(c.length, 0);
        record[0] = c.type;
        // In a one-byte record the last byte is the type itself, so a marker there would overwrite
        // it.
        if (c.length > 1) record.back() = 0xA5;
        s.instruments.push_back(record);
    }
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(pIns.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(pIns[i][0], cases[i].type) << i;
        if (cases[i].length > 1) {
            EXPECT_EQ(pIns[i][cases[i].length - 1], 0xA5) << i;
        }
    }
    EXPECT_EQ(pChannel[0].events, 4) << "the tracks follow the bank";
}

TEST_F(FmMusicFile, ATrackWithOnlyItsStartDelayLoadsAndIsNotPlayed) {
    fixtures::FmSong s = twoChannelSong();
    s.tracks[1] = FmTrack(7);
    ASSERT_EQ(load(s), 1);
    EXPECT_EQ(pChannel[1].events, 0);
    EXPECT_EQ(pChannel[1].size, 2u);
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(pChannel[1].active, 0);
    EXPECT_EQ(pChannel[0].active, 1);
}

TEST_F(FmMusicFile, MalformedFilesAreRejected) {
    fixtures::FmSong tooMany = twoChannelSong();
    tooMany.channels_override = 21;
    EXPECT_EQ(load(tooMany), 0);

    // Every cut short of the whole file fails; the whole file loads.
    std::vector<uint8_t> whole = fixtures::fm_song_bytes(twoChannelSong());
    // Starts at 1 because fmemopen may refuse a buffer of size 0.
    for (size_t length = 1; length < whole.size(); ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(length));
        ASSERT_EQ(loadBytes(cut), 0) << "cut at " << length;
        ASSERT_EQ(mIsLoaded, 0);
    }
    EXPECT_EQ(loadBytes(whole), 1);

    // A track size far beyond the file costs no more than the file.
    std::vector<uint8_t> huge = whole;
    // Offset of the first track's size field: the header, 2 channel modes, records of 39 and 50
    // bytes, and the 2-byte event count. Byte 3 is the highest of the little-endian size, so 7Fh
    // there claims about 2 GB.
    size_t firstSize = ZTQ_HEADER_SIZE + 2 + 39 + 50 + 2;
    huge[firstSize + 3] = 0x7F;
    EXPECT_EQ(loadBytes(huge), 0);
}

TEST_F(FmMusicFile, TracksThatEndInsideTheirEventsStopThere) {
    struct Case {
        const char* what;
        uint16_t events;
        uint32_t size;
    } cases[] = {
        {"more events than data", 40, 0},
        {"data cut inside a note event", 0, 2 + 2 + 2 + 2 + 2 + 2},
        {"data cut inside a delay", 0, 2 + 2 + 1},
        {"no start delay", 0, 1},
        {"empty", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::FmSong s = twoChannelSong();
        FmTrack& t = s.tracks[0];
        if (c.events) t.events_override = c.events;
        // A size of 0 is a real override in the "empty" row; only the row that overrides the event
        // count keeps its true size.
        if (c.size || !c.events) t.size_override = c.size;
        ASSERT_EQ(load(s), 1);
        ASSERT_EQ(ZTQPlay(), 1);
        tick(40);
        EXPECT_EQ(ZTQGetStatus(), ZTQ_PLAYING) << "the other tracks go on and the song loops";
    }
}

// Random damage to a valid song: loading and playing must never read outside what was loaded
// (the sanitizers watch) nor hang. ZINDLE_FM_FUZZ_RUNS raises the number of runs.
TEST_F(FmMusicFile, SurvivesDamagedFiles) {
    int runs = 300;
    if (const char* env = std::getenv("ZINDLE_FM_FUZZ_RUNS")) runs = std::max(1, std::atoi(env));
    std::vector<uint8_t> base = fixtures::fm_song_bytes(twoChannelSong());
    // The fixed seed makes a failing run repeatable, as the standard defines the exact output of
    // mt19937.
    std::mt19937 random(8123);
    for (int run = 0; run < runs; ++run) {
        std::vector<uint8_t> bytes = base;
        int damage = 1 + int(random() % 8);
        for (int d = 0; d < damage; ++d) {
            // Positions run from three bytes before the header's end to the last byte; the front
            // of the header stays whole so that songs get past the signature check.
            size_t at = ZTQ_HEADER_SIZE - 3 + random() % (bytes.size() - ZTQ_HEADER_SIZE + 3);
            switch (random() % 3) {
            case 0: bytes[at] = uint8_t(random()); break;
            case 1: bytes.insert(bytes.begin() + long(at), uint8_t(random())); break;
            // Keeping at least one byte beyond the header keeps the range for the next position
            // valid.
            default: if (bytes.size() > ZTQ_HEADER_SIZE + 1) bytes.erase(bytes.begin() + long(at)); break;
            }
        }
        if (loadBytes(bytes) && ZTQPlay()) tick(200);
    }
    // The loop has no expectations of its own: a crash, a hang or a sanitizer report is the
    // failure.
    SUCCEED();
}

}  // namespace
