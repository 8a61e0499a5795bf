// Run-length sprites: decoding, mirroring, partial and mist draws, culling, clipping at the
// buffer's edges, and the bank loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/files/sprites.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/sprite_writer.h"

namespace {

using graphics_test::kMarker;
using fixtures::Bytes;
using fixtures::SpriteEntry;

using graphics_test::M;
constexpr int kBank = 6;

// Five columns, three rows: runs with skips, a count-0 run, a row of only the end run and an
// opaque pixel of value 0.
SpriteEntry sampleSprite()
{
    return {5, 3, {1, 2, 7, 8, /**/ 0, 0, /**/ 1, 1, 9, /**/ 0, 255, /**/ 5, 255, /**/ 2, 0, /**/ 0, 3, 0, 1, 2, /**/ 0, 255}};
}

const std::vector<std::vector<int>> kSamplePlain = {{M, 7, 8, M, 9}, {M, M, M, M, M}, {M, M, 0, 1, 2}};
const std::vector<std::vector<int>> kSampleMirrored = {{9, M, 8, 7, M}, {M, M, M, M, M}, {2, 1, 0, M, M}};

class Sprites : public graphics_test::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Sprite 0: the sample; 1: solid 16 x 16; 2: solid 100 x 100 (larger than the margins).
        archive(4, {fixtures::sprite_set({sampleSprite(), fixtures::sprite_entry(fixtures::solid_picture(16, 16, 0x31)),
                                           fixtures::sprite_entry(fixtures::solid_picture(100, 100, 0x32))})});
        loadSprite(0, kBank);
    }
    void TearDown() override
    {
        freeSprite(kBank);
        GraphicsTest::TearDown();
    }
};

TEST_F(Sprites, DrawsRunsAndMirrorsAboutTheRightEdge)
{
    putFixedSprite(10, 20, kBank, 0);
    EXPECT_EQ(region(10, 20, 5, 3), kSamplePlain);

    // Mirrored at world x = 40: plain column k lands at 40 - k.
    putFlipSprite(40, 50, kBank, 0);
    EXPECT_EQ(region(36, 50, 5, 3), kSampleMirrored);
    EXPECT_EQ(px(41, 50), M);

    // The frame forms draw the same, offset by the view.
    ViewX = 100;
    ViewY = 10;
    putFrameSprite(110, 110, kBank, 0);
    EXPECT_EQ(region(10, 100, 5, 3), kSamplePlain);
    putFlipFrameSprite(140, 140, kBank, 0);
    EXPECT_EQ(region(36, 130, 5, 3), kSampleMirrored);
}

TEST_F(Sprites, SizeChangeDrawsLeadingOrTrailingRows)
{
    putSizeChangeSprite(0, 0, kBank, 0, 0);
    EXPECT_EQ(region(0, 0, 5, 3), (std::vector<std::vector<int>>(3, std::vector<int>(5, M))));

    putSizeChangeSprite(0, 0, kBank, 0, 1);
    EXPECT_EQ(region(0, 0, 5, 3), (std::vector<std::vector<int>>{kSamplePlain[0], kSamplePlain[1], {M, M, M, M, M}}));

    // Leaves out the first two rows and draws the last one from y down.
    putSizeChangeSprite2(20, 0, kBank, 0, 2);
    EXPECT_EQ(region(20, 0, 5, 2), (std::vector<std::vector<int>>{kSamplePlain[2], {M, M, M, M, M}}));
}

TEST_F(Sprites, MistBrightensOnlyUnderOpaquePixels)
{
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            px(x, y) = 0x05;
    putFrameSpriteMist(0, 0, kBank, 0);
    EXPECT_EQ(region(0, 0, 5, 3),
              (std::vector<std::vector<int>>{{5, 0xF5, 0xF5, 5, 0xF5}, {5, 5, 5, 5, 5}, {5, 5, 0xF5, 0xF5, 0xF5}}));
}

