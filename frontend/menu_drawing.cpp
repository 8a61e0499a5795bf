/*
 * Draws menu pictures and labels on the VESA screen, either revealing rows from both ends or
 * composing text frames over a fresh piece of background before showing them.
 */
#include "frontend/menu_drawing.h"

#include "engine/frames.h"
#include "engine/sprites.h"
#include "engine/timer.h"
#include "engine/vesa.h"
#include "frontend/game_flow.h"

namespace {

constexpr int kBoxX = 1, kBoxY = 285, kBoxWidth = 120, kBoxHeight = 150;

}  // namespace

void rowPairReveal(unsigned char* picture)
{
    // Even rows run down while odd rows run up: with 480 rows the first passes draw 0 and 479,
    // then 2 and 477, and every row is drawn once.
    for (int i = 0; i < VESA_HEIGHT / 2; ++i) {
        bltImageBoxVESA(MENU_PICTURE_X, 2 * i, 0, 2 * i, MENU_PICTURE_WIDTH, 1, MENU_PICTURE_WIDTH, picture);
        bltImageBoxVESA(MENU_PICTURE_X, VESA_HEIGHT - 1 - 2 * i, 0, VESA_HEIGHT - 1 - 2 * i, MENU_PICTURE_WIDTH, 1,
                        MENU_PICTURE_WIDTH, picture);
        if (i % 8 == 0)
            DELAY(1);
    }
}

void revealArea(const unsigned char* area, int width, int x, int y, int first, int last)
{
    unsigned char* rows = const_cast<unsigned char*>(area);
    // last - first must be odd for full cover: 0 to 9 draws 0, 2, ... 8 and 9, 7, ... 1, but 0 to
    // 8 would draw the even rows twice and the odd ones never.
    for (int i = 0; first + 2 * i <= last; ++i) {
        bltImageBoxVESA(x, y + first + 2 * i, 0, first + 2 * i, width, 1, width, rows);
        bltImageBoxVESA(x, y + last - 2 * i, 0, last - 2 * i, width, 1, width, rows);
        if (i % 4 == 0)
            DELAY(1);
    }
}

void showLabelStrip(unsigned char* strip, const unsigned char* background, int sx, int sy, int w, int h,
                    int frame, int fx, int fy, int screenX, int screenY)
{
    bltBuffer2Buffer(0, 0, sx, sy, w, h, const_cast<unsigned char*>(background), MENU_PICTURE_WIDTH, strip, w);
    showBackFrameBuffer(strip, w, fx, fy, frame, h);
    drawImageBoxVESA(screenX, screenY, w, h, strip);
}

void showMenuBox(const int* frames, int rows)
{
    // The box is refilled from the title background first, so the previous menu's rows vanish.
    bltBuffer2Buffer(0, 0, kBoxX, kBoxY, kBoxWidth, kBoxHeight, VESAScreenPTR, VESA_WIDTH, VESALetterPTR, kBoxWidth);
    for (int r = 0; r < rows; ++r)
        showBackFrameBuffer(VESALetterPTR, kBoxWidth, 10, 18 + 25 * r, frames[r], kBoxHeight);
    drawImageBoxVESA(kBoxX, kBoxY, kBoxWidth, kBoxHeight, VESALetterPTR);
}
