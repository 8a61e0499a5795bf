// What every front-end screen does alike: menu keys (with the stick's codes when a stick is
// enabled), confirm sounds that are waited for, the fades, and the timer rates of the menus and
// of a game.
#pragma once

#include <cstdint>

// The stick as the menus see it (joystickControlMenu): one report per push, buttons while held.
constexpr uint8_t MenuStickUp = 130, MenuStickDown = 131, MenuStickLeft = 132, MenuStickRight = 133;
constexpr uint8_t MenuStickButtonA = 134, MenuStickButtonB = 135;

enum class MenuKey { Up, Down, Left, Right, Enter };
// Keys that screens read as held rather than take.
constexpr uint8_t MenuKeyEnter = 28, MenuKeySpace = 57;

// Once per pass of a menu loop: reads the stick into its key codes when a stick is enabled.
void pollMenuInput();
// True, and the key consumed, when the key or its stick counterpart is down. One press moves
// one step; the keyboard's own repeat repeats a held key.
bool takeMenuKey(MenuKey key);
// True, and the key consumed, when that one key code is down.
bool takeKey(uint8_t code);
// True while a stick button is held, when a stick is enabled; nothing is consumed.
bool menuButtonHeld();

// Confirms a choice: plays the sample on channel 0 and waits, pumping the mixer, until it ends.
void playConfirmSound(int16_t sample);

// Fades of the master palette over 101 ticks (p 0 to 100 or back, one tick a step), and the
// quick ones that wait only on every fourth step (26 ticks).
void fadeInTicks();
void fadeOutTicks();
void quickFadeIn();
void quickFadeOut();

// 80 ticks a second: the menus, the logo, the intro, the ending and the game over.
constexpr unsigned short FrontEndTimerValue = 14914;
void useFrontEndTimer();
// The game's own rate, Timer_Value[FrameRate].
void useGameTimer();
