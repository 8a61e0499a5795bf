// The FM player's tick routine must finish well within one timer interrupt (about 14.3 ms at
// 70 Hz), and the chip's synthesis must outpace playback. "bus_ms_per_tick" and
// "bus_ms_busiest_tick" are the machine time a tick spends on register writes (each write waits on
// 41 status reads), on average and at most; "times_real_time" is seconds of sound synthesised per
// wall second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/devices/opl3.h"
#include "platform/machine.h"
#include "sound/fm_music.h"
#include "tests/fixtures/audio/fm_music_writer.h"

namespace {

void noToggle(int) {}
void noPeriod(uint32_t) {}

// Every channel changes note, volume and pitch on every tick.
std::vector<uint8_t> busySong() {
    fixtures::FmSong song;
    song.modes.assign(20, 2);
    song.instruments = {fixtures::fm_plain_instrument()};
    for (int c = 0; c < 20; ++c) {
        fixtures::FmTrack track(0);
        track.instrument(0);
        for (int i = 0; i < 400; ++i)
            track.volume(uint8_t(80 + i % 40)).pitch(uint8_t(90 + i % 20)).note(uint8_t(36 + (c + i) % 48), 1).wait(1);
        song.tracks.push_back(track);
    }
    song.tracks.push_back(fixtures::FmTrack(0).tempo(120));
    return fixtures::fm_song_bytes(song);
}

void BM_FmTickBusySong(benchmark::State& state) {
    pc::reset_machine(nullptr);
    pc::opl3_install(0x388);
    ZTQInit(0x388, noToggle, noPeriod);
    std::vector<uint8_t> bytes = busySong();
    FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    ZTQLoadFp(f);
    std::fclose(f);
    ZTQPlay();
    uint64_t busiest = 0, total = 0, ticks = 0;
    for (auto _ : state) {
        uint64_t before = pc::now_ns();
        ZTQTimerProc();
        uint64_t spent = pc::now_ns() - before;
        busiest = std::max(busiest, spent);
        total += spent;
        ++ticks;
    }
    state.counters["bus_ms_busiest_tick"] = double(busiest) / 1e6;
    state.counters["bus_ms_per_tick"] = double(total) / 1e6 / double(ticks ? ticks : 1);
    ZTQClose();
    pc::opl3_remove();
    pc::reset_machine(nullptr);
}
BENCHMARK(BM_FmTickBusySong);

void BM_Opl3Render(benchmark::State& state) {
    pc::reset_machine(nullptr);
    pc::Opl3 chip(0x388);
    pc::bus_map(0x388, 0x38B, &chip);
    ZTQInit(0x388, noToggle, noPeriod);
    std::vector<uint8_t> bytes = busySong();
    FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    ZTQLoadFp(f);
    std::fclose(f);
    ZTQPlay();
    for (int i = 0; i < 5; ++i) ZTQTimerProc();
    std::vector<int16_t> out(2 * 1024);
    int64_t frames = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0);
        chip.render(out.data(), 1024, 44100);
        frames += 1024;
    }
    state.counters["times_real_time"] =
        benchmark::Counter(double(frames) / 44100.0, benchmark::Counter::kIsRate);
    ZTQClose();
    pc::bus_unmap(&chip);
    pc::reset_machine(nullptr);
}
BENCHMARK(BM_Opl3Render);

}  // namespace

BENCHMARK_MAIN();
