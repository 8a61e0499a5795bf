/*
 * Runs the options menu, where a change to a value takes effect in the shared settings at once and
 * reaches the file only through the save row. optionScreen draws the selected label each pass and
 * hands the keys to serveRow, which changes a value, moves the row, or starts calibration or
 * saving. Calibration switches the video mode, so it ends the screen and returns by way of
 * preOptionScreen. Sound output runs between SBPLAY and SBSTOP, and both calibration and saving
 * stop it and start it again.
 */
#include "frontend/menus/options_screen.h"

#include <cstdio>

#include "config/config_file.h"
#include "engine/audio/cd_audio.h"
#include "engine/system/fatal.h"
#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/title_screen.h"
#include "sound/sound.h"

namespace {

constexpr int kFirstRow = 1, kLastRow = 7;
constexpr int kCalibrateRow = 5, kSaveRow = 6;
// Indexed by row; rows count from 1, so entry 0 is only a filler.
constexpr int kRowY[kLastRow + 1] = {0, 15, 93, 179, 265, 314, 363, 412};
constexpr int kMaxVolume = 192;
constexpr int kMenuBank = 14;
constexpr int kKnob = 194;
// The bytes of "zindle.cfg" that the setup program owns: card block, stereo, language.
constexpr int kSetupBytes = 24;

void showRowLabel(int row, bool selected, int pass)
{
    const int frame = menuRowFrame(137 + 10 * (row - 1), selected, pass);
    showLabelStrip(BackBuffer2PTR, VESABackPTR, 45, kRowY[row], 150, 25, frame, 3, 19, 185, kRowY[row]);
}

// A 300 x 20 strip of the background with the knob at x, shown 140 to the right.
void showKnob(int sx, int sy, int x)
{
    constexpr int kWidth = 300, kHeight = 20;
    bltBuffer2Buffer(0, 0, sx, sy, kWidth, kHeight, VESABackPTR, MENU_PICTURE_WIDTH, BackBuffer1PTR, kWidth);
    putSpriteBuffer(BackBuffer1PTR, kWidth, x, 0, kMenuBank, kKnob, kHeight);
    drawImageBoxVESA(sx + MENU_PICTURE_X, sy, kWidth, kHeight, BackBuffer1PTR);
}

// The volume is used directly as an offset in pixels: 0 to 192 puts the knob at x 10 to 202 of the
// strip.
void showSoundVolume() { showKnob(139, 60, SoundVolume + 10); }
void showMusicVolume() { showKnob(139, 138, MusicVolume + 10); }
// Rates 0, 1 and 2 put the knob at x 43, 105 and 167.
void showFrameRate() { showKnob(136, 221, FrameRate * 62 + 43); }

void showParallax()
{
    constexpr int kWidth = 220, kHeight = 20;
    bltBuffer2Buffer(0, 0, 182, 271, kWidth, kHeight, VESABackPTR, MENU_PICTURE_WIDTH, BackBuffer1PTR, kWidth);
    putSpriteBuffer(BackBuffer1PTR, kWidth, 80, 0, kMenuBank, MultiScroll ? 204 : 203, kHeight);
    putSpriteBuffer(BackBuffer1PTR, kWidth, 180, 0, kMenuBank, MultiScroll ? 205 : 206, kHeight);
    drawImageBoxVESA(182 + MENU_PICTURE_X, 271, kWidth, kHeight, BackBuffer1PTR);
}

void applySoundVolume()
{
    // Scales 0 to 192 down to 0 to 64.
    if (SoundFlag)
        SBSetGVolume(static_cast<uint8_t>(SoundVolume / 3));
}

void applyMusicVolume(bool right)
{
    if (CDMusicFlag)
        cdSetVolume(cdVolumeFor(MusicVolume, right));
}

// Returns true when the screen must be left because the video mode has changed. Without a stick it
// stays on the screen, and clearing Enter keeps the same press from trying again on the next pass.
bool calibrate()
{
    if (!checkJoyStick()) {
        setKey(MenuKeyEnter, 0);
        return false;
    }
    setKey(MenuStickButtonA, 0);
    setKey(MenuStickButtonB, 0);
    JoystickEnable = 1;
    SBSTOP();
    setVGAMode(19);
    Joystick_Calibrate();
    setKey(MenuKeyEnter, 0);
    SBPLAY();
    return true;
}

// Rows 1 to 4 change their value with Right and Left.
bool changeValue(int row)
{
    // Right is taken first, so with both keys down Left stays set for a later pass. A key pressed
    // at a limit still counts as served.
    const bool right = takeMenuKey(MenuKey::Right);
    if (!right && !takeMenuKey(MenuKey::Left))
        return false;
    if (row == 1) {
        SoundVolume = stepVolume(SoundVolume, right);
        applySoundVolume();
        showSoundVolume();
    } else if (row == 2) {
        MusicVolume = stepVolume(MusicVolume, right);
        applyMusicVolume(right);
        showMusicVolume();
    } else if (row == 3) {
        if (right && FrameRate < 2)
            ++FrameRate;
        else if (!right && FrameRate > 0)
            --FrameRate;
        showFrameRate();
    } else {
        MultiScroll = right ? 0 : 1;
        showParallax();
    }
    return true;
}

// Serves the selected row for one pass; true when the screen is to be left.
bool serveRow(int& row)
{
    if (row <= 4 && changeValue(row))
        return false;
    // Rows 1 to 4 look down first, the others up first; the first row has nothing above it and
    // the last nothing below.
    const bool downFirst = row <= 4;
    int moveTo = row;
    if (downFirst && row < kLastRow && takeMenuKey(MenuKey::Down))
        moveTo = row + 1;
    else if (row > kFirstRow && takeMenuKey(MenuKey::Up))
        moveTo = row - 1;
    else if (!downFirst && row < kLastRow && takeMenuKey(MenuKey::Down))
        moveTo = row + 1;
    // Only the old label needs redrawing, as optionScreen draws the newly selected one on its next
    // pass.
    if (moveTo != row) {
        showRowLabel(row, false, 0);
        playSoundDirect(SelectWav1);
        row = moveTo;
        return false;
    }
    // A stick button confirms like Enter.
    if (!checkKey(MenuKeyEnter) && !menuButtonHeld())
        return false;
    if (row == kCalibrateRow)
        return calibrate();
    if (row == kSaveRow) {
        saveOptions();
        // Cleared so that one press of Enter saves once.
        setKey(MenuKeyEnter, 0);
    }
    return row == kLastRow;
}

}  // namespace

