/*
 * Runs the two menus in which one or two players step through control types before a new or loaded
 * game, and later binds those types to the heroes. Each screen loops over drawing, key polling and
 * a short delay, and changes ControlType, or Control1PType and Control2PType, directly. On
 * leaving, the successor screen is stored in MainProcessPTR rather than called. setControlType is
 * a separate step that reads the same globals and runs the matching presets. VESABackPTR keeps the
 * bare background throughout; labels and pictures are composed from it in other buffers.
 */
#include "frontend/menus/key_selection.h"

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "engine/files/sprites.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/menus/hero_select.h"
#include "frontend/saves/load_screens.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/title_screen.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"

namespace {

constexpr int kRows = 3;
constexpr int kKeyBackground = 52;
constexpr int kHeaderFrame = 107;
constexpr int kPlayerFrame[2] = {117, 127};
// Control pictures: one player's four types, and the first of the seven two-player ones.
constexpr int kOnePlayerPicture[4] = {207, 208, 212, 213};
// The frame is this plus the type, 207 to 213 for types 0 to 6. The one-player pictures follow the
// same numbering through kOnePlayerPreset: type 2 is preset index 5, hence picture 212.
constexpr int kTwoPlayerPicture = 207;

using Preset = void (*)();
constexpr Preset kHero1Presets[7] = {initKey1PType1, initKey1PType2, initKey1PType3, initKey1PType4,
                                     initKey1PType5, initKey1PType6, initKey1PType7};
constexpr Preset kHero2Presets[7] = {initKey2PType1, initKey2PType2, initKey2PType3, initKey2PType4,
                                     initKey2PType5, initKey2PType6, initKey2PType7};
// One-player types 0..3 are the presets 1, 2, 6 and 7.
constexpr int kOnePlayerPreset[4] = {0, 1, 5, 6};

// A `selected` of -1 matches no row, so all the labels are plain; both screens use that while a
// control type is being chosen. Row 1 shows frame 87 when plain and 88 to 95 when selected.
void showKeyMenuBox(int selected, int pass)
{
    int frames[kRows];
    for (int r = 0; r < kRows; ++r)
        frames[r] = menuRowFrame(77 + 10 * r, r == selected, pass);
    showMenuBox(frames, kRows);
}

char leaveKeySelection(int row, char (*loadScreen)())
{
    // Waited for before SBSTOP, so that the sound is heard to its end.
    playConfirmSound(SelectWav2);
    // Indexed by menu row, so the order must stay new game, load game, back to the title.
    char (*const successors[kRows])() = {loadSelectScreen, loadScreen, playTitle};
    MainProcessPTR = successors[row];
    SBSTOP();
    return 1;
}

// ---- One player -------------------------------------------------------------------------------

constexpr int kAreaWidth = 283;

void showOnePlayerLabel(int frame)
{
    showLabelStrip(BackBuffer2PTR, VESABackPTR, 70, 100, 140, 25, frame, 0, 19, 210, 100);
}

void showOnePlayerPicture()
{
    constexpr int kAreaHeight = 240;
    // The cut at x 110 belongs to screen x 250 (110 + 140), where the area is revealed below. Both
    // must move together, or the background stops lining up.
    bltBuffer2Buffer(0, 0, 110, 130, kAreaWidth, kAreaHeight, VESABackPTR, MENU_PICTURE_WIDTH, VESATitlePTR,
                     kAreaWidth);
    // The mask keeps the index inside the four-entry table.
    showBackFrameBuffer(VESATitlePTR, kAreaWidth, 129, 140, kOnePlayerPicture[ControlType & 3], kAreaHeight);
    revealArea(VESATitlePTR, kAreaWidth, 250, 130, 0, kAreaHeight - 1);
}

// ---- Two players ------------------------------------------------------------------------------

constexpr int kTwoAreaHeight = 420;
// The x is the cut's 130 in the background plus the 140 at which that picture is shown.
constexpr int kTwoAreaX = 270, kTwoAreaY = 60;

void showHeaderLabel(int frame)
{
    showLabelStrip(BackBuffer2PTR, VESABackPTR, 42, 30, 140, 25, frame, 0, 19, 182, 30);
}

void showPlayerLabel(int player, int frame)
{
    const int y = player == 0 ? 100 : 300;
    showLabelStrip(BackBuffer3PTR, VESABackPTR, 40, y, 90, 25, frame, 0, 19, 180, y);
}

void drawTwoPlayerPictures()
{
    bltBuffer2Buffer(0, 0, 130, 60, kAreaWidth, kTwoAreaHeight, VESABackPTR, MENU_PICTURE_WIDTH, VESATitlePTR,
                     kAreaWidth);
    showBackFrameBuffer(VESATitlePTR, kAreaWidth, 129, 105, kTwoPlayerPicture + Control1PType, kTwoAreaHeight);
    showBackFrameBuffer(VESATitlePTR, kAreaWidth, 129, 305, kTwoPlayerPicture + Control2PType, kTwoAreaHeight);
}

// Player 1's picture lies in screen rows 63..262, player 2's in 268..467.
void revealPlayerPicture(int player)
{
    // Turns screen rows into area rows, 3 to 202 or 208 to 407, so the other player's picture on
    // the screen is not touched.
    const int first = (player == 0 ? 63 : 268) - kTwoAreaY;
    revealArea(VESATitlePTR, kAreaWidth, kTwoAreaX, kTwoAreaY, first, first + 199);
}

}  // namespace

