// The master palette (256 colours of 6-bit red, green and blue) and every routine that writes the
// VGA DAC in play: whole palettes, fades, and the colour cycles and heat colours of small ranges.
#pragma once

extern unsigned char Palette[768];
extern char FanPalet[5];
extern const char FanPalR[5], FanPalG[5], FanPalB[5];
extern const char OckPalR[7], OckPalG[7], OckPalB[7];

// Archive-1 palette entries: 768 bytes as stored.
void loadPal(int entry);
unsigned char* loadPal2(int entry);   // new[] array, owned by the caller

void setBlackPalette();
void setPalette();
void setPalette2(const unsigned char* palette);
void getPalette();

// Fades from the master copy; pct runs 0..100 over successive paced ticks.
void fadeInOutBlack(int pct);
void fadeInOutWhite(int pct);
void fadeOutWhite(int pct);
void setThunderPalette(int pct);
void setSpecialRoomPalette(int pct);

// Colour cycles driven by a frame counter.
void changePaletteStage1(int t);
void changeFanPalette1(int t);
void changeFanPalette2(int t);
void changeOckPalette(int t);

// Body colours from a hero's heat (0..108).
void changeCPUBodyPalette1(int heat);
void changeCPUBodyPalette2(int heat);
void changeFANBodyPalette1(int heat);
void changeFANBodyPalette2(int heat);
