// The heroes' state tables: the defaults, the states each hero lacks, and what a rebound slot runs.
#include <gtest/gtest.h>

#include <set>

#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"

namespace {

// States no hero has.
const std::set<int> NoState = [] {
    // Single gaps first, then the runs; the table test treats every number not listed here as a
    // state of at least one hero.
    std::set<int> s = {0, 20, 57, 58, 60, 74};
    for (int i = 24; i <= 31; ++i) s.insert(i);
    for (int i = 42; i <= 45; ++i) s.insert(i);
    for (int i = 51; i <= 54; ++i) s.insert(i);
    for (int i = 89; i <= 99; ++i) s.insert(i);
    for (int i = 106; i <= 109; ++i) s.insert(i);
    return s;
}();

TEST(HeroStates, DefaultTablesHoldEveryStateOfEachHeroAndNothingElse)
{
    initCurStateFuncPTR();
    // Checks every slot for both presence and absence, so adding or removing a state means
    // changing these lists too.
    for (int state = 0; state < HeroStateCount; ++state) {
        const bool none = NoState.count(state) != 0;
        const bool cpuLacks = none || state == 82 || state == 83;
        const bool fanLacks = none || state == 49 || state == 103 || state == 105;
        EXPECT_EQ(CPUCurStateFuncPTR[state] == nullptr, cpuLacks) << "hero 1, state " << state;
        EXPECT_EQ(FANCurStateFuncPTR[state] == nullptr, fanLacks) << "hero 2, state " << state;
        // A name exists if either hero has the state: 82 is named although hero 1 lacks it.
        EXPECT_EQ(heroStateName(state) == nullptr, none) << state;
    }
    // Spot checks that numbers and trampolines line up.
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    EXPECT_EQ(FANCurStateFuncPTR[62], FAN_DecideDead);
    EXPECT_EQ(CPUCurStateFuncPTR[103], CPU_Attack4);
    EXPECT_EQ(FANCurStateFuncPTR[83], FAN_CatchSpecialFrontAttack);
    EXPECT_STREQ(heroStateName(70), "Attacked4_3");
    EXPECT_STREQ(heroStateName(105), "AttackLastFinal");
}

TEST(HeroStates, InitRestoresReboundSlotsAndTheHeroPutsBackItsThunder)
{
    initCurStateFuncPTR();
    CPUCurStateFuncPTR[1] = CPU_StandEvent2;
    FANCurStateFuncPTR[50] = FAN_ThrowBomb;
    initCurStateFuncPTR();
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    EXPECT_EQ(FANCurStateFuncPTR[50], FAN_ThunderAttack);

    // Only the constructor runs between this and the check, so it must be what restores the slot.
    FANCurStateFuncPTR[50] = FAN_DropMine;
    PlayerFANLevel1 fan(0, 0, 1);
    EXPECT_EQ(FANCurStateFuncPTR[50], FAN_ThunderAttack);
    // The hero itself is a local and ends with the scope; only its item screen needs freeing.
    delete fan.ItemScreen;
}

// Global because the slots hold plain function pointers, which cannot carry a captured counter.
int Runs = 0;
void countRun() { ++Runs; }

TEST(HeroStates, ProcessRunsWhatTheSlotOfTheStateHolds)
{
    initCurStateFuncPTR();
    auto* cpu = new PlayerCPULevel2(100, 100, 1);
    // No fixture here, so the test sets the global itself and clears it before deleting the hero.
    PlayerCPUPTR = cpu;
    for (int slot : {1, 2, 3, 4, 18, 50, 100}) {
        Runs = 0;
        CPUCurStateFuncPTR[slot] = countRun;
        cpu->CurState = static_cast<char>(slot);
        cpu->process();
        EXPECT_EQ(Runs, 1) << "slot " << slot;
        // Restores the real state before the next slot is replaced.
        initCurStateFuncPTR();
    }
    // Hero 2's table is not hero 1's.
    Runs = 0;
    // Both tables have a slot 1; hero 1 must run its own, leaving the counter at 0.
    FANCurStateFuncPTR[1] = countRun;
    cpu->CurState = 1;
    cpu->process();
    EXPECT_EQ(Runs, 0);
    initCurStateFuncPTR();
    PlayerCPUPTR = nullptr;
    delete cpu->ItemScreen;
    delete cpu;
}

}  // namespace
