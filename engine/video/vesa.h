// The 640x480 256-colour screens (VESA mode 101h): mode set-up, bank switching, and the drawing
// and picture calls of the title, menus and cut-scenes. Pixel (x, y) is byte y * 640 + x of video
// memory, seen through a 64 KB window at A0000h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc.h"

#pragma pack(push, 1)
struct VESAINFO {
    unsigned char data[252];
};
struct VESAMODEINFO {
    uint16_t ModeAttributes;
    uint8_t WinAAttributes;
    uint8_t WinBAttributes;
    uint16_t WinGranularity;
    uint16_t WinSize;
    uint16_t WinASegment;
    uint16_t WinBSegment;
    uint32_t WinFuncPtr;
    uint16_t BytesPerScanLine;
    uint16_t XResolution;
    uint16_t YResolution;
    uint8_t XCharSize;
    uint8_t YCharSize;
    uint8_t NumberOfPlanes;
    uint8_t BitsPerPixel;
    uint8_t NumberOfBanks;
    uint8_t MemoryModel;
    uint8_t BankSize;
};
#pragma pack(pop)
static_assert(sizeof(VESAMODEINFO) == 29);

constexpr int VESA_WIDTH = 640;
constexpr int VESA_HEIGHT = 480;

extern char BankShift;
extern char DualBank;
extern unsigned short CurBank;
extern unsigned short RealSegPtr;
extern PCRealModeCall Rmivesa;

void alloc_realmode(unsigned short size);
void freemem_realmode();
void IntDPMIvesa();
char isVESA();
char getVesaInfo(VESAINFO* info);
char getModeInfo(unsigned short mode, VESAMODEINFO* info);
// The shift that turns a 64 KB bank number into a window position for a window granularity in
// KB (granularity x 2^shift = 64), or -1 when there is none.
int vesaBankShift(unsigned granularity);
void initVESAMode(unsigned short mode);
char isDualBank();
void setVESAMode(unsigned short mode);
void setVESABank(unsigned short bank);
void setW_VESABank(unsigned short bank);
void setR_VESABank(unsigned short bank);
void setVESAStart(unsigned short x, unsigned short y);
void setVESAOffset(unsigned short pixels);

// Decodes the picture's width x height pixels into `dest`, which holds `destSize` bytes; a
// picture larger than that is fatal. `palette` (768 bytes, 6-bit) may be null.
void loadVESAScreenPCX(int entry, unsigned char* dest, unsigned char* palette, size_t destSize);
void drawImageBoxVESA(int x, int y, int w, int h, unsigned char* data);
void bltImageBoxVESA(int x, int y, int sx, int sy, int w, int h, int stride, unsigned char* data);
void putPixelVESA(int x, int y, unsigned char c);
void drawHLineVESA(int x, int y, int len, unsigned char c);
void drawVLineVESA(int x, int y, int len, unsigned char c);
void drawBoxVESA(int x, int y, int w, int h, unsigned char c);
void putSpriteBufferToScreenVESA(int x, int y, int bank, int n, unsigned char* background);
void restoreBufferToScreenVESA(int x, int y, int bank, int n, unsigned char* background);
void clearVESAScreen(unsigned char c);
