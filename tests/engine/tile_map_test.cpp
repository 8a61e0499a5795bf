// Tile maps and tile sets: loading and freeing them, and drawing the scrolled map over the
// background picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/pictures.h"
#include "engine/video/screen.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/images/pcx_writer.h"
#include "tests/fixtures/images/tile_writer.h"

namespace {

using graphics_test::kMarker;
using fixtures::Bytes;

constexpr int kPictureRows = 300;

// Stays below 192, so it cannot be taken for a masked tile's 0xF0 to 0xFF, and a shift of one
// pixel either way changes the value.
unsigned char bg(int x, int y) { return static_cast<unsigned char>((x + 3 * y) % 192); }
unsigned char opaque(int c, int r) { return static_cast<unsigned char>(r * 16 + c); }

// Left half shows the background, right half 0xF0 + row; row 3 is all background.
fixtures::Picture maskedPicture()
{
    fixtures::Picture p{16, 16, std::vector<int>(256, fixtures::kClear)};
    for (int r = 0; r < 16; ++r)
        for (int c = 8; c < 16; ++c)
            if (r != 3)
                p.pixels[static_cast<size_t>(r * 16 + c)] = 0xF0 + r;
    return p;
}

// The pixel expected where maskedPicture is drawn over a given background; the two must change
// together.
unsigned char maskedAt(int c, int r, unsigned char background)
{
    return (c < 8 || r == 3) ? background : static_cast<unsigned char>(0xF0 + r);
}

class TileMaps : public graphics_test::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        std::vector<uint8_t> picture(656 * kPictureRows);
        for (int y = 0; y < kPictureRows; ++y)
            for (int x = 0; x < 656; ++x)
                picture[static_cast<size_t>(y * 656 + x)] = bg(x, y);
        archive(1, {fixtures::pcx_file(656, kPictureRows, picture)});

        std::vector<uint8_t> tile(256);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                tile[static_cast<size_t>(r * 16 + c)] = opaque(c, r);
        Bytes masked = fixtures::masked_tile(maskedPicture());
        std::vector<uint16_t> cells(30 * 20, 0);
        // Row 0: background, opaque 1, untouched, masked 1, masked 1 with bit 14, tiles the set
        // does not have.
        const uint16_t row0[] = {0, 1, 0x8000, 0x8001, 0xC001, 99, 0xBFFF};
        std::copy(std::begin(row0), std::end(row0), cells.begin());
        cells[2 * 30 + 3] = 1;
        Bytes badRow = masked;
        Bytes truncated = fixtures::tile_set({tile}, {});
        truncated.pop_back();
        badRow[0] = 9;  // row 0 now adds up to 17
        // Entries in order: 0 the good map, 1 two opaque and two masked tiles, 2 one opaque tile,
        // 3 a map one cell short of 30 x 20 = 600, 4 a masked tile with the overlong row, 5 a set
        // missing its last byte. The tests load by these numbers, so new entries belong at the
        // end.
        archive(5, {fixtures::tile_map(30, 20, cells), fixtures::tile_set({tile, tile}, {masked, masked}),
                    fixtures::tile_set({tile}, {}), fixtures::tile_map(30, 20, std::vector<uint16_t>(599)),
                    fixtures::tile_set({}, {badRow}), truncated});
        loadPCX(0);
        loadMap(0);
        loadTile(1);
        _BackX = 0;
        _BackY = 0;
    }
    void TearDown() override
    {
        // Also runs after a test that has already freed everything, so deleteTileMap has to bear a
        // repeated call.
        deleteTileMap();
        GraphicsTest::TearDown();
    }
};

TEST_F(TileMaps, LoadsMapsAndTileSetsAndFreesThemOnce)
{
    EXPECT_EQ(_MapXSize, 30);
    EXPECT_EQ(MapYSize, 20);
    EXPECT_EQ(_Map2XSize, 60);
    EXPECT_EQ(_Map[3], 0x8001);
    EXPECT_EQ(NumPTile, 2);
    EXPECT_EQ(NumBTile, 2);
    // Index 17 is row 1, column 1 of the tile: 1 * 16 + 1.
    EXPECT_EQ(_Tile[1][17], opaque(1, 1));

    loadTile(2);  // over the loaded set
    EXPECT_EQ(NumPTile, 1);
    EXPECT_EQ(NumBTile, 0);
    // The masked table is non-null even when the set has no masked tiles.
    EXPECT_NE(_BTile, nullptr);
    deleteTileMap();
    deleteTileMap();
    EXPECT_EQ(_Map, nullptr);
    EXPECT_EQ(_Tile, nullptr);
    EXPECT_EQ(_BTile, nullptr);
    EXPECT_EQ(_BackGround, nullptr);
    EXPECT_EQ(NumPTile + NumBTile + _MapXSize + MapYSize, 0);
}

