// The settings screen: base port, IRQ and DMA channel are stepped through fixed lists and reach
// the card block only when "SETTINGS OK." is chosen.
#include <cstdio>

#include "setup/driver.h"
#include "setup/keyboard.h"
#include "setup/screens/screens.h"
#include "setup/setup_config.h"

CAnime setTitle, setPort, setIrq, setDma, setDone;
CAnimeList setList;
int SelectSettingStep, g_SelectSetting, g_SelectPort, g_SelectIrq, g_SelectDma, g_EditIndex, g_count,
    g_SelectSettingHideFinished;

// The closing FFFFh or FFh ends the search in indexIn and the downward stepping in editValue, so
// it must stay last and never be a real value.
const uint16_t PortList[9] = {0x220, 0x230, 0x240, 0x250, 0x260, 0x270, 0x280, 0x290, 0xFFFF};
const uint8_t IRQList[7] = {5, 7, 9, 10, 11, 12, 0xFF};
const uint8_t DMAList[7] = {0, 1, 3, 5, 6, 7, 0xFF};

namespace {

const char* const SettingsList[] = {"BASE :", "IRQ  :", "DMA :", nullptr};
const int AdjustSettingsNum[GLYPH_ROW_INTS] = {9, 99, 119, 113, -1, 120, 119, 137, 143, 110};
const int SettingsOkNum[GLYPH_ROW_INTS] = {4, 99, 119, 135, 116};

constexpr int kDoneLine = 3;
constexpr int kStepEditPort = 4;

// Index of `value` in a list ending with `end`, or of `fallback` when it is not there.
template <typename T>
int indexIn(const T* list, T end, T value, T fallback)
{
    for (int i = 0; list[i] != end; ++i)
        if (list[i] == value)
            return i;
    // A second search looks for the fallback, and passing it as the value too stops the recursion
    // there. DMA 2 is not listed, so 1 is looked up and gives index 1; IRQ 3 falls back to 5,
    // index 0.
    return value == fallback ? 0 : indexIn(list, end, fallback, fallback);
}

void makeValue(CAnime& text, int x, int y, const char* format, int value)
{
    char s[16];
    std::snprintf(s, sizeof s, format, value);
    text.Create(0, 0, x, y, s, TextStyle(), 4, 1);
}

void buildTexts(const SBInitParam& param)
{
    // The indexes come first, since the value texts below are made from them.
    g_SelectPort = GetPort(param.Port);
    g_SelectIrq = GetIrq(param.Irq);
    g_SelectDma = GetDma(param.Dma);
    if (e_SelectLanguage == 1) {
        setTitle.Create(0, 0, 36, 53, "ADJUST SETTINGS", TextStyle(), 4, 1);
        setDone.Create(0, 0, 36, 166, "SETTINGS OK.", TextStyle(), 4, 1);
    } else {
        setTitle.Create(0, 0, 36, 53, AdjustSettingsNum, TextStyle(), 4, 1);
        setDone.Create(0, 0, 36, 166, SettingsOkNum, TextStyle(), 4, 1);
    }
    if (!setList.Create(0, 0, 36, 86, SettingsList, TextStyle(), 4, 0, 4, 1))
        ErrorMsg("Select Sound Setting Text Initial Error!");
    // Each value keeps one glyph per digit: three for the port, one for the IRQ and the DMA.
    makeValue(setPort, 102, 86, "%X", PortList[g_SelectPort]);
    // Hexadecimal keeps IRQ 10, 11 and 12 to one glyph: A, B and C.
    makeValue(setIrq, 102, 104, "%X", IRQList[g_SelectIrq]);
    makeValue(setDma, 102, 122, "%d", DMAList[g_SelectDma]);
}

void lightLine(int line, int on)
{
    if (line == kDoneLine)
        setDone.ChangeAttr(ANI_LIGHT, on);
    else
        setList.ChangeAttr(line, ANI_LIGHT, on);
}

// Plays all six texts on each call, finished or not, and returns a bit for each one that reports
// it is done: a result of 40 means the port and the DMA.
int playAll()
{
    int mask = 0;
    if (setTitle.AnimePlay())
        mask |= 1;
    if (setList.AnimeListPlay())
        mask |= 2;
    if (setDone.AnimePlay())
        mask |= 4;
    if (setPort.AnimePlay())
        mask |= 8;
    if (setIrq.AnimePlay())
        mask |= 16;
    if (setDma.AnimePlay())
        mask |= 32;
    return mask;
}

// The members refer to the globals themselves, so a ValueEdit built anew on each pass still
// changes the real text and index.
struct ValueEdit {
    CAnime& text;
    int& confirmed;
    int (*value)(int index);   // the list entry, -1 past its end
};

int portAt(int i) { return PortList[i] == 0xFFFF ? -1 : PortList[i]; }
int irqAt(int i) { return IRQList[i] == 0xFF ? -1 : IRQList[i]; }
int dmaAt(int i) { return DMAList[i] == 0xFF ? -1 : DMAList[i]; }

// Steps 4, 5 and 6 belong to port, IRQ and DMA.
ValueEdit editOf(int step)
{
    switch (step - kStepEditPort) {
    case 0: return {setPort, g_SelectPort, portAt};
    case 1: return {setIrq, g_SelectIrq, irqAt};
    default: return {setDma, g_SelectDma, dmaAt};
    }
}

// Steps g_EditIndex through the list and shows each value at once, but the confirmed index changes
// on Enter alone; Enter and Esc both lead back to step 3.
void editValue(const ValueEdit& e)
{
    if (CheckKey(SCAN_UP)) {
        SetKey(SCAN_UP, 0);
        if (g_EditIndex > 0) {
            --g_EditIndex;
            e.text.ChangeNum(e.value(g_EditIndex), 1, 1);
        }
    } else if (CheckKey(SCAN_DOWN)) {
        SetKey(SCAN_DOWN, 0);
        // A negative answer marks the list's end: from DMA 7 at index 5 the next entry is FFh, so
        // the key is used up without a move.
        if (e.value(g_EditIndex + 1) >= 0) {
            ++g_EditIndex;
            e.text.ChangeNum(e.value(g_EditIndex), 1, 1);
        }
    } else if (CheckKey(SCAN_ENTER)) {
        SetKey(SCAN_ENTER, 0);
        e.confirmed = g_EditIndex;
        e.text.ChangeAttr(ANI_LIGHT, 0);
        SelectSettingStep = 3;
    } else if (CheckKey(SCAN_ESC)) {
        SetKey(SCAN_ESC, 0);
        // Puts the last confirmed value back on the screen; g_EditIndex may stay stale, because
        // step 3 reloads it before the next edit.
        e.text.ChangeNum(e.value(e.confirmed), 1, 0);
        e.text.ChangeAttr(ANI_LIGHT, 0);
        SelectSettingStep = 3;
    }
}

}  // namespace

