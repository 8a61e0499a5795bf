#include "setup/keyboard.h"

#include "platform/pc.h"

volatile char KeyCode[128];
volatile uint8_t Key;
volatile char ExtendedFlag;
uint8_t UpKey, DownKey, LeftKey, RightKey, SelectKey, CancelKey;

namespace {

PCVectorHook OldKeyHandler{9};

// The grey right Ctrl and Alt keys have entries of their own, apart from the left ones.
uint8_t extendedEntry(uint8_t code)
{
    if (code == 0x1D)
        return 0x5A;
    if (code == 0x38)
        return 0x59;
    return code;
}

void KeyHandler()
{
    keyboardByte(pc_inb(0x60));
    pc_outb(0x20, 0x20);
}

}  // namespace

void keyboardByte(uint8_t code)
{
    Key = code;
    if (code == 0xE0) {
        ExtendedFlag = 1;
        return;
    }
    bool release = code & 0x80;
    uint8_t entry = code & 0x7F;
    if (ExtendedFlag) {
        // Releases map like presses, so a released right Ctrl or Alt never stays down.
        entry = extendedEntry(entry);
        ExtendedFlag = 0;
    }
    KeyCode[entry] = release ? 0 : 1;
}

void initKey()
{
    for (volatile char& k : KeyCode)
        k = 0;
    ExtendedFlag = 0;
    UpKey = 0x48;
    DownKey = 0x50;
    LeftKey = 0x4B;
    RightKey = 0x4D;
    SelectKey = 0x1C;
    CancelKey = 0x01;
    OldKeyHandler.install(KeyHandler);
}

void exitKey()
{
    OldKeyHandler.remove();
}

bool keyInstalled()
{
    return OldKeyHandler.installed();
}

int CheckKey(uint8_t code)
{
    return code < 128 && KeyCode[code] == 1;
}

void SetKey(uint8_t code, char value)
{
    if (code < 128)
        KeyCode[code] = value;
}

void SetKeyOffAll()
{
    for (uint8_t code : {SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT, SCAN_ENTER})
        KeyCode[code] = 0;
}