TEST_F(TileMaps, DamagedMapsAndTileSetsAreRefused)
{
    // Each refusal ends the program, so it runs in a child process and the fixture's loaded map
    // stays as it was.
    EXPECT_EXIT(loadMap(3), ::testing::ExitedWithCode(1), "Map data of entry 3 is damaged");
    EXPECT_EXIT(loadTile(4), ::testing::ExitedWithCode(1), "Tile data of entry 4 is damaged");
    EXPECT_EXIT(loadTile(5), ::testing::ExitedWithCode(1), "Tile data of entry 5 is damaged");
}

TEST_F(TileMaps, DrawsEachKindOfCell)
{
    setView1();
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            SCOPED_TRACE(testing::Message() << "cell pixel " << c << "," << r);
            EXPECT_EQ(px(c, r), bg(c, r));
            EXPECT_EQ(px(16 + c, r), opaque(c, r));
            EXPECT_EQ(px(32 + c, r), kMarker);  // 8000h keeps what the buffer had
            EXPECT_EQ(px(48 + c, r), maskedAt(c, r, bg(48 + c, r)));
            // Bit 14 changes nothing here: 0xC001 draws like 0x8001.
            EXPECT_EQ(px(64 + c, r), maskedAt(c, r, bg(64 + c, r)));
            EXPECT_EQ(px(80 + c, r), bg(80 + c, r));  // a tile the set does not have
            EXPECT_EQ(px(96 + c, r), bg(96 + c, r));
        }
}

TEST_F(TileMaps, ScrollsMapAndBackgroundApart)
{
    ViewX = 37;
    ViewY = 21;
    _BackX = 100;
    _BackY = 50;
    setView1();
    // Opaque cell (3, 2) covers world 48..63 x 32..47.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(px(11 + c, 11 + r), opaque(c, r));
    EXPECT_EQ(px(0, 0), bg(100, 50));
    EXPECT_EQ(px(319, 199), bg(419, 249));
    // ViewX 37 is two cells and 5 pixels, so the leftmost column starts 5 pixels left of the
    // window and its background with it: 100 - 5 = 95.
    EXPECT_EQ(px(-5, 0), bg(95, 50));

    // Background rows beyond the picture come out black, never from outside it.
    _BackY = kPictureRows - 10;
    setView1();
    // Row 9 shows picture row 290 + 9 = 299, the last one; row 10 would need row 300.
    EXPECT_EQ(px(0, 9), bg(100, kPictureRows - 1));
    EXPECT_EQ(px(0, 10), 0);
}

TEST_F(TileMaps, CoversTheWindowWhateverTheScrollPhase)
{
    // Thirteen tile rows make 208 lines, less the oy cut off at the top: 208 - 3 = 205. From oy 9
    // on that would leave fewer than 200, so a further row is needed, and drawing stops at the
    // window's 200 lines.
    struct Rows {
        int oy, drawn;
    } rows[] = {{0, 208}, {3, 205}, {8, 200}, {9, 200}, {12, 200}, {15, 200}};
    for (const Rows& c : rows) {
        std::fill(screen.begin(), screen.end(), kMarker);
        ViewX = 0;
        ViewY = 32 + c.oy;
        setView1();
        EXPECT_NE(px(100, c.drawn - 1), kMarker) << "oy " << c.oy;
        EXPECT_EQ(px(100, c.drawn), kMarker) << "oy " << c.oy;
        EXPECT_EQ(px(100, -1), kMarker) << "oy " << c.oy;
    }
    // Columns are not cut at the left: 21 of them, 336 pixels, start at -ox and end at 335 - ox,
    // so even ox 15 reaches pixel 320, just past the window's last, 319.
    struct Columns {
        int ox, first, last;
    } columns[] = {{0, 0, 335}, {5, -5, 330}, {15, -15, 320}};
    for (const Columns& c : columns) {
        std::fill(screen.begin(), screen.end(), kMarker);
        ViewX = 160 + c.ox;
        ViewY = 64;
        setView1();
        EXPECT_EQ(px(c.first - 1, 100), kMarker) << "ox " << c.ox;
        EXPECT_NE(px(c.first, 100), kMarker) << "ox " << c.ox;
        EXPECT_NE(px(c.last, 100), kMarker) << "ox " << c.ox;
        EXPECT_EQ(px(c.last + 1, 100), kMarker) << "ox " << c.ox;
    }
}

}  // namespace
