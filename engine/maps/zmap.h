// The floor of a stage: a height map of 8 x 8-pixel cells over the ground plane. A cell is flat
// or split along a diagonal into two halves of their own height; it also carries conveyor values
// and a byte of electric-floor and warp flags.
#pragma once

#pragma pack(push, 1)
struct ZTILEATTR {
    unsigned short Height1;  // bit 15: flat; else bit 14: split of type 1, clear: type 2
    unsigned short Height2;  // the second half of a split cell
    unsigned char Convey1;
    unsigned char Convey2;
    unsigned char Attr;      // bit 1 / bit 0: electric floor (half 0 / half 1); bits 2-7: warp code
};
#pragma pack(pop)
static_assert(sizeof(ZTILEATTR) == 7);

// Floor heights that are markers, not heights.
constexpr unsigned short ZHeightPit = 3333;
constexpr unsigned short ZHeightOffMap = 9999;

extern ZTILEATTR* ZMap;
extern int X_ZTile, Y_ZTile;
extern int BaseHeight;  // screen row of the ground plane: an actor is drawn at y + BaseHeight - z

// Which half of a split cell a pixel lies in, by (y mod 8, x mod 8).
extern const char BlockType1[8][8];
extern const char BlockType2[8][8];

void loadZTileMap(int entry);
// The cell at (column, row), or nullptr outside the map (a negative column or row included):
// every writer by cell goes through here so that no block near the edge writes past the map.
ZTILEATTR* zCell(int column, int row);
void deleteZTileMap();

// 1 when x is off the map, else 9999 when y is off the map.
unsigned short getZHeight(int x, int y);
// Rewrites the cell at (x, y): 1 flat at h; 2/3 split of type 1, 4/5 of type 2, one half at h and
// the other at the height the pixel has now.
void changeBlockZHeight(int x, int y, int h, char type);
char getAttrConvey(int x, int y);
// Writes conveyor value speed * 16 + direction over a band of ten diagonal cells from (x, y).
void changeAttrConvey(int x, int y, int type, int speed);
char getAttrSpark(int x, int y);
char getAttrWarp(int x, int y);
