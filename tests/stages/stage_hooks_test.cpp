// The lower floors reach the upper ones only through hooks that start-up fills in, and a test
// program's start as it does. A hook left empty would crash the first hero that picks an item up or
// the first stage that is left, far from its cause: here every one is in place, and one still
// empty at its call stops the program naming it.
#include <gtest/gtest.h>

#include <utility>

#include "heroes/hero_hooks.h"
#include "objects/machines/conveyor.h"
#include "objects/keys/key_process.h"
#include "play/stage_services.h"
#include "scripts/kit/event_characters.h"
#include "world/stage_state.h"
#include "world/stage_table.h"

namespace {

TEST(StageHooks, EveryHookIsFilledWhenTheProgramStarts)
{
    const HeroReach& h = HeroHooks;
    const StageFrontEnd& f = FrontEnd;
    const std::pair<const char*, bool> hooks[] = {
        {"pickItem", h.pickItem != nullptr},
        {"throwBomb", h.throwBomb != nullptr},
        {"layMine", h.layMine != nullptr},
        {"fireRocketPunch", h.fireRocketPunch != nullptr},
        {"useKey", h.useKey != nullptr},
        {"openSpecialDoor", h.openSpecialDoor != nullptr},
        {"openStage3Door", h.openStage3Door != nullptr},
        {"startCellDoorRescue", h.startCellDoorRescue != nullptr},
        {"AddBridgeGuardsPTR", AddBridgeGuardsPTR != nullptr},
        {"ForgetStageObjectsPTR", ForgetStageObjectsPTR != nullptr},
        {"showNowLoading", f.showNowLoading != nullptr},
        {"initCheatBuffer", f.initCheatBuffer != nullptr},
        {"processCheatKey", f.processCheatKey != nullptr},
        {"displayExitYESNO", f.displayExitYESNO != nullptr},
        {"processItemKey", f.processItemKey != nullptr},
        {"addPlayerFAN", f.addPlayerFAN != nullptr},
        {"addPlayerCPU", f.addPlayerCPU != nullptr},
        {"deletePlayer", f.deletePlayer != nullptr},
        {"playEnding", f.playEnding != nullptr},
    };
    for (const auto& [name, filled] : hooks)
        EXPECT_TRUE(filled) << name;

    // The stages, the boss stages, the event stage, the special room, the save zone and game over.
    for (int state : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 30})
        EXPECT_NE(ProcessPTR[state], nullptr) << "screen state " << state;
}

// A reset of the stage's state reaches the placed objects' pointers on the floors above it.
TEST(StageHooks, ResetForgetsThePlacedObjects)
{
    int standIn = 0;
    OldManPTR = reinterpret_cast<OldMan*>(&standIn);
    LittleKidPTR = reinterpret_cast<LittleKid*>(&standIn);
    resetStageState();
    EXPECT_EQ(OldManPTR, nullptr);
    EXPECT_EQ(LittleKidPTR, nullptr);
}

// The call that finds its hook empty does not skip it: the program stops, naming the hook.
TEST(StageHooksDeathTest, AnEmptyHookAtItsCallStopsTheProgramNamingIt)
{
    struct Case {
        const char* name;
        void (*call)();
    };
    const Case cases[] = {
        {"ForgetStageObjectsPTR", [] {
             ForgetStageObjectsPTR = nullptr;
             resetStageState();
         }},
        {"ConveyerChipMaker", [] {
             ConveyerChipMaker = nullptr;
             Conveyer belt(300, 104, 300, 104, 320, 1);
             for (int t = 0; t < 80; ++t)
                 belt.process();
         }},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.call(), c.name);
}

}  // namespace
