// The game program as built, headless, typing an input script that autoplay wrote: the wall time
// from its start to its exit, the whole playthrough the script holds. Goal, for the one-hero
// script in a release build: under 10 s.
//
//   bench_script_replay [--heroes=N] [--script=FILE] [benchmark flags]
//     without --script the program first runs autoplay --heroes N (default 1) for the script;
//     --script=quit replays a script that only quits after a second (the CI's smoke run).
// The programs and the data set are the build's own: zindle and tests/autoplay beside this
// program's build, its data in <build>/data (ZINDLE_DATA overrides).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fixtures/files/program_run.h"

namespace fs = std::filesystem;

namespace {

int Heroes = 1;
std::string Script;
bool Failed = false;

std::string dataDir()
{
    const char* data = std::getenv("ZINDLE_DATA");
    return data && *data ? data : (fs::path(ZINDLE_BUILD_DIR) / "data").string();
}

// A fresh copy of the data in work: the game saves into its data directory, and the replay must
// start from the same files as the play.
std::string freshData(const fs::path& work)
{
    const fs::path copy = work / "data";
    fs::remove_all(copy);
    fs::copy(dataDir(), copy, fs::copy_options::recursive);
    return copy.string();
}

// The script to replay, written into work; empty when autoplay could not write it.
std::string prepareScript(const fs::path& work)
{
    if (Script == "quit") {
        const fs::path script = work / "quit.txt";
        std::ofstream(script) << "1000 quit\n";
        return script.string();
    }
    if (!Script.empty())
        return fs::absolute(Script).string();
    const fs::path script = work / "autoplay.txt";
    fixtures::ProgramSettings play;
    play.set = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + freshData(work)};
    play.args = {"--heroes", std::to_string(Heroes), script.string()};
    play.seconds = 3600;
    const fixtures::ProgramRun played =
        fixtures::run_program((fs::path(ZINDLE_BUILD_DIR) / "tests" / "autoplay").string(), work.string(), play);
    if (played.status != 0) {
        std::fprintf(stderr, "autoplay --heroes %d ended with %d:\n%s%s", Heroes, played.status,
                     played.output.c_str(), played.errors.c_str());
        return {};
    }
    return script.string();
}

void BM_ScriptReplay(benchmark::State& state)
{
    const fs::path work = fs::temp_directory_path() / ("zindle-bench-replay-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string script = prepareScript(work);
    if (script.empty()) {
        state.SkipWithError("no script to replay");
        Failed = true;
    } else {
        fixtures::ProgramSettings replay;
        replay.set = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + freshData(work), "ZINDLE_INPUT=" + script};
        replay.unset = {"ZINDLE_CAPTURE", "ZINDLE_CAPTURE_PNG"};
        replay.seconds = 3600;
        for (auto _ : state) {
            state.PauseTiming();
            replay.set[1] = "ZINDLE_DATA=" + freshData(work);
            state.ResumeTiming();
            const fixtures::ProgramRun run =
                fixtures::run_program((fs::path(ZINDLE_BUILD_DIR) / "zindle").string(), work.string(), replay);
            if (run.status != 0) {
                state.SkipWithError(("zindle ended with " + std::to_string(run.status) + ": " + run.errors).c_str());
                Failed = true;
                break;
            }
        }
    }
    fs::remove_all(work);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--heroes=", 9) == 0)
            Heroes = std::atoi(argv[i] + 9) == 2 ? 2 : 1;
        else if (std::strncmp(argv[i], "--script=", 9) == 0)
            Script = argv[i] + 9;
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    // One run is the figure: the playthrough is long and the same every time.
    benchmark::RegisterBenchmark("BM_ScriptReplay", BM_ScriptReplay)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Failed ? 1 : 0;
}
