// The synthetic stage of the data set loads through every graphics loader and draws a full,
// scrolled view with parallax layers and scenery sprites.
#include <gtest/gtest.h>

#include "engine/files/frames.h"
#include "engine/video/parallax.h"
#include "engine/files/pictures.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "engine/maps/zmap.h"
#include "tests/engine/graphics_harness.h"
#include "tests/fixtures/art/stage_scenery.h"

namespace {

using graphics_test::kMarker;

class Scenery : public graphics_test::GraphicsTest {
protected:
    // Frees what the test loaded before the base class takes down its own set-up; bank 14 is the
    // one loadSprite fills.
    void TearDown() override
    {
        deleteTileMap();
        deleteZTileMap();
        freeBackFrames();
        freeSprite(14);
        GraphicsTest::TearDown();
    }
};

TEST_F(Scenery, LoadsAndDrawsAScrolledView)
{
    archive(1, {fixtures::scenery_background(true)});
    archive(3, {fixtures::scenery_frames()});
    archive(4, {fixtures::scenery_sprites()});
    // The entries' order matches the numbers passed below: map 0, tiles 1, height map 2.
    archive(5, {fixtures::scenery_map(120), fixtures::scenery_tiles(), fixtures::scenery_zmap(120)});
    loadPCX(0);
    loadMap(0);
    loadTile(1);
    loadZTileMap(2);
    loadSprite(0, 14);
    loadNFSFrames(0, &BackFrameInfo, &BackFrame);

    EXPECT_EQ(BaseHeight, 100);
    EXPECT_EQ(getZHeight(10, 10), 9999);  // the wall
    EXPECT_EQ(getZHeight(10, 200), 0);
    for (int frame = 0; frame < 3; ++frame) {
        ViewX = 300 + frame * 37;
        ViewY = 40 + frame * 5;
        // ViewX runs 300, 337, 374, so this wraps to 300, 17, 54 and the background's seam is
        // crossed between frames.
        _BackX = ViewX % 320;
        _BackY = 0;
        // The layers go into the background picture first, since setView1 draws the view from it
        // and the frame then goes on top.
        makeBackScroll1(102);
        setView1();
        showBackFrame(ViewX + 100, ViewY + 150, 3);
    }
    // Counts screen pixels still holding the marker; a pixel drawn in that same colour would count
    // too.
    int untouched = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            untouched += px(x, y) == kMarker;
    EXPECT_EQ(untouched, 0);
}

}  // namespace
