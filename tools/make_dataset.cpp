// Writes the synthetic data set the headless game runs on: the five archives, "zindle.cfg" and a
// game disc (CUE sheet and image). Every loader adds the entries it reads to the function of its
// archive below; an entry left empty is an empty entry.
//
// Usage: make_dataset <directory>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/wav_writer.h"
#include "tests/fixtures/archive_writer.h"
#include "tests/fixtures/config_writer.h"
#include "tests/fixtures/disc_writer.h"
#include "tests/fixtures/fli_writer.h"
#include "tests/fixtures/front_end_art.h"
#include "tests/fixtures/pcx_writer.h"
#include "tests/fixtures/stage_scenery.h"
#include "tests/fixtures/status_bar_writer.h"

namespace {

using fixtures::Bytes;
using Entries = std::vector<Bytes>;

void setEntry(Entries& entries, size_t n, Bytes bytes)
{
    if (entries.size() <= n)
        entries.resize(n + 1);
    entries[n] = std::move(bytes);
}

// A palette of 6-bit ramps, different for each entry.
Bytes palette(int seed)
{
    Bytes p(768);
    for (int i = 0; i < 256; ++i) {
        p[i * 3] = static_cast<uint8_t>((i + seed) % 64);
        p[i * 3 + 1] = static_cast<uint8_t>((i / 4 + seed * 3) % 64);
        p[i * 3 + 2] = static_cast<uint8_t>((255 - i) % 64);
    }
    return p;
}

// A short 8-bit mono sample at 11025 Hz.
Bytes sample(int seed)
{
    Bytes pcm(256);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<uint8_t>(128 + ((i * (seed + 1)) % 64) - 32);
    return fixtures::wav_bytes(pcm, 11025, 1, 8);
}

// ZINDLE.DA1: palettes and pictures.
// The stick calibration screen (32, and 33 in the second language): colour 104, on which the
// marker moves, with the marker's field outlined.
Bytes calibrationPicture(int language)
{
    std::vector<uint8_t> pixels(320 * 200, 104);
    for (int x = 190; x <= 276; ++x)
        pixels[84 * 320 + x] = pixels[154 * 320 + x] = static_cast<uint8_t>(60 + language);
    for (int y = 84; y <= 154; ++y)
        pixels[y * 320 + 190] = pixels[y * 320 + 276] = static_cast<uint8_t>(60 + language);
    return fixtures::pcx_file(320, 200, pixels);
}

Entries archive1()
{
    Entries e;
    for (int n = 0; n <= 104; ++n)
        setEntry(e, n, palette(n));
    setEntry(e, 32, calibrationPicture(0));
    setEntry(e, 33, calibrationPicture(1));
    // Stage 1's background, with parallax layers (59) and without (60).
    setEntry(e, 59, fixtures::scenery_background(true));
    setEntry(e, 60, fixtures::scenery_background(false));
    // The title, menu backgrounds, read-me and credit pages.
    for (auto& [entry, picture] : fixtures::front_end_pictures())
        setEntry(e, entry, std::move(picture));
    return e;
}

// ZINDLE.DA2: sound samples.
Entries archive2()
{
    Entries e;
    for (int n = 0; n <= 104; ++n)
        setEntry(e, n, sample(n));
    return e;
}

// ZINDLE.DA3: animation frame sets.
Entries archive3()
{
    Entries e;
    setEntry(e, 73, fixtures::scenery_frames());
    // The menu labels and control pictures, one set per language.
    setEntry(e, 94, fixtures::front_end_frames());
    setEntry(e, 95, fixtures::front_end_frames());
    return e;
}

// ZINDLE.DA4: sprite sets.
Entries archive4()
{
    Entries e;
    setEntry(e, 4, fixtures::scenery_sprites());
    setEntry(e, 96, fixtures::front_end_sprites());
    setEntry(e, 97, fixtures::front_end_sprites());
    return e;
}

// ZINDLE.DA5: maps, tile sets, Z maps and the status-bar pictures.
Entries archive5()
{
    Entries e;
    // Stage 1's Z map, tile map and tile set.
    constexpr int kStageWidth = 200;
    setEntry(e, 1, fixtures::scenery_zmap(kStageWidth));
    setEntry(e, 15, fixtures::scenery_map(kStageWidth));
    setEntry(e, 31, fixtures::scenery_tiles());
    setEntry(e, 29, fixtures::status_bar_pictures(0x40));
    return e;
}

// The game disc: a data track, then the music tracks 2 to 18, a second each.
std::vector<fixtures::DiscTrack> discTracks()
{
    std::vector<fixtures::DiscTrack> tracks = {{.audio = false, .sectors = 75, .pause = 0}};
    for (int t = 2; t <= 18; ++t)
        tracks.push_back({.audio = true, .sectors = 75, .pause = 0});
    return tracks;
}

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

bool writeArchive(const std::string& dir, const char* name, const Entries& entries)
{
    if (fixtures::archive_save(dir + "/" + name, fixtures::archive_file(entries)))
        return true;
    std::fprintf(stderr, "make_dataset: cannot write %s/%s\n", dir.c_str(), name);
    return false;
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

    bool ok = writeArchive(dir, "ZINDLE.DA1", archive1()) && writeArchive(dir, "ZINDLE.DA2", archive2()) &&
              writeArchive(dir, "ZINDLE.DA3", archive3()) && writeArchive(dir, "ZINDLE.DA4", archive4()) &&
              writeArchive(dir, "ZINDLE.DA5", archive5()) && writeAnimations(dir);

    // A configured card would need the sound library's card; the data set runs silent.
    fixtures::ConfigRecord config;
    config.version = 0;
    ok = ok && fixtures::archive_save(dir + "/zindle.cfg", fixtures::config_bytes(config));

    // The drive finds the sheet in the data directory, which then is the disc's directory too.
    ok = ok && !fixtures::disc_save(dir, "ZINDLE", discTracks()).empty();
    if (!ok)
        std::fprintf(stderr, "make_dataset: could not write the data set into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
