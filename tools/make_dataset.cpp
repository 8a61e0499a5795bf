// Writes the synthetic data set the headless game runs on: the five archives (their entries are
// in tests/fixtures/dataset/stages/game_dataset.cpp, where every loader adds what it reads), "zindle.cfg", the
// animations and a game disc (CUE sheet and image).
//
// Usage: make_dataset <directory>
#include <cstdio>

#include "tests/fixtures/dataset/stages/dataset_journey.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_dataset <directory>\n");
        return 2;
    }
    if (fixtures::dataset_save_all(argv[1]).empty()) {
        std::fprintf(stderr, "make_dataset: could not write the data set into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
