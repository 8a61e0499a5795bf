// The software mixer against SDL2's mixing, per output frame.
//
// KMX: n ring bytes per call (the game calls with 32-64 bytes in its busy-waits, and up to 4080
// after a load), C channels of 11025 and 22050 Hz 8-bit samples resampled to 44100 Hz, mixed pans
// so that every routine runs in stereo; the cost covers resampling, volume, the sum and the
// conversion to the card's 8-bit bytes.
//
// Frame: the mixer's cost for one 70 Hz frame of the game with all 16 channels playing, at the
// setup program's mixing set-up (44100 Hz stereo): 630 output frames, mixed in one call or in
// the smaller calls of the game's waits. share_of_frame is that cost as a share of the frame's
// time, printed as seconds per second (4m: 0.4 %).
//
// Peer: what an SDL_mixer-style mixer does per pull: for each channel, its chunk already converted
// to the output format at load time (that conversion is not timed), a positional pan pass on a
// copy (stereo output only, as SDL_mixer's effect is), then SDL_MixAudioFormat into the S16 stream.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/present/audio_peer.h"
#include "sound/kmx_mixer.h"

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kSampleBytes = 16384;
constexpr uint8_t kPans[] = {64, 0, 128, 32, 100, 164, 16, 112};

// The source of channel `ch`, made once per program run.
std::vector<uint8_t>& tone(int ch)
{
    static std::vector<uint8_t> made[16];
    std::vector<uint8_t>& b = made[ch];
    if (b.empty()) {
        b.resize(kSampleBytes);
        for (size_t i = 0; i < kSampleBytes; ++i)
            b[i] = static_cast<uint8_t>(128 + 100 * std::sin(0.01 * double(i) * (1 + ch % 5)));
    }
    return b;
}

uint16_t sourceRate(int ch) { return ch % 2 ? 22050 : 11025; }

// Channel `ch`'s source as a peer holds it after loading: converted to 44100 Hz S16 with the
// output's channel count.
const std::vector<int16_t>& converted(int ch, bool stereo)
{
    static std::vector<int16_t> made[16][2];
    std::vector<int16_t>& chunk = made[ch][stereo];
    if (chunk.empty()) {
        const size_t copies = (kOutputRate / sourceRate(ch)) * (stereo ? 2 : 1);
        chunk.reserve(kSampleBytes * copies);
        for (uint8_t b : tone(ch))
            chunk.insert(chunk.end(), copies, int16_t((b - 128) << 8));
    }
    return chunk;
}

struct KmxSetup {
    std::array<uint8_t, KMX_RING_LENGTH> ring{};
    std::vector<Sample> samples;

    KmxSetup(int channels, bool stereo)
    {
        KMXInit(stereo ? 1 : 0, kOutputRate, 16, ring.data());
        KMXStart();
        for (int ch = 0; ch < channels; ++ch)
            samples.push_back({sourceRate(ch), kSampleBytes, tone(ch).data()});
        for (int ch = 0; ch < channels; ++ch) {
            KMXSetPan(uint8_t(ch), kPans[ch % 8]);
            KMXSetVol(uint8_t(ch), 48);
            KMXSetInsPeriod(uint8_t(ch), &samples[ch], 1712);
        }
    }
    void keepPlaying()
    {
        for (size_t ch = 0; ch < samples.size(); ++ch)
            if (!KMXIsPlaying(uint8_t(ch)))
                KMXSetInsPeriod(uint8_t(ch), &samples[ch], 1712);
    }
};

void reportFrames(benchmark::State& state, uint64_t frames)
{
    state.counters["ns_per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: channels, stereo (0/1), ring bytes per call.
void BM_Kmx(benchmark::State& state)
{
    const int channels = int(state.range(0));
    const bool stereo = state.range(1) != 0;
    const uint32_t bytes = uint32_t(state.range(2));
    KmxSetup setup(channels, stereo);
    uint64_t frames = 0;
    for (auto _ : state) {
        setup.keepPlaying();
        KMXMixData(bytes);
        benchmark::DoNotOptimize(setup.ring.data());
        frames += stereo ? bytes / 2 : bytes;
    }
    reportFrames(state, frames);
}

// Arguments: calls per frame.
void BM_KmxFrame(benchmark::State& state)
{
    constexpr int kFrameRate = 70;
    constexpr uint32_t kFrameBytes = kOutputRate / kFrameRate * 2;
    const uint32_t calls = uint32_t(state.range(0));
    const uint32_t bytes = kFrameBytes / calls;
    KmxSetup setup(16, true);
    for (auto _ : state) {
        setup.keepPlaying();
        for (uint32_t call = 0; call < calls; ++call)
            KMXMixData(bytes);
        benchmark::DoNotOptimize(setup.ring.data());
    }
    state.counters["share_of_frame"] = benchmark::Counter(
        double(state.iterations()) / kFrameRate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct PeerSetup {
    std::vector<const std::vector<int16_t>*> chunks;
    std::vector<size_t> positions;
    std::vector<float> left, right;
    std::vector<int16_t> scratch, stream;
    bool stereo;

    PeerSetup(int channels, bool stereo_) : stereo(stereo_)
    {
        for (int ch = 0; ch < channels; ++ch) {
            chunks.push_back(&converted(ch, stereo));
            positions.push_back(0);
            const uint8_t pan = kPans[ch % 8] > 128 ? 64 : kPans[ch % 8];
            left.push_back(std::min(1.0f, (128 - pan) / 64.0f));
            right.push_back(std::min(1.0f, pan / 64.0f));
        }
    }

    void mix(size_t frames)
    {
        const size_t samples = frames * (stereo ? 2 : 1);
        stream.assign(samples, 0);
        scratch.resize(samples);
        for (size_t ch = 0; ch < chunks.size(); ++ch) {
            const std::vector<int16_t>& chunk = *chunks[ch];
            if (positions[ch] + samples > chunk.size())
                positions[ch] = 0;
            const int16_t* src = chunk.data() + positions[ch];
            positions[ch] += samples;
            if (stereo) {
                // The positional effect works on a copy of the chunk's data.
                for (size_t i = 0; i < samples; i += 2) {
                    scratch[i] = int16_t(float(src[i]) * left[ch]);
                    scratch[i + 1] = int16_t(float(src[i + 1]) * right[ch]);
                }
                src = scratch.data();
            }
            pc::audio_peer_mix_s16(stream.data(), src, samples, 96);
        }
    }
};

void BM_SdlPeer(benchmark::State& state)
{
    const int channels = int(state.range(0));
    const bool stereo = state.range(1) != 0;
    const size_t frames = stereo ? size_t(state.range(2)) / 2 : size_t(state.range(2));
    PeerSetup setup(channels, stereo);
    uint64_t total = 0;
    for (auto _ : state) {
        setup.mix(frames);
        benchmark::DoNotOptimize(setup.stream.data());
        total += frames;
    }
    reportFrames(state, total);
}

void arguments(benchmark::internal::Benchmark* b)
{
    for (int channels : {1, 4, 12, 16})
        for (int stereo : {0, 1})
            for (int bytes : {32, 64, 4080})
                b->Args({channels, stereo, bytes});
}

BENCHMARK(BM_Kmx)->Apply(arguments);
BENCHMARK(BM_KmxFrame)->Arg(1)->Arg(10);
BENCHMARK(BM_SdlPeer)->Apply(arguments);

}  // namespace

BENCHMARK_MAIN();
