/*
 * Polls the game port and writes the outcome into KeyCode, so play and menus see the stick as
 * keys. joyStick refreshes the shared _J0 readings; controlPlayer and joystickControlMenu call it
 * and then compare the axes with the Joy0 thresholds. Those thresholds start at 0 and are set by
 * Joystick_Calibrate, which has to run first: until then a non-zero reading counts as right or
 * down.
 */
#include "engine/input/joystick.h"

#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/video/screen.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "platform/pc.h"

unsigned char _J0X = 0, _J0Y = 0;
unsigned char _J0AS = 0, _J0BS = 0, a00 = 0, b00 = 0, _J0AE = 0, _J0BE = 0;
unsigned char Joy0_minx = 0, Joy0_maxx = 0, Joy0_miny = 0, Joy0_maxy = 0;
char CalFlag = 0;
char joyflag1 = 0, joyflag2 = 0;

namespace {

constexpr uint16_t kGamePort = 0x201;
constexpr uint16_t kSystemPort = 0x61;
constexpr uint8_t kRefreshToggle = 0x10;
constexpr int kSamples = 110;
// The refresh bit toggles every 15 us; a chipset (or a virtual machine) on which it stands still
// must not hang the game, so each wait gives up after far more reads than a toggle takes.
constexpr int kToggleWaitLimit = 4096;

constexpr int kCalibrationPalette = 2;
constexpr int kCalibrationPicture = 32;   // 33 in the second language
constexpr unsigned char kCalibrationBorder = 105;
constexpr unsigned char kMarkerColour = 23;
constexpr unsigned char kMarkerBackground = 104;

void marker(int x, int y, unsigned char colour)
{
    static constexpr int kPlus[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    unsigned char* screen = pc_video();
    for (const auto& d : kPlus) {
        int px = x + d[0];
        int py = y + d[1];
        if (px >= 0 && px < 320 && py >= 0 && py < 200)
            screen[py * 320 + px] = colour;
    }
}

// One player's bound keys.
struct Binding {
    // References, so presses go to the codes bound at the time of the call. The order must match
    // the braces in joystickControl1 and joystickControl2.
    uint8_t &up, &down, &left, &right, &attack, &jump;
};

void controlPlayer(const Binding& b)
{
    // The keyboard handler reaches only entries 0 to 7Fh, so a joystick entry left at 1 here would
    // stay held after the stick came back.
    KeyCode[b.left] = KeyCode[b.right] = KeyCode[b.up] = KeyCode[b.down] = 0;
    KeyCode[b.attack] = KeyCode[b.jump] = 0;
    joyStick();
    if (_J0X < Joy0_minx)
        KeyCode[b.left] = 1;
    if (_J0X > Joy0_maxx)
        KeyCode[b.right] = 1;
    if (_J0Y < Joy0_miny)
        KeyCode[b.up] = 1;
    if (_J0Y > Joy0_maxy)
        KeyCode[b.down] = 1;
    if (_J0BS)
        KeyCode[JoystickSwap ? b.attack : b.jump] = 1;
    if (_J0AS)
        KeyCode[JoystickSwap ? b.jump : b.attack] = 1;
}

// One menu step per deflection: the stick must come back inside the thresholds before the next.
void menuAxis(unsigned char value, unsigned char low, unsigned char high, char& centred, uint8_t lowKey,
              uint8_t highKey)
{
    if (value < low) {
        // The flag starts at 0, so a stick already deflected on the first call gives no step until
        // it has been centred once.
        if (centred)
            KeyCode[lowKey] = 1;
        centred = 0;
    } else if (value > high) {
        if (centred)
            KeyCode[highKey] = 1;
        centred = 0;
    } else {
        centred = 1;
    }
}

}  // namespace

// Returns bit 0 for the first stick and bit 1 for the second. The write starts the axis one-shots,
// which read 1 while they run and stay 1 with no stick attached, so a pair counts as present when
// it was high at first and one of its bits has dropped by the last read: first 0Fh and last 0Ch
// gives 1.
int checkJoyStick()
{
    pc_outb(kGamePort, 0xFF);
    uint8_t first = pc_inb(kGamePort);
    uint8_t last = first;
    for (int i = 0; i < 16384; ++i)
        last = pc_inb(kGamePort);
    int result = 0;
    if ((first & 0x03) != 0 && (last & 0x03) != 0x03)
        result |= 1;
    if ((first & 0x0C) != 0 && (last & 0x0C) != 0x0C)
        result |= 2;
    if (result)
        JoystickSwap = 0;
    return result;
}

// Takes one sample per refresh toggle, so the counts measure time and not processor speed. An axis
// still high in 40 of the 110 samples reads 80; all 110 give 220, which fits a byte.
void joyStick()
{
    int x = 0;
    int y = 0;
    uint8_t b = pc_inb(kSystemPort);
    // Any write starts the one-shots; the value does not matter.
    pc_outb(kGamePort, b);
    uint8_t toggle = b & kRefreshToggle;
    for (int i = 0; i < kSamples; ++i) {
        uint8_t axes = pc_inb(kGamePort);
        x += axes & 1;
        y += (axes >> 1) & 1;
        for (int wait = 0; wait < kToggleWaitLimit; ++wait) {
            uint8_t now = pc_inb(kSystemPort) & kRefreshToggle;
            if (now != toggle) {
                toggle = now;
                break;
            }
        }
    }
    uint8_t buttons = pc_inb(kGamePort);
    _J0X = static_cast<unsigned char>(x * 2);
    _J0Y = static_cast<unsigned char>(y * 2);
    // The button bits are active low.
    unsigned char a = (buttons & 0x10) ? 0 : 1;
    unsigned char bb = (buttons & 0x20) ? 0 : 1;
    // a00 and b00 still hold the previous reading here, so this test must come before they are
    // updated.
    if (a && !a00)
        _J0AE = 1;
    if (bb && !b00)
        _J0BE = 1;
    _J0AS = a00 = a;
    _J0BS = b00 = bb;
}

void Joystick_Calibrate()
{
    loadPal(kCalibrationPalette);
    showLoadingScreenPCX(Language ? kCalibrationPicture + 1 : kCalibrationPicture);
    setBorderColor(kCalibrationBorder);
    for (int p = 0; p <= 100; ++p) {
        fadeInOutBlack(p);
        delay(2);
    }

    // A button state left from an earlier reading would otherwise end the loop before the stick
    // was sampled.
    _J0AS = _J0BS = 0;
    unsigned char minX = 80, maxX = 80, minY = 80, maxY = 80;
    int markX = -1;
    int markY = -1;
    while (!_J0AS && !_J0BS) {
        joyStick();
        if (_J0X > 160)
            _J0X = 160;
        if (_J0Y > 160)
            _J0Y = 160;
        if (_J0X < minX)
            minX = _J0X;
        if (_J0X > maxX)
            maxX = _J0X;
        if (_J0Y < minY)
            minY = _J0Y;
        if (_J0Y > maxY)
            maxY = _J0Y;
        // Entry 1 is the Escape key. It switches the stick off, but the thresholds below are still
        // set.
        if (KeyCode[1]) {
            JoystickEnable = 0;
            KeyCode[1] = 0;
            break;
        }
        if (markX >= 0)
            marker(markX, markY, kMarkerBackground);
        // Readings of 0 to 160 map to columns 193 to 273 and rows 87 to 151.
        markX = _J0X / 2 + 193;
        markY = 2 * _J0Y / 5 + 87;
        marker(markX, markY, kMarkerColour);
    }

    // The thresholds are half and one and a half times the middle of the range seen: extremes 0
    // and 160 give 40 and 120. With extremes starting at 80 and readings capped at 160, the upper
    // one is at most 180 and fits a byte.
    Joy0_minx = static_cast<unsigned char>((maxX + minX) / 4);
    Joy0_maxx = static_cast<unsigned char>(3 * Joy0_minx);
    Joy0_miny = static_cast<unsigned char>((maxY + minY) / 4);
    Joy0_maxy = static_cast<unsigned char>(3 * Joy0_miny);
    CalFlag = 0;
}

void joystickControl1()
{
    controlPlayer({P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey});
}

void joystickControl2()
{
    controlPlayer({P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey});
}

void joystickControlMenu()
{
    for (int code = JOY_UP; code <= JOY_B; ++code)
        KeyCode[code] = 0;
    joyStick();
    menuAxis(_J0X, Joy0_minx, Joy0_maxx, joyflag1, JOY_LEFT, JOY_RIGHT);
    menuAxis(_J0Y, Joy0_miny, Joy0_maxy, joyflag2, JOY_UP, JOY_DOWN);
    // Buttons have no latch like menuAxis: they are set on each call while held, and JoystickSwap
    // is not applied.
    if (_J0BS)
        KeyCode[JOY_B] = 1;
    if (_J0AS)
        KeyCode[JOY_A] = 1;
}
