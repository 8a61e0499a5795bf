// Fuzzing the graphics loaders: well-formed entries from the fixture kit, mutated many times over
// with a fixed seed, go through each loader's checks and, where accepted, through the code that
// uses them (drawing, rendering, floor queries). Under the sanitizers any read or write outside
// the data or the buffers fails the run; a refused entry is the loader's fatal message.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/files/archives.h"
#include "tests/engine/files/loader_targets.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/files/mutation.h"
#include "tests/fixtures/images/frame_writer.h"
#include "tests/fixtures/images/pcx_writer.h"
#include "tests/fixtures/images/sprite_writer.h"
#include "tests/fixtures/images/tile_writer.h"
#include "tests/fixtures/images/zmap_writer.h"

namespace {

using fixtures::Bytes;

using fixtures::fuzz;
using fixtures::kRunsPerTarget;

fixtures::Picture checker(int w, int h)
{
    fixtures::Picture p{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        p.pixels.push_back((i * 7) % 5 == 0 ? fixtures::kClear : i & 0xFF);
    return p;
}

auto target(bool (*f)(const uint8_t*, size_t))
{
    return [f](const Bytes& d) { return f(d.data(), d.size()); };
}

TEST(LoaderFuzz, SpriteSets)
{
    std::vector<Bytes> seeds = {fixtures::sprite_set({fixtures::sprite_entry(checker(9, 7)), fixtures::sprite_entry(checker(70, 3))}),
                                fixtures::sprite_set({fixtures::sprite_entry(checker(1, 1))})};
    int accepted = fuzz(seeds, 1, target(loader_targets::spriteSet));
    EXPECT_GT(accepted, 2);
    EXPECT_LT(accepted, kRunsPerTarget);
}

TEST(LoaderFuzz, FrameSets)
{
    std::vector<fixtures::Frame> frames = {{{{1, 2, 3}, {4, -5, 6}}, 1, -1}, {{}, 0, 0}, {{{0, 0, 0}}, 0, 0}};
    for (int infoSize : {7, 5}) {
        std::vector<Bytes> seeds = {infoSize == 7 ? fixtures::mfm_frame_set(frames) : fixtures::nfs_frame_set(frames)};
        int accepted = fuzz(seeds, 2, [infoSize](const Bytes& d) { return loader_targets::frameSet(d.data(), d.size(), infoSize); });
        EXPECT_GT(accepted, 1);
    }
}

TEST(LoaderFuzz, Pictures)
{
    std::vector<uint8_t> pixels(33 * 9);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i / 13 * 40);
    std::vector<Bytes> seeds = {fixtures::pcx_file(33, 9, pixels), fixtures::pcx_raw(0, 0, 3, 3, {0xC9, 1, 2, 0xC0})};
    EXPECT_GT(fuzz(seeds, 3, target(loader_targets::picture)), 2);
}

TEST(LoaderFuzz, TileMapsAndTileSetsRender)
{
    std::vector<uint8_t> opaque(256, 7);
    std::vector<Bytes> seeds = {fixtures::tile_set({opaque, opaque}, {fixtures::masked_tile(checker(16, 16)), fixtures::masked_tile(checker(16, 16))})};
    EXPECT_GT(fuzz(seeds, 4, target(loader_targets::tileSet)), 1);
    EXPECT_GT(fuzz({fixtures::tile_map(3, 2, {1, 2, 3, 4, 5, 6})}, 5, target(loader_targets::tileMap)), 1);
}

TEST(LoaderFuzz, ZMaps)
{
    std::vector<fixtures::ZCell> cells(12, fixtures::flat_cell(4, 0x0E));
    cells[5] = {0x4000 + 3, 0x4000 + 9, 1, 2, 3};
    EXPECT_GT(fuzz({fixtures::zmap(4, 3, 100, cells)}, 6, target(loader_targets::zMap)), 1);
}

// The archive directory: whatever the bytes, an accepted directory sends no reader past the file.
TEST(LoaderFuzz, ArchiveDirectories)
{
    std::vector<Bytes> seeds = {fixtures::archive_file({Bytes(20, 1), {}, Bytes(3, 2)}),
                                fixtures::archive_file({Bytes(5, 7)}, {.gap = 4, .reversed = true})};
    int accepted = fuzz(seeds, 7, [](const Bytes& d) {
        FILE* file = std::tmpfile();
        std::fwrite(d.data(), 1, d.size(), file);
        std::rewind(file);
        ArchiveDirectory directory;
        const bool ok = readArchiveDirectory(file, static_cast<long>(d.size()), directory);
        std::fclose(file);
        if (!ok)
            return false;
        for (size_t i = 0; i < directory.offsets.size(); ++i) {
            EXPECT_GE(directory.offsets[i], 0);
            EXPECT_GE(directory.sizes[i], 0);
            EXPECT_LE(int64_t{directory.offsets[i]} + directory.sizes[i], static_cast<int64_t>(d.size()));
        }
        return true;
    });
    EXPECT_GT(accepted, 2);
    EXPECT_LT(accepted, kRunsPerTarget);
}

}  // namespace
