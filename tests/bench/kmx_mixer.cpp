// The software mixer against SDL2's mixing, per output frame.
//
// KMX: n ring bytes per call (the game calls with 32-64 bytes in its busy-waits, and up to 4080
// after a load), C channels of 11025 and 22050 Hz 8-bit samples resampled to 44100 Hz, mixed pans
// so that every routine runs in stereo; the cost covers resampling, volume, the sum and the
// conversion to the card's 8-bit bytes.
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
constexpr size_t kSampleBytes = 65536;
constexpr uint8_t kPans[] = {64, 0, 128, 32, 100, 164, 16, 112};

std::vector<uint8_t> tone(size_t n, unsigned seed)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(128 + 100 * std::sin(0.01 * double(i) * (1 + seed % 5)));
    return b;
}

uint16_t sourceRate(int ch) { return ch % 2 ? 22050 : 11025; }

struct KmxSetup {
    std::array<uint8_t, KMX_RING_LENGTH> ring{};
    std::vector<std::vector<uint8_t>> data;
    std::vector<Sample> samples;

    KmxSetup(int channels, bool stereo)
    {
        KMXInit(stereo ? 1 : 0, kOutputRate, 16, ring.data());
        KMXStart();
        for (int ch = 0; ch < channels; ++ch)
            data.push_back(tone(kSampleBytes, ch));
        for (int ch = 0; ch < channels; ++ch)
            samples.push_back({sourceRate(ch), kSampleBytes, data[ch].data()});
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

struct PeerSetup {
    std::vector<std::vector<int16_t>> chunks;   // pre-converted to 44100 Hz S16, output channels
    std::vector<size_t> positions;
    std::vector<float> left, right;
    std::vector<int16_t> scratch, stream;
    bool stereo;

    PeerSetup(int channels, bool stereo_) : stereo(stereo_)
    {
        const int outChannels = stereo ? 2 : 1;
        for (int ch = 0; ch < channels; ++ch) {
            const std::vector<uint8_t> source = tone(kSampleBytes, ch);
            const size_t factor = kOutputRate / sourceRate(ch);
            std::vector<int16_t> chunk;
            chunk.reserve(source.size() * factor * outChannels);
            for (uint8_t b : source)
                for (size_t r = 0; r < factor * outChannels; ++r)
                    chunk.push_back(int16_t((b - 128) << 8));
            chunks.push_back(std::move(chunk));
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
            const std::vector<int16_t>& chunk = chunks[ch];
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
BENCHMARK(BM_SdlPeer)->Apply(arguments);

}  // namespace

BENCHMARK_MAIN();
