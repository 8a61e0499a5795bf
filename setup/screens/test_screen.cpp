// The test screen: starts the card with the chosen settings, plays the test sample in the centre,
// on the left and on the right, then offers to test again or to reverse the stereo sides.
#include "config/config_file.h"
#include "setup/driver.h"
#include "setup/keyboard.h"
#include "setup/resources.h"
#include "setup/screens/screens.h"
#include "setup/setup_config.h"
#include "setup/timer.h"

CAnime stTitle, stTest, stCenter, stLeft, stRight, stTestagain;
CAnimeList stSuccess, stFailure, stTestagainlist;
int g_TestStep, g_tscount, g_TestCardHideFinished, g_pan, g_channel;
int16_t g_sample = -1;

namespace {

const char* const SuccessMsg[] = {"INITIAL SUCCESSFULLY.", "PRESS ENTER", nullptr};
const char* const FailureMsg[] = {"INITIAL FAILURE.", "TRY AGAIN", nullptr};
const char* const TestagainList[] = {"YES", "NO", "REVERSE STEREO", nullptr};
// In each table of glyph numbers a row opens with its count of entries, -1 included.
const int TitleNum[GLYPH_ROW_INTS] = {15, 96, 112, 87, 125, 87, -1, 129, 101, 130, 91, 137, 138, 102, 84, 85};
const GlyphRow SuccessNum[] = {
    {11, 139, 83, 140, 91, -1, 135, 116, 133, 102, 84, 85},
    {9, 106, 128, 146, 91, -1, 144, 145, 143, 110},
    {ROW_LIST_END},
};
const GlyphRow FailureNum[] = {
    {11, 139, 83, 140, 91, -1, 141, 142, 133, 102, 84, 85},
    {8, 85, 103, -1, 99, 119, 137, 143, 110},
    {ROW_LIST_END},
};
const int TestNum[GLYPH_ROW_INTS] = {5, 100, 92, 129, 101, 130};
const int CenterNum[GLYPH_ROW_INTS] = {3, 80, 112, 86};
const int LeftNum[GLYPH_ROW_INTS] = {2, 109, 123};
const int RightNum[GLYPH_ROW_INTS] = {3, 108, 90, 123};
const int TestagainNum[GLYPH_ROW_INTS] = {8, 85, 103, -1, 99, 119, 132, 81, 110};
const GlyphRow TestagainListNum[] = {
    {1, 107},
    {3, 104, 84, 108},
    {10, 100, 92, 115, -1, 121, 111, 91, -1, 94, 82},
    {ROW_LIST_END},
};

// At 70 ticks a second, as the 14 below implies, this is about seven seconds.
constexpr int kFailureTicks = 500;
constexpr int kFeedTicks = 14;   // a fifth of a second
constexpr int kArrivedTicks = 70;
constexpr uint8_t kPanCentre = 64, kPanLeft = 0, kPanRight = 127;
// In the order of TestagainList, since the same numbers index its lines.
enum { LINE_YES, LINE_NO, LINE_REVERSE };

void line(CAnime& text, int x, int y, const char* english, const int* korean, int speed)
{
    if (e_SelectLanguage == 1)
        text.Create(0, 0, x, y, english, TextStyle(), speed, 1);
    else
        text.Create(0, 0, x, y, korean, TextStyle(), speed, 1);
}

void list(CAnimeList& text, int x, int y, const char* const* english, const GlyphRow* korean, int speed,
          int gap)
{
    int ok = e_SelectLanguage == 1 ? text.Create(0, 0, x, y, english, TextStyle(), speed, 0, gap, 1)
                                   : text.Create(0, 0, x, y, korean, TextStyle(), speed, 0, gap, 1);
    if (!ok)
        ErrorMsg("Select Test Card Text Initial Error!");
}

void buildTexts()
{
    line(stTitle, 30, 53, "TEST YOUR SOUNDCARD", TitleNum, 6);
    list(stSuccess, 30, 96, SuccessMsg, SuccessNum, 6, 40);
    list(stFailure, 30, 96, FailureMsg, FailureNum, 10, 40);
    line(stTest, 30, 86, "TEST WAVE SOUND", TestNum, 6);
    line(stCenter, 136, 136, "CENTER", CenterNum, 8);
    line(stLeft, 30, 136, "LEFT", LeftNum, 8);
    line(stRight, 266, 136, "RIGHT", RightNum, 8);
    // This shares its place, 30, 86, with stTest, so step 19 sees the test line out before step 20
    // brings this in.
    line(stTestagain, 30, 86, "DO YOU WANT TO TEST AGAIN", TestagainNum, 8);
    list(stTestagainlist, 30, 116, TestagainList, TestagainListNum, 6, 5);
}

// The title, the test line and the three positions; bits 0-3 for all but the title.
int playPositions()
{
    // The title is played only to keep it on the screen; its result is left out of the mask.
    stTitle.AnimePlay();
    int mask = 0;
    if (stTest.AnimePlay())
        mask |= 1;
    if (stCenter.AnimePlay())
        mask |= 2;
    if (stLeft.AnimePlay())
        mask |= 4;
    if (stRight.AnimePlay())
        mask |= 8;
    return mask;
}

// Sets the pan before the sound starts, sends the label flying out while it plays, and moves to
// the next step, where soundPosition counts g_tscount up from the zero set here.
void playAt(uint8_t pan, CAnime& label)
{
    g_pan = pan;
    SBChSetPan(static_cast<uint8_t>(g_channel), pan);
    SBChPlay(static_cast<uint8_t>(g_channel), g_sample, TEST_PERIOD);
    g_tscount = 0;
    label.HideAnime();
    ++g_TestStep;
}

// One position sounds for 71 ticks while the mixer is fed.
void soundPosition()
{
    // Without a tick nothing happens, so the mixer is fed and the time counted once per tick,
    // however often the main loop calls.
    if (!TickDue())
        return;
    playPositions();
    SBUpdate();
    if (g_tscount >= kArrivedTicks)
        ++g_TestStep;
    else
        ++g_tscount;
    FinishTick();
}

// A card answers its reset whatever DMA channel is set, but plays only when the channel is the
// one it uses; with another the game would go silent at its first sound. Start the output for a
// moment and see whether the card takes any of it.
bool cardTakesSound()
{
    SBPlay();
    const int start = CurTimeCount;
    // Waits at most 14 ticks, calling SBUpdate itself because the main loop does not run
    // meanwhile. The last condition ends the wait should the counter drop below its start, where
    // the negative difference would stay under the limit.
    while (SBPlayedBytes() == 0 && CurTimeCount - start < kFeedTicks && CurTimeCount >= start)
        SBUpdate();
    const bool fed = SBPlayedBytes() != 0;
    // Stopped whatever the result; step 10 starts the output again for the real test.
    SBStop();
    return fed;
}

// On this menu g_tscount holds the selected line, not a tick count, so it must be a valid line
// before the call.
void moveSelection(int to)
{
    stTestagainlist.ChangeAttr(g_tscount, ANI_LIGHT, 0);
    g_tscount = to;
    stTestagainlist.ChangeAttr(g_tscount, ANI_LIGHT, 1);
}

}  // namespace

