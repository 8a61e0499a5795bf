// The setup program's screen: VGA mode 13h, an off-screen buffer with margins for text that
// flies in from outside, the background picture and the DAC palette.
#pragma once

#include <cstdint>

// The virtual screen is larger than the visible 320 x 200 window so glyphs can start outside
// it; every drawing coordinate of the program is a virtual-screen coordinate.
constexpr int VIRTUAL_WIDTH = 352;
constexpr int VIRTUAL_HEIGHT = 232;
constexpr int VIRTUAL_SIZE = VIRTUAL_WIDTH * VIRTUAL_HEIGHT;
constexpr int VISIBLE_LEFT = 16;
constexpr int VISIBLE_TOP = 16;
constexpr int VISIBLE_OFFSET = VISIBLE_TOP * VIRTUAL_WIDTH + VISIBLE_LEFT;
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;

extern uint8_t* VirtualVideo;
extern uint8_t* BackGround;
extern uint8_t Palette[768];

void setVGAMode(int mode);
void setBorderColor(int colour);

// Allocates and zeroes the virtual screen and the background.
void InitialVirtualVideo();
void DestroyVirtualVideo();

// Shows the visible window of the virtual screen and counts the frame for the light effect.
void VideoCopyAll();
void showBackGround();
// Copies a background rectangle (inclusive, screen coordinates) straight to video memory.
void showBackGroundPart(int x1, int y1, int x2, int y2);

void setBlackPalette();
void setPalette();
// Loads the palette at p percent of its brightness.
void fadeInOutBlack(int percent);
