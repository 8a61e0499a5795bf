// The hero select screen: the players choose their heroes, the level-1 heroes are built and bound
// to their controls and the front end is freed; then the game starts (frontend/flow/game_start.h).
#pragma once

extern unsigned char* SelectScreenPTR;  // the title's 640 x 480 buffer, holding the select picture
extern unsigned char GrayPalette[768];
extern unsigned char ColorPalette[768];

char loadSelectScreen();
char playSelectScreen();

// One player: 1 hero 1, 2 hero 2. Two players: 1 when player 1 plays hero 1, 2 when hero 2.
char processSelectScreen1();
char processSelectScreen2();

// Builds GrayPalette and ColorPalette from Palette, and darkens hero 2's colours (0 to 119) in
// Palette: the picture opens with hero 1 chosen.
void makeSelectPalettes();
// One step of each colour byte towards its target: changeGray1 greys hero 2's colours and brings
// hero 1's back, changeGray2 the other way. Colour 120 (the border) and 240 to 255 never change.
void changeGray1();
void changeGray2();
