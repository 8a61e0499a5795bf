// Ground for the puppets and the commanders: a flat floor at 100 over 1600 x 1200 with a ledge
// (from x 1440 the floor is 40 lower) and a wall (x 1360 to 1375 rises 60), the view on the
// middle of it and an empty slot table.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy_info.h"
#include "engine/video/screen.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/world/effects/effect_fixture.h"

namespace stage3test {

constexpr int kFloor = 100, kLedgeX = 1440, kLow = 60, kWallX = 1360, kWallEnd = 1376, kWall = 160;

class PuppetGround : public effect_test::EffectTest {
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        constexpr int w = 200, h = 150;
        std::vector<fixtures::ZCell> cells(w * h, fixtures::flat_cell(kFloor));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x * 8 >= kLedgeX) cells[static_cast<size_t>(y * w + x)] = fixtures::flat_cell(kLow);
                if (x * 8 >= kWallX && x * 8 < kWallEnd) cells[static_cast<size_t>(y * w + x)] = fixtures::flat_cell(kWall);
            }
        archive(5, {fixtures::zmap(w, h, 100, cells)});
        loadZTileMap(0);
        savedMapYSize_ = MapYSize;
        MapYSize = 75;
        ViewX = 1200;
        ViewY = 1000;
        PauseFlag = 0;
        clearEnemyInfo();
    }
    void TearDown() override
    {
        clearEnemyInfo();
        PauseFlag = 0;
        deleteZTileMap();
        MapYSize = savedMapYSize_;
        EffectTest::TearDown();
    }
    unsigned short savedMapYSize_ = 0;
};

}  // namespace stage3test
