// The game's own keyboard handler and the players' control presets.
//
// The interrupt 9 handler keeps KeyCode[] (1 while a key is down) indexed by scan code; the
// joystick writes the same table at 82h-87h, so a preset binds each logical button to any of the
// 136 entries. Once a frame keycontrol turns each player's buttons into edge-coded flags:
// 0 up, 1 just pressed, 3 held, 2 just released.
#pragma once

#include <cstdint>

constexpr int KEY_CODES = 136;

// Joystick entries of KeyCode.
constexpr uint8_t JOY_UP = 0x82, JOY_DOWN = 0x83, JOY_LEFT = 0x84, JOY_RIGHT = 0x85;
constexpr uint8_t JOY_A = 0x86, JOY_B = 0x87;

extern char KeyCode[KEY_CODES];
extern unsigned char Key;
extern char ExtendedFlag;

// Key codes go up to 87h, so bindings are unsigned.
extern uint8_t P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey, P1DownKey2, P1ItemKey;
extern uint8_t P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey, P2DownKey2, P2ItemKey;

extern char P1UP, P1DN, P1LT, P1RT, P1AT, P1JP, P1ITEM;
extern char P2UP, P2DN, P2LT, P2RT, P2AT, P2JP, P2ITEM;
extern char LastP1UP, LastP1DN, LastP1LT, LastP1RT, LastP1AT, LastP1JP, LastP1ITEM;
extern char LastP2UP, LastP2DN, LastP2LT, LastP2RT, LastP2AT, LastP2JP, LastP2ITEM;

// Which player the joystick drives (1 or 2), and 1 when its buttons are swapped (B attacks).
extern char JoystickFlag;
extern char JoystickSwap;

// Hooks interrupt 9 and clears the table. Installing twice keeps the first saved vector.
void initKey();
void exitKey();
bool keyInstalled();
void NewIntr09();

char getKey();
void setKey(uint8_t code, char value);
char checkKey(uint8_t code);
void offKey(uint8_t code);
void keycontrol();

void initKey1PType1();
void initKey1PType2();
void initKey1PType3();
void initKey1PType4();
void initKey1PType5();
void initKey1PType6();
void initKey1PType7();
void initKey2PType1();
void initKey2PType2();
void initKey2PType3();
void initKey2PType4();
void initKey2PType5();
void initKey2PType6();
void initKey2PType7();
