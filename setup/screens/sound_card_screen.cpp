// The sound-card screen: the card model is chosen from a list; Enter confirms it into the block.
#include "setup/driver.h"
#include "setup/keyboard.h"
#include "setup/screens/screens.h"
#include "setup/setup_config.h"

CAnime scTitle;
CAnimeList scList;
int g_SelectSoundCardStep, g_SelectSoundCard, g_SelectSoundCardHideFinished;
// Entry for entry the codes of the lines in SoundcardList and SoundcardListNum, so a line number
// serves as index to all three; a new card must go in at the same place in each.
const uint16_t VersionList[7] = {SB_NO_SOUND,    SB_VERSION_10, SB_VERSION_15, SB_VERSION_20,
                                 SB_VERSION_PRO, SB_VERSION_16, 0xFFFF};

namespace {

const char* const SoundcardList[] = {"NO SOUND",          "SOUND BLASTER 1.0", "SOUND BLASTER 1.5",
                                     "SOUND BLASTER 2.0", "SOUND BLASTER PRO", "SOUND BLASTER 16/AWE",
                                     nullptr};
const int SelectSoundcardNum[GLYPH_ROW_INTS] = {12, 96, 112, 87, 125, 87, 91, -1, 98, 127, 137, 143, 110};
// Each row opens with its number of entries, with -1 counted: "NO SOUND" has 5.
const GlyphRow SoundcardListNum[] = {
    {5, 100, 92, -1, 105, 114},
    {12, 96, 112, 87, -1, 95, 88, 101, 128, -1, 28, 38, 27},
    {12, 96, 112, 87, -1, 95, 88, 101, 128, -1, 28, 38, 32},
    {12, 96, 112, 87, -1, 95, 88, 101, 128, -1, 29, 38, 27},
    {18, 96, 112, 87, -1, 95, 88, 101, 128, -1, 131, 89, -1, 93, -1, 134, 136, 83, 122},
    {15, 96, 112, 87, -1, 95, 88, 101, 128, -1, 28, 33, 39, 0, 22, 4},
    {ROW_LIST_END},
};

void buildTexts()
{
    if (e_SelectLanguage == 1)
        scTitle.Create(0, 0, 30, 53, "SELECT SOUNDCARD", TextStyle(), 4, 1);
    else
        scTitle.Create(0, 0, 30, 53, SelectSoundcardNum, TextStyle(), 4, 1);
    int ok = e_SelectLanguage == 1 ? scList.Create(0, 0, 30, 86, SoundcardList, TextStyle(), 4, 0, 2, 1)
                                   : scList.Create(0, 0, 30, 86, SoundcardListNum, TextStyle(), 4, 0, 2, 1);
    if (!ok)
        ErrorMsg("Select Sound Card Text Initial Error!");
}

// A code not in the list (a damaged file) selects "NO SOUND", so the program that repairs the
// configuration can still run.
int lineOf(uint16_t version)
{
    for (int i = 0; VersionList[i] != 0xFFFF; ++i)
        if (VersionList[i] == version)
            return i;
    return 0;
}

// The old line goes dark before the index changes, because ChangeAttr is told the line by that
// index. The caller checks the range.
void moveSelection(int to)
{
    scList.ChangeAttr(g_SelectSoundCard, ANI_LIGHT, 0);
    g_SelectSoundCard = to;
    scList.ChangeAttr(g_SelectSoundCard, ANI_LIGHT, 1);
}

}  // namespace

// Step 0 brings in the title, 1 and 2 the list, 3 takes keys, 4 and 5 hide both texts, and 6
// leaves.
int SelectSoundCard(SBInitParam* param, int* first)
{
    if (*first) {
        buildTexts();
        g_SelectSoundCardStep = 0;
        g_SelectSoundCardHideFinished = 0;
        *first = 0;
    }
    switch (g_SelectSoundCardStep) {
    case 0:
        if (TickDue()) {
            if (scTitle.AnimePlay())
                g_SelectSoundCardStep = 1;
            FinishTick();
        }
        break;
    case 1:
        // Done ahead of step 2 so that the chosen line is lit before the list is first played.
        g_SelectSoundCard = lineOf(param->Version);
        scList.ChangeAttr(g_SelectSoundCard, ANI_LIGHT, 1);
        g_SelectSoundCardStep = 2;
        [[fallthrough]];
    case 2:
        if (TickDue()) {
            // The title has arrived but is still played on each tick, as FinishTick redraws the
            // background.
            scTitle.AnimePlay();
            if (scList.AnimeListPlay())
                g_SelectSoundCardStep = 3;
            FinishTick();
        }
        break;
    case 3:
        if (TickDue()) {
            scTitle.AnimePlay();
            scList.AnimeListPlay();
            FinishTick();
        }
        if (CheckKey(SCAN_UP)) {
            SetKey(SCAN_UP, 0);
            if (g_SelectSoundCard > 0)
                moveSelection(g_SelectSoundCard - 1);
        } else if (CheckKey(SCAN_DOWN)) {
            SetKey(SCAN_DOWN, 0);
            // On the last line, index 5, the next code is FFFFh, so the selection stays put
            // instead of wrapping.
            if (VersionList[g_SelectSoundCard + 1] != 0xFFFF)
                moveSelection(g_SelectSoundCard + 1);
        } else if (CheckKey(SCAN_ENTER)) {
            SetKey(SCAN_ENTER, 0);
            param->Version = VersionList[g_SelectSoundCard];
            g_SelectSoundCardStep = 4;
        }
        // Enter above may just have moved on to step 4; without the step test, Esc held in the
        // same pass would go back after the choice was stored.
        if (g_SelectSoundCardStep == 3 && CheckKey(SCAN_ESC)) {
            SetKey(SCAN_ESC, 0);
            return SCREEN_BACK;
        }
        break;
    case 4:
        scTitle.HideAnime();
        scList.HideAnimeListAll();
        g_SelectSoundCardHideFinished = 0;
        g_SelectSoundCardStep = 5;
        [[fallthrough]];
    case 5:
        if (TickDue()) {
            if (scTitle.AnimePlay())
                g_SelectSoundCardHideFinished |= 1;
            if (scList.AnimeListPlay())
                g_SelectSoundCardHideFinished |= 2;
            // Title and list may finish on different ticks, so bits 1 and 2 are kept until both
            // are there: 1 | 2 = 3.
            if (g_SelectSoundCardHideFinished == 3)
                g_SelectSoundCardStep = 6;
            FinishTick();
        }
        break;
    default:
        return SCREEN_NEXT;
    }
    return SCREEN_STAY;
}
