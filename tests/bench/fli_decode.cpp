// FLI decoding: the game's reader and decoder against libavcodec's FLIC decoder on the same
// 300-frame 320x200 animation that uses every chunk kind. Items are frames; compare the two
// "items_per_second" figures (the game's should be at least 1.25 times as high).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/files/fli.h"
#include "platform/machine.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/images/fli_writer.h"
#include "tests/oracle/flic_reference.h"

namespace {

constexpr int kFrames = 300;

const fixtures::Bytes& animation()
{
    static const fixtures::Bytes file = fixtures::fli_demo(kFrames, 9).file;
    return file;
}

void BM_GameDecoder(benchmark::State& state)
{
    pc::reset_machine(nullptr);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zindle-bench-fli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("ZINDLE_DATA", dir.c_str(), 1);
    fixtures::archive_save((dir / "BENCH.FLI").string(), animation());
    std::vector<unsigned char> frame(FLI_FRAME_BYTES);
    int64_t frames = 0;
    for (auto _ : state) {
        FLI_PLAYINFO info;
        loadFLI("BENCH.FLI", info);
        while (playFLI(frame.data(), info))
            ++frames;
        ++frames;
        benchmark::DoNotOptimize(frame.data());
        std::fclose(FilePTR);
        FilePTR = nullptr;
    }
    state.SetItemsProcessed(frames);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameDecoder)->Unit(benchmark::kMillisecond);

void BM_LibavcodecFlic(benchmark::State& state)
{
    std::vector<uint8_t> frame(FLI_FRAME_BYTES);
    int64_t frames = 0;
    for (auto _ : state) {
        oracle::FlicReference reference(animation());
        while (reference.next()) {
            reference.pixels(frame.data());
            ++frames;
        }
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_LibavcodecFlic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
