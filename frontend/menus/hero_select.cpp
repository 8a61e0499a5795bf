/*
 * Lets one or two players choose their heroes and creates the chosen ones at level 1.
 * loadSelectScreen loads the palette, picture and marks, then playSelectScreen runs the one-player
 * or two-player loop, sets sides, lives and control type from the choice, and hands over to
 * initNewGame. The one-player loop also shifts the live Palette step by step towards GrayPalette
 * on one half and ColorPalette on the other. The picture sits in the title's own buffer, so the
 * title must still be loaded when this screen starts.
 */
#include "frontend/menus/hero_select.h"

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
#include "frontend/flow/game_start.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/menus/title_screen.h"
#include "heroes/hero_graphics.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"

unsigned char* SelectScreenPTR = nullptr;
unsigned char GrayPalette[768];
unsigned char ColorPalette[768];

namespace {

constexpr int kSelectPalette = 18, kSelectPicture = 58, kMarkBank = 15, kMarkEntry = 94;
constexpr uint8_t kLeft = 75, kRight = 77;
constexpr unsigned char kSelectBorder = 120;
// The palette is sent only this many passes after a switch: far more than the 55 steps a
// colour can need at one step every 16 passes.
constexpr int kPalettePasses = 880, kPassesPerStep = 16;

struct Point {
    int x, y;
};
constexpr Point kMarks[2][3] = {
    {{73, 84}, {86, 239}, {252, 74}},      // hero 1's side
    {{359, 231}, {372, 386}, {538, 221}},  // hero 2's side
};
// Frames of the three marks of the first and of the second player, in position order.
constexpr int kMarkFrames[2][3] = {{4, 2, 0}, {5, 3, 1}};

void putMarks(int side, int player)
{
    for (int i = 0; i < 3; ++i)
        putSpriteBufferToScreenVESA(kMarks[side][i].x, kMarks[side][i].y, kMarkBank, kMarkFrames[player][i],
                                    SelectScreenPTR);
}

void clearMarks(int side, int player)
{
    for (int i = 0; i < 3; ++i)
        restoreBufferToScreenVESA(kMarks[side][i].x, kMarks[side][i].y, kMarkBank, kMarkFrames[player][i],
                                  SelectScreenPTR);
}

// The weights add up to 100, so a divisor of 100 would keep the brightness and larger ones darken:
// a colour of 60, 60, 60 becomes 54 with 110 and 33 with 180.
unsigned char grey(const unsigned char* rgb, int divisor)
{
    return static_cast<unsigned char>((50 * rgb[1] + 39 * rgb[0] + 11 * rgb[2]) / divisor);
}

// Moves each byte by at most one and leaves it alone once it matches, so further calls after
// arrival do no harm. Both ends of the range are included.
void stepTowards(int from, int to, const unsigned char* target)
{
    for (int i = from; i <= to; ++i) {
        if (Palette[i] < target[i])
            ++Palette[i];
        else if (Palette[i] > target[i])
            --Palette[i];
    }
}

// Hero 1's colours are bytes 0 to 359, hero 2's 363 to 719.
void stepPalette(const unsigned char* hero1Target, const unsigned char* hero2Target)
{
    // Bytes 360 to 362 are left out: they are colour 120, the one used for the border, which thus
    // stays steady through the change.
    stepTowards(0, 359, hero1Target);
    stepTowards(363, 719, hero2Target);
}

void showSelectPicture()
{
    // The palette goes black before the picture is drawn, so it is not seen until the caller fades
    // it in.
    fadeInOutBlack(0);
    drawImageBoxVESA(0, 0, VESA_WIDTH, VESA_HEIGHT, SelectScreenPTR);
}

void leaveSelect()
{
    // Clears the stick buttons so that the press that confirmed here is not taken again by a later
    // screen.
    setKey(MenuStickButtonA, 0);
    setKey(MenuStickButtonB, 0);
}

bool selectConfirmed()
{
    pollMenuInput();
    return checkKey(MenuKeyEnter) || menuButtonHeld();
}

// The choice swaps sides on Left (to 1) or Right (to 2); `move` redraws the marks for the new
// choice. True on a switch.
bool switchChoice(char& choice, void (*move)(char))
{
    // The current choice is tested before the key, so takeMenuKey is not even called for a
    // direction that leads nowhere.
    if (choice == 2 && takeMenuKey(MenuKey::Left)) {
        choice = 1;
    } else if (choice == 1 && takeMenuKey(MenuKey::Right)) {
        choice = 2;
    } else {
        return false;
    }
    move(choice);
    playSoundDirect(SelectWav2);
    return true;
}

void moveOnePlayerMarks(char choice)
{
    // Choice 1 draws the marks on side 0 and clears side 1; choice 2 does the reverse.
    putMarks(choice - 1, 0);
    clearMarks(2 - choice, 0);
}

void moveTwoPlayerMarks(char choice)
{
    // Each side shows the other player's marks after a swap; the frames share their places.
    putMarks(0, choice - 1);
    putMarks(1, 2 - choice);
}

template <class Level, class Hero>
void buildHero(Hero*& slot)
{
    slot = newLevelObject<Level>(100, 100, static_cast<char>(1));
}

}  // namespace

