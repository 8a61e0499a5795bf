// The welcome screen: the program's title and the key help, until Enter, Esc or a few seconds.
#include "setup/driver.h"
#include "setup/keyboard.h"
#include "setup/screens/screens.h"
#include "setup/setup_config.h"

CAnimeList wlTitle, wlUsage;
// g_WelcomeStep runs 0 title in, 1 help in, 2 wait, 3 start hiding, 4 hide, 5 done;
// g_WelcomeHideFinished holds one bit per list.
int g_WelcomeStep, g_wccount, g_WelcomeHideFinished;

namespace {

const char* const WelcomeMsg[] = {"WELCOME TO", "SOUND SETUP PROGRAM.", nullptr};
const char* const UsageMsg[] = {"ARROWS : MOVES", "ENTER : SELECTS", "ESC : CANCEL", nullptr};
// Each row opens with the number of entries after it: 10 in the first, 5 in the second.
const GlyphRow WelcomeMsgNum[] = {
    {10, 96, 112, 87, 125, 87, 115, -1, 99, 119, 113},
    {5, 137, 138, 102, 84, 85},
    {ROW_LIST_END},
};
const GlyphRow UsageMsgNum[] = {
    {8, 126, 97, 146, -1, 37, -1, 120, 119},
    {8, 106, 128, 146, -1, 37, -1, 98, 127},
    {8, 4, 18, 2, -1, 37, -1, 124, 100},
    {ROW_LIST_END},
};

// Help shown this long after it has arrived, then the screen moves on by itself.
constexpr int kWelcomeTicks = 400;

void buildTexts()
{
    int ok;
    if (e_SelectLanguage == 1)
        ok = wlTitle.Create(0, 0, 30, 56, WelcomeMsg, TextStyle(), 4, 0, 5, 1);
    else
        ok = wlTitle.Create(0, 0, 30, 56, WelcomeMsgNum, TextStyle(), 4, 0, 5, 1);
    if (!ok)
        ErrorMsg("Title Initial Error");
    if (e_SelectLanguage == 1)
        ok = wlUsage.Create(0, 0, 30, 116, UsageMsg, TextStyle(), 4, 0, 3, 1);
    else
        ok = wlUsage.Create(0, 0, 30, 116, UsageMsgNum, TextStyle(), 4, 0, 3, 1);
    if (!ok)
        ErrorMsg("Usage Initial Error");
}

}  // namespace

// Does at most one step per call, so the caller must keep calling while it gets SCREEN_STAY; a
// nonzero *first rebuilds the texts and starts over.
int WelcomeMessage(SBInitParam* /*param*/, int* first)
{
    if (*first) {
        buildTexts();
        g_WelcomeStep = 0;
        g_wccount = 0;
        g_WelcomeHideFinished = 0;
        *first = 0;
    }
    switch (g_WelcomeStep) {
    case 0:
        if (TickDue()) {
            if (wlTitle.AnimeListPlay())
                g_WelcomeStep = 1;
            FinishTick();
        }
        break;
    case 1:
        if (TickDue()) {
            // The title is still played while the help arrives, but its result no longer decides
            // the step.
            wlTitle.AnimeListPlay();
            if (wlUsage.AnimeListPlay()) {
                g_WelcomeStep = 2;
                g_wccount = 0;
            }
            FinishTick();
        }
        break;
    case 2:
        if (TickDue()) {
            wlTitle.AnimeListPlay();
            wlUsage.AnimeListPlay();
            // Tested before the increment, so from 0 the wait ends on the 402nd tick, when the
            // count reads 401.
            if (g_wccount > kWelcomeTicks)
                g_WelcomeStep = 3;
            ++g_wccount;
            FinishTick();
        }
        // Looked at outside the tick test, so on each call in this step; clearing the key keeps
        // the same press from being taken again by a later CheckKey.
        if (CheckKey(SCAN_ENTER)) {
            SetKey(SCAN_ENTER, 0);
            g_WelcomeStep = 3;
        } else if (CheckKey(SCAN_ESC)) {
            // Esc leaves at once, without the hiding steps that Enter goes through.
            SetKey(SCAN_ESC, 0);
            return SCREEN_BACK;
        }
        break;
    case 3:
        wlTitle.HideAnimeListAll();
        wlUsage.HideAnimeListAll();
        g_WelcomeHideFinished = 0;
        g_WelcomeStep = 4;
        break;
    case 4:
        if (TickDue()) {
            // A bit once set stays set, so the lists may finish on different ticks: 1 first, then
            // 1 | 2 = 3 ends the step.
            if (wlTitle.AnimeListPlay())
                g_WelcomeHideFinished |= 1;
            if (wlUsage.AnimeListPlay())
                g_WelcomeHideFinished |= 2;
            if (g_WelcomeHideFinished == 3)
                g_WelcomeStep = 5;
            FinishTick();
        }
        break;
    default:
        return SCREEN_NEXT;
    }
    return SCREEN_STAY;
}
