/*
 * Holds the buffers and sample slots that the menus share, and gives them one way to read a key or
 * its stick equivalent, to play a confirming sound to its end, and to fade the palette.
 */
#include "frontend/menu_conventions.h"

#include "engine/keyboard.h"
#include "engine/palettes.h"
#include "engine/run_settings.h"
#include "engine/sound_effects.h"
#include "engine/timer.h"
#include "platform/pc.h"

unsigned char* VESAScreenPTR = nullptr;
unsigned char* VESATitlePTR = nullptr;
unsigned char* VESABackPTR = nullptr;
unsigned char* VESALetterPTR = nullptr;
unsigned char* BackBuffer1PTR = nullptr;
unsigned char* BackBuffer2PTR = nullptr;
unsigned char* BackBuffer3PTR = nullptr;
short* TitleX = nullptr;
short* TitleY = nullptr;
short SelectWav1 = -1, SelectWav2 = -1, SelectWav3 = -1, TitleWav1 = -1, TitleWav2 = -1;
char PlayMODE = 1;

// Only looks at the keys; a caller that acts on the result must call clearMenuKey, or the same
// press counts again.
char menuKey(uint8_t key, uint8_t joystickCode)
{
    return checkKey(key) || checkKey(joystickCode);
}

void clearMenuKey(uint8_t key, uint8_t joystickCode)
{
    setKey(key, 0);
    setKey(joystickCode, 0);
}

char menuButton()
{
    return JoystickEnable && (checkKey(JOY_A) || checkKey(JOY_B));
}

void playConfirmSound(short sample)
{
    playChSoundDirect(sample, 0);
    while (SBCHISPLAYING(0)) {
        SBUPDATE();
        pc_idle();
    }
}

namespace {

void fade(int from, int to, int tickEvery)
{
    const int step = from < to ? 1 : -1;
    // Both end levels are shown. A tick is waited at multiples of tickEvery, so 0 to 100 with 4
    // waits at 0, 4, ... 100, which is 26 ticks.
    for (int p = from;; p += step) {
        fadeInOutBlack(p);
        if (p % tickEvery == 0)
            DELAY(1);
        if (p == to)
            break;
    }
}

}  // namespace

void fadeInMenu() { fade(0, 100, 1); }
void fadeOutMenu() { fade(100, 0, 1); }
void quickFadeIn() { fade(0, 100, 4); }
void quickFadeOut() { fade(100, 0, 4); }
