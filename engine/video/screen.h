// The play-mode drawing buffer and its copy to mode 13h video memory.
//
// The buffer holds 334 rows of 384 bytes; the visible 320 x 200 window starts at row 67, column
// 32, so sprites may overhang the window by 32 columns and 67 rows without per-pixel clipping.
// Drawing addresses it as VirtualBuffer + row * 384 + column, relative to the window.
#pragma once

#include <cstdint>

constexpr int SCREEN_STRIDE = 384;
constexpr int SCREEN_ROWS = 334;
constexpr int SCREEN_BUFFER_SIZE = SCREEN_STRIDE * SCREEN_ROWS;   // 128256
constexpr int SCREEN_MARGIN_X = 32;
constexpr int SCREEN_MARGIN_Y = 67;
constexpr int VIRTUAL_BUFFER_OFFSET = SCREEN_MARGIN_Y * SCREEN_STRIDE + SCREEN_MARGIN_X;   // 25760

// ScreenMemoryBuffer itself is allocated by start-up and declared in engine/system/run_settings.h.
extern unsigned char* VirtualBuffer;
extern int ViewX, ViewY;
extern int SCRHeight;
extern void (*setViewPTR)();
extern void (*bltViewPagePTR)(int);

// Status-display positions.
extern int SDPositionY, HeatGaugeBorderY, EnergyBarBorderY, CharNumY;
extern unsigned char* HeatGaugeOffsetY;
extern unsigned char* EnergyBarOffsetY;

// The video mode last set through setVGAMode (3 = text).
extern unsigned short CurrentVideoMode;

void setVGAMode(unsigned short mode);
void setBorderColor(unsigned char colour);
void clearVGA();
void setScreenSize(char);
// Copies the window, shifted down by rowOffset rows (the screen shake), to video memory and
// waits for the end of a vertical retrace. The shift is limited to the margins.
void bltViewPage(int rowOffset);
void bltViewPage2();
