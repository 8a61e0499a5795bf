/*
 * Builds what the menu screens share, runs the title menu and takes it all down again. loadTitle
 * has to come first: it allocates the buffers, fills them and stores playTitle as the next state.
 * playTitle reveals the picture in the order held in TitleX and TitleY, plays the logo animation,
 * loops over the menu until a row is confirmed, and stores that row's screen in MainProcessPTR.
 * Screens that come back store playTitle again, so the shared buffers have to last until
 * deleteTitle.
 */
#include "frontend/menus/title_screen.h"

#include <cstdio>
#include <new>
#include <vector>

#include "engine/files/archives.h"
#include "engine/system/fatal.h"
#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/options_screen.h"
#include "frontend/menus/readme_and_credits.h"
#include "heroes/player.h"
#include "platform/pc.h"

namespace {

constexpr int kTitleWidth = 500, kTitleHeight = 480;
constexpr int kTitlePixels = TitleOrderCount;
static_assert(kTitleWidth * kTitleHeight == TitleOrderCount);
// 240000 pixels at 2200 a tick: the delay falls on i = 0, 2200 and so on up to 239800, which makes
// 110 times.
constexpr int kPixelsPerTick = 2200;
constexpr int kMenuBank = 14;
constexpr int kRows = 6, kExitRow = 5;

unsigned char* newBuffer(int bytes)
{
    // With nothrow a failed allocation reaches checkMem as a null pointer instead of leaving as an
    // exception.
    auto* p = new (std::nothrow) unsigned char[bytes];
    checkMem(p);
    return p;
}

int16_t* newOrder()
{
    auto* p = new (std::nothrow) int16_t[kTitlePixels];
    checkMem(p);
    return p;
}

// Takes the pointer by reference so that the global itself becomes null; releasing it a second
// time then does nothing.
template <typename T>
void release(T*& p)
{
    delete[] p;
    p = nullptr;
}

int16_t loadSample(int entry)
{
    FILE* stream = FMerg2.getFP(entry);
    const int16_t slot = SBLoadSampleFp(stream);
    FMerg2.fileClose();
    return slot;
}

void unloadSample(int16_t& slot)
{
    SBUnloadSample(slot);
    slot = -1;
}

void showTitleMenu(int selected, int pass)
{
    int frames[kRows];
    for (int r = 0; r < kRows; ++r)
        frames[r] = menuRowFrame(17 + 10 * r, r == selected, pass);
    showMenuBox(frames, kRows);
}

// The title picture appears one pixel at a time in the file's order, paced so that the whole
// reveal takes 110 ticks however fast the pixels can be written.
void revealTitlePicture()
{
    for (int i = 0; i < kTitlePixels; ++i) {
        const int x = TitleX[i], y = TitleY[i];
        // The picture is indexed with its own width of 500, and just the screen x is shifted. The
        // positions are not checked here, because loadTitleOrder has refused those outside the
        // picture.
        putPixelVESA(x + MENU_PICTURE_X, y, VESATitlePTR[y * kTitleWidth + x]);
        if (i % kPixelsPerTick == 0)
            DELAY(1);
    }
}

void playLogoAnimation()
{
    SBPLAY();
    playSoundDirect(TitleWav1);
    DELAY(10);
    for (int k = 0; k < 15; ++k) {
        DELAY(2);
        // Each frame is drawn into the work picture and the box around it is then copied to the
        // screen at the same y, 140 further right (161 - 21, and 352 - 212 for the last frame).
        // The picture in memory is changed by this, one more reason to read it again on each
        // visit.
        showBackFrameBuffer(VESATitlePTR, kTitleWidth, 210, 250, k, kTitleHeight);
        bltImageBoxVESA(161, 141, 21, 141, 364, 148, kTitleWidth, VESATitlePTR);
    }
    DELAY(20);
    playSoundDirect(TitleWav2);
    showBackFrameBuffer(VESATitlePTR, kTitleWidth, 320, 270, 15, kTitleHeight);
    bltImageBoxVESA(352, 177, 212, 177, 257, 153, kTitleWidth, VESATitlePTR);
}

int runTitleMenu()
{
    int row = 0;
    for (int pass = 0;; ++pass) {
        // Enter and Space are left held: the next screen may still see them.
        if (checkKey(MenuKeyEnter) || checkKey(MenuKeySpace))
            break;
        pollMenuInput();
        SBUPDATE();
        if (takeMenuKey(MenuKey::Up)) {
            playSoundDirect(SelectWav1);
            row = row == 0 ? kExitRow : row - 1;
        } else if (takeMenuKey(MenuKey::Down)) {
            playSoundDirect(SelectWav1);
            row = row == kExitRow ? 0 : row + 1;
        }
        showTitleMenu(row, pass);
        DELAY(1);
        if (menuButtonHeld())
            break;
    }
    return row;
}

}  // namespace

