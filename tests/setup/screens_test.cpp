// The screens as step machines: driven tick by tick with keys set in the key table, as the main
// loop and the keyboard handler would.
#include "setup/screens/screens.h"

#include <gtest/gtest.h>

#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "setup/driver.h"
#include "setup/keyboard.h"
#include "setup/setup_config.h"
#include "setup/timer.h"
#include "setup_fixture.h"

using namespace setup_test;

namespace {

using Screen = int (*)(SBInitParam*, int*);

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::reset_machine(nullptr);
        dir_ = tempDir("screens");
        ::setenv("ZINDLE_DATA", dir_.c_str(), 1);
        InitialVirtualVideo();
        installBoxGlyphs();
        ResetSetupSettings();
        for (volatile char& k : KeyCode)
            k = 0;
        param_ = SBInitParam{};
        param_.Port = 0x220;
        param_.Irq = 5;
        param_.Dma = 1;
        param_.Version = 0x400;
    }
    void TearDown() override
    {
        DestroyScreenTexts();
        freeSprite();
        DestroyVirtualVideo();
        std::filesystem::remove_all(dir_);
        ::unsetenv("ZINDLE_DATA");
    }

    // Enters a screen: the first call builds its texts.
    void enter(Screen s)
    {
        screen_ = s;
        first_ = 1;
        EXPECT_EQ(call(), SCREEN_STAY);
        EXPECT_EQ(first_, 0);
    }
    // One call with a timer tick due.
    int tick()
    {
        CurTimeCount = 1;
        return screen_(&param_, &first_);
    }
    // One call between ticks: only keys act.
    int call()
    {
        CurTimeCount = 0;
        return screen_(&param_, &first_);
    }
    int press(uint8_t key)
    {
        SetKey(key, 1);
        int r = call();
        EXPECT_EQ(KeyCode[key], 0) << "a key acted upon is consumed";
        return r;
    }
    // Ticks until `step` holds `value`; the number of ticks taken (-1 past the limit).
    int ticksUntil(const int& step, int value, int limit = 2000)
    {
        for (int n = 0; n < limit; ++n) {
            if (step == value)
                return n;
            EXPECT_EQ(tick(), SCREEN_STAY);
        }
        return -1;
    }
    // One pass of the program's main loop, with a timer tick due or not.
    void pass(bool tickDue)
    {
        CurTimeCount = tickDue ? 1 : 0;
        SetupPass(&param_);
    }
    // Passes with ticks until `step` holds `value` while the driver stays in `state`; false if it
    // leaves the state or the limit passes first.
    bool passUntil(int state, const int& step, int value, int limit = 2000)
    {
        for (int n = 0; n < limit && SetupState == state; ++n) {
            if (step == value)
                return true;
            pass(true);
        }
        return false;
    }
    // Ticks until the screen returns something; that result.
    int runToResult(int limit = 2000)
    {
        for (int n = 0; n < limit; ++n)
            if (int r = tick())
                return r;
        return 0;
    }

    std::string dir_;
    SBInitParam param_;
    Screen screen_ = nullptr;
    int first_ = 0;
};

// The numbers shown by a value text.
std::vector<int> glyphs(const CAnime& text)
{
    std::vector<int> out;
    for (int i = 0; i < text.count; ++i)
        out.push_back(text.ani[i].num);
    return out;
}

std::vector<int> digits(const char* s, bool lit)
{
    std::vector<int> out(16);
    out.resize(GetCharNumNGap(s, out.data(), nullptr, nullptr, lit));
    return out;
}

TEST_F(ScreenTest, WelcomeMovesOnByItselfAfterTheHelpHasStood)
{
    enter(WelcomeMessage);
    ASSERT_GT(ticksUntil(g_WelcomeStep, 2), 0);
    EXPECT_EQ(ticksUntil(g_WelcomeStep, 3), 402);   // about 5.7 s at 70 Hz
    EXPECT_EQ(runToResult(), SCREEN_NEXT);
}

