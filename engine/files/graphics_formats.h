// The checks behind the graphics loaders: each parser takes an archive entry's bytes and says
// whether they are sound, without ending the program, so that the loaders and the fuzz targets
// share one definition of a well-formed entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// No sprite, tile or picture of the game is larger than this in either direction.
constexpr int MaxSpriteSide = 4096;

struct SpriteRecord {
    int width = 0;
    int height = 0;
    size_t size = 0;
    const unsigned char* data = nullptr;  // into the entry's bytes
};
// Checks that `size` bytes hold `rows` rows of runs whose pixels stay within `width` columns
// (and, where skips are drawn as background, whose skips do too).
bool runRowsValid(const unsigned char* data, size_t size, int rows, int width, bool skipsDraw);
bool parseSpriteSet(const unsigned char* data, size_t size, std::vector<SpriteRecord>& out);

// A frame set: frame records of `infoSize` bytes (7 with move bytes, 5 without), then parts.
struct FrameRecord {
    unsigned char parts;
    int32_t first;
    int8_t moveX;
    int8_t moveY;
};
struct PartRecord {
    int16_t sprite;
    int16_t dx;
    int16_t dy;
};
bool parseFrameSet(const unsigned char* data, size_t size, int infoSize, std::vector<FrameRecord>& frames,
                   std::vector<PartRecord>& parts);

// PCX: the window size from the header, then the pixels decoded into out (at most capacity
// bytes; what the data does not cover is zero). False for a picture without pixels or one
// larger than capacity.
bool pcxSize(const unsigned char* data, size_t size, long& width, long& height);
bool decodePCX(const unsigned char* data, size_t size, unsigned char* out, size_t capacity);

// Tile map: width, height and the cells.
bool parseTileMap(const unsigned char* data, size_t size, int& width, int& height, std::vector<uint16_t>& cells);

// Tile set: opaque tiles of 256 bytes, masked tiles as row runs of exactly 16 rows.
struct TileSetRecord {
    std::vector<const unsigned char*> opaque;
    std::vector<std::pair<const unsigned char*, size_t>> masked;
};
bool parseTileSet(const unsigned char* data, size_t size, TileSetRecord& out);

// Z map: the header and the position of the cell records.
struct ZMapRecord {
    int xTiles = 0;
    int yTiles = 0;
    int baseHeight = 0;
    const unsigned char* cells = nullptr;
};
bool parseZMap(const unsigned char* data, size_t size, ZMapRecord& out);