TEST_F(Sprites, CullsWholeSpritesAgainstTheView)
{
    ViewX = 1000;
    ViewY = 500;
    struct Case {
        int x, y;
        bool flip;
        bool drawn;
        int probeX, probeY;  // a window pixel the sprite covers when drawn
    } cases[] = {
        {1000 - 16, 600, false, true, -16, 100},   // right edge touches the window: drawn into the margin
        {1000 - 17, 600, false, false, -17, 100},
        {1320, 600, false, true, 320, 100},
        {1321, 600, false, false, 321, 100},
        {1100, 500 - 16, false, true, 100, -16},
        {1100, 500 - 17, false, false, 100, -17},
        {1100, 700, false, true, 100, 200},
        {1100, 701, false, false, 100, 201},
        {1000, 600, true, true, 0, 100},           // mirrored: x is the right edge
        {999, 600, true, false, -1, 100},
        {1336, 600, true, true, 336, 100},         // x - width = ViewX + 320
        {1337, 600, true, false, 337, 100},
    };
    for (const Case& c : cases) {
        std::fill(screen.begin(), screen.end(), kMarker);
        if (c.flip)
            putFlipSprite(c.x, c.y, kBank, 1);
        else
            putSprite(c.x, c.y, kBank, 1);
        EXPECT_EQ(px(c.probeX, c.probeY) == 0x31, c.drawn) << c.x << "," << c.y << (c.flip ? " flipped" : "");
    }
}

TEST_F(Sprites, FixedSprite2SkipsSpritesOffTheWindow)
{
    struct Case {
        int x, y;
        bool drawn;
    } cases[] = {{-16, 0, true}, {-17, 0, false}, {319, 0, true}, {320, 0, false},
                 {0, -16, true}, {0, -17, false}, {0, 199, true}, {0, 200, false}};
    for (const Case& c : cases) {
        std::fill(screen.begin(), screen.end(), kMarker);
        putFixedSprite2(c.x, c.y, kBank, 1);
        EXPECT_EQ(px(c.x, c.y) == 0x31, c.drawn) << c.x << "," << c.y;
    }
}

TEST_F(Sprites, WritesNothingOutsideTheBufferOrIntoTheNextRow)
{
    // 100 x 100 sprites overhang the 32/67 margins at every edge; the sanitizer guards the
    // buffer's ends, the probes guard the row wrap.
    putFixedSprite(-90, -90, kBank, 2);
    putFixedSprite(300, 180, kBank, 2);
    putFlipFrameSprite(20, 20, kBank, 2);
    EXPECT_EQ(px(9, 9), 0x32);
    EXPECT_EQ(px(-32, -67), 0x32);  // the buffer's first pixel
    EXPECT_EQ(px(351, 266), 0x32);  // its last
    // Columns past the right edge of a row are cut, not wrapped into the next row's margin.
    EXPECT_EQ(px(-32, 181), kMarker);
    EXPECT_EQ(px(-1, 181), kMarker);

    std::vector<unsigned char> small(8 * 4, 0);
    putSpriteBuffer(small.data(), 8, 5, 2, kBank, 1, 4);
    EXPECT_EQ(small[2 * 8 + 5], 0x31);
    EXPECT_EQ(small[2 * 8 + 4], 0);
    EXPECT_EQ(small[3 * 8 + 0], 0);
}

TEST_F(Sprites, RunsCutAtTheBuffersEdgesKeepTheirPixels)
{
    // The sample over each corner of the drawing buffer (window columns -32..351, rows -67..266),
    // plain and mirrored: the part inside shows those pixels of the whole drawing, the rest of the
    // buffer stays as it was.
    constexpr int kLeft = -32, kTop = -67, kRight = 352, kBottom = 267;
    for (bool flip : {false, true})
        for (int x : {kLeft - 2, kRight - 3})
            for (int y : {kTop - 1, kBottom - 2}) {
                std::fill(screen.begin(), screen.end(), kMarker);
                if (flip)
                    putFlipFrameSprite(x + 4, y, kBank, 0);
                else
                    putFrameSprite(x, y, kBank, 0);
                const auto& whole = flip ? kSampleMirrored : kSamplePlain;
                const int x0 = std::max(x, kLeft), y0 = std::max(y, kTop);
                const int x1 = std::min(x + 5, kRight), y1 = std::min(y + 3, kBottom);
                std::vector<std::vector<int>> shown;
                for (int r = y0; r < y1; ++r)
                    shown.emplace_back(whole[static_cast<size_t>(r - y)].begin() + (x0 - x),
                                       whole[static_cast<size_t>(r - y)].begin() + (x1 - x));
                EXPECT_EQ(region(x0, y0, x1 - x0, y1 - y0), shown) << x << "," << y << (flip ? " mirrored" : "");
                const long drawn = std::count_if(screen.begin(), screen.end(), [](unsigned char v) { return v != kMarker; });
                long expected = 0;
                for (const auto& row : shown)
                    expected += std::count_if(row.begin(), row.end(), [](int v) { return v != M; });
                EXPECT_EQ(drawn, expected) << x << "," << y << (flip ? " mirrored" : "");
            }
}

