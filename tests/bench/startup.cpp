// Start-up to the first screen state on a small data set, headless: reading the configuration,
// opening the five archives, the drawing buffer, the CD drive and its track table, keyboard and
// mode 13h. The 100 ms pause before the first state is not part of it. Goal: under 50 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "frontend/flow/startup.h"
#include "platform/machine.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/files/config_writer.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/images/status_bar_writer.h"

namespace {

char firstState()
{
    return 0;
}

// The farewell line would land among the figures.
void quietShutDown()
{
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    shutDown();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(null);
    ::close(saved);
}

void BM_StartUp(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zindle-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<fixtures::Bytes> entries(105, fixtures::Bytes(768, 7));
    for (const char* name : {"ZINDLE.DA1", "ZINDLE.DA2", "ZINDLE.DA3", "ZINDLE.DA4"})
        fixtures::archive_save((dir / name).string(), fixtures::archive_file(entries));
    entries[29] = fixtures::status_bar_pictures(0x40);
    fixtures::archive_save((dir / "ZINDLE.DA5").string(), fixtures::archive_file(entries));
    fixtures::ConfigRecord config;
    config.version = 0;
    fixtures::archive_save((dir / "zindle.cfg").string(), fixtures::config_bytes(config));
    std::vector<fixtures::DiscTrack> tracks(18);
    tracks[0].audio = false;
    fixtures::disc_save(dir.string(), "ZINDLE", tracks);
    ::setenv("ZINDLE_DATA", dir.c_str(), 1);

    char name[] = "zindle";
    char* argv[] = {name, nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        pc::reset_machine(nullptr);
        state.ResumeTiming();
        startUp(1, argv, firstState);
        state.PauseTiming();
        quietShutDown();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
