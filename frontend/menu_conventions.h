// What every front-end screen shares: the buffers and sounds the title builds for the menus, the
// play mode, and the way menus read keys, confirm with a sound, fade and pace themselves.
#pragma once

#include <cstdint>

// The title background (640 x 480), the work picture (title picture, read-me pages, control
// pictures) and the current menu's 500 x 480 background; 307200 bytes each.
extern unsigned char* VESAScreenPTR;
extern unsigned char* VESATitlePTR;
extern unsigned char* VESABackPTR;
// The title's 120 x 150 menu box.
extern unsigned char* VESALetterPTR;
// Label, knob and icon strips: 7500 bytes, then 3750 and 3750.
extern unsigned char* BackBuffer1PTR;
extern unsigned char* BackBuffer2PTR;
extern unsigned char* BackBuffer3PTR;
// The title reveal order: 240000 x and y positions.
extern short* TitleX;
extern short* TitleY;
// Library sample slots of the menu sounds (-1 when not loaded).
extern short SelectWav1, SelectWav2, SelectWav3, TitleWav1, TitleWav2;
// 1 = one player, 2 = two players.
extern char PlayMODE;

// Scan codes the menus read.
constexpr uint8_t KEY_ESC = 1, KEY_ENTER = 28, KEY_SPACE = 57;
constexpr uint8_t KEY_UP = 72, KEY_DOWN = 80, KEY_LEFT = 75, KEY_RIGHT = 77;

// A menu direction: the arrow key, or the stick's report of the same direction.
char menuKey(uint8_t key, uint8_t joystickCode);
// Consumes both, so that one press moves one step.
void clearMenuKey(uint8_t key, uint8_t joystickCode);
// A joystick button, when the stick is in use.
char menuButton();

// Plays a confirming sound on channel 0 and waits until it has finished.
void playConfirmSound(short sample);

// The master palette faded in (0..100 %) or out over 101 ticks, or quickly over 26 ticks.
void fadeInMenu();
void fadeOutMenu();
void quickFadeIn();
void quickFadeOut();
