// VZSETUP.DAT, the setup program's resource file: a directory of five entries (palette,
// background picture, light object, glyph set, test sample) and the readers of each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

constexpr const char* SETUP_RESOURCE_FILE = "VZSETUP.DAT";
enum SetupResourceEntry { RES_PALETTE = 0, RES_BACKGROUND = 1, RES_LIGHT = 2, RES_GLYPHS = 3, RES_SAMPLE = 4 };

// Opens the file positioned at the entry's data; `size` is what the file holds from there on.
// Null when the file is missing or its directory does not lead into the file. A file that is
// there but cannot be read (its permissions, a directory of its name) ends the program with the
// reason, for every reader: calling it missing would send the user after the wrong mend.
FILE* openResourceEntry(const char* name, int entry, long* size);

void FPloadPal(const char* name, int entry);
void FPloadPCX(const char* name, int entry);
int FPloadSprite(const char* name, int entry);
int16_t FPloadSample(const char* name, int entry);
int FPOpenLight(const char* name, int entry);
void freeSprite();
// The readers behind FPloadSprite and FPOpenLight, over an entry's bytes: false for a damaged
// entry, which leaves no glyphs or no light object loaded.
bool parseGlyphSet(const std::vector<uint8_t>& data);
bool parseLightObject(const std::vector<uint8_t>& data);

// Decodes PCX run-length data into a 320 x 200 picture; the picture's declared size is clipped
// to it. Returns the number of source bytes used.
size_t decodePCX(const uint8_t* data, size_t length, int width, int height, uint8_t* picture);
