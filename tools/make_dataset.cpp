// Writes the synthetic data set the headless game runs on: the five archives (their entries are
// in tests/fixtures/game_dataset.cpp, where every loader adds what it reads), "zindle.cfg", the
// animations and a game disc (CUE sheet and image).
//
// Usage: make_dataset <directory>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/archive_writer.h"
#include "tests/fixtures/config_writer.h"
#include "tests/fixtures/disc_writer.h"
#include "tests/fixtures/fli_writer.h"
#include "tests/fixtures/game_dataset.h"

namespace {

// The logo, intro and ending animations: short, but long enough for the logo's sound cues.
bool writeAnimations(const std::string& dir)
{
    struct Animation {
        const char* name;
        int frames;
        uint8_t seed;
    };
    constexpr Animation kAnimations[] = {{"MOXA.ZIN", 40, 0}, {"SCENE.ZIN", 60, 50}, {"ZINDLE.DA6", 60, 100}};
    for (const Animation& a : kAnimations) {
        if (!fixtures::archive_save(dir + "/" + a.name, fixtures::fli_demo(a.frames, a.seed).file)) {
            std::fprintf(stderr, "make_dataset: cannot write %s/%s\n", dir.c_str(), a.name);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_dataset <directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);

    bool ok = fixtures::dataset_save_archives(dir) && writeAnimations(dir);

    // A configured card would need the sound library's card; the data set runs silent.
    fixtures::ConfigRecord config;
    config.version = 0;
    ok = ok && fixtures::archive_save(dir + "/zindle.cfg", fixtures::config_bytes(config));

    // The drive finds the sheet in the data directory, which then is the disc's directory too.
    ok = ok && !fixtures::disc_save(dir, "ZINDLE", fixtures::dataset_disc_tracks()).empty();
    if (!ok)
        std::fprintf(stderr, "make_dataset: could not write the data set into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