TEST_F(ScreenTest, WelcomeEnterGoesOnAndEscGoesBackAtOnce)
{
    enter(WelcomeMessage);
    SetKey(SCAN_ENTER, 1);   // pressed while the texts fly in: ignored until the help stands
    ASSERT_GT(ticksUntil(g_WelcomeStep, 2), 0);
    EXPECT_EQ(call(), SCREEN_STAY);
    EXPECT_EQ(g_WelcomeStep, 3);
    EXPECT_EQ(runToResult(), SCREEN_NEXT);

    enter(WelcomeMessage);
    ticksUntil(g_WelcomeStep, 2);
    EXPECT_EQ(press(SCAN_ESC), SCREEN_BACK);
}

TEST_F(ScreenTest, CardListStopsAtItsEndsAndEnterSetsTheVersion)
{
    param_.Version = 0;
    enter(SelectSoundCard);
    ticksUntil(g_SelectSoundCardStep, 3);
    EXPECT_EQ(g_SelectSoundCard, 0);
    EXPECT_EQ(scList.lit, 0);
    press(SCAN_UP);
    EXPECT_EQ(g_SelectSoundCard, 0);
    for (int i = 0; i < 8; ++i)
        press(SCAN_DOWN);
    EXPECT_EQ(g_SelectSoundCard, 5);
    EXPECT_EQ(scList.lit, 5);
    EXPECT_EQ(scList.lines[4].ani[0].num, 18);   // the line left behind is unlit again
    press(SCAN_UP);
    EXPECT_EQ(param_.Version, 0) << "moving does not choose";
    press(SCAN_ENTER);
    EXPECT_EQ(param_.Version, 0x300);
    EXPECT_EQ(runToResult(), SCREEN_NEXT);
}

TEST_F(ScreenTest, CardScreenStartsOnTheFilesCardAndEscGoesBack)
{
    struct Case {
        uint16_t version;
        int line;
    } cases[] = {{0x300, 4}, {0x201, 3}, {0x999, 0}};   // a damaged code selects "NO SOUND"
    for (const Case& c : cases) {
        param_.Version = c.version;
        enter(SelectSoundCard);
        ticksUntil(g_SelectSoundCardStep, 3);
        EXPECT_EQ(g_SelectSoundCard, c.line) << std::hex << c.version;
        EXPECT_EQ(press(SCAN_ESC), SCREEN_BACK);
        EXPECT_EQ(param_.Version, c.version);
    }
}

TEST_F(ScreenTest, SettingsEnterAtOnceKeepsTheBlock)
{
    param_.Port = 0x240;
    param_.Irq = 7;
    param_.Dma = 3;
    enter(SelectSettings);
    SetKey(SCAN_UP, 1);   // pressed during the fly-in: forgotten when the menu opens
    ticksUntil(SelectSettingStep, 3);
    EXPECT_EQ(KeyCode[SCAN_UP], 0);
    EXPECT_EQ(g_SelectSetting, 3);
    EXPECT_EQ(setDone.ani[0].num, GLYPH_LIT + 18);   // "SETTINGS OK." is lit
    EXPECT_EQ(glyphs(setPort), digits("240", false));
    press(SCAN_ENTER);
    EXPECT_EQ(runToResult(), SCREEN_NEXT);
    EXPECT_EQ(param_.Port, 0x240);
    EXPECT_EQ(param_.Irq, 7);
    EXPECT_EQ(param_.Dma, 3);
}

TEST_F(ScreenTest, SettingsPortEditStopsAtTheListEndAndEscRestores)
{
    param_.Port = 0x290;
    enter(SelectSettings);
    ticksUntil(SelectSettingStep, 3);
    for (int i = 0; i < 4; ++i)
        press(SCAN_UP);
    EXPECT_EQ(g_SelectSetting, 0);
    press(SCAN_ENTER);
    EXPECT_EQ(SelectSettingStep, 4);
    EXPECT_EQ(glyphs(setPort), digits("290", true));
    press(SCAN_DOWN);
    EXPECT_EQ(glyphs(setPort), digits("290", true));
    press(SCAN_UP);
    EXPECT_EQ(glyphs(setPort), digits("280", true));
    tick();
    press(SCAN_ESC);
    EXPECT_EQ(SelectSettingStep, 3);
    EXPECT_EQ(glyphs(setPort), digits("290", false));
    EXPECT_EQ(param_.Port, 0x290);
}

