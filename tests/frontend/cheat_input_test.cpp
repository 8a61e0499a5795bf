/*
 * Presses keys by writing 1 into KeyCode, hands them to the cheat reader or the item key handler,
 * and checks what that does to one hero. The fixture builds the hero and empties the cheat buffer
 * and the key table before each test, because they are globals that outlive a test. Whole words go
 * in through type(), one letter per processCheatKey call, while the item key tests set a key and
 * call processItemKey themselves. The item words also depend on CPUItemFlag, which must be set
 * before the word is typed.
 */
#include "frontend/cheats/cheat_input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/keyboard.h"
#include "frontend/flow/stage_services.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/items/item_timers.h"
#include "heroes/player.h"

namespace {

// Indexed by letter minus 'A', so B is entry 1 and gives 48. Only capitals A to Z have an entry.
constexpr unsigned char kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

class CheatInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        initCurStateFuncPTR();
        PlayerCPU::PlayPosition = 1;
        // Both pointers name the same hero, so TearDown deletes it once and clears both.
        PlayerCPUPTR = NextPlayerCPUPTR = new PlayerCPULevel1(0, 0, 1);
        CPUIsLive = 1;
        PlayerCPU::PlayerNumber = 3;
        CPUItemFlag = 0;
        initCheatBuffer();
        // A key left at 1 would count as pressed in the next test; the two-letter test ends with Q
        // still down.
        for (int code = 0; code < KEY_CODES; ++code)
            KeyCode[code] = 0;
    }
    void TearDown() override
    {
        delete PlayerCPUPTR->ItemScreen;
        delete PlayerCPUPTR;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        CPUIsLive = 0;
    }
    // One pause frame per letter, as the stage loop calls the reader.
    void type(const std::string& letters)
    {
        for (char c : letters) {
            // Nothing here sets the key back to 0, so typing counts on the reader clearing each
            // letter it takes. The alphabetically first pressed letter wins, and one left at 1
            // would hold back later ones.
            KeyCode[kLetterScanCodes[c - 'A']] = 1;
            processCheatKey();
        }
    }
    int timers() const
    {
        int n = 0;
        for (Itemtime* t = PlayerCPUPTR->ItemTimeList.head; t; t = t->next)
            ++n;
        return n;
    }
};