TEST_F(Sprites, LoadFillsTheBankAndFreeingTwiceIsSafe)
{
    EXPECT_EQ(MaxSpriteNum[kBank], 3);
    EXPECT_EQ(Sprite[kBank][2].width, 100);
    EXPECT_EQ(Sprite[kBank][2].height, 100);
    loadSprite(0, kBank);  // over a loaded bank: the old one is freed
    EXPECT_EQ(MaxSpriteNum[kBank], 3);
    freeSprite(kBank);
    EXPECT_EQ(Sprite[kBank], nullptr);
    EXPECT_EQ(MaxSpriteNum[kBank], 0);
    freeSprite(kBank);
    putSprite(0, 0, kBank, 0);  // an empty bank draws nothing
    EXPECT_EQ(px(1, 0), kMarker);
}

TEST_F(Sprites, DamagedSpriteSetsAreRefused)
{
    auto withCount = [](int32_t n) {
        Bytes b = fixtures::sprite_set({});
        b[12] = static_cast<uint8_t>(n);
        b[13] = static_cast<uint8_t>(n >> 8);
        b[14] = static_cast<uint8_t>(n >> 16);
        b[15] = static_cast<uint8_t>(n >> 24);
        return b;
    };
    Bytes truncated = fixtures::sprite_set({sampleSprite()});
    truncated.resize(truncated.size() - 3);
    std::vector<Bytes> bad = {
        withCount(-1),
        withCount(0x10000000),
        fixtures::sprite_set({{-5, 1, {0, 255}}}),
        fixtures::sprite_set({{2, 1, {0, 3, 1, 2, 3, 0, 255}}}),  // pixels past the width
        fixtures::sprite_set({{5, 2, {0, 255}}}),                // fewer rows than the height
        fixtures::sprite_set({{5, 1, {0, 4, 1, 2}}}),            // run past the data
        truncated,
    };
    archive(4, bad);
    for (int entry = 0; entry < static_cast<int>(bad.size()); ++entry)
        EXPECT_EXIT(loadSprite(entry, kBank), ::testing::ExitedWithCode(1), "Sprite data of entry .* is damaged")
            << "entry " << entry;
}

TEST_F(Sprites, HeroBanksFillTheirPoolsAndRefuseWhatDoesNotFit)
{
    std::vector<SPRITEDATA> table(4, SPRITEDATA{9, 9, nullptr});
    std::vector<unsigned char> pool(64);
    graphics_test::Borrowed<SPRITEDATA*> bank(Sprite[0], table.data());
    graphics_test::Borrowed<int> count(MaxSpriteNum[0], 4);
    archive(4, {fixtures::sprite_set({sampleSprite(), sampleSprite()}),
                fixtures::sprite_set(std::vector<SpriteEntry>(5, sampleSprite())),
                fixtures::sprite_set({fixtures::sprite_entry(fixtures::solid_picture(16, 16, 1))})});

    loadSpritePlayer(0, 0, pool.data(), static_cast<int>(pool.size()));
    EXPECT_EQ(MaxSpriteNum[0], 4);
    EXPECT_EQ(table[0].data, pool.data());
    EXPECT_EQ(table[1].data, pool.data() + sampleSprite().rle.size());
    EXPECT_EQ(table[2].height, 0);  // slots the entry does not fill draw nothing
    putFixedSprite(10, 20, 0, 1);
    EXPECT_EQ(region(10, 20, 5, 3), kSamplePlain);

    freeSprite(0);  // a pool bank is never freed
    EXPECT_EQ(Sprite[0], table.data());

    EXPECT_EXIT(loadSpritePlayer(1, 0, pool.data(), 64), ::testing::ExitedWithCode(1), "does not fit its pool");
    EXPECT_EXIT(loadSpritePlayer(2, 0, pool.data(), 64), ::testing::ExitedWithCode(1), "does not fit its pool");
    EXPECT_EXIT(loadSprite(0, 2), ::testing::ExitedWithCode(1), "cannot be loaded");
}

}  // namespace
