// PCX pictures of archive 1: the stage background and the full-screen pictures of the screens.
#pragma once

#include <cstddef>

// The stage's background picture, 656 pixels a row; BackGroundSize is its length in bytes.
extern unsigned char* _BackGround;
extern size_t BackGroundSize;
constexpr int BackGroundStride = 656;

// Decodes the picture into a new _BackGround of the picture's size.
void loadPCX(int entry);
// A 320 x 200 picture straight to video memory.
void showLoadingScreenPCX(int entry);
// *out = a new 64000-byte (320 x 200) / 256000-byte (640 x 400) buffer holding the picture,
// owned by the caller.
void loadPCX2Buffer(int entry, unsigned char** out);
void loadWarpPCX(int entry, unsigned char** out);
// Decodes a PCX entry of archive 1 into `out` of `capacity` bytes; a picture larger than the
// buffer, or one without pixels, ends the program.
void loadPCXInto(int entry, unsigned char* out, size_t capacity);
// Frees _BackGround.
void freeBackGround();

// A 320 x 200 picture kept in memory for the end of the logo; shown by setLogoEnding (nothing is
// shown while none is kept).
extern unsigned char* LogoEnding;
void setLogoEnding();
