// The front end's chain of screen states and the conventions its screens share: menu keys with
// the stick's codes, waited confirm sounds, the fades, the timer rates of menus and of a game.
#pragma once

#include <cstdint>

// The front end's buffers and samples: null or 0 from the start until the title allocates and
// loads them, and again once it has freed them.
extern unsigned char* VESAScreenPTR;   // 640 x 480: the title background, reused by the select screen
extern unsigned char* VESATitlePTR;    // 640 x 480 work picture
extern unsigned char* VESABackPTR;     // 640 x 480: the current menu's background
extern unsigned char* VESALetterPTR;   // 120 x 150: the title's menu box
extern unsigned char* BackBuffer1PTR;  // 7500 bytes
extern unsigned char* BackBuffer2PTR;  // 3750 bytes
extern unsigned char* BackBuffer3PTR;  // 3750 bytes
extern int16_t* TitleX;                // the title's pixel reveal order, 240000 entries each
extern int16_t* TitleY;
extern int16_t SelectWav1, SelectWav2, SelectWav3, TitleWav1, TitleWav2;

constexpr int VESAPictureSize = 640 * 480;
constexpr int VESALetterSize = 18000;
constexpr int BackBuffer1Size = 7500;
constexpr int BackBuffer23Size = 3750;
constexpr int TitleOrderCount = 240000;

// Fills in the stage loops' table of screen states (ProcessPTR) with the screens of every floor.
void installProcessStates();

// The states of this file. loadLogo is the chain's first state: it only sets the menus' rate.
char loadLogo();
// After a confirmed quit: fades out, frees the heroes and their graphics, back to 80 Hz.
char deletePlayer();
// Back to the 640 x 480 screen, cleared, before the title is built again.
char initVESAMode();

// Successors that the screens' own code provides.
char playLogo();
char loadTitle();
