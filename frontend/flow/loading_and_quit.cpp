/*
 * Shows a random loading picture, and asks whether to quit. The prompt runs its own loop of
 * reading input, drawing and waiting a tick, and returns only once it has an answer. Its sprites
 * come from bank 4, so that bank must be loaded when it is called.
 */
#include "frontend/flow/loading_and_quit.h"

#include <cstdlib>

#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/system/random.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/flow/loading_and_quit.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"

namespace {

constexpr uint8_t kEsc = 1, kEnter = 28;
constexpr int kLoadingPictures = 4, kFirstLoadingPalette = 6, kFirstLoadingPicture = 44;
constexpr unsigned char kLoadingBorder = 104;

}  // namespace

void showNowLoading()
{
    setBorderColor(kLoadingBorder);
    // The tick count serves as seed, which also restarts the std::rand sequence for other users.
    // The same r picks palette and picture, so both sets must keep one order: r = 2 gives palette
    // 8 and picture 46.
    std::srand(static_cast<unsigned>(CurTimeCount));
    int r = std::rand() % kLoadingPictures;
    loadPal(kFirstLoadingPalette + r);
    showLoadingScreenPCX(kFirstLoadingPicture + r);
}

char displayExitYESNO()
{
    // The prompt offers YES first; it waits for each tick as a frame does, so an open prompt does
    // not keep a core busy.
    char choice = 1;
    for (;;) {
        if (checkKey(kEsc)) {
            // Cleared so that the caller does not take the same press as a new Esc.
            setKey(kEsc, 0);
            return 0;
        }
        keycontrol();
        pollMenuInput();
        if (takeMenuKey(MenuKey::Left))
            choice = 1;
        if (takeMenuKey(MenuKey::Right))
            choice = 0;
        if (checkKey(kEnter) || P1AT == 1 || P2AT == 1)
            return choice;
        // These buttons answer 0 whatever is selected, while the test above returns the current
        // choice.
        if (P1JP == 1 || P2JP == 1)
            return 0;
        putFixedSprite(110, 45, 4, 617);
        if (choice == 0)
            putFixedSprite(133, 70, 4, 618);
        else
            putFixedSprite(170, 70, 4, 619);
        (*bltViewPagePTR)(EffectViewX);
        DELAY(1);
    }
}
