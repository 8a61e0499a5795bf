/*
 * Records key states as interrupts arrive and hands them to the game once a frame. NewIntr09 sets
 * and clears KeyCode entries, applyPreset decides which entries belong to each logical button, and
 * keycontrol reads those entries and folds each with its Last value into a flag. Keys arrive only
 * between initKey and exitKey. A second keycontrol call in the same frame would turn a fresh press
 * (1) into a hold (3).
 */
#include "engine/input/keyboard.h"

#include <cstring>

#include "platform/pc.h"

char KeyCode[KEY_CODES];
unsigned char Key = 0;
char ExtendedFlag = 0;

uint8_t P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey, P1DownKey2, P1ItemKey;
uint8_t P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey, P2DownKey2, P2ItemKey;

char P1UP, P1DN, P1LT, P1RT, P1AT, P1JP, P1ITEM;
char P2UP, P2DN, P2LT, P2RT, P2AT, P2JP, P2ITEM;
char LastP1UP, LastP1DN, LastP1LT, LastP1RT, LastP1AT, LastP1JP, LastP1ITEM;
char LastP2UP, LastP2DN, LastP2LT, LastP2RT, LastP2AT, LastP2JP, LastP2ITEM;

char JoystickFlag = 0;
char JoystickSwap = 0;

namespace {

constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint16_t kKeyboardData = 0x60;
constexpr uint16_t kPicCommand = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;

PCVectorHook OldIntr09{kKeyboardVector};

// One preset: up, down, left, right, attack, jump, down 2, item.
struct Preset {
    uint8_t keys[8];
    bool joystick;
    char swap;
};
// Indexed by preset number less one. The two joystick presets differ only in swap, and both bind
// the second down button to JOY_DOWN as well.
constexpr Preset kPresets[7] = {
    {{0x48, 0x50, 0x4B, 0x4D, 0x38, 0x1D, 0x4C, 0x2C}, false, 0},
    {{0x48, 0x50, 0x4B, 0x4D, 0x20, 0x1F, 0x4C, 0x1E}, false, 0},
    {{0x48, 0x50, 0x4B, 0x4D, 0x4F, 0x53, 0x4C, 0x52}, false, 0},
    {{0x15, 0x30, 0x22, 0x24, 0x2D, 0x2C, 0x23, 0x1E}, false, 0},
    {{0x13, 0x2E, 0x20, 0x22, 0x2D, 0x2C, 0x21, 0x1E}, false, 0},
    {{JOY_UP, JOY_DOWN, JOY_LEFT, JOY_RIGHT, JOY_A, JOY_B, JOY_DOWN, 0x39}, true, 0},
    {{JOY_UP, JOY_DOWN, JOY_LEFT, JOY_RIGHT, JOY_A, JOY_B, JOY_DOWN, 0x39}, true, 1},
};

struct Bindings {
    uint8_t *up, *down, *left, *right, *attack, *jump, *down2, *item;
};
const Bindings kPlayer1 = {&P1UpKey, &P1DownKey, &P1LeftKey, &P1RightKey,
                           &P1AttackKey, &P1JumpKey, &P1DownKey2, &P1ItemKey};
const Bindings kPlayer2 = {&P2UpKey, &P2DownKey, &P2LeftKey, &P2RightKey,
                           &P2AttackKey, &P2JumpKey, &P2DownKey2, &P2ItemKey};

// Presets count from 1. The order of targets must match the order of Preset::keys. A keyboard
// preset leaves JoystickFlag and JoystickSwap alone, so it does not disturb a stick chosen for the
// other player.
void applyPreset(const Bindings& b, int preset, char player)
{
    const Preset& p = kPresets[preset - 1];
    uint8_t* targets[8] = {b.up, b.down, b.left, b.right, b.attack, b.jump, b.down2, b.item};
    for (int i = 0; i < 8; ++i)
        *targets[i] = p.keys[i];
    if (p.joystick) {
        JoystickFlag = player;
        JoystickSwap = p.swap;
    }
}

// The previous state becomes bit 1 and the current one bit 0: last 1 and raw 0 give 2, a release.
// This coding needs both to be 0 or 1.
char edge(char& last, char raw)
{
    char flag = static_cast<char>(last * 2 + raw);
    last = raw;
    return flag;
}

// A binding is a full byte, so codes from 136 up are read as not pressed instead of past the
// table.
char state(uint8_t code)
{
    return code < KEY_CODES ? KeyCode[code] : 0;
}

}  // namespace

