// Drawing shared by the menu screens: the 500 x 480 backgrounds shown at x 140 two rows at a
// time, label strips cut from a background with a label frame over them, and the menu box at the
// lower left that every menu builds from the title background.
#pragma once

// Where the 500-wide menu pictures sit on the 640-wide screen.
constexpr int MENU_PICTURE_X = 140;
constexpr int MENU_PICTURE_WIDTH = 500;

// Shows a 500 x 480 picture at x 140 from both ends inwards: step i copies rows 2i and 479 - 2i,
// a tick after every eighth step (30 ticks).
void rowPairReveal(unsigned char* picture);

// Reveals rows first..last of an area image (pitch `width`) whose top-left is shown at screen
// (x, y): step i copies area rows first + 2i and last - 2i, a tick after every fourth step.
void revealArea(unsigned char* area, int width, int x, int y, int first, int last);

// Cuts the w x h strip at (sx, sy) of a 500-wide background into `strip`, draws label frame
// `frame` at (fx, fy) over it and shows it at (screenX, screenY).
void showLabelStrip(unsigned char* strip, unsigned char* background, int sx, int sy, int w, int h,
                    int frame, int fx, int fy, int screenX, int screenY);

// The 120 x 150 menu box at (1, 285): the title background there, row r's label frame at
// (10, 18 + 25 r). `frames` gives each row's frame.
void showMenuBox(const int* frames, int rows);

// The label of a menu row: its plain frame, or while selected one of the eight animation
// frames after it, four passes each.
inline int menuRowFrame(int plainFrame, bool selected, int pass)
{
    return selected ? plainFrame + 1 + (pass / 4) % 8 : plainFrame;
}
