#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/files/pictures.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "world/camera.h"

namespace {

struct ViewCase {
    const char* name;
    std::function<void()> view;
    char multiScroll;
    int viewX, viewY;                     // before
    int wantX, wantY, wantBackX, wantBackY;
};

class CameraView : public ::testing::Test {
protected:
    void SetUp() override
    {
        _MapXSize = 200;  // 3200 pixels
        MapYSize = 100;   // 1600 pixels
        SCRHeight = 200;
        // A stage's background picture: 656 x 480.
        background_.assign(static_cast<size_t>(BackGroundStride) * 480, 7);
        _BackGround = background_.data();
        BackGroundSize = background_.size();
    }
    void TearDown() override
    {
        MultiScroll = 0;
        _BackGround = nullptr;
        BackGroundSize = 0;
    }
    std::vector<unsigned char> background_;
};

TEST_F(CameraView, ClampsThenDerivesTheBackgroundOrigin)
{
    const ViewCase cases[] = {
        // Inside the map: only the origin is derived.
        {"stages 1-2", processViewBackXY, 0, 1000, 600, 1000, 600, 250 % 320 + 16, 48},
        {"stages 1-2 deep", processViewBackXY, 0, 1400, 1300, 1400, 1300, 350 % 320 + 16, 18},
        {"stages 1-2 low", processViewBackXY, 0, -5, -9, 0, 0, 16, 98},
        {"stages 1-2 right", processViewBackXY, 0, 5000, 5000, 3200 - 324, 1400, (2876 / 4) % 320 + 16, 18},
        {"stage 0 left stop", processStage0ViewBackXY, 0, 500, 100, 1112, 100, 278 % 320 + 16, 90},
        {"stage 0 right", processStage0ViewBackXY, 0, 4000, 1200, 3200 - 322, 1200, (2878 / 4) % 320 + 16, 70},
        {"stage 3", processStage3ViewBackXY, 0, 700, 400, 700, 400, 350 % 320 + 16, (400 - 300) / 8 + 16},
        // Stage 3 high up would start the window above the picture: it starts at the top.
        {"stage 3 high", processStage3ViewBackXY, 0, 700, 100, 700, 100, 350 % 320 + 16, 0},
        {"stage 3 top", processStage3ViewBackXY, 0, 700, -40, 700, 0, 350 % 320 + 16, 0},
        {"stage 6", processStage6ViewBackXY, 0, 1300, 520, 1300, 520, 162 + 16, 22},
        {"stage 7", processStage7ViewBackXY, 0, 1000, 890, 1000, 890, 62 + 16, 55},
        {"boss 1 layered", processBossViewBackXY, 1, 100, 300, 100, 300, 16, 200},
        {"boss 1 flat", processBossViewBackXY, 0, 100, 120, 100, 120, 66, 36},
        {"boss 2 right stop", processBoss2ViewBackXY, 0, 900, 184, 184, 184, 16, 0},
        {"boss 3", processBoss3ViewBackXY, 0, 50, 118, 50, 118, 16, 0},
        {"boss 4", processBoss4ViewBackXY, 0, 5000, 119, 3200 - 322, 119, 16, 80},
        {"event stage", processStage3EventViewBackXY, 0, 145, 200, 145, 200, 72 + 16, 10},
        {"special room", processStageSpecial_EventViewBackXY, 0, 10, 39, 10, 39, 16, 16},
        {"final boss pinned", processBossOckViewBackXY, 0, 900, 900, 64, 16, 1234, 567},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        MultiScroll = c.multiScroll;
        ViewX = c.viewX;
        ViewY = c.viewY;
        _BackX = 1234;
        _BackY = 567;
        c.view();
        EXPECT_EQ(ViewX, c.wantX);
        EXPECT_EQ(ViewY, c.wantY);
        EXPECT_EQ(_BackX, c.wantBackX);
        EXPECT_EQ(_BackY, c.wantBackY);
    }
}

TEST_F(CameraView, AMapSmallerThanTheWindowPinsTheViewAndIsDrawnInsideItsPictures)
{
    // 160 x 80 pixels: both upper limits are negative. The map, the background and the window
    // are heap blocks of their exact sizes, so a read outside any of them stops the sanitizer run.
    std::vector<unsigned short> map(10 * 5, 0);
    map[0] = 0x8000;  // a cell that draws nothing
    _Map = map.data();
    _MapXSize = 10;
    MapYSize = 5;
    std::vector<unsigned char> screen(SCREEN_BUFFER_SIZE, 0);
    VirtualBuffer = screen.data() + VIRTUAL_BUFFER_OFFSET;
    ViewX = 40;
    ViewY = 40;
    processViewBackXY();
    EXPECT_EQ(ViewX, 160 - 324);
    EXPECT_EQ(ViewY, 80 - 200);
    // The formula's column, (-164 / 4) % 320 + 16, lies left of the picture.
    EXPECT_EQ(_BackX, 0);
    EXPECT_EQ(_BackY, 98 - (80 - 200) / 12);
    setView1();
    // Outside the map the background shows.
    EXPECT_EQ(VirtualBuffer[0], 7);
    VirtualBuffer = nullptr;
    _Map = nullptr;
}

TEST_F(CameraView, TheStage4BackgroundDriftsHalfAPixelAFrame)
{
    ViewX = 640;
    ViewY = 900;
    processStage4ViewBackXY(0);
    EXPECT_EQ(_BackX, 16);  // (0 + 320) mod 320
    processStage4ViewBackXY(3);
    EXPECT_EQ(_BackX, 17);
    EXPECT_EQ(_BackY, 46);
}

}  // namespace