// Steps 0 and 1 show the title and start the card. Success goes 2, 7, 8, 9 and on to the playing
// in 10 to 18; failure goes 3 to 6 and back. Steps 19 to 21 ask about another test, and 22 to 24
// clear the screen and leave. Steps that do not animate finish in a single call, without waiting
// for a tick.
int TestCard(SBInitParam* param, int* first)
{
    if (*first) {
        buildTexts();
        // The file carries the mixing set-up the test ran with.
        setTestedMixing(*param);
        g_TestStep = 0;
        g_tscount = 0;
        g_TestCardHideFinished = 0;
        g_channel = 0;
        *first = 0;
    }
    switch (g_TestStep) {
    case 0:
        if (TickDue()) {
            if (stTitle.AnimePlay())
                g_TestStep = 1;
            FinishTick();
        }
        break;
    case 1:
        setSoundStarted();
        // The sound check runs only when SBInit has succeeded, as it needs a started card; either
        // failure shows the same message.
        g_TestStep = SBInit(param) && cardTakesSound() ? 2 : 3;
        break;
    case 2:
        if (TickDue()) {
            stTitle.AnimePlay();
            if (stSuccess.AnimeListPlay())
                g_TestStep = 7;
            FinishTick();
        }
        break;
    case 3:
        if (TickDue()) {
            stTitle.AnimePlay();
            if (stFailure.AnimeListPlay()) {
                g_TestStep = 4;
                g_tscount = 0;
            }
            FinishTick();
        }
        break;
    case 4:
        if (TickDue()) {
            stTitle.AnimePlay();
            stFailure.AnimeListPlay();
            // The test comes before the count, so the message leaves on the 502nd tick unless
            // Enter ends it sooner.
            if (g_tscount > kFailureTicks)
                g_TestStep = 5;
            ++g_tscount;
            FinishTick();
        }
        if (CheckKey(SCAN_ENTER)) {
            SetKey(SCAN_ENTER, 0);
            g_TestStep = 5;
        }
        break;
    case 5:
        stTitle.HideAnime();
        stFailure.HideAnimeListAll();
        g_TestCardHideFinished = 0;
        g_TestStep = 6;
        break;
    case 6:
        // Both texts fly out before the settings screen comes back.
        if (TickDue()) {
            if (stTitle.AnimePlay())
                g_TestCardHideFinished |= 1;
            if (stFailure.AnimeListPlay())
                g_TestCardHideFinished |= 2;
            // Called before the return, so that the tick is used up on the last pass too.
            FinishTick();
            if (g_TestCardHideFinished == 3)
                return SCREEN_BACK;
        }
        break;
    case 7:
        if (TickDue()) {
            stTitle.AnimePlay();
            stSuccess.AnimeListPlay();
            FinishTick();
        }
        if (CheckKey(SCAN_ENTER)) {
            SetKey(SCAN_ENTER, 0);
            g_TestStep = 8;
        }
        break;
    case 8:
        stSuccess.HideAnimeListAll();
        g_TestCardHideFinished = 0;
        g_TestStep = 9;
        break;
    case 9:
        if (TickDue()) {
            stTitle.AnimePlay();
            if (stSuccess.AnimeListPlay())
                g_TestStep = 10;
            FinishTick();
        }
        break;
    case 10:
        // Loaded only after the card has started and the success text is gone; the default branch
        // unloads it.
        g_sample = FPloadSample(SETUP_RESOURCE_FILE, RES_SAMPLE);
        if (g_sample == -1)
            ErrorMsg("SNDWAVE.WAV load error");
        SBSetGVolume(64);
        SBPlay();
        g_TestCardHideFinished = 0;
        g_tscount = 0;
        g_TestStep = 11;
        break;
    case 11:
        if (TickDue()) {
            g_TestCardHideFinished |= playPositions();
            // The right side of && runs only when all four bits, 1 + 2 + 4 + 8 = 15, are in, so
            // the 71 ticks count from the last arrival.
            if (g_TestCardHideFinished == 15 && ++g_tscount > kArrivedTicks)
                g_TestStep = 12;
            FinishTick();
        }
        break;
    // Steps 12, 14 and 16 start a sound and the odd ones after them let it play; the order of the
    // case labels does not matter.
    case 12:
        playAt(kPanCentre, stCenter);
        break;
    case 14:
        // Reversal swaps the pan and not the label: with it on, LEFT plays at 127 and RIGHT at 0.
        playAt(e_ReverseStereo ? kPanRight : kPanLeft, stLeft);
        break;
    case 16:
        playAt(e_ReverseStereo ? kPanLeft : kPanRight, stRight);
        break;
    case 13:
    case 15:
    case 17:
        soundPosition();
        break;
    case 18:
        SBChStop(static_cast<uint8_t>(g_channel));
        SBStop();
        stTest.HideAnime();
        // Cleared here for step 20, which gathers its bits afresh.
        g_TestCardHideFinished = 0;
        g_TestStep = 19;
        break;
    case 19:
        if (TickDue()) {
            stTitle.AnimePlay();
            if (stTest.AnimePlay())
                g_TestStep = 20;
            FinishTick();
        }
        break;
    case 20:
        if (TickDue()) {
            stTitle.AnimePlay();
            if (stTestagain.AnimePlay())
                g_TestCardHideFinished |= 1;
            if (stTestagainlist.AnimeListPlay())
                g_TestCardHideFinished |= 2;
            if (g_TestCardHideFinished == 3) {
                // From here g_tscount is a line number. NO is preselected, so a plain Enter moves
                // on.
                g_tscount = LINE_NO;
                stTestagainlist.ChangeAttr(g_tscount, ANI_LIGHT, 1);
                // Enter pressed while the texts flew in must not answer the question.
                SetKeyOffAll();
                g_TestStep = 21;
            }
            FinishTick();
        }
        break;
    case 21:
        if (TickDue()) {
            stTitle.AnimePlay();
            stTestagain.AnimePlay();
            stTestagainlist.AnimeListPlay();
            FinishTick();
        }
        if (CheckKey(SCAN_UP)) {
            SetKey(SCAN_UP, 0);
            if (g_tscount > LINE_YES)
                moveSelection(g_tscount - 1);
        } else if (CheckKey(SCAN_DOWN)) {
            SetKey(SCAN_DOWN, 0);
            if (g_tscount < LINE_REVERSE)
                moveSelection(g_tscount + 1);
        } else if (CheckKey(SCAN_ENTER)) {
            SetKey(SCAN_ENTER, 0);
            if (g_tscount == LINE_YES) {
                stTestagainlist.ChangeAttr(g_tscount, ANI_LIGHT, 0);
                SBSetGVolume(64);
                SBPlay();
                return SCREEN_BACK;
            }
            // REVERSE STEREO only flips the flag and stays on the menu; steps 14 and 16 read it,
            // so the change is heard at the next test.
            if (g_tscount == LINE_NO)
                g_TestStep = 22;
            else
                e_ReverseStereo = !e_ReverseStereo;
        }
        break;
    case 22:
        stTitle.HideAnime();
        stTestagain.HideAnime();
        stTestagainlist.HideAnimeListAll();
        g_TestCardHideFinished = 0;
        g_TestStep = 23;
        break;
    case 23:
        if (TickDue()) {
            if (stTitle.AnimePlay())
                g_TestCardHideFinished |= 1;
            if (stTestagain.AnimePlay())
                g_TestCardHideFinished |= 2;
            if (stTestagainlist.AnimeListPlay())
                g_TestCardHideFinished |= 4;
            // All three texts are out: 1 + 2 + 4 = 7.
            if (g_TestCardHideFinished == 7)
                g_TestStep = 24;
            FinishTick();
        }
        break;
    default:
        SBUnloadSample(g_sample);
        // Back to -1, so that the freed slot is not taken for a loaded one.
        g_sample = -1;
        return SCREEN_NEXT;
    }
    return SCREEN_STAY;
}
