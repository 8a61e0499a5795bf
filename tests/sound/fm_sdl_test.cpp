// The chip through the SDL presenter: a song played by the player on the machine's timer reaches
// the presenter's audio mix. With a display and a sound device it is heard; set
// ZINDLE_FM_LISTEN_MS to listen longer.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/present/sdl_presenter.h"
#include "sound/fm_music.h"
#include "sound/timer_service.h"
#include "platform/pc.h"
#include "tests/sound/fm_test_machine.h"

namespace {

using fixtures::FmTrack;

// Attached after the chip, it sees the mix with the chip's share added.
struct MixProbe : pc::AudioSource {
    std::atomic<long> frames{0};
    std::atomic<double> energy{0};
    void render(int16_t* out, int count, int) override {
        double sum = 0;
        for (int i = 0; i < 2 * count; ++i) sum += double(out[i]) * out[i];
        energy = energy + sum;
        frames += count;
    }
};

fixtures::FmSong melody() {
    fixtures::FmSong song;
    song.modes = {2, 2};
    song.instruments = {fixtures::fm_plain_instrument()};
    FmTrack tune(0), bass(0);
    tune.instrument(0).volume(120).pan(1);
    bass.instrument(0).volume(100).pan(1);
    const uint8_t notes[] = {60, 64, 67, 72, 67, 64};
    for (uint8_t n : notes) tune.note(n, 20).wait(24);
    bass.note(36, 70).wait(72).note(43, 70);
    song.tracks = {tune, bass, FmTrack(0).tempo(120)};
    return song;
}

TEST(FmThroughSdl, ASongReachesThePresentersMix) {
    bool offscreen = !std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER");
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<pc::Presenter> presenter = pc::make_sdl_presenter();
    if (offscreen) unsetenv("SDL_VIDEODRIVER");
    if (!presenter) GTEST_SKIP() << "SDL cannot open a window here";
    pc::reset_machine(presenter.get());
    pc::opl3_install(0x388);
    MixProbe probe;
    pc::audio_attach(&probe);

    SetTimerInt(ZTQTimerProc, nullptr);
    ASSERT_EQ(ZTQInit(0x388, SetTimerProcState, SetTimerRate), 1);
    std::vector<uint8_t> bytes = fixtures::fm_song_bytes(melody());
    FILE* f = memory_stream(bytes);
    ASSERT_EQ(ZTQLoadFp(f), 1);
    std::fclose(f);
    ASSERT_EQ(ZTQPlay(), 1);

    uint64_t listen_ms = 600;
    if (const char* env = std::getenv("ZINDLE_FM_LISTEN_MS")) listen_ms = std::strtoull(env, nullptr, 10);
    uint64_t start = presenter->now_ns();
    while (presenter->now_ns() - start < listen_ms * 1'000'000) pc_idle();

    ZTQClose();
    RetTimerInt();
    pc::audio_detach(&probe);
    pc::opl3_remove();
    pc::reset_machine(nullptr);
    presenter.reset();

    ASSERT_GT(probe.frames.load(), 0) << "the presenter asked for sound";
    double rms = std::sqrt(probe.energy.load() / (2.0 * double(probe.frames.load())));
    EXPECT_GT(rms, 300.0) << "and the song was in it";
}

}  // namespace