TEST_F(ScreenTest, SettingsReachTheBlockOnlyOnSettingsOk)
{
    param_.Irq = 12;
    param_.Dma = 7;
    enter(SelectSettings);
    ticksUntil(SelectSettingStep, 3);
    EXPECT_EQ(glyphs(setIrq), digits("C", false));
    EXPECT_EQ(glyphs(setDma), digits("7", false));
    // IRQ: from 12 up to 11 and confirm.
    press(SCAN_UP);
    press(SCAN_UP);
    press(SCAN_ENTER);
    EXPECT_EQ(SelectSettingStep, 5);
    press(SCAN_UP);
    press(SCAN_ENTER);
    EXPECT_EQ(glyphs(setIrq), digits("B", false));
    EXPECT_EQ(param_.Irq, 12);
    // Esc on the menu discards the confirmed edit.
    EXPECT_EQ(press(SCAN_ESC), SCREEN_BACK);
    EXPECT_EQ(param_.Irq, 12);

    enter(SelectSettings);
    ticksUntil(SelectSettingStep, 3);
    EXPECT_EQ(glyphs(setIrq), digits("C", false));
    press(SCAN_UP);
    press(SCAN_UP);
    press(SCAN_ENTER);
    press(SCAN_UP);
    press(SCAN_ENTER);
    press(SCAN_DOWN);
    press(SCAN_DOWN);
    press(SCAN_ENTER);
    EXPECT_EQ(runToResult(), SCREEN_NEXT);
    EXPECT_EQ(param_.Irq, 11);
    EXPECT_EQ(param_.Dma, 7);
}

// Values from BLASTER that the lists do not offer start on the program's defaults, with value
// texts long enough for every entry.
TEST_F(ScreenTest, SettingsOutsideTheListsStartOnTheDefaults)
{
    param_.Port = 0;
    param_.Irq = 2;
    param_.Dma = 2;
    enter(SelectSettings);
    ticksUntil(SelectSettingStep, 3);
    EXPECT_EQ(glyphs(setPort), digits("220", false));
    EXPECT_EQ(glyphs(setIrq), digits("5", false));
    EXPECT_EQ(glyphs(setDma), digits("1", false));
    for (int i = 0; i < 3; ++i)
        press(SCAN_UP);
    press(SCAN_ENTER);
    press(SCAN_DOWN);
    press(SCAN_ENTER);
    press(SCAN_DOWN);
    press(SCAN_DOWN);
    press(SCAN_DOWN);
    press(SCAN_ENTER);
    EXPECT_EQ(runToResult(), SCREEN_NEXT);
    EXPECT_EQ(param_.Port, 0x230);
    EXPECT_EQ(param_.Irq, 5);
    EXPECT_EQ(param_.Dma, 1);
}

TEST_F(ScreenTest, SaveScreenWritesAfterItsTextHasStoodThenLeaves)
{
    std::string cfg = dir_ + "/zindle.cfg";
    enter(SaveAndExit);
    ticksUntil(g_SaveAndExitStep, 1);
    EXPECT_EQ(ticksUntil(g_SaveAndExitStep, 2), 101);
    EXPECT_FALSE(std::filesystem::exists(cfg));
    call();
    EXPECT_TRUE(std::filesystem::exists(cfg));
    EXPECT_EQ(std::filesystem::file_size(cfg), 34u);
    EXPECT_EQ(runToResult(), SCREEN_NEXT);
}

