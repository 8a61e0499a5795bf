/*
 * Loads a stage's map and tile set from archive entries into the global arrays, and frees them
 * again. The parse functions check an entry and fill plain records without touching the globals;
 * loadMap and loadTile then drop the old data and copy the new in. The counts and sizes always go
 * with the arrays, so the free functions reset both together. loadBack and saveMap work on single
 * files instead of archive entries.
 */
#include "engine/maps/tile_map.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/entry_reader.h"
#include "engine/system/fatal.h"
#include "engine/files/graphics_formats.h"
#include "engine/files/pictures.h"
#include "platform/pc.h"

unsigned short* _Map = nullptr;
unsigned short _MapXSize = 0;
unsigned short MapYSize = 0;
int _Map2XSize = 0;
unsigned char** _Tile = nullptr;
unsigned char** _BTile = nullptr;
int NumPTile = 0;
int NumBTile = 0;

namespace {

constexpr int TileBytes = 256;
constexpr const char* NoTileMemory = "\nNot Enough Memory to load Tile!";
constexpr size_t RawBackGround = 656 * 480;

void freeMap()
{
    // Deleting null is allowed and everything is reset, so this may run before the first load or
    // twice in a row.
    delete[] _Map;
    _Map = nullptr;
    _MapXSize = 0;
    MapYSize = 0;
    _Map2XSize = 0;
}

void freeTiles()
{
    // The counts say how many tile pointers have been filled in, and only those are deleted.
    for (int i = 0; i < NumPTile; ++i)
        delete[] _Tile[i];
    delete[] _Tile;
    for (int i = 0; i < NumBTile; ++i)
        delete[] _BTile[i];
    delete[] _BTile;
    _Tile = nullptr;
    _BTile = nullptr;
    NumPTile = 0;
    NumBTile = 0;
}

}  // namespace

// Reads width, height and then the cells row by row, all as 16-bit words. The size is checked
// before the vector grows, so a damaged header cannot ask for more cells than the entry holds: 40
// x 30 needs 2400 bytes after the header.
bool parseTileMap(const unsigned char* data, size_t size, int& width, int& height, std::vector<uint16_t>& cells)
{
    EntryReader in(data, size);
    width = in.u16();
    height = in.u16();
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!in.ok() || count * 2 > in.remaining())
        return false;
    cells.resize(count);
    for (uint16_t& c : cells)
        c = in.u16();
    return in.ok();
}

// The record keeps plain pointers to the tile data, not copies, so the data must outlive it.
bool parseTileSet(const unsigned char* data, size_t size, TileSetRecord& out)
{
    out.opaque.clear();
    out.masked.clear();
    EntryReader in(data, size);
    unsigned opaque = in.u16();
    unsigned masked = in.u16();
    // This is the least the entry can hold: 256 bytes per opaque tile and a size word per masked
    // one. Ten opaque and five masked tiles need 2570 bytes.
    if (!in.ok() || static_cast<size_t>(opaque) * TileBytes + static_cast<size_t>(masked) * 2 > in.remaining())
        return false;
    for (unsigned i = 0; i < opaque; ++i)
        out.opaque.push_back(in.bytes(TileBytes));
    for (unsigned i = 0; i < masked; ++i) {
        size_t bytes = in.u16();
        const unsigned char* tile = in.bytes(bytes);
        // The runs are checked here as 16 rows of 16 pixels, because a drawer that follows them
        // has no size to stop at.
        if (!tile || !runRowsValid(tile, bytes, 16, 16, true))
            return false;
        out.masked.emplace_back(tile, bytes);
    }
    return in.ok();
}

