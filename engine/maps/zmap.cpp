#include "engine/maps/zmap.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/files/archives.h"
#include "engine/files/entry_reader.h"
#include "engine/system/fatal.h"
#include "engine/files/graphics_formats.h"

ZTILEATTR* ZMap = nullptr;
int X_ZTile = 0, Y_ZTile = 0;
int BaseHeight = 0;

namespace {

constexpr unsigned short FlatBit = 0x8000;
constexpr unsigned short Split1Bit = 0x4000;
constexpr unsigned short Split2Bit = 0x2000;

struct BlockChange {
    unsigned short splitBit;
    bool firstNew;  // the first half (first height word) takes the new height
};
constexpr BlockChange BlockChanges[4] = {{Split1Bit, false}, {Split1Bit, true}, {Split2Bit, true}, {Split2Bit, false}};

// Direction bits of the conveyor value by conveyor type.
constexpr int ConveyDirection[9] = {0, 9, 1, 5, 4, 6, 2, 10, 8};

// The cell under a pixel; nullptr off the map (callers outside the map get nothing back and
// change nothing).
ZTILEATTR* cellAt(int x, int y)
{
    if (!ZMap || x < 0 || y < 0 || x / 8 >= X_ZTile || y / 8 >= Y_ZTile)
        return nullptr;
    return &ZMap[x / 8 + (y / 8) * X_ZTile];
}

// 0 for the first half of a split cell (and for a flat cell), 1 for the second.
int halfOf(const ZTILEATTR& c, int x, int y)
{
    if (c.Height1 & FlatBit)
        return 0;
    const char (*block)[8] = (c.Height1 & Split1Bit) ? BlockType1 : BlockType2;
    return block[y & 7][x & 7];
}

unsigned short cellHeight(const ZTILEATTR& c, int x, int y)
{
    if (c.Height1 & FlatBit)
        return c.Height1 & 0x7FFF;
    unsigned short word = halfOf(c, x, y) ? c.Height2 : c.Height1;
    return (c.Height1 & Split1Bit) ? (word & 0x3FFF) : (word & 0x1FFF);
}

}  // namespace

ZTILEATTR* zCell(int column, int row)
{
    if (!ZMap || column < 0 || row < 0 || column >= X_ZTile || row >= Y_ZTile)
        return nullptr;
    return &ZMap[column + row * X_ZTile];
}

// 1 in the upper-left half, x + y <= 6.
const char BlockType1[8][8] = {
    {1, 1, 1, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 1, 0, 0},
    {1, 1, 1, 1, 1, 0, 0, 0},
    {1, 1, 1, 1, 0, 0, 0, 0},
    {1, 1, 1, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};
// 1 in the upper-right half, x > y.
const char BlockType2[8][8] = {
    {0, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
};

bool parseZMap(const unsigned char* data, size_t size, ZMapRecord& out)
{
    EntryReader in(data, size);
    out.xTiles = in.i32();
    out.yTiles = in.i32();
    out.baseHeight = in.i32();
    if (!in.ok() || out.xTiles < 0 || out.yTiles < 0 ||
        static_cast<uint64_t>(out.xTiles) * static_cast<uint64_t>(out.yTiles) * sizeof(ZTILEATTR) > in.remaining())
        return false;
    out.cells = data + in.position();
    return true;
}

void loadZTileMap(int entry)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    ZMapRecord record;
    if (!parseZMap(bytes.data(), bytes.size(), record))
        fatalError("\n%s: ZMap data of entry %d is damaged!", FMerg5.name, entry);
    deleteZTileMap();
    size_t cells = static_cast<size_t>(record.xTiles) * static_cast<size_t>(record.yTiles);
    ZMap = new (std::nothrow) ZTILEATTR[cells];
    if (!ZMap)
        fatalError("\nNot enough Memory to laod ZMap!");
    // The records are packed little-endian, the layout of ZTILEATTR on this machine.
    std::memcpy(static_cast<void*>(ZMap), record.cells, cells * sizeof(ZTILEATTR));
    X_ZTile = record.xTiles;
    Y_ZTile = record.yTiles;
    BaseHeight = record.baseHeight;
}

void deleteZTileMap()
{
    delete[] ZMap;
    ZMap = nullptr;
    X_ZTile = 0;
    Y_ZTile = 0;
}

unsigned short getZHeight(int x, int y)
{
    if (x < 0 || x / 8 >= X_ZTile)
        return 1;
    if (y < 0 || y / 8 >= Y_ZTile)
        return ZHeightOffMap;
    return cellHeight(ZMap[x / 8 + (y / 8) * X_ZTile], x, y);
}

void changeBlockZHeight(int x, int y, int h, char type)
{
    ZTILEATTR* c = cellAt(x, y);
    if (!c)
        return;
    if (type < 1 || type > 5)
        return;
    unsigned short old = cellHeight(*c, x, y);
    unsigned short wanted = static_cast<unsigned short>(h);
    if (type == 1) {
        c->Height1 = wanted + FlatBit;
        return;
    }
    // Types 2 and 3 split along BlockType1, 4 and 5 along BlockType2; the table says which half
    // takes the new height.
    const BlockChange& change = BlockChanges[type - 2];
    c->Height1 = (change.firstNew ? wanted : old) + change.splitBit;
    c->Height2 = (change.firstNew ? old : wanted) + change.splitBit;
}

char getAttrConvey(int x, int y)
{
    const ZTILEATTR* c = cellAt(x, y);
    if (!c)
        return 0;
    return halfOf(*c, x, y) ? c->Convey2 : c->Convey1;
}

void changeAttrConvey(int x, int y, int type, int speed)
{
    // No conveyor is built with another type; such a call leaves the floor as it is.
    if (type < 0 || type > 8 || x < 0 || y < 0)
        return;
    unsigned char v = static_cast<unsigned char>(speed * 16 + ConveyDirection[type]);
    int cx = x / 8, cy = y / 8;
    for (int i = 0; i < 10; ++i) {
        int row = cy + i;
        if (!ZMap || row >= Y_ZTile)
            break;
        ZTILEATTR* line = &ZMap[row * X_ZTile];
        if (cx + i < X_ZTile)
            line[cx + i].Convey2 = v;
        for (int k = 1; k <= 5; ++k)
            if (cx + i + k < X_ZTile)
                line[cx + i + k].Convey1 = v;
    }
}

char getAttrSpark(int x, int y)
{
    const ZTILEATTR* c = cellAt(x, y);
    if (!c)
        return 0;
    return halfOf(*c, x, y) ? (c->Attr & 1) : (c->Attr & 2);
}

char getAttrWarp(int x, int y)
{
    const ZTILEATTR* c = cellAt(x, y);
    return c ? static_cast<char>(c->Attr >> 2) : 0;
}