char loadSelectScreen()
{
    loadPal(kSelectPalette);
    // Only an alias: loading the picture overwrites the title background. playSelectScreen sets it
    // back to null after deleteTitle and does not free it itself.
    SelectScreenPTR = VESAScreenPTR;
    loadVESAScreenPCX(kSelectPicture, SelectScreenPTR, nullptr, VESAPictureSize);
    loadSprite(kMarkEntry, kMarkBank);
    MainProcessPTR = playSelectScreen;
    return 1;
}

// Must run while Palette still holds the loaded colours. It keeps them in ColorPalette and fills
// GrayPalette with their greys.
void makeSelectPalettes()
{
    for (int c = 0; c < 256; ++c) {
        unsigned char g = grey(&Palette[c * 3], 110);
        for (int k = 0; k < 3; ++k) {
            GrayPalette[c * 3 + k] = g;
            ColorPalette[c * 3 + k] = Palette[c * 3 + k];
        }
    }
    // The first 120 colours get a darker grey, written to the live Palette as well. The screen
    // therefore opens exactly at changeGray1's target, matching the opening choice of 1, and
    // nothing shifts until the first switch.
    for (int c = 0; c < 120; ++c) {
        unsigned char g = grey(&Palette[c * 3], 180);
        for (int k = 0; k < 3; ++k)
            GrayPalette[c * 3 + k] = Palette[c * 3 + k] = g;
    }
}

void changeGray1() { stepPalette(GrayPalette, ColorPalette); }
void changeGray2() { stepPalette(ColorPalette, GrayPalette); }

char processSelectScreen1()
{
    makeSelectPalettes();
    showSelectPicture();
    putMarks(0, 0);
    setBorderColor(kSelectBorder);
    // The wait on odd levels only gives two levels a tick, so the fade takes 50 ticks.
    for (int p = 0; p <= 100; ++p) {
        fadeInOutBlack(p);
        if (p % 2 == 1)
            DELAY(1);
    }
    char choice = 1;
    int pass = 0;
    // Not paced by the timer: the 880 palette uploads are what the transition takes.
    while (!selectConfirmed()) {
        pc_idle();
        if (SoundFlag)
            SBUPDATE();
        keycontrol();
        if (switchChoice(choice, moveOnePlayerMarks))
            pass = 0;
        // A switch sets pass to 0, so the first step comes at once and the next ones at passes 16,
        // 32 and so on. The upload limit below restarts with it.
        if (pass % kPassesPerStep == 0)
            (choice == 1 ? changeGray1 : changeGray2)();
        if (++pass < kPalettePasses)
            setPalette();
    }
    leaveSelect();
    return choice;
}

char processSelectScreen2()
{
    showSelectPicture();
    moveTwoPlayerMarks(1);
    setBorderColor(kSelectBorder);
    fadeInTicks();
    char choice = 1;
    while (!selectConfirmed()) {
        pc_idle();
        keycontrol();
        switchChoice(choice, moveTwoPlayerMarks);
    }
    leaveSelect();
    return choice;
}

char playSelectScreen()
{
    SBPLAY();
    if (PlayMODE == 2) {
        char choice = processSelectScreen2();
        // The choice is the side of the CPU hero; the FAN hero gets the other one.
        PlayerCPU::PlayPosition = choice == 1 ? 1 : 2;
        PlayerFAN::PlayPosition = choice == 1 ? 2 : 1;
        // PlayerNumber is the count of lives, the same one that a join-in sets to 2.
        PlayerCPU::PlayerNumber = PlayerFAN::PlayerNumber = 2;
        buildHero<PlayerCPULevel1>(PlayerCPUPTR);
        buildHero<PlayerFANLevel1>(PlayerFANPTR);
        setControlType(choice == 1 ? 2 : 3);
    } else if (processSelectScreen1() == 1) {
        PlayerCPU::PlayerNumber = 2;
        PlayerCPU::PlayPosition = 1;
        buildHero<PlayerCPULevel1>(PlayerCPUPTR);
        setControlType(0);
    } else {
        PlayerFAN::PlayPosition = 1;
        PlayerFAN::PlayerNumber = 2;
        buildHero<PlayerFANLevel1>(PlayerFANPTR);
        setControlType(1);
    }
    playChSoundDirect(SelectWav3, 0);
    fadeInOutBlack(100);
    DELAY(100);
    quickFadeOut();
    // The confirming sound may outlast the fade, and SBSTOP would cut it off.
    waitSoundEnd(0);
    SBSTOP();
    freeSprite(kMarkBank);
    // Comes after the fade-out, because the picture on show lives in the title's buffer.
    deleteTitle();
    SelectScreenPTR = nullptr;
    MainProcessPTR = initNewGame;
    return 1;
}