void loadMap(int entry)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    int width = 0, height = 0;
    std::vector<uint16_t> cells;
    if (!parseTileMap(bytes.data(), bytes.size(), width, height, cells))
        fatalError("\n%s: Map data of entry %d is damaged!", FMerg5.name, entry);
    // The old map goes only after the new one has parsed.
    freeMap();
    _Map = new (std::nothrow) unsigned short[cells.size()];
    if (!_Map)
        fatalError("\nNot Enough Memory to load Map!\nMapXSize = %d\nMapYSize = %d", width, height);
    std::copy(cells.begin(), cells.end(), _Map);
    _MapXSize = static_cast<unsigned short>(width);
    MapYSize = static_cast<unsigned short>(height);
    _Map2XSize = _MapXSize * 2;
}

void loadTile(int entry)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    TileSetRecord tiles;
    if (!parseTileSet(bytes.data(), bytes.size(), tiles))
        fatalError("\n%s: Tile data of entry %d is damaged!", FMerg5.name, entry);
    freeTiles();

    _Tile = new (std::nothrow) unsigned char*[tiles.opaque.size()];
    if (!_Tile)
        fatalError("\nNot Enough Memory to load Tile!");
    for (const unsigned char* tile : tiles.opaque) {
        // The count rises only after a tile has its memory, so it never covers an unset pointer
        // that freeTiles would delete.
        _Tile[NumPTile] = newLoadedBytes(TileBytes, NoTileMemory);
        std::memcpy(_Tile[NumPTile++], tile, TileBytes);
    }
    _BTile = new (std::nothrow) unsigned char*[tiles.masked.size()];
    if (!_BTile)
        fatalError("\nNot Enough Memory to load Tile!");
    for (const auto& [tile, size] : tiles.masked) {
        // Masked tiles vary in length, so each gets its own size, which is not kept afterwards;
        // the row ends in the data mark where it stops.
        _BTile[NumBTile] = newLoadedBytes(size, NoTileMemory);
        std::memcpy(_BTile[NumBTile++], tile, size);
    }
}

void deleteTileMap()
{
    freeBackGround();
    freeMap();
    freeTiles();
}

void loadBack(char* name)
{
    FILE* fp = pc_fopen(name, "rb");
    if (!fp)
        fatalError("\nCannot open Background file!");
    std::vector<unsigned char> picture(RawBackGround);
    size_t got = std::fread(picture.data(), 1, picture.size(), fp);
    std::fclose(fp);
    // A file shorter than 314880 bytes leaves the rest of the picture at colour 0; anything beyond
    // that size is not read.
    std::memset(picture.data() + got, 0, picture.size() - got);
    freeBackGround();
    _BackGround = newLoadedBytes(RawBackGround, "\nNot Enough Memory!");
    std::memcpy(_BackGround, picture.data(), RawBackGround);
    BackGroundSize = RawBackGround;
}

void saveMap(char* name)
{
    constexpr int FirstRow = 101, Rows = 16;
    // The last row written is 116, so the map needs at least 117 rows, and three columns leave one
    // once both edge columns are dropped.
    if (!_Map || MapYSize < FirstRow + Rows || _MapXSize < 3)
        fatalError("\nCannot save MAP file!");
    std::string path = pc_host_path(name);
    std::string temporary = path + ".tmp";
    FILE* fp = std::fopen(temporary.c_str(), "wb");
    if (!fp)
        fatalError("\nCannot open MAP file!");
    int width = _MapXSize - 2;
    std::vector<unsigned char> out;
    // Low byte first, the order in the file: 8001h is written as 01h, 80h.
    auto put16 = [&out](unsigned v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    put16(width);
    put16(Rows);
    // Columns 1 to width skip the first and last of the map. A map 42 cells wide gives 40 columns
    // and a file of 4 + 40 * 16 * 2 = 1284 bytes.
    for (int row = FirstRow; row < FirstRow + Rows; ++row)
        for (int col = 1; col <= width; ++col)
            put16(_Map[row * _MapXSize + col]);
    bool written = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
    // The file is closed even after a short write, and a failed close counts as a failed write
    // because buffered data may be lost there.
    written = std::fclose(fp) == 0 && written;
    // The real name is touched only by the rename, so a failed write leaves an earlier map file as
    // it was.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        fatalError("\nCannot open MAP file!");
    }
}
