// One frame of a storm: the rain generator at its heaviest with its drops and splashes, beside 40
// looping scenery animations, run, sorted and drawn into the drawing buffer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/art/effect_art.h"
#include "tests/fixtures/art/stage_scenery.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "world/effects/pang_effects.h"
#include "scripts/stage3/rain.h"
#include "play/show_list.h"

namespace {

// The data set's scenery bank and frames, and a flat floor, loaded as a stage loads them.
void loadStage(const std::filesystem::path& dir)
{
    ::setenv("ZINDLE_DATA", dir.c_str(), 1);
    std::vector<fixtures::ZCell> cells(80 * 40, fixtures::flat_cell(0));
    const std::pair<const char*, std::vector<fixtures::Bytes>> archives[] = {
        {"ZINDLE.DA3", {fixtures::scenery_frames()}},
        {"ZINDLE.DA4", {fixtures::scenery_sprites()}},
        {"ZINDLE.DA5", {fixtures::zmap(80, 40, 100, cells)}},
    };
    for (const auto& [name, entries] : archives)
        fixtures::archive_save((dir / name).string(), fixtures::archive_file(entries));
    FMerg3.loadFile("ZINDLE.DA3");
    FMerg4.loadFile("ZINDLE.DA4");
    FMerg5.loadFile("ZINDLE.DA5");
    loadNFSFrames(0, &BackFrameInfo, &BackFrame);
    loadSprite(0, 14);
    loadZTileMap(0);
}

void BM_StormFrame(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zindle-bench-storm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    loadStage(dir);
    std::vector<unsigned char> screen(SCREEN_BUFFER_SIZE, 0);
    VirtualBuffer = screen.data() + VIRTUAL_BUFFER_OFFSET;
    ViewX = 0;
    ViewY = 60;

    for (int i = 0; i < 40; ++i) {
        auto* loop = new EffectBackFrame(20 + i * 7, 40 + i * 3, 120 + i % 60, 13, 32, 2);
        EffectList.addActor(loop);
    }
    auto* server = new EffectRainServer(0);
    server->Phase = 3;
    server->Speed = 1536;
    server->Y = 130;  // no hero is live: the generator keeps this depth
    EffectList.addActor(server);
    // Let the storm fill the view before timing.
    for (int t = 0; t < 60; ++t)
        EffectList.processList();
    int members = 0;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
        ++members;

    for (auto _ : state) {
        EffectList.processList();
        ShowList.sortList();
        ShowList.showList();
    }
    state.counters["effects"] = members;
    benchmark::DoNotOptimize(screen.data());

    EffectList.delList();
    ShowList.head = nullptr;
    VirtualBuffer = nullptr;
    freeBackFrames();
    freeSprite(14);
    deleteZTileMap();
    ::unsetenv("ZINDLE_DATA");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StormFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
