// What each graphics loader does with an entry, as fuzz targets: the loader's checks and, when
// they accept the bytes, the code that then uses them (drawing, rendering, floor queries).
// Shared by the mutation tests that CI runs and by the libFuzzer program of tests/fuzz.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/files/graphics_formats.h"
#include "engine/files/pictures.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/maps/tile_map.h"
#include "engine/video/tile_renderer.h"
#include "engine/maps/zmap.h"

namespace loader_targets {

inline bool spriteSet(const uint8_t* data, size_t size)
{
    std::vector<SpriteRecord> sprites;
    if (!parseSpriteSet(data, size, sprites))
        return false;
    std::vector<unsigned char> pixels(40 * 30);
    Canvas canvas{pixels.data(), 40, 40, 30};
    for (const SpriteRecord& s : sprites)
        for (int pos : {-50, -3, 10, 35})
            for (bool flip : {false, true})
                drawSpriteRows(canvas, pos, pos / 2, s.data, s.width, s.height, flip, flip ? SpriteInk::Copy : SpriteInk::Mist);
    return true;
}

inline bool frameSet(const uint8_t* data, size_t size, int infoSize)
{
    std::vector<FrameRecord> frames;
    std::vector<PartRecord> parts;
    if (!parseFrameSet(data, size, infoSize, frames, parts))
        return false;
    for (const FrameRecord& f : frames)
        if (f.first < 0 || static_cast<size_t>(f.first) + f.parts > parts.size())
            std::abort();  // an accepted frame must name parts that exist
    return true;
}

inline bool picture(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> out(1024);
    return decodePCX(data, size, out.data(), out.size());
}

inline bool tileMap(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    std::vector<uint16_t> cells;
    return parseTileMap(data, size, width, height, cells);
}

// Renders views at several scroll phases over a map of every kind of cell with the tile set.
inline bool tileSet(const uint8_t* data, size_t size)
{
    TileSetRecord tiles;
    if (!parseTileSet(data, size, tiles))
        return false;
    std::vector<unsigned char> screen(SCREEN_BUFFER_SIZE);
    std::vector<unsigned char> background(656 * 240, 3);
    std::vector<uint16_t> cells;
    for (int i = 0; i < 24 * 16; ++i)
        cells.push_back(static_cast<uint16_t>(i % 3 == 0 ? 0x8000 + i % 5 : i % 4));
    std::vector<unsigned char*> opaque, masked;
    for (const unsigned char* t : tiles.opaque)
        opaque.push_back(const_cast<unsigned char*>(t));
    for (const auto& t : tiles.masked)
        masked.push_back(const_cast<unsigned char*>(t.first));
    VirtualBuffer = screen.data() + VIRTUAL_BUFFER_OFFSET;
    _Map = cells.data();
    _MapXSize = 24;
    MapYSize = 16;
    _BackGround = background.data();
    BackGroundSize = background.size();
    _Tile = opaque.data();
    _BTile = masked.data();
    NumPTile = static_cast<int>(opaque.size());
    NumBTile = static_cast<int>(masked.size());
    for (int view : {0, 7, 61})
        for (int back : {-30, 0, 400}) {
            ViewX = view;
            ViewY = view / 2;
            _BackX = back;
            _BackY = back / 3;
            setView1();
        }
    _Tile = _BTile = nullptr;
    NumPTile = NumBTile = 0;
    _Map = nullptr;
    _MapXSize = MapYSize = 0;
    _BackGround = nullptr;
    BackGroundSize = 0;
    VirtualBuffer = nullptr;
    return true;
}

// Queries and changes the floor on and around the map.
inline bool zMap(const uint8_t* data, size_t size)
{
    ZMapRecord z;
    if (!parseZMap(data, size, z))
        return false;
    std::vector<ZTILEATTR> map(static_cast<size_t>(z.xTiles) * static_cast<size_t>(z.yTiles));
    if (!map.empty())
        std::memcpy(static_cast<void*>(map.data()), z.cells, map.size() * sizeof(ZTILEATTR));
    ZMap = map.data();
    X_ZTile = z.xTiles;
    Y_ZTile = z.yTiles;
    for (int x : {-9, 0, 13, 31, 32, 400})
        for (int y : {-1, 5, 23, 24}) {
            getZHeight(x, y);
            getAttrConvey(x, y);
            getAttrSpark(x, y);
            getAttrWarp(x, y);
            changeBlockZHeight(x, y, 7, static_cast<char>(1 + (x & 3)));
            changeAttrConvey(x, y, 3, 2);
        }
    ZMap = nullptr;
    X_ZTile = Y_ZTile = 0;
    return true;
}

}  // namespace loader_targets
