// The start of a benchmark program that plays the game's stages: the hooks filled in as the
// game's start-up fills them, then the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include "frontend/flow/stage_services.h"

inline int runGameBenchmarks(int argc, char** argv)
{
    installFrontEndServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
