// A player on the logged chip with hooks that record what the player asks of the timer; tests
// run the tick routine by hand.
#pragma once

#include "sound/fm_driver.h"
#include "sound/fm_music.h"
#include "tests/sound/fm_test_machine.h"

inline int g_timerOn = -1;
inline std::vector<uint32_t> g_periods;
inline void recordToggle(int on) { g_timerOn = on; }
inline void recordPeriod(uint32_t period) { g_periods.push_back(period); }

class FmSongTest : public FmMachine {
protected:
    void SetUp() override {
        FmMachine::SetUp();
        g_timerOn = -1;
        g_periods.clear();
        ASSERT_EQ(ZTQInit(0x388, recordToggle, recordPeriod), 1);
        writes();
    }
    void TearDown() override {
        ZTQClose();
        FmMachine::TearDown();
    }

    static int load(const fixtures::FmSong& song) {
        std::vector<uint8_t> bytes = fixtures::fm_song_bytes(song);
        return loadBytes(bytes);
    }
    static int loadBytes(std::vector<uint8_t>& bytes) {
        FILE* f = memory_stream(bytes);
        int result = ZTQLoadFp(f);
        std::fclose(f);
        return result;
    }
    // A song of `channels` ordinary channels (each with the plain instrument) and `tracks`.
    static fixtures::FmSong song(std::vector<fixtures::FmTrack> tracks) {
        fixtures::FmSong s;
        s.modes.assign(tracks.size() - 1, 2);
        s.instruments.push_back(fixtures::fm_plain_instrument());
        s.tracks = std::move(tracks);
        return s;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ZTQTimerProc();
    }
};
