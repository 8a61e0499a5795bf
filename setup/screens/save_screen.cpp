// The closing screen: thanks the user, writes the configuration file and lets the text fly out.
#include "setup/driver.h"
#include "setup/screens/screens.h"
#include "setup/setup_config.h"

CAnimeList seList;
int g_SaveAndExitStep, g_SaveAndExitDelay, g_SaveAndExitHideFinished;

namespace {

const char* const SaveAndExitList[] = {"SAVE YOUR CHANGES.", "THANK YOU.", nullptr};
// Each row opens with its number of entries, -1 included: 10 in the first, 6 in the second.
const GlyphRow SaveAndExitListNum[] = {
    {10, 96, 112, 87, 125, 87, 115, -1, 99, 119, 113},
    {6, 118, 117, 133, 102, 84, 85},
    {ROW_LIST_END},
};

// The text stays this many ticks before the file is written.
constexpr int kSaveDelay = 100;

}  // namespace

// Step 0 lets the text arrive, step 1 holds it, step 2 saves and starts the hiding, and step 3,
// under default, plays the text until it is gone.
int SaveAndExit(SBInitParam* param, int* first)
{
    if (*first) {
        if (e_SelectLanguage == 1)
            seList.Create(0, 0, 30, 71, SaveAndExitList, TextStyle(), 4, 0, 40, 1);
        else
            seList.Create(0, 0, 30, 71, SaveAndExitListNum, TextStyle(), 4, 0, 40, 1);
        g_SaveAndExitStep = 0;
        g_SaveAndExitDelay = 0;
        g_SaveAndExitHideFinished = 0;
        *first = 0;
    }
    switch (g_SaveAndExitStep) {
    case 0:
        if (TickDue()) {
            if (seList.AnimeListPlay())
                g_SaveAndExitStep = 1;
            FinishTick();
        }
        break;
    case 1:
        if (TickDue()) {
            seList.AnimeListPlay();
            // Counting before comparing gives 101 ticks on this step.
            if (++g_SaveAndExitDelay > kSaveDelay)
                g_SaveAndExitStep = 2;
            FinishTick();
        }
        break;
    case 2:
        // This step does not wait for a tick and sets step 3 before falling through, so repeated
        // calls cannot write the file twice.
        SaveSoundCFG(param);
        seList.HideAnimeListAll();
        g_SaveAndExitHideFinished = 0;
        g_SaveAndExitStep = 3;
        [[fallthrough]];
    default:
        if (TickDue()) {
            if (seList.AnimeListPlay())
                return SCREEN_NEXT;
            FinishTick();
        }
        break;
    }
    return SCREEN_STAY;
}