// Steps the type first, then moves it on if it clashes with `other`; the first rule that matches
// gives the answer. With a stick the cycle runs from 0 to 6, without one from 2 to 4. Without a
// stick and with `other` at 2, type 3 goes to 4, while 4 steps past the end to 2, clashes and
// becomes 3. With `other` at 3, type 2 steps to 3 and is sent back to 2.
char nextTwoPlayerType(char type, char other)
{
    int t = type + 1;
    if (JoystickEnable) {
        if (t == 7)
            t = 0;
    } else if (t <= 1 || t > 4) {
        t = 2;
    }
    const int o = other;
    const auto in = [](int v, int low, int high) { return v >= low && v <= high; };
    if (t == 0 && in(o, 0, 1))
        return 5;
    if (t == 0 && o == 2)
        return 3;
    if (t == 0 && in(o, 3, 4))
        return 2;
    if (t == 1 && in(o, 0, 4))
        return 5;
    if (t == 2 && in(o, 0, 1))
        return 5;
    if (t == 2 && o == 2)
        return 3;
    if (in(t, 3, 4) && in(o, 3, 4))
        return JoystickEnable ? 5 : 2;
    // Types 5 and 6 are not handed to both players: type 4 against 5 steps to 5 and becomes 0.
    if (in(t, 5, 6) && in(o, 5, 6))
        return 0;
    return static_cast<char>(t);
}

char keySelectScreen1P()
{
    // Without a stick the cycle below has only types 0 and 1, so a leftover 2 or 3 goes back to 0.
    if (!JoystickEnable && (ControlType == 2 || ControlType == 3))
        ControlType = 0;
    loadVESAScreenPCX(kKeyBackground, VESABackPTR, nullptr, VESAPictureSize);
    // The full-height reveal has to come first, since it would cover labels and pictures already
    // drawn.
    rowPairReveal(VESABackPTR);
    showKeyMenuBox(-1, 0);
    showOnePlayerLabel(kHeaderFrame);
    showOnePlayerPicture();

    SBPLAY();
    bool controlMode = false;
    int row = 0;
    for (int pass = 0;; ++pass) {
        // Enter is ignored while a type is being chosen; Left has to lead back to the rows first.
        if (!controlMode && checkKey(MenuKeyEnter))
            break;
        pollMenuInput();
        // A button leaves with the current row even while a type is being chosen.
        if (menuButtonHeld())
            break;
        if (takeMenuKey(MenuKey::Right)) {
            playSoundDirect(SelectWav1);
            // The first Right only moves to the control type. Later ones step it, wrapping from 3
            // to 0 with a stick and from 1 to 0 without.
            if (!controlMode) {
                controlMode = true;
                showKeyMenuBox(-1, 0);
            } else {
                const int types = JoystickEnable ? 4 : 2;
                ControlType = static_cast<char>((ControlType + 1) % types);
                showOnePlayerPicture();
            }
        }
        // The key is taken before the mode is tested, so a Left pressed on the menu rows is used
        // up without effect.
        if (takeMenuKey(MenuKey::Left) && controlMode) {
            showOnePlayerLabel(kHeaderFrame);
            playSoundDirect(SelectWav1);
            controlMode = false;
        }
        // Up and Down are taken and sounded in either mode, but they move the row, wrapping at the
        // ends, only on the menu rows.
        if (takeMenuKey(MenuKey::Up)) {
            if (!controlMode)
                row = row == 0 ? kRows - 1 : row - 1;
            playSoundDirect(SelectWav1);
        }
        if (takeMenuKey(MenuKey::Down)) {
            if (!controlMode)
                row = row == kRows - 1 ? 0 : row + 1;
            playSoundDirect(SelectWav1);
        }
        if (controlMode)
            showOnePlayerLabel(menuRowFrame(kHeaderFrame, true, pass));
        else
            showKeyMenuBox(row, pass);
        DELAY(1);
    }
    return leaveKeySelection(row, playLoadScreen1P);
}