int GetPort(uint16_t port)
{
    return indexIn<uint16_t>(PortList, 0xFFFF, port, 0x220);
}

int GetIrq(uint8_t irq)
{
    return indexIn<uint8_t>(IRQList, 0xFF, irq, 5);
}

int GetDma(uint8_t dma)
{
    return indexIn<uint8_t>(DMAList, 0xFF, dma, 1);
}

// Steps 0 to 2 bring the texts in, 3 chooses a line, 4 to 6 edit a value, 7 and 8 store the values
// and hide the texts, and 9 leaves.
int SelectSettings(SBInitParam* param, int* first)
{
    if (*first) {
        buildTexts(*param);
        SelectSettingStep = 0;
        // Starting on the last line lets a single Enter accept the current values.
        g_SelectSetting = kDoneLine;
        g_count = 0;
        g_SelectSettingHideFinished = 0;
        *first = 0;
    }
    switch (SelectSettingStep) {
    case 0:
        if (TickDue()) {
            if (setTitle.AnimePlay())
                SelectSettingStep = 1;
            FinishTick();
        }
        break;
    case 1:
        lightLine(g_SelectSetting, 1);
        g_count = 0;
        SelectSettingStep = 2;
        [[fallthrough]];
    case 2:
        if (TickDue()) {
            // The title has arrived; the mask collects the other five texts.
            g_count |= playAll() >> 1;
            // Texts finish on different ticks, so their bits are gathered over time; all five give
            // 62 >> 1 = 31.
            if (g_count == 31) {
                SetKeyOffAll();
                SelectSettingStep = 3;
            }
            FinishTick();
        }
        break;
    case 3:
        if (TickDue()) {
            playAll();
            FinishTick();
        }
        if (CheckKey(SCAN_UP)) {
            SetKey(SCAN_UP, 0);
            if (g_SelectSetting > 0) {
                lightLine(g_SelectSetting, 0);
                lightLine(--g_SelectSetting, 1);
            }
        } else if (CheckKey(SCAN_DOWN)) {
            SetKey(SCAN_DOWN, 0);
            if (g_SelectSetting < kDoneLine) {
                lightLine(g_SelectSetting, 0);
                lightLine(++g_SelectSetting, 1);
            }
        } else if (CheckKey(SCAN_ENTER)) {
            SetKey(SCAN_ENTER, 0);
            if (g_SelectSetting == kDoneLine) {
                SelectSettingStep = 7;
            } else {
                SelectSettingStep = kStepEditPort + g_SelectSetting;
                ValueEdit e = editOf(SelectSettingStep);
                e.text.ChangeAttr(ANI_LIGHT, 1);
                g_EditIndex = e.confirmed;
            }
        } else if (CheckKey(SCAN_ESC)) {
            SetKey(SCAN_ESC, 0);
            return SCREEN_BACK;
        }
        break;
    case 4:
    case 5:
    case 6:
        if (TickDue()) {
            playAll();
            FinishTick();
        }
        editValue(editOf(SelectSettingStep));
        break;
    case 7:
        setTitle.HideAnime();
        setList.HideAnimeListAll();
        setDone.HideAnime();
        setPort.HideAnime();
        setIrq.HideAnime();
        setDma.HideAnime();
        // Esc in step 3 returns before this point, so the block then keeps its old values.
        param->Port = PortList[g_SelectPort];
        param->Irq = IRQList[g_SelectIrq];
        param->Dma = DMAList[g_SelectDma];
        g_SelectSettingHideFinished = 0;
        SelectSettingStep = 8;
        [[fallthrough]];
    case 8:
        if (TickDue()) {
            // Bits: title, list, "SETTINGS OK.", port, IRQ, DMA.
            g_SelectSettingHideFinished |= playAll();
            if (g_SelectSettingHideFinished == 63)
                SelectSettingStep = 9;
            FinishTick();
        }
        break;
    default:
        return SCREEN_NEXT;
    }
    return SCREEN_STAY;
}