void loadTitleOrder()
{
    constexpr size_t kFileBytes = static_cast<size_t>(kTitlePixels) * 4;
    FILE* file = pc_fopen("titlexy.dat", "rb");
    if (!file)
        fatalError("\nCannot Find titlexy.dat File!");
    // The spare byte exposes a file that is too long: it reads as 960001 bytes instead of 960000.
    std::vector<unsigned char> bytes(kFileBytes + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bool proper = got == kFileBytes;
    for (int i = 0; proper && i < kTitlePixels; ++i) {
        // All the x values come first, then all the y values, two bytes each: entry 1 has its x at
        // byte 2 and its y at byte 480002.
        const size_t xAt = static_cast<size_t>(i) * 2, yAt = xAt + static_cast<size_t>(kTitlePixels) * 2;
        // Low byte first. A stored value of 32768 or more turns negative in int16_t and fails the
        // range test below.
        TitleX[i] = static_cast<int16_t>(bytes[xAt] | bytes[xAt + 1] << 8);
        TitleY[i] = static_cast<int16_t>(bytes[yAt] | bytes[yAt + 1] << 8);
        proper = TitleX[i] >= 0 && TitleX[i] < kTitleWidth && TitleY[i] >= 0 && TitleY[i] < kTitleHeight;
    }
    if (!proper)
        fatalError("\ntitlexy.dat is not a proper data file!");
}

char loadTitle()
{
    VESAScreenPTR = newBuffer(VESAPictureSize);
    VESATitlePTR = newBuffer(VESAPictureSize);
    VESABackPTR = newBuffer(VESAPictureSize);
    TitleX = newOrder();
    TitleY = newOrder();
    VESALetterPTR = newBuffer(VESALetterSize);
    loadTitleOrder();
    loadPal(27);
    loadVESAScreenPCX(54, VESAScreenPTR, nullptr, VESAPictureSize);
    loadSprite(Language == 0 ? 97 : 96, kMenuBank);
    loadNFSFrames(Language == 0 ? 95 : 94, &BackFrameInfo, &BackFrame);
    // The menus cut their labels and knobs into these strips.
    BackBuffer1PTR = newBuffer(BackBuffer1Size);
    BackBuffer2PTR = newBuffer(BackBuffer23Size);
    BackBuffer3PTR = newBuffer(BackBuffer23Size);
    // deleteTitle tests the same flag, so it must not change between the two calls.
    if (SoundFlag) {
        SelectWav1 = loadSample(84);
        SelectWav2 = loadSample(85);
        SelectWav3 = loadSample(86);
        TitleWav1 = loadSample(96);
        TitleWav2 = loadSample(97);
    }
    MainProcessPTR = playTitle;
    fadeInOutBlack(0);
    setBorderColor(0);
    drawImageBoxVESA(0, 0, VESA_WIDTH, VESA_HEIGHT, VESAScreenPTR);
    fadeInTicks();
    DELAY(2);
    return 1;
}

char playTitle()
{
    // Other screens use the work picture, so the title picture is read again on every visit.
    loadVESAScreenPCX(55, VESATitlePTR, nullptr, VESAPictureSize);
    showTitleMenu(-1, 0);
    revealTitlePicture();
    playLogoAnimation();

    const int row = runTitleMenu();
    playConfirmSound(SelectWav2);
    // The exit row ends the program through main's shutdown, leaving everything as it is.
    if (row == kExitRow)
        return 0;
    // Indexed by menu row. The exit row has already returned and comes last, so its number is also
    // the size of the table.
    static char (*const kSuccessors[kExitRow])() = {keySelectScreen1P, keySelectScreen2P, optionScreen,
                                                    creditScreen, showReadMe};
    if (row == 0)
        PlayMODE = 1;
    else if (row == 1)
        PlayMODE = 2;
    MainProcessPTR = kSuccessors[row];
    SBSTOP();
    SBPLAY();
    return 1;
}

void deleteTitle()
{
    // Everything goes in the reverse of the order in which loadTitle made it. restoreSlot calls
    // this while a load screen is still on the call stack, so nothing after that call may use
    // these buffers.
    if (SoundFlag) {
        unloadSample(TitleWav2);
        unloadSample(TitleWav1);
        unloadSample(SelectWav3);
        unloadSample(SelectWav2);
        unloadSample(SelectWav1);
    }
    release(BackBuffer3PTR);
    release(BackBuffer2PTR);
    release(BackBuffer1PTR);
    freeBackFrames();
    freeSprite(kMenuBank);
    release(VESALetterPTR);
    release(TitleY);
    release(TitleX);
    release(VESABackPTR);
    release(VESATitlePTR);
    release(VESAScreenPTR);
}
