// The per-frame half of the camera: clamps, then the background origin.
#include <algorithm>

#include "engine/files/pictures.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "world/camera.h"

namespace {

// The map is not drawn to its last pixels: the windows stop 4 (or 2) columns short of the edge.
constexpr int kWideStop = 324, kNarrowStop = 322;

// Lower limits first, then upper, so that a map smaller than the window pins the view to the
// upper limit. highX is the largest ViewX allowed.
void clampView(int lowX, int highX)
{
    ViewX = std::max(ViewX, lowX);
    ViewY = std::max(ViewY, 0);
    ViewY = std::min(ViewY, static_cast<int>(MapYSize) * 16 - SCRHeight);
    ViewX = std::min(ViewX, highX);
}

int mapStop(int width)
{
    return static_cast<int>(_MapXSize) * 16 - width;
}

// The background picture repeats every 320 columns and is read from column 16 on.
int wrapBackX(int x)
{
    return x % 320 + 16;
}

// The window of the background picture never starts outside it: stage 3's formula goes above
// the picture's top while the view is high, and a view pinned left of the map's edge gives a
// negative column. Every origin that real play produces elsewhere lies inside already.
constexpr int kLastBackX = BackGroundStride - 320;
constexpr int kWindowRows = 200;

void setBackOrigin(int x, int y)
{
    const int rows = static_cast<int>(BackGroundSize / BackGroundStride);
    _BackX = std::min(std::max(x, 0), kLastBackX);
    _BackY = std::min(std::max(y, 0), rows - kWindowRows);
}

}  // namespace

void processViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(wrapBackX(ViewX / 4), std::max(98 - ViewY / 12, 18));
}

void processStage0ViewBackXY()
{
    clampView(Stage0ViewLeft, mapStop(kNarrowStop));
    setBackOrigin(wrapBackX(ViewX / 4), std::max(98 - ViewY / 12, 70));
}

void processStage3ViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(wrapBackX(ViewX / 2), (ViewY - 300) / 8 + 16);
}

void processStage4ViewBackXY(int frame)
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(wrapBackX(frame / 2 + ViewX / 2), ViewY / 30 + 16);
}

void processStage6ViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(wrapBackX(ViewX / 8), ViewY / 26 + 2);
}

void processStage7ViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(wrapBackX(ViewX / 16), ViewY / 16);
}

void processBossViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    if (MultiScroll) {
        setBackOrigin(16, 200);
    } else {
        setBackOrigin(wrapBackX(ViewX / 2), std::max(ViewY - 110, 36));
    }
}

void processBoss2ViewBackXY()
{
    // The arena's right part belongs to the boss's entrance; the view never goes there.
    clampView(0, 184);
    setBackOrigin(16, 0);
}

void processBoss3ViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(16, 0);
}

void processBoss4ViewBackXY()
{
    clampView(0, mapStop(kNarrowStop));
    setBackOrigin(16, 80);
}

void processStage3EventViewBackXY()
{
    clampView(0, mapStop(kWideStop));
    setBackOrigin(wrapBackX(ViewX / 2), 10);
}

void processStageSpecial_EventViewBackXY()
{
    clampView(0, mapStop(kNarrowStop));
    setBackOrigin(16, 16);
}

void processBossOckViewBackXY()
{
    ViewX = 64;
    ViewY = 16;
}