char keySelectScreen2P()
{
    const auto joystickType = [](char t) { return t == 5 || t == 6; };
    // One stick type is enough to reset both, because a new type for one player could clash with
    // the other's. The pair 3 and 2 is one that nextTwoPlayerType allows.
    if (!JoystickEnable && (joystickType(Control1PType) || joystickType(Control2PType))) {
        Control1PType = 3;
        Control2PType = 2;
    }
    loadVESAScreenPCX(kKeyBackground, VESABackPTR, nullptr, VESAPictureSize);
    rowPairReveal(VESABackPTR);
    showKeyMenuBox(-1, 0);
    showHeaderLabel(kHeaderFrame);
    showPlayerLabel(0, kPlayerFrame[0]);
    showPlayerLabel(1, kPlayerFrame[1]);
    drawTwoPlayerPictures();
    revealArea(VESATitlePTR, kAreaWidth, kTwoAreaX, kTwoAreaY, 0, kTwoAreaHeight - 1);

    SBPLAY();
    // 0: the menu rows; 1 and 2: player 1's or player 2's control type.
    int mode = 0;
    int row = 0;
    // Lets one branch serve both players: types[player] is stepped and types[1 - player] is the
    // one to avoid.
    char* const types[2] = {&Control1PType, &Control2PType};
    for (int pass = 0;; ++pass) {
        if (mode == 0 && checkKey(MenuKeyEnter))
            break;
        pollMenuInput();
        if (menuButtonHeld())
            break;
        // One animation frame per pass, as a pass waits 4 ticks here. menuRowFrame divides by
        // four, hence the anim * 4 below: at pass 13 anim is 5, and a selected row 0 shows frame
        // 77 + 1 + 5 = 83.
        const int anim = pass % 8;
        // Every mode change and menu step sounds the cursor.
        if (mode == 0) {
            if (takeMenuKey(MenuKey::Right)) {
                mode = 1;
                showKeyMenuBox(-1, 0);
                playSoundDirect(SelectWav1);
            } else {
                if (takeMenuKey(MenuKey::Up)) {
                    // The ends hold here instead of wrapping as on the one-player screen.
                    if (row > 0)
                        --row;
                    playSoundDirect(SelectWav1);
                }
                if (takeMenuKey(MenuKey::Down)) {
                    if (row < kRows - 1)
                        ++row;
                    playSoundDirect(SelectWav1);
                }
                showKeyMenuBox(row, anim * 4);
            }
        } else {
            const int player = mode - 1;
            // The animated labels are drawn before the keys are read, so the plain frames drawn by
            // a mode change below are what stays on the screen.
            showHeaderLabel(kHeaderFrame + 1 + anim);
            showPlayerLabel(player, kPlayerFrame[player] + 1 + anim);
            if (takeMenuKey(MenuKey::Left)) {
                mode = 0;
                showHeaderLabel(kHeaderFrame);
                showPlayerLabel(player, kPlayerFrame[player]);
                playSoundDirect(SelectWav1);
            } else if (player == 0 && takeMenuKey(MenuKey::Down)) {
                mode = 2;
                showPlayerLabel(0, kPlayerFrame[0]);
                playSoundDirect(SelectWav1);
            } else if (player == 1 && takeMenuKey(MenuKey::Up)) {
                mode = 1;
                showPlayerLabel(1, kPlayerFrame[1]);
                playSoundDirect(SelectWav1);
            } else if (takeMenuKey(MenuKey::Right)) {
                *types[player] = nextTwoPlayerType(*types[player], *types[1 - player]);
                playSoundDirect(SelectWav1);
                drawTwoPlayerPictures();
                revealPlayerPicture(player);
            }
        }
        DELAY(4);
    }
    return leaveKeySelection(row, playLoadScreen2P);
}

// The hero picks the preset table and the player picks the entry. In mode 3 with Control1PType 3
// and Control2PType 2, hero 1 runs initKey1PType3 and hero 2 runs initKey2PType4. A mode outside 0
// to 3 changes nothing.
void setControlType(char mode)
{
    const auto bindOne = [](const Preset* presets) {
        // A type past the table leaves the bindings and JoystickFlag as they were.
        if (ControlType > 3)
            return;
        presets[kOnePlayerPreset[static_cast<int>(ControlType)]]();
        if (ControlType <= 1)
            JoystickFlag = 0;
    };
    const auto inRange = [](char t) { return t <= 6; };
    switch (mode) {
    case 0:
        CPUIsLive = 1;
        FANIsLive = 0;
        PlayerFANPTR = nullptr;
        CPUItemFlag = 0;
        bindOne(kHero1Presets);
        break;
    case 1:
        CPUIsLive = 0;
        FANIsLive = 1;
        PlayerCPUPTR = nullptr;
        FANItemFlag = 0;
        bindOne(kHero2Presets);
        break;
    case 2:
    case 3: {
        CPUIsLive = 1;
        FANIsLive = 1;
        CPUItemFlag = 0;
        FANItemFlag = 0;
        // Cleared only when neither player has type 5 or 6, and before the presets run.
        if (Control1PType < 5 && Control2PType < 5)
            JoystickFlag = 0;
        const char hero1 = mode == 2 ? Control1PType : Control2PType;
        const char hero2 = mode == 2 ? Control2PType : Control1PType;
        if (inRange(hero1))
            kHero1Presets[static_cast<int>(hero1)]();
        if (inRange(hero2))
            kHero2Presets[static_cast<int>(hero2)]();
        break;
    }
    default:
        break;
    }
}
