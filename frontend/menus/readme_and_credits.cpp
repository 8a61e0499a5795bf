/*
 * Shows the read-me and credit pages as two blocking states that hand control back to playTitle
 * through MainProcessPTR and return 1. The read-me pages go one by one through the work picture
 * VESATitlePTR, and each is copied to the screen block by block in the order wipeOrder gives. The
 * credit pages are loaded up front into the three full-size picture buffers, one of which holds
 * the title background and is therefore read again before leaving. Both viewers need the buffers
 * from loadTitle.
 */
#include "frontend/menus/readme_and_credits.h"

#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/title_screen.h"
#include "platform/pc.h"

namespace {

constexpr int kGrid = 8, kBlockWidth = 80, kBlockHeight = 60;
constexpr int kPages = 9;
// Row 0 is for Language 0, row 1 for any other value; both end on page 99, which is shown over a
// screen cleared to 0.
constexpr int kReadMePage[2][kPages] = {{36, 37, 38, 39, 40, 41, 42, 43, 99}, {91, 92, 93, 94, 95, 96, 97, 98, 99}};
constexpr Wipe kPageWipe[kPages] = {Wipe::TopLeftToBottomRight, Wipe::BottomRightToTopLeft,
                                    Wipe::TopRightToBottomLeft, Wipe::BottomLeftToTopRight,
                                    Wipe::TopRightToBottomLeft, Wipe::TopLeftToBottomRight,
                                    Wipe::BottomLeftToTopRight, Wipe::BottomRightToTopLeft,
                                    Wipe::TopLeftToBottomRight};
constexpr int kCreditPage[2][3] = {{29, 30, 31}, {100, 101, 102}};
constexpr unsigned char kPageColour = 104;

void wipeIn(Wipe wipe)
{
    for (WipeBlock b : wipeOrder(wipe)) {
        const int x = b.column * kBlockWidth, y = b.row * kBlockHeight;
        bltImageBoxVESA(x, y, x, y, kBlockWidth, kBlockHeight, VESA_WIDTH, VESATitlePTR);
        // One tick a block, so a page takes 64 ticks to come in.
        DELAY(1);
    }
}

bool buttonReported()
{
    pollMenuInput();
    return menuButtonHeld();
}

}  // namespace

std::array<WipeBlock, 64> wipeOrder(Wipe wipe)
{
    // c + r runs along the top-left/bottom-right diagonals, c - r along the other ones.
    const bool sum = wipe == Wipe::TopLeftToBottomRight || wipe == Wipe::BottomRightToTopLeft;
    // The wipes from the left take their diagonals in rising order, those from the right falling.
    const bool rising = wipe == Wipe::TopLeftToBottomRight || wipe == Wipe::BottomLeftToTopRight;
    // d runs from 0 to 14 for the sums and from -7 to 7 for the differences, 15 diagonals either
    // way.
    const int low = sum ? 0 : -(kGrid - 1), high = sum ? 2 * (kGrid - 1) : kGrid - 1;
    std::array<WipeBlock, 64> order{};
    size_t n = 0;
    for (int k = 0; k <= high - low; ++k) {
        const int d = rising ? low + k : high - k;
        for (int r = 0; r < kGrid; ++r) {
            // Row and diagonal fix the column: for the sum 3, rows 0 to 3 give columns 3, 2, 1, 0,
            // while rows 4 to 7 fall below 0 and are dropped. Each block lies on one diagonal, so
            // n ends at exactly 64.
            const int c = sum ? d - r : d + r;
            if (c >= 0 && c < kGrid)
                order[n++] = {c, r};
        }
    }
    return order;
}

char showReadMe()
{
    quickFadeOut();
    clearVESAScreen(kPageColour);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) {
            fadeInOutBlack(0);
            clearVESAScreen(page == kPages - 1 ? 0 : kPageColour);
        }
        loadVESAScreenPCX(kReadMePage[Language ? 1 : 0][page], VESATitlePTR, Palette, VESAPictureSize);
        if (page == 0)
            setBorderColor(kPageColour);
        setPalette();
        wipeIn(kPageWipe[page]);
        // Nothing is paced while a page is read; the idle point lets time and keys come in.
        while (!checkKey(MenuKeyEnter) && !buttonReported())
            pc_idle();
    }
    quickFadeOut();
    clearVESAScreen(0);
    // The pages went through VESATitlePTR, so VESAScreenPTR still holds the title background to
    // draw once palette 27 is back.
    loadPal(27);
    setBorderColor(0);
    drawImageBoxVESA(0, 0, VESA_WIDTH, VESA_HEIGHT, VESAScreenPTR);
    quickFadeIn();
    MainProcessPTR = playTitle;
    return 1;
}

char creditScreen()
{
    SBPLAY();
    const int* pages = kCreditPage[Language ? 1 : 0];
    unsigned char* const buffers[3] = {VESABackPTR, VESATitlePTR, VESAScreenPTR};
    for (int i = 0; i < 3; ++i)
        loadVESAScreenPCX(pages[i], buffers[i], nullptr, VESAPictureSize);
    for (unsigned char* page : buffers) {
        rowPairReveal(page);
        while (!checkKey(MenuKeyEnter) && !checkKey(MenuKeySpace) && !buttonReported())
            DELAY(1);
    }
    // The last page took the title background's place.
    loadVESAScreenPCX(54, VESAScreenPTR, nullptr, VESAPictureSize);
    MainProcessPTR = playTitle;
    SBSTOP();
    return 1;
}
