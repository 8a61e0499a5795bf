// Fuzzing the graphics loaders: well-formed entries from the fixture kit, mutated many times over
// with a fixed seed, go through each loader's checks and, where accepted, through the code that
// uses them (drawing, rendering, floor queries). Under the sanitizers any read or write outside
// the data or the buffers fails the run; a refused entry is the loader's fatal message.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "tests/engine/loader_targets.h"
#include "tests/fixtures/frame_writer.h"
#include "tests/fixtures/pcx_writer.h"
#include "tests/fixtures/sprite_writer.h"
#include "tests/fixtures/tile_writer.h"
#include "tests/fixtures/zmap_writer.h"

namespace {

using fixtures::Bytes;

// Mutated inputs for each fuzz() call; the unmodified seeds come on top.
constexpr int kRunsPerTarget = 4000;

// All choices come from one generator, so a fixed seed replays the same inputs in a rerun. Adding
// or removing a single draw changes every input after it.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    // Works on its own copy, so the seed stays intact, and stacks one to four changes.
    Bytes mutate(Bytes data)
    {
        int steps = 1 + pick(4);
        for (int i = 0; i < steps; ++i)
            step(data);
        return data;
    }
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

private:
    void step(Bytes& d)
    {
        static constexpr uint32_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xC0, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
        // An earlier step may have cut the data to nothing, and the modulo below needs a size
        // above zero.
        if (d.empty()) {
            d.push_back(static_cast<uint8_t>(rng_()));
            return;
        }
        size_t at = rng_() % d.size();
        switch (pick(6)) {
        case 0:
            d[at] ^= static_cast<uint8_t>(1u << pick(8));
            break;
        case 1:
            // Only the first six values fit in a byte.
            d[at] = static_cast<uint8_t>(kInteresting[pick(6)]);
            break;
        case 2: {
            uint32_t v = kInteresting[pick(static_cast<int>(std::size(kInteresting)))];
            // Overwrites a little-endian 32-bit value, cut off at the end of the data: 0x10000
            // becomes 00 00 01 00, and two bytes before the end only 00 00 is written.
            for (int i = 0; i < 4 && at + i < d.size(); ++i)
                d[at + i] = static_cast<uint8_t>(v >> (8 * i));
            break;
        }
        case 3:
            // The position is below the size, so this always shortens the data, down to empty when
            // it is 0.
            d.resize(at);
            break;
        case 4:
            d.insert(d.begin() + static_cast<long>(at), static_cast<size_t>(1 + pick(8)), static_cast<uint8_t>(rng_()));
            break;
        default: {
            size_t from = rng_() % d.size();
            size_t n = std::min<size_t>(1 + pick(16), d.size() - from);
            // The chunk is copied out first because a vector cannot insert a range of its own
            // elements. Its length stops at the end of the data: from 7 in 10 bytes, at most 3.
            Bytes chunk(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(from + n));
            d.insert(d.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
            break;
        }
        }
    }
    std::mt19937 rng_;
};

// Runs `target` on the seeds and on kRunsPerTarget mutations of them; returns how many inputs
// the target accepted, so a test can see that both paths were taken.
int fuzz(const std::vector<Bytes>& seeds, uint32_t seed, const std::function<bool(const Bytes&)>& target)
{
    Mutator m(seed);
    int accepted = 0;
    for (const Bytes& s : seeds)
        accepted += target(s);
    // Each round starts again from a seed, so damage does not pile up across rounds and many
    // inputs stay close to well-formed.
    for (int i = 0; i < kRunsPerTarget; ++i)
        accepted += target(m.mutate(seeds[static_cast<size_t>(m.pick(static_cast<int>(seeds.size())))]));
    return accepted;
}

fixtures::Picture checker(int w, int h)
{
    fixtures::Picture p{w, h, {}};
    // 7 and 5 share no factor, so the clear pixels are those whose index is a multiple of 5,
    // leaving opaque runs of four between them.
    for (int i = 0; i < w * h; ++i)
        p.pixels.push_back((i * 7) % 5 == 0 ? fixtures::kClear : i & 0xFF);
    return p;
}

// Fits a pointer-and-length target to fuzz(). Mutation can empty the data, so a target must cope
// with a length of 0.
auto target(bool (*f)(const uint8_t*, size_t))
{
    return [f](const Bytes& d) { return f(d.data(), d.size()); };
}

TEST(LoaderFuzz, SpriteSets)
{
    std::vector<Bytes> seeds = {fixtures::sprite_set({fixtures::sprite_entry(checker(9, 7)), fixtures::sprite_entry(checker(70, 3))}),
                                fixtures::sprite_set({fixtures::sprite_entry(checker(1, 1))})};
    int accepted = fuzz(seeds, 1, target(loader_targets::spriteSet));
    // With two seeds, more than 2 means at least one mutation was accepted; the upper bound means
    // at least three of the 4002 inputs were refused.
    EXPECT_GT(accepted, 2);
    EXPECT_LT(accepted, kRunsPerTarget);
}

TEST(LoaderFuzz, FrameSets)
{
    std::vector<fixtures::Frame> frames = {{{{1, 2, 3}, {4, -5, 6}}, 1, -1}, {{}, 0, 0}, {{{0, 0, 0}}, 0, 0}};
    // The size selects the matching writer and is also passed to the target, which is why a lambda
    // stands here instead of target().
    for (int infoSize : {7, 5}) {
        std::vector<Bytes> seeds = {infoSize == 7 ? fixtures::mfm_frame_set(frames) : fixtures::nfs_frame_set(frames)};
        int accepted = fuzz(seeds, 2, [infoSize](const Bytes& d) { return loader_targets::frameSet(d.data(), d.size(), infoSize); });
        EXPECT_GT(accepted, 1);
    }
}

TEST(LoaderFuzz, Pictures)
{
    std::vector<uint8_t> pixels(33 * 9);
    // Integer division gives runs of 13 equal pixels, which cross the 33-pixel rows.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i / 13 * 40);
    // In PCX a byte with its top two bits set is a run count: C9h repeats the next byte nine
    // times, and C0h is a run of zero.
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
    // One cell unlike its flat neighbours, so that the seed holds both kinds.
    cells[5] = {0x4000 + 3, 0x4000 + 9, 1, 2, 3};
    EXPECT_GT(fuzz({fixtures::zmap(4, 3, 100, cells)}, 6, target(loader_targets::zMap)), 1);
}

}  // namespace
