/*
 * Holds two chains of states. At the start playLogo leads to playVisual and on to the title; after
 * the game playEnding plays the closing film and leads to showEnding. The states store their
 * successor in MainProcessPTR and return 1, except showEnding, which names none and returns 0.
 * Both films go through playFoundVisual, which prepares the 640 x 480 screen and looks for the
 * file on disk, then on the CD.
 */
#include "frontend/flow/logo_and_ending.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/audio/cd_audio.h"
#include "engine/system/fatal.h"
#include "engine/files/fli.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/files/pictures.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/menu_conventions.h"
#include "platform/pc.h"
#include "world/stage_state.h"

namespace {

constexpr int kLogoPalette = 1, kLogoPicture = 88, kLogoAnimationPalette = 3, kLogoHold = 80;
constexpr int kIntroPalette = 12, kEndingPalette = 103;
constexpr unsigned short kVESAMode = 257;
constexpr int kEndingTrack = 17, kSectorsPerSecond = 75, kEndingRate = 80;
// The eleven pictures held four seconds, the last one, and the one shown while boss 4 still
// stands; each with its palette.
constexpr int kEndingPictures[] = {74, 79, 80, 75, 81, 82, 76, 83, 84, 77, 85};
constexpr int kLastPicture = 86, kBoss4Picture = 78;
// Counted in ticks at 80 a second: 80 is one second, 240 is three.
constexpr int kPictureHold = 320, kLastHold = 80, kBoss4Hold = 240;

void startVESAScreen(int palette)
{
    initVESAMode(kVESAMode);
    setVESAMode(kVESAMode);
    clearVESAScreen(0);
    loadPal(palette);
    setPalette();
}

// The intro and the ending: on the 640 x 480 screen, from wherever the file is found.
void playFoundVisual(int palette, const char* name, void (*play)(const char*))
{
    startVESAScreen(palette);
    // The space keeps a place for the drive letter that findVisual writes. Three characters of
    // prefix, a name of up to 12 and the closing zero just fill the 16 bytes.
    char cdName[16];
    std::snprintf(cdName, sizeof cdName, " :\\%s", name);
    play(findVisual(name, cdName));
}

bool exists(const char* name)
{
    FILE* f = pc_fopen(name, "rb");
    if (f == nullptr)
        return false;
    std::fclose(f);
    return true;
}

// Expects a black palette, from setBlackPalette or a fade-out, so that the picture is drawn unseen
// and then faded in. The buffer must hold a full 640 x 480 picture, as the whole screen is copied
// from it.
void showPicture(int entry, std::vector<unsigned char>& buffer)
{
    loadVESAScreenPCX(entry, buffer.data(), Palette, buffer.size());
    drawImageBoxVESA(0, 0, VESA_WIDTH, VESA_HEIGHT, buffer.data());
    fadeInTicks();
}

// The ending track's length in ticks at the ending's 80 Hz, or 0 when there is no music for it.
long endingTrackTicks()
{
    if (!CDMusicFlag || !cdHasTrack(kEndingTrack))
        return 0;
    // Whole seconds are taken first, so a broken second is dropped: 15100 sectors give 201
    // seconds, or 16080 ticks.
    long sectors = static_cast<long>(trackEndSector(kEndingTrack)) - CdData.Track[kEndingTrack].StartSector;
    return sectors / kSectorsPerSecond * kEndingRate;
}

}  // namespace

// Returns one of its two arguments, so the caller's buffer must live as long as the result is
// used. VisualInCD records which place was found, and a file found under the plain name wins over
// the CD.
const char* findVisual(const char* name, char* cdName)
{
    if (exists(name)) {
        VisualInCD = 0;
        return name;
    }
    cdName[0] = DriveLetter;
    if (exists(cdName)) {
        VisualInCD = 1;
        return cdName;
    }
    fatalError("\nCannot Find Visual Files!\nCheck your CD!");
}

char playLogo()
{
    loadPal(kLogoPalette);
    setBorderColor(0);
    fadeInOutBlack(0);
    showLoadingScreenPCX(kLogoPicture);
    fadeInTicks();
    bool cut = false;
    // Waits up to 80 ticks, reading the input before each one, so a press ends the hold within a
    // tick.
    for (int t = 0; t < kLogoHold && !cut; ++t) {
        keycontrol();
        pollMenuInput();
        cut = checkKey(MenuKeyEnter) || menuButtonHeld();
        if (!cut)
            DELAY(1);
    }
    // Cleared so that the press that cut the logo short does not also act on a following screen.
    setKey(MenuKeyEnter, 0);
    setKey(MenuStickButtonA, 0);
    setKey(MenuStickButtonB, 0);
    if (cut)
        fadeInOutBlack(0);
    else
        fadeOutTicks();
    loadPal(kLogoAnimationPalette);
    clearVGA();
    setBorderColor(0);
    setPalette();
    playLogoFLI("MOXA.ZIN");
    MainProcessPTR = playVisual;
    return 1;
}

char playVisual()
{
    playFoundVisual(kIntroPalette, "SCENE.ZIN", playVisualFLI);
    MainProcessPTR = loadTitle;
    return 1;
}

char playEnding()
{
    // Leaves the game's rate for the menus' one before anything is timed; the length of the music
    // is reckoned in those ticks.
    exitTimer();
    useFrontEndTimer();
    playFoundVisual(kEndingPalette, "ZINDLE.DA6", playEndVisualFLI);
    MainProcessPTR = showEnding;
    return 1;
}

char showEnding()
{
    std::vector<unsigned char> buffer(VESAPictureSize);
    setBlackPalette();
    long trackTicks = endingTrackTicks();
    if (trackTicks > 0) {
        cdSeek(kEndingTrack);
        cdPlay(kEndingTrack);
        // Zeroed as the music starts, so that CurTimeCount measures how long the track has been
        // playing.
        CurTimeCount = OldTimeCount = 0;
    }
    SBPLAY();
    for (int entry : kEndingPictures) {
        showPicture(entry, buffer);
        DELAY(kPictureHold);
        fadeOutTicks();
    }
    showPicture(kLastPicture, buffer);
    DELAY(kLastHold);
    if (trackTicks > 0) {
        // Holds the last picture until the track's time is up; if the pictures took longer than
        // the music, it goes straight on.
        while (CurTimeCount < trackTicks)
            DELAY(1);
        cdStopPlay();
    }
    // The last picture only for those who never beat boss 4.
    if (Stage6SAVE[23] == 1) {
        fadeOutTicks();
        showPicture(kBoss4Picture, buffer);
        DELAY(kBoss4Hold);
        fadeOutTicks();
    }
    return 0;
}