// No card answers at 280h: the failure stands for 500 ticks, flies out and goes back.
TEST_F(ScreenTest, TestScreenReportsACardThatDoesNotAnswer)
{
    param_.Port = 0x280;
    enter(TestCard);
    EXPECT_EQ(param_.MixFreq, 44100);
    EXPECT_EQ(param_.Channels, 16);
    EXPECT_EQ(param_.MixMode, 1);
    EXPECT_EQ(param_.TotalSample, 100);
    ticksUntil(g_TestStep, 4);
    EXPECT_EQ(ticksUntil(g_TestStep, 5), 502);
    EXPECT_EQ(runToResult(), SCREEN_BACK);
    EXPECT_EQ(g_TestCardHideFinished, 3);

    enter(TestCard);
    ticksUntil(g_TestStep, 4);
    press(SCAN_ENTER);
    EXPECT_EQ(g_TestStep, 5);
    SetKey(SCAN_ESC, 1);
    EXPECT_EQ(call(), SCREEN_STAY);   // Esc does nothing here
    SetKey(SCAN_ESC, 0);
    EXPECT_EQ(runToResult(), SCREEN_BACK);
}

// A card answers its reset on any DMA channel; the test says "INITIAL SUCCESSFULLY." only when
// the chosen channel feeds it, as the game's first sound needs. The virtual card follows the
// channel the program starts (the word channels too) unless it keeps to its own jumpers.
TEST_F(ScreenTest, TestScreenFailsACardItsChannelDoesNotFeed)
{
    struct Case {
        uint8_t dma;
        bool strict;
        int shown;   // 7: the success stands; 4: the failure stands
    };
    for (const Case& c : {Case{5, false, 7}, Case{6, false, 7}, Case{7, false, 7}, Case{1, true, 4}, Case{3, true, 7}}) {
        SCOPED_TRACE("DMA " + std::to_string(c.dma) + (c.strict ? " on a card kept to DMA 3" : ""));
        pc::SoundBlasterOptions card;
        card.dma = 3;
        card.strict = c.strict;
        pc::sound_blaster_install(card);
        initTimer();
        changeTime(SETUP_TIMER_DIVISOR);
        param_.Dma = c.dma;
        enter(TestCard);
        EXPECT_GE(ticksUntil(g_TestStep, c.shown), 0);
        SBClose();
        exitTimer();
        pc::sound_blaster_remove();
    }
}

// The main loop draws the status line at the start of every pass except while the save screen
// runs; the pass that enters the save screen still starts from the state before it.
TEST_F(ScreenTest, StatusLineHeadsEveryPassButTheSaveScreens)
{
    struct Case {
        int state, after;
        bool statusLine;
    } cases[] = {{2, 3, true}, {4, 5, true}, {6, 7, true}, {8, 9, true}, {10, 11, true}, {11, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetupState = c.state;
        clearScreen();
        pass(false);   // without a tick the screens draw nothing themselves
        EXPECT_EQ(SetupState, c.after);
        EXPECT_EQ(inkCount() > 0, c.statusLine);
    }
}

// Esc on a screen goes back one screen along the chain, and that screen starts afresh.
TEST_F(ScreenTest, EscGoesBackToTheScreenBefore)
{
    struct Case {
        const char* screen;
        int enter, running;
        const int* step;
        int ready;
        int back, previous;
        int* previousStep;
        int previousReady;
    } cases[] = {
        {"card", 4, 5, &g_SelectSoundCardStep, 3, 2, 3, &g_WelcomeStep, 2},
        {"settings", 6, 7, &SelectSettingStep, 3, 4, 5, &g_SelectSoundCardStep, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        SetupState = c.enter;
        pass(false);
        ASSERT_TRUE(passUntil(c.running, *c.step, c.ready));
        *c.previousStep = -1;   // whatever it was left at
        SetKey(SCAN_ESC, 1);
        pass(false);
        EXPECT_EQ(KeyCode[SCAN_ESC], 0);
        EXPECT_EQ(SetupState, c.back);
        pass(false);
        EXPECT_EQ(SetupState, c.previous);
        EXPECT_TRUE(passUntil(c.previous, *c.previousStep, c.previousReady));
    }
}

}  // namespace
