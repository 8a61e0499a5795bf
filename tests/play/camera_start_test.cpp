/*
 * Checks the routines that place the view and the heroes when a stage or boss is entered, one
 * entry point at a time. A test starts from two fresh heroes and a view and background at -1, runs
 * a start routine through enter(), then reads what it left in the globals: positions, hero states,
 * walk targets and the two state-function tables. Since all of this is shared between tests, the
 * fixture sets it up before a test and clears the hero pointers and live flags after it.
 */
#include <gtest/gtest.h>

#include "engine/video/screen.h"
#include "engine/video/tile_renderer.h"
#include "heroes/hero_levels.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/player.h"
#include "play/camera_start.h"
#include "world/camera.h"
#include "world/stage_state.h"

namespace {

class CameraStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        initCurStateFuncPTR();
        PlayerCPU::PlayPosition = 1;
        PlayerFAN::PlayPosition = 2;
        PlayerCPUPTR = NextPlayerCPUPTR = new PlayerCPULevel1(7, 7, 1);
        PlayerFANPTR = NextPlayerFANPTR = new PlayerFANLevel1(9, 9, 1);
        // Neither -1 nor the heroes' 7 and 9 is a position the tests expect from a placement, so
        // an untouched value can be told from a written one.
        ViewX = ViewY = _BackX = _BackY = -1;
    }
    void TearDown() override
    {
        // The item screen is reached through its hero, so it has to go first.
        delete PlayerCPUPTR->ItemScreen;
        delete PlayerCPUPTR;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        delete PlayerFANPTR->ItemScreen;
        delete PlayerFANPTR;
        PlayerFANPTR = NextPlayerFANPTR = nullptr;
        CPUIsLive = FANIsLive = 0;
    }
    // The start routines take no arguments: the entry point and live flags must be in their
    // globals before the call.
    void enter(void (*start)(), char point, bool cpu, bool fan)
    {
        StartPoint = point;
        CPUIsLive = cpu;
        FANIsLive = fan;
        start();
    }
};

TEST_F(CameraStart, AWarpArrivalPlacesViewBackgroundAndBothHeroesComingOutOfTheWarp)
{
    enter(initViewPlayerStage1, 2, true, true);
    EXPECT_EQ(ViewX, 117);
    EXPECT_EQ(ViewY, 852);
    EXPECT_EQ(_BackX, 16);
    EXPECT_EQ(_BackY, 16);
    for (Player* hero : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)}) {
        EXPECT_EQ(hero->Y, 1088);
        EXPECT_EQ(hero->CurState, 80);
        EXPECT_EQ(hero->NextState, 0);
    }
    EXPECT_EQ(PlayerCPUPTR->X, 248);
    EXPECT_EQ(PlayerFANPTR->X, 250);
}

TEST_F(CameraStart, AScriptedEntryHandsBothHeroesToTheSceneFacingEachOther)
{
    // Set beforehand so that the 0 expected below proves the entry writes the flag.
    PlayerCPUPTR->Flip = 1;
    enter(initViewPlayerStage2, 0, true, true);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_WalkEvent);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
    EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkEvent);
    EXPECT_EQ(PlayerCPUPTR->Flip, 0);
    EXPECT_EQ(PlayerFANPTR->Flip, 1);
}

TEST_F(CameraStart, HeroTwoAloneGetsItsOwnPointAndTheFallBindsBothTables)
{
    // Hero 1 is out of play in this test, yet slot 1 of its table must return to CPU_Stand:
    // placing a hero depends on its live flag, rebinding its table does not.
    CPUCurStateFuncPTR[1] = CPU_StandEvent2;
    FANCurStateFuncPTR[2] = FAN_WalkEvent;
    enter(initViewPlayerStage4, 3, false, true);
    EXPECT_EQ(PlayerFANPTR->X, 780);
    EXPECT_EQ(PlayerFANPTR->Y, 935);
    EXPECT_EQ(PlayerFANPTR->NextState, 72);
    EXPECT_EQ(PlayerCPUPTR->X, 7);  // out of play: not placed
    EXPECT_EQ(PlayerCPUPTR->NextState, 0);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    EXPECT_EQ(FANCurStateFuncPTR[2], FAN_Walk);
}

// Stage 6 entered from boss 4 (point 1) or from stage 7 (point 3) gives both heroes back their
// own stand and walk, whatever a scene had bound before.
TEST_F(CameraStart, StageSixFromBossFourOrStageSevenGivesTheHeroesBackTheirControls)
{
    for (char point : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "entry point " << int(point));
        // Bound again in each pass; otherwise point 3 would find the tables already restored by
        // point 1 and pass without doing anything.
        CPUCurStateFuncPTR[1] = CPU_StandEvent2;
        CPUCurStateFuncPTR[2] = CPU_WalkEvent;
        FANCurStateFuncPTR[1] = FAN_StandEvent2;
        FANCurStateFuncPTR[2] = FAN_WalkEvent;
        enter(initViewPlayerStage6, point, true, true);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
        EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_Walk);
        EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
        EXPECT_EQ(FANCurStateFuncPTR[2], FAN_Walk);
    }
}

TEST_F(CameraStart, AnUnlistedEntryPointChangesNothing)
{
    enter(initViewPlayerStage4, 1, true, true);
    EXPECT_EQ(ViewX, -1);
    EXPECT_EQ(_BackY, -1);
    EXPECT_EQ(PlayerCPUPTR->X, 7);
}

TEST_F(CameraStart, BossOneDropsTheHeroesInAndWalksThemToTheirPoints)
{
    enter(initViewPlayerBoss1, 9, true, true);
    EXPECT_EQ(PlayerCPUPTR->Z, 450);
    EXPECT_EQ(PlayerCPUPTR->CurState, 66);
    EXPECT_EQ(PlayerFANPTR->GroundCheck, 0);
    // The walk's destination is a separate pair of globals for each hero, not the hero's own X and
    // Y.
    EXPECT_EQ(EventCPUx, 94);
    EXPECT_EQ(EventCPUy, 284);
    EXPECT_EQ(EventFANx, 80);
    EXPECT_EQ(EventFANy, 304);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
}

}  // namespace
