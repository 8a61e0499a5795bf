// The warp map: a 640 x 400 picture seen through the 320 x 200 screen, on which the heroes move a
// cursor along fixed paths between the stages they have opened and start one at entry point 2.
#pragma once

extern unsigned char* WarpScreenPTR;  // the map picture, 640 x 400

char loadWarp();
char initWarp();
char playWarp();

// The icons of positions 6 down to 1 into the map picture.
void putWarpSprite();
// The view (ViewX, ViewY) of the map picture to the screen, at the start of a retrace.
void bltWarpScreen();

// The path table: the position the cursor moves to from `from` with the keys newly pressed this
// pass (any of up, down, left, right), and the view's scroll speeds for that move; 0 when the
// first path whose key is pressed leads to a locked position, or none is pressed.
struct WarpMove {
    int to;
    int dx, dy;
};
struct WarpKeys {
    bool up, down, left, right;
};
WarpMove warpPath(int from, WarpKeys keys);
