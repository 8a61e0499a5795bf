/*
 * Composes menu parts in memory and then copies them to the screen. Labels and the menu box start
 * from a fresh cut of the background, which wipes the previous animation frame, and get their
 * frames drawn on top before one copy shows the result. Both reveals share a loop that copies
 * single rows from the two ends.
 */
#include "frontend/menus/menu_drawing.h"

#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"

namespace {

constexpr int kBoxX = 1, kBoxY = 285, kBoxWidth = 120, kBoxHeight = 150;

}  // namespace

namespace {

// Step i copies rows first + 2i and last - 2i of the image (shown with its top-left at (x, y)),
// and waits a tick after every `tickEvery`th step.
void revealRowPairs(unsigned char* image, int width, int x, int y, int first, int last, int tickEvery)
{
    // The number of rows must be even. Rows 0 to 5 are copied as the pairs 0 and 5, 2 and 3, 4 and
    // 1; with rows 0 to 4, rows 1 and 3 would never appear.
    for (int i = 0; first + 2 * i <= last; ++i) {
        bltImageBoxVESA(x, y + first + 2 * i, 0, first + 2 * i, width, 1, width, image);
        bltImageBoxVESA(x, y + last - 2 * i, 0, last - 2 * i, width, 1, width, image);
        if (i % tickEvery == 0)
            DELAY(1);
    }
}

}  // namespace

void rowPairReveal(unsigned char* picture)
{
    revealRowPairs(picture, MENU_PICTURE_WIDTH, MENU_PICTURE_X, 0, 0, VESA_HEIGHT - 1, 8);
}

void revealArea(unsigned char* area, int width, int x, int y, int first, int last)
{
    revealRowPairs(area, width, x, y, first, last, 4);
}

void showLabelStrip(unsigned char* strip, unsigned char* background, int sx, int sy, int w, int h,
                    int frame, int fx, int fy, int screenX, int screenY)
{
    bltBuffer2Buffer(0, 0, sx, sy, w, h, background, MENU_PICTURE_WIDTH, strip, w);
    showBackFrameBuffer(strip, w, fx, fy, frame, h);
    drawImageBoxVESA(screenX, screenY, w, h, strip);
}

void showMenuBox(const int* frames, int rows)
{
    bltBuffer2Buffer(0, 0, kBoxX, kBoxY, kBoxWidth, kBoxHeight, VESAScreenPTR, VESA_WIDTH, VESALetterPTR, kBoxWidth);
    for (int r = 0; r < rows; ++r)
        showBackFrameBuffer(VESALetterPTR, kBoxWidth, 10, 18 + 25 * r, frames[r], kBoxHeight);
    drawImageBoxVESA(kBoxX, kBoxY, kBoxWidth, kBoxHeight, VESALetterPTR);
}
