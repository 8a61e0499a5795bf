#include "tests/sound/fm_song_test_support.h"

namespace {

using fixtures::FmTrack;
using FmPlayer = FmSongTest;

// Key-on and key-off writes (register B0h-B8h of the first bank) in the order they happened.
std::vector<std::pair<int, bool>> keyEvents(const std::vector<pc::Opl3::Write>& log) {
    std::vector<std::pair<int, bool>> out;
    for (const auto& w : log)
        if (w.reg >= 0xB0 && w.reg <= 0xB8) out.emplace_back(w.reg - 0xB0, (w.value & 0x20) != 0);
    return out;
}
using Keys = std::vector<std::pair<int, bool>>;

TEST_F(FmPlayer, PlaysTracksTickByTick) {
    // Channel 0: a note at tick 2 lasting 3 ticks, then one at tick 5 (its end and the next note
    // fall together); channel 1: a note at tick 2 lasting 0 ticks.
    auto s = song({
        FmTrack(0).instrument(0).volume(127).wait(2).note(60, 3).wait(3).note(62, 1),
        FmTrack(0).instrument(0).volume(127).wait(2).note(64, 0),
        FmTrack(0).tempo(100),
    });
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(g_timerOn, 1);
    EXPECT_EQ(g_periods, (std::vector<uint32_t>{71590920 / (48 * 120)}));
    writes();

    tick();   // tick 0: instruments, volumes, the control track's tempo
    EXPECT_EQ(g_periods.back(), 71590920u / (48 * 100));
    EXPECT_TRUE(keyEvents(writes()).empty());
    tick();
    EXPECT_TRUE(keyEvents(writes()).empty());
    tick();   // tick 2: both notes, lowest track first; the 0-tick note ends in the same tick
    EXPECT_EQ(keyEvents(writes()), (Keys{{0, true}, {1, true}, {1, false}}));
    EXPECT_EQ(pCurNote[0], 60);
    EXPECT_EQ(pCurNote[1], 0);
    tick(2);
    EXPECT_TRUE(keyEvents(writes()).empty());
    tick();   // tick 5: the note ends before the next one starts
    EXPECT_EQ(keyEvents(writes()), (Keys{{0, false}, {0, true}}));
    EXPECT_EQ(baVoiceNote[0], 62 - 12);
    EXPECT_EQ(CurrentTick, 6);
}

TEST_F(FmPlayer, LoopsWhenEveryTrackHasEnded) {
    auto s = song({FmTrack(1).instrument(0).volume(100).note(60, 2), FmTrack(0).tempo(120)});
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    writes();
    int starts = 0;
    for (int i = 0; i < 12; ++i) {
        tick();
        for (const auto& [channel, on] : keyEvents(writes())) starts += on && channel == 0;
    }
    // A pass lasts 3 ticks (start delay 1, note 2): the song restarts from its first events.
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(ZTQGetStatus(), ZTQ_PLAYING);
}

TEST_F(FmPlayer, EventsThatAreReadAndIgnored) {
    auto s = song({
        FmTrack(0).tempo(30).wait(1).instrument(1).wait(1).add({1, 99}).wait(1).add({200}).wait(1).note(60, 5),
        FmTrack(0).wait(10),
    });
    s.tracks.back().tempo(90);
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    g_periods.clear();
    writes();
    tick(2);
    EXPECT_TRUE(g_periods.empty()) << "a tempo event on an ordinary channel";
    EXPECT_EQ(pInsHit[0], 0) << "instrument 1 of a one-instrument bank";
    EXPECT_TRUE(writes().size() == 0) << "nothing reached the chip";
    tick(3);
    EXPECT_EQ(pCurNote[0], 60) << "skipped events keep the track in step";
    tick(6);
    EXPECT_EQ(g_periods, (std::vector<uint32_t>{71590920 / (48 * 90)}));
}

TEST_F(FmPlayer, VolumesPauseAndGlobalSettings) {
    auto s = song({FmTrack(0).volume(100).wait(1).note(60, 50), FmTrack(1).song_volume(64).wait(20).tempo(100)});
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    tick();
    EXPECT_EQ(baVoiceVolume[0], (100 * 127 >> 7)) << "the song's volume had not changed yet";
    tick();
    EXPECT_EQ(baVoiceVolume[0], (100 * 64) >> 7);

    ZTQSetGlobalVolume(50);
    EXPECT_EQ(baVoiceVolume[0], 50) << "channel volume × global volume, without the song's factor";
    ZTQSetStatus(ZTQ_PAUSED);
    EXPECT_EQ(ZTQGetStatus(), ZTQ_PAUSED);
    for (int v = 0; v < FM_VOICES; ++v) EXPECT_EQ(baVoiceVolume[v], 0);
    uint16_t now = TimerNow;
    tick(30);
    EXPECT_EQ(TimerNow, now) << "song time stands still";
    ZTQSetStatus(ZTQ_PLAYING);
    EXPECT_EQ(baVoiceVolume[0], 50);

    g_periods.clear();
    ZTQSetGlobalVolume(101);
    ZTQSetGlobalTempo(201);
    EXPECT_EQ(ZTQGetGlobalVolume(), 50);
    EXPECT_EQ(ZTQGetGlobalTempo(), 100);
    EXPECT_TRUE(g_periods.empty());
    ZTQSetGlobalTempo(50);
    EXPECT_EQ(g_periods, (std::vector<uint32_t>{71590920 / (48 * 60)})) << "half the song's 120";

    ZTQStop();
    EXPECT_EQ(g_timerOn, 0);
    EXPECT_EQ(baKeyOn[0], 0);

    // Without a song, settings and a pause and resume touch nothing that is gone.
    ZTQFree();
    ZTQSetGlobalVolume(80);
    ZTQSetStatus(ZTQ_PAUSED);
    ZTQSetStatus(ZTQ_PLAYING);
    tick(3);
    EXPECT_EQ(ZTQPlay(), 0);
}

// Until its first tempo event a song plays at its header's tempo, and the global tempo scales
// that one: 100 % leaves the song's own speed, whatever the last song's tempo events were.
TEST_F(FmPlayer, GlobalTempoScalesTheHeadersTempoBeforeAnyTempoEvent) {
    auto s = song({FmTrack(0).note(60, 40), FmTrack(0).wait(20).tempo(150)});
    s.tempo = 90;
    auto period = [](uint32_t tempo) { return 71590920 / (48 * tempo); };
    ASSERT_EQ(load(s), 1);
    ZTQSetGlobalTempo(50);
    g_periods.clear();
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(g_periods, (std::vector<uint32_t>{period(45)}));
    for (auto [global, tempo] : {std::pair{100u, 90u}, {200u, 180u}}) {
        ZTQSetGlobalTempo(uint16_t(global));
        EXPECT_EQ(g_periods.back(), period(tempo)) << global << " %";
    }
    tick(21);   // the tempo event: from now on it is the one scaled
    EXPECT_EQ(g_periods.back(), period(300));
    ZTQSetGlobalTempo(100);
    EXPECT_EQ(g_periods.back(), period(150));

    // The next song starts from its own header again.
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    ZTQSetGlobalTempo(100);
    EXPECT_EQ(g_periods.back(), period(90));
}

TEST_F(FmPlayer, ZeroTemposAndSongsWithoutLength) {
    // Tempo 0 from the file and from the host, and 0 ticks per beat, keep the period.
    auto s = song({FmTrack(0).note(60, 4), FmTrack(0).wait(1).tempo(0)});
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    tick(3);
    EXPECT_EQ(g_periods.size(), 1u);
    ZTQSetGlobalTempo(0);
    EXPECT_EQ(g_periods.size(), 1u);
    s.ticks_per_beat = 0;
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(g_periods.size(), 1u);

    // Every track ends at tick 0: the song has no length and is not played.
    auto flat = song({FmTrack(0).volume(100).note(60, 0), FmTrack(0).tempo(100)});
    ASSERT_EQ(load(flat), 1);
    EXPECT_EQ(ZTQPlay(), 0);
    ZTQReplay();
    tick(3);   // returns, the song played once and stopped
    EXPECT_EQ(ZTQGetStatus(), ZTQ_STOPPED);

    // A long note cut by a 0-tick one: the pass still ends at tick 0, and the song stops.
    auto cut = song({FmTrack(0).note(60, 5).note(61, 0), FmTrack(0)});
    ASSERT_EQ(load(cut), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    tick(3);
    EXPECT_EQ(ZTQGetStatus(), ZTQ_STOPPED);

    // No playable track at all.
    auto silent = song({FmTrack(0).note(60, 4), FmTrack(0)});
    silent.modes[0] = 0;
    ASSERT_EQ(load(silent), 1);
    EXPECT_EQ(ZTQPlay(), 0);
}

TEST_F(FmPlayer, ChannelEventsOnTheControlTrackOfAFullSong) {
    std::vector<FmTrack> tracks(21, FmTrack(0));
    for (int i = 0; i < 20; ++i) tracks[size_t(i)].instrument(0).volume(90).note(uint8_t(40 + i), 3);
    tracks[20].note(70, 2).volume(5).pitch(10).instrument(0).pan(2).tempo(80).wait(2).song_volume(100);
    auto s = song(std::move(tracks));
    ASSERT_EQ(s.modes.size(), 20u);
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    tick(6);
    // The control track has no voice, but its events are recorded like a channel's.
    EXPECT_EQ(pCurVol[20], 5);
    EXPECT_EQ(pCurPit[20], 10);
    EXPECT_EQ(pCurPan[20], 2);
    EXPECT_EQ(CurrentTempo, 80);
    EXPECT_EQ(baVoiceNote[19], 40 + 19 - 12);
}

TEST_F(FmPlayer, FourOperatorChannelsArePairedAtStart) {
    auto s = song({FmTrack(0).note(60, 2), FmTrack(0).note(60, 2), FmTrack(0).note(60, 2), FmTrack(0)});
    s.modes = {1, 0x81, 2};   // bit 7 does not count
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(chip->reg(0x104), 0x03);
}

TEST_F(FmPlayer, RhythmSongsSwitchTheChipToRhythmMode) {
    auto s = song({FmTrack(0).note(60, 2), FmTrack(0)});
    s.rhythm = 1;
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(chip->reg(0xBD) & 0x20, 0x20);
    s.rhythm = 2;
    ASSERT_EQ(load(s), 1);
    ASSERT_EQ(ZTQPlay(), 1);
    EXPECT_EQ(chip->reg(0xBD), 0);
}

}  // namespace
