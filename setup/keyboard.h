// The setup program's own keyboard handler: a table of keys held down, by scan code.
#pragma once

#include <cstdint>

extern volatile char KeyCode[128];
extern volatile uint8_t Key;
extern volatile char ExtendedFlag;
extern uint8_t UpKey, DownKey, LeftKey, RightKey, SelectKey, CancelKey;

constexpr uint8_t SCAN_ESC = 0x01;
constexpr uint8_t SCAN_ENTER = 0x1C;
constexpr uint8_t SCAN_UP = 0x48;
constexpr uint8_t SCAN_LEFT = 0x4B;
constexpr uint8_t SCAN_RIGHT = 0x4D;
constexpr uint8_t SCAN_DOWN = 0x50;

void initKey();
void exitKey();
bool keyInstalled();
int CheckKey(uint8_t code);
void SetKey(uint8_t code, char value);
// Forgets the arrows and Enter, so keys pressed during an animation do not act afterwards.
void SetKeyOffAll();
// The interrupt 9 work for one byte from the keyboard controller.
void keyboardByte(uint8_t code);