TEST_F(CheatInput, OnlyTheLastLettersCountAndTheRingWraps)
{
    const std::string energy(CheatCode[0], CheatLength[0]);
    struct Case {
        std::string typed;
        int pendingEnergy;
    };
    // The word has five letters (13 typed less the 8 stray ones). The last two cases give no
    // energy: one stops after four letters, the other puts a Q before the fifth.
    const Case cases[] = {
        {energy, 300},
        {"QQ" + energy, 300},              // stray letters before
        {"ZYXWVUTS" + energy, 300},        // thirteen letters: the ring has wrapped
        {energy + energy, 600},            // twice in a row, twice the effect
        {energy.substr(0, 4), 0},
        {energy.substr(0, 4) + "Q" + energy.substr(4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The four-letter case leaves its letters behind, so each case needs an empty buffer.
        initCheatBuffer();
        PlayerCPUPTR->HP = 0;
        PlayerCPUPTR->HeatDelta = 0;
        type(c.typed);
        EXPECT_EQ(PlayerCPUPTR->HP, c.pendingEnergy);
        // Multiplied before dividing, so the result is exact: 300 gives -600 / 3 = -200, and 600
        // gives -400.
        EXPECT_EQ(PlayerCPUPTR->HeatDelta, -c.pendingEnergy * 2 / 3);
    }
}

// Q is set first and has the lower scan code (16 against 48), yet B enters, so neither press order
// nor scan code decides. Q stays at 1 for a later call.
TEST_F(CheatInput, TwoLettersHeldAtOnceEnterOnlyTheAlphabeticallyFirst)
{
    KeyCode[kLetterScanCodes['Q' - 'A']] = 1;
    KeyCode[kLetterScanCodes['B' - 'A']] = 1;
    processCheatKey();
    EXPECT_EQ(CheatBuffer[0], 'B');
    EXPECT_EQ(CheatBufferCount, 1);
    EXPECT_EQ(KeyCode[kLetterScanCodes['Q' - 'A']], 1);
}

TEST_F(CheatInput, ItemWordsNeedAClosedBarAndInvincibilityIsOneTimerAtFortyTwoHundred)
{
    ItemSelectScreen& items = *PlayerCPUPTR->ItemScreen;
    CPUItemFlag = 1;
    type(std::string(CheatCode[1], CheatLength[1]));
    type(std::string(CheatCode[5], CheatLength[5]));  // everything: nothing at all with the bar open
    EXPECT_EQ(items.getNumberItem(35), 0);
    EXPECT_EQ(PlayerCPUPTR->HP, 0);
    EXPECT_EQ(PlayerCPU::PlayerNumber, 3);

    CPUItemFlag = 0;
    type(std::string(CheatCode[1], CheatLength[1]));
    // Both words are typed before the counts are read, so the six codes are checked as the sum of
    // the two.
    type(std::string(CheatCode[2], CheatLength[2]));
    for (char code : {35, 34, 36, 37, 32, 33})
        EXPECT_EQ(items.getNumberItem(code), 10) << int(code);

    // Typed twice to show that a repeat neither adds a second timer nor raises the time to 8400.
    type(std::string(CheatCode[3], CheatLength[3]));
    type(std::string(CheatCode[3], CheatLength[3]));
    EXPECT_EQ(timers(), 1);
    EXPECT_EQ(PlayerCPUPTR->GodTime, 4200);
    EXPECT_EQ(PlayerCPUPTR->BlinkTime, 4200);

    type(std::string(CheatCode[4], CheatLength[4]));
    EXPECT_EQ(PlayerCPU::PlayerNumber, 4);
}

TEST_F(CheatInput, TheLastWordGivesAHeroWithAClosedBarEveryOtherWordsEffectOnce)
{
    ItemSelectScreen& items = *PlayerCPUPTR->ItemScreen;
    PlayerCPUPTR->HP = 0;
    PlayerCPUPTR->HeatDelta = 0;
    type(std::string(CheatCode[5], CheatLength[5]));
    EXPECT_EQ(PlayerCPUPTR->HP, 300);
    EXPECT_EQ(PlayerCPUPTR->HeatDelta, -200);
    for (char code : {35, 34, 36, 37, 32, 33})
        EXPECT_EQ(items.getNumberItem(code), 10) << int(code);
    EXPECT_EQ(timers(), 1);
    EXPECT_EQ(PlayerCPUPTR->GodTime, 4200);
    EXPECT_EQ(PlayerCPUPTR->BlinkTime, 4200);
    EXPECT_EQ(PlayerCPU::PlayerNumber, 4);
    EXPECT_EQ(CheatBufferCount, 0) << "a match empties the buffer";
}

TEST_F(CheatInput, AnItemKeyIsLeftForAHeldHeroAndClearedForBothSidesOtherwise)
{
    // Slot 1 is swapped by hand to put the hero in the held state; processItemKey must then leave
    // the key pending.
    CPUCurStateFuncPTR[1] = CPU_StandEvent2;
    KeyCode[2] = 1;
    processItemKey();
    EXPECT_EQ(KeyCode[2], 1);

    CPUCurStateFuncPTR[1] = CPU_Stand;
    // Key 2 is still down from the first half, so this call finds both sides' keys set. Key 11 is
    // cleared although the fixture builds no second hero.
    KeyCode[11] = 1;
    processItemKey();
    EXPECT_EQ(KeyCode[2], 0);
    EXPECT_EQ(KeyCode[11], 0);
}

TEST_F(CheatInput, AnItemKeyUsesOneItemOfItsCodeAndExtendsARunningEffect)
{
    ItemSelectScreen& items = *PlayerCPUPTR->ItemScreen;
    const struct {
        uint8_t key;
        char code;
        int16_t Player::*word;
    } cases[] = {{2, 35, &Player::SpeedGloveTime}, {3, 34, &Player::PowerGloveTime}, {4, 36, &Player::RocketPunchTime}};
    for (auto c : cases) {
        SCOPED_TRACE(int(c.code));
        items.addItem(c.code, 2);
        PlayerCPUPTR->CurState = 4;  // in the air: nothing is used
        KeyCode[c.key] = 1;
        processItemKey();
        EXPECT_EQ(items.getNumberItem(c.code), 2);
        PlayerCPUPTR->CurState = 1;
        KeyCode[c.key] = 1;
        processItemKey();
        EXPECT_EQ(items.getNumberItem(c.code), 1);
        EXPECT_EQ(PlayerCPUPTR->*c.word, 1000);
        // Running the time down to 5 shows that another use sets it back to 1000 instead of adding
        // up to 1005.
        PlayerCPUPTR->*c.word = 5;
        KeyCode[c.key] = 1;
        processItemKey();
        EXPECT_EQ(items.getNumberItem(c.code), 0);
        EXPECT_EQ(PlayerCPUPTR->*c.word, 1000);
        KeyCode[c.key] = 1;
        processItemKey();  // none left
        EXPECT_EQ(PlayerCPUPTR->*c.word, 1000);
        // Ends the running effects so that the next key starts with no timers; the checks after
        // the loop rely on this too.
        PlayerCPUPTR->ItemTimeList.delList(PlayerCPUPTR);
    }
    EXPECT_EQ(CPUCurStateFuncPTR[100], CPU_Attack1);
    EXPECT_EQ(timers(), 0);
}

}  // namespace
