/*
 * Plays the game-over scene as one blocking state, in three parts: the drop, the blinking wait for
 * a key, and the flash with the clean-up. GameOverDrop works out the motion and gameOver draws it,
 * adding a quake to EffectList at a bounce. The stage and its graphics must stay loaded until the
 * flash is over, since its show list is drawn behind the scene. At the end MainProcessPTR leads
 * back to loadLogo.
 */
#include "frontend/flow/game_over.h"

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "frontend/flow/game_flow.h"
#include "frontend/menus/menu_conventions.h"
#include "frontend/flow/stage_services.h"
#include "world/effects/quake.h"
#include "play/show_list.h"
#include "play/stage_services.h"

namespace {

constexpr char kBank = 17;
constexpr int kEntry = 73;
constexpr int kRestQ = 98, kSignRow = 130;
constexpr int kBlinkPasses = 77;
constexpr uint8_t kEsc = 1, kEnter = 28, kSpace = 57;

constexpr int Mmx[6] = {0, -10, 50, 50, 100, 110};
constexpr int Mmy[6] = {0, 41, -8, 41, -5, 41};

// Eye frames for each pass of a blink cycle: open, half, closed, half, open, ...
struct EyeSpan {
    int last;   // last pass of the span
    int left;   // left eye frame; the right eye is 3 further
};
// Spans must follow one another and end at pass 76, the last of the 77, so that no pass is left
// without a frame.
constexpr EyeSpan kBlink[] = {{9, 8}, {11, 9}, {17, 10}, {19, 9}, {34, 8}, {36, 9}, {42, 10}, {44, 9}, {76, 8}};

// Spreads the spans over single passes at compile time. Passes 0 to 9 get frame 8, 10 and 11 get
// 9, 12 to 17 get 10; with offset 3 these become 11, 12 and 13.
constexpr auto makeEyes(int offset)
{
    struct Eyes {
        char frame[kBlinkPasses];
    } e{};
    int pass = 0;
    for (const EyeSpan& s : kBlink)
        for (; pass <= s.last; ++pass)
            e.frame[pass] = static_cast<char>(s.left + offset);
    return e;
}
constexpr auto BOMBEYE1 = makeEyes(0);
constexpr auto BOMBEYE2 = makeEyes(3);

void drawBombAndSign(int p, int q)
{
    for (int i = 0; i < 6; ++i)
        putFixedSprite(100 + Mmx[i], q + Mmy[i], kBank, i);
    putFixedSprite(105, p + 1, kBank, 6);
    putFixedSprite(180, p, kBank, 7);
}

void showFrame()
{
    DELAY(1);
    (*bltViewPagePTR)(EffectViewX);
}

}  // namespace

// The caller adds one to t and k after each step; without that nothing would speed up. The sign
// starts with speed 10 and gains one a pass until it crosses row 130 on pass 11 with speed 20.
// There the acceleration turns round and the new swing starts with half the speed, or four fifths
// on the way back, so the swings shrink.
int GameOverDrop::step()
{
    int s = d * t + u;
    p += s;
    if (d == 1 && p > kSignRow) {
        u = s / 2;
        d = -1;
        t = 0;
    } else if (d == -1 && p <= kSignRow) {
        u = s * 4 / 5;
        d = 1;
        t = 0;
    }
    int strength = 0;
    // c counts the falling passes below zero and so stands for the landing speed. The first fall
    // lands with c at -21, giving w = -63 / 5 = -12: a jump upwards and a shake of 12. The later
    // bounces give 7, 4, 2 and 1.
    int r = w + k;
    q += r;
    if (r > 0) {
        c -= 1;
        if (q > kRestQ) {
            w = c * 3 / 5;
            q = kRestQ;
            c = 0;
            k = 0;
            strength = -w;
        }
    }
    return strength;
}

char gameOver()
{
    SBSTOP();
    loadSprite(kEntry, kBank);

    GameOverDrop m;
    // The end has to be tested on each pass, because w stays at -1 for only two tests and then
    // becomes 0 for good. From the starting values it is met after 72 steps, with the sign on row
    // 130 and the bomb on row 98.
    while (!m.done()) {
        if (int strength = m.step())
            EffectList.addActor(new EffectQuake2(strength));
        EffectList.processList();
        ShowList.sortList();
        (*setViewPTR)();
        ShowList.showList();
        // As the bomb comes down, the sprite on row 166 changes from frames 14 and 15 to 16 and
        // 17, then to 18 and 19, and starts further left. The parity of k picks one of the pair.
        int x = 95, f = 18;
        if (m.q < -40)
            x = 129, f = 14;
        else if (m.q < 20)
            x = 113, f = 16;
        putFixedSprite(x, 166, kBank, f + m.k % 2);
        drawBombAndSign(m.p, m.q);
        showFrame();
        ++m.t;
        ++m.k;
    }

    SBSTOP();
    bool waiting = true;
    while (waiting) {
        for (int pass = 0; pass < kBlinkPasses; ++pass) {
            keycontrol();
            // A key ends the scene only once the running blink has been seen to its end.
            if (checkKey(kEsc) || checkKey(kEnter) || checkKey(kSpace))
                waiting = false;
            (*setViewPTR)();
            // EffectList is no longer processed here, so the stage behind stays as the drop left
            // it.
            ShowList.showList();
            putFixedSprite(95, 166, kBank, 18 + pass % 2);
            drawBombAndSign(m.p, m.q);
            putFixedSprite(157, m.q + 8, kBank, BOMBEYE1.frame[pass]);
            putFixedSprite(185, m.q + 8, kBank, BOMBEYE2.frame[pass]);
            showFrame();
        }
    }

    useFrontEndTimer();
    for (int p = 0; p <= 100; ++p) {
        fadeInOutWhite(p);
        DELAY(1);
    }
    DELAY(10);
    for (int p = 100; p >= 0; --p) {
        fadeOutWhite(p);
        DELAY(1);
    }

    // Nothing may draw from these banks or lists after this point. Bank 4 holds the item sprites
    // that initNewGame loaded.
    freeSprite(kBank);
    deleteStage();
    freeSprite(4);
    freeItemFrames();
    freeHeroes();
    MainProcessPTR = loadLogo;
    // The game's timer ends here; loadLogo, the next state, starts the menus' rate.
    exitTimer();
    setBlackPalette();
    setBorderColor(0);
    return 1;
}
