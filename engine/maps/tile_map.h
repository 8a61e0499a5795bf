// A stage's scenery: the map of 16 x 16 cells and its tile set. Cell values: 0 background,
// 1 to 7FFFh opaque tile, 8000h nothing drawn, 8001h and above masked tile (value & 3FFFh).
#pragma once

extern unsigned short* _Map;
extern unsigned short _MapXSize;
extern unsigned short MapYSize;
extern int _Map2XSize;  // bytes per map row

// Opaque tiles: 16 rows of 16 pixels. Masked tiles: 16 rows of runs {skip, count, pixels}
// ended by a count of 255, every skip showing the background.
extern unsigned char** _Tile;
extern unsigned char** _BTile;
extern int NumPTile;
extern int NumBTile;

void loadMap(int entry);
void loadTile(int entry);
// Frees the background picture, the map and the tile set.
void deleteTileMap();

// Development tools: a raw 656 x 480 background from a file, and map rows 101-116 to a file.
void loadBack(char* name);
void saveMap(char* name);