// Bit 7 of the scan code marks a release: 9Eh clears entry 1Eh. The index stays below 80h, so the
// joystick entries are never touched. An E0h prefix only clears entry 60h, and the byte after it
// lands on the same entry as the key without a prefix.
void NewIntr09()
{
    Key = pc_inb(kKeyboardData);
    if (Key & 0x80)
        KeyCode[Key & 0x7F] = 0;
    else
        KeyCode[Key] = 1;
    // Without the end-of-interrupt command the controller would hold back further keyboard
    // interrupts.
    pc_outb(kPicCommand, kEndOfInterrupt);
}

void initKey()
{
    OldIntr09.install(NewIntr09);
    // Clears keys left down from before, whose releases may have gone to the previous handler.
    std::memset(KeyCode, 0, sizeof KeyCode);
    ExtendedFlag = 0;
}

void exitKey()
{
    OldIntr09.remove();
}

bool keyInstalled()
{
    return OldIntr09.installed();
}

char getKey()
{
    return static_cast<char>(Key);
}

void setKey(uint8_t code, char value)
{
    if (code < KEY_CODES)
        KeyCode[code] = value;
}

char checkKey(uint8_t code)
{
    return state(code) == 1 ? 1 : 0;
}

void offKey(uint8_t code)
{
    setKey(code, 0);
}

void keycontrol()
{
    P1UP = edge(LastP1UP, state(P1UpKey));
    // Either down key counts. Releasing one while the other is held keeps the button at 3.
    P1DN = edge(LastP1DN, state(P1DownKey) | state(P1DownKey2));
    P1LT = edge(LastP1LT, state(P1LeftKey));
    P1RT = edge(LastP1RT, state(P1RightKey));
    P1AT = edge(LastP1AT, state(P1AttackKey));
    P1JP = edge(LastP1JP, state(P1JumpKey));
    P1ITEM = edge(LastP1ITEM, state(P1ItemKey));
    P2UP = edge(LastP2UP, state(P2UpKey));
    P2DN = edge(LastP2DN, state(P2DownKey) | state(P2DownKey2));
    P2LT = edge(LastP2LT, state(P2LeftKey));
    P2RT = edge(LastP2RT, state(P2RightKey));
    P2AT = edge(LastP2AT, state(P2AttackKey));
    P2JP = edge(LastP2JP, state(P2JumpKey));
    P2ITEM = edge(LastP2ITEM, state(P2ItemKey));
}

// The last argument is the player number that a joystick preset stores in JoystickFlag.
void initKey1PType1() { applyPreset(kPlayer1, 1, 1); }
void initKey1PType2() { applyPreset(kPlayer1, 2, 1); }
void initKey1PType3() { applyPreset(kPlayer1, 3, 1); }
void initKey1PType4() { applyPreset(kPlayer1, 4, 1); }
void initKey1PType5() { applyPreset(kPlayer1, 5, 1); }
void initKey1PType6() { applyPreset(kPlayer1, 6, 1); }
void initKey1PType7() { applyPreset(kPlayer1, 7, 1); }
void initKey2PType1() { applyPreset(kPlayer2, 1, 2); }
void initKey2PType2() { applyPreset(kPlayer2, 2, 2); }
void initKey2PType3() { applyPreset(kPlayer2, 3, 2); }
void initKey2PType4() { applyPreset(kPlayer2, 4, 2); }
void initKey2PType5() { applyPreset(kPlayer2, 5, 2); }
void initKey2PType6() { applyPreset(kPlayer2, 6, 2); }
void initKey2PType7() { applyPreset(kPlayer2, 7, 2); }
