/*
 * Gives the front-end screens one way to read menu keys, confirm with a sound, fade the palette
 * and set the timer rate. A menu loop calls pollMenuInput to turn the stick into key codes, then
 * asks takeMenuKey, which clears the key it reports so that it counts once. Stick and keyboard
 * codes are read through the same checkKey.
 */
#include "frontend/menus/menu_conventions.h"

#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"

namespace {

constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kEnter = 28;

struct KeyPair {
    uint8_t keyboard;
    uint8_t stick;
    uint8_t stick2;  // 0: none
};

// Indexed by MenuKey, so the rows must keep the enum's order.
constexpr KeyPair kMenuKeys[] = {
    {kUp, MenuStickUp, 0},
    {kDown, MenuStickDown, 0},
    {kLeft, MenuStickLeft, 0},
    {kRight, MenuStickRight, 0},
    {kEnter, MenuStickButtonA, MenuStickButtonB},
};

// The level `to` is applied before the loop ends, so a fade finishes exactly there.
void fade(int from, int to, int waitEvery)
{
    int step = from <= to ? 1 : -1;
    for (int p = from;; p += step) {
        fadeInOutBlack(p);
        if (p % waitEvery == 0)
            DELAY(1);
        if (p == to)
            break;
    }
}

void useTimer(unsigned short divisor)
{
    changeTime(divisor);
    initTimer();
}

}  // namespace

void pollMenuInput()
{
    if (JoystickEnable)
        joystickControlMenu();
}

bool takeKey(uint8_t code)
{
    if (!checkKey(code))
        return false;
    setKey(code, 0);
    return true;
}

bool menuButtonHeld()
{
    return JoystickEnable && (checkKey(MenuStickButtonA) || checkKey(MenuStickButtonB));
}

// Clears at most one code per call: with the keyboard key and the stick both down, the stick's
// code stays set for the next call.
bool takeMenuKey(MenuKey key)
{
    const KeyPair& k = kMenuKeys[static_cast<int>(key)];
    if (takeKey(k.keyboard))
        return true;
    if (!JoystickEnable)
        return false;
    return takeKey(k.stick) || (k.stick2 != 0 && takeKey(k.stick2));
}

void playConfirmSound(int16_t sample)
{
    playChSoundDirect(sample, 0);
    waitSoundEnd(0);
}

void fadeInTicks() { fade(0, 100, 1); }
void fadeOutTicks() { fade(100, 0, 1); }
void quickFadeIn() { fade(0, 100, 4); }
void quickFadeOut() { fade(100, 0, 4); }

void useFrontEndTimer() { useTimer(FrontEndTimerValue); }
void useGameTimer() { useTimer(Timer_Value[static_cast<int>(FrameRate)]); }