// Going right stops at 192, also from values off the grid such as 190. Going left needs at least
// 3, which keeps the unsigned value from wrapping below 0.
unsigned short stepVolume(unsigned short volume, bool right)
{
    if (right)
        return volume + 3 >= kMaxVolume ? kMaxVolume : volume + 3;
    return volume > 2 ? volume - 3 : volume;
}

// 192 / 3 * 4 is 256, which does not fit the byte, so a step right to the top returns 255 instead.
// One step lower, 189 gives 252.
unsigned char cdVolumeFor(unsigned short musicVolume, bool right)
{
    if (right && musicVolume >= kMaxVolume)
        return 255;
    return static_cast<unsigned char>(musicVolume / 3 * 4);
}

// Reads the file before writing it, so that the setup program's fields go back unchanged while the
// volumes, rates and parallax come from memory. The confirm sound ends before the output is
// stopped.
void saveOptions()
{
    playConfirmSound(SelectWav3);
    SBSTOP();
    ZindleConfig config;
    if (readConfigFile(CONFIG_FILE_NAME, config) < kSetupBytes)
        fatalError("\nCannot find ZINDLE.CFG\nFirst run VZSETUP.EXE");
    // The setup fields are also copied into memory, so the running program matches what is in the
    // file.
    SBParam = config.Card;
    ReverseStereo = static_cast<char>(config.ReverseStereo);
    Language = static_cast<char>(config.Language);

    config.SoundVolume = static_cast<int16_t>(SoundVolume);
    config.MusicVolume = static_cast<int16_t>(MusicVolume);
    config.FrameRate = static_cast<uint8_t>(FrameRate);
    config.FrameCount = FrameCount;
    config.MultiScroll = static_cast<uint8_t>(MultiScroll);
    // A failed write leaves the old file whole; the settings stay in memory for this run.
    if (!writeConfigFile(CONFIG_FILE_NAME, config))
        std::fprintf(stderr, "Cannot write zindle.cfg: the settings were not saved.\n");
    SBPLAY();
}

char optionScreen()
{
    // The knob has three positions, and the steps in changeValue assume a rate from 0 to 2.
    if (FrameRate > 2)
        FrameRate = 2;
    loadVESAScreenPCX(Language == 0 ? 53 : 51, VESABackPTR, nullptr, VESAPictureSize);
    rowPairReveal(VESABackPTR);
    showSoundVolume();
    showMusicVolume();
    showFrameRate();
    showParallax();
    for (int r = kFirstRow; r <= kLastRow; ++r)
        showRowLabel(r, false, 0);
    // Hides the title's menu box.
    bltImageBoxVESA(1, 285, 1, 285, 110, 147, VESA_WIDTH, VESAScreenPTR);

    SBPLAY();
    int row = kFirstRow;
    for (int pass = 0;; ++pass) {
        if (row == kLastRow && checkKey(MenuKeyEnter))
            break;
        pollMenuInput();
        showRowLabel(row, true, pass);
        // Kept in a variable so that the pass still waits its tick before the loop ends.
        const bool leave = serveRow(row);
        DELAY(1);
        if (leave)
            break;
    }
    playConfirmSound(SelectWav2);
    // The loop ends on row 5 only after a completed calibration, which needs the video mode set
    // again; otherwise it ends on the last row.
    MainProcessPTR = row == kCalibrateRow ? preOptionScreen : playTitle;
    SBSTOP();
    return 1;
}

char preOptionScreen()
{
    initVESAMode(257);
    setVESAMode(257);
    // The palette follows the mode switch, because setting a video mode normally loads a default
    // one.
    loadPal(27);
    setPalette();
    drawImageBoxVESA(0, 0, VESA_WIDTH, VESA_HEIGHT, VESAScreenPTR);
    MainProcessPTR = optionScreen;
    return 1;
}
