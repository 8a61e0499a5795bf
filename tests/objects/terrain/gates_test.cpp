// The gates: opening only for every hero in play, swallowing them and naming the next stage; the
// arrival form letting them out; the lamps and eyes; the cave door; the floor sparks of stage 1.
#include <gtest/gtest.h>

#include "tests/objects/terrain/terrain_fixture.h"
#include "world/effects/bursts.h"
#include "world/effects/quake.h"
#include "objects/terrain/gates.h"
#include "world/effects/strip_sparks.h"

namespace {

using terrain_test::flat;
using terrain_test::kFloor;

// These tests drive the gates tick by tick through DoorState and check what each state does to the
// heroes, the wall block and the stage globals. An opened gate swaps the heroes' stand and walk
// functions for event versions, sends them to the Event points, waits until they stand there and
// then names the next stage; the arrival form runs the other way and gives the normal functions
// back. The heroes here do not walk by themselves, so a test sets CurState to 1 to say that one
// has arrived.
class Gates : public terrain_test::TerrainTest {
protected:
    // A gate at (200, 100): its area is x 203..249, y 108..115; its wall columns 25..30, rows 11..12.
    static constexpr int kGateX = 200, kGateY = 100;
    // The style and the lock byte vary between tests; the 5 and 2 come back later as NextStage and
    // StartPoint.
    static StageGate gate(char style, char* save = nullptr)
    {
        return StageGate(kGateX, kGateY, 100, style, save, 5, 2, 1, 10, 0);
    }
    // A shut gate is a wall 84 above the floor in the map, and an open one is plain floor, so the
    // map decides whether a hero can pass.
    static bool wallShut() { return firstWords(25, 11, 6, 2) == flatBlock(6, 2, kFloor + 84); }
    static bool wallOpen() { return firstWords(25, 11, 6, 2) == flatBlock(6, 2, kFloor); }
};

TEST_F(Gates, AGateOpensOnlyWhenEveryLiveHeroStandsBeforeIt)
{
    // Hero 1 always stands ready, so hero 2 alone decides each case. States 63 and 64 keep the
    // gate shut even though he stands in the area.
    struct Case {
        const char* what;
        int fanX;
        char fanInAir, fanState;
        bool opens;
    } cases[] = {
        {"both inside", 230, 0, 1, true},
        {"hero 2 outside", 260, 0, 1, false},
        {"hero 2 in the air", 230, 1, 1, false},
        {"hero 2 levelling up", 230, 0, 63, false},
        {"hero 2 ending its level-up", 230, 0, 64, false},
    };
    for (const auto& c : cases) {
        StageGate g = gate(1);
        addCPU(220, 110);
        auto& fan = addFAN(c.fanX, 112);
        fan.InAir = c.fanInAir;
        fan.CurState = c.fanState;
        g.process();
        SCOPED_TRACE(c.what);
        // 2 is opening and 1 is shut but ready to open.
        EXPECT_EQ(g.DoorState, c.opens ? 2 : 1);
    }
    // Hero 1 alone in play, hero 2 not live.
    StageGate alone = gate(1);
    // Hero 1 is still in place from the last case; with hero 2 not live, his state 64 no longer
    // counts.
    FANIsLive = 0;
    alone.process();
    EXPECT_EQ(alone.DoorState, 2);
    // Nobody in play: nothing holds it shut.
    StageGate empty = gate(1);
    CPUIsLive = 0;
    empty.process();
    EXPECT_EQ(empty.DoorState, 2);
}

TEST_F(Gates, AGateClosesAgainWhenAHeroJumpsAway)
{
    StageGate g = gate(1);
    auto& cpu = addCPU(220, 110);
    run(g, 10);
    // Ten ticks open the lower part by 5, far from its full 24, so the jump catches the gate
    // halfway.
    EXPECT_EQ(g.DoorState, 2);
    EXPECT_EQ(g.LowerOpen, 5);
    cpu.InAir = 1;
    run(g, 4);
    EXPECT_EQ(g.DoorState, 3);
    EXPECT_LT(g.LowerOpen, 5);
    run(g, 20);
    EXPECT_EQ(g.DoorState, 1);
    EXPECT_EQ(g.LowerOpen, 0);
    EXPECT_EQ(g.UpperOpen, 0);
    EXPECT_TRUE(wallShut());
}

TEST_F(Gates, AGateSwallowsTheHeroesAndNamesTheNextStage)
{
    StageGate g = gate(1);
    EXPECT_TRUE(wallShut());
    auto& cpu = addCPU(220, 110);
    auto& fan = addFAN(240, 112);
    // Set beforehand so that the zeros checked at the end show the gate clearing them.
    CPUItemFlag = FANItemFlag = 1;
    run(g, 50);
    ASSERT_EQ(g.DoorState, 4);
    EXPECT_EQ(g.LowerOpen, 24);
    EXPECT_EQ(g.UpperOpen, 16);
    EXPECT_TRUE(wallOpen());
    // Slots 1 and 2 are the stand and walk functions, so from here on the heroes obey the event
    // and not the player.
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent);
    EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_WalkEvent);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent);
    EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkEvent);
    EXPECT_EQ(cpu.CurState, 2);
    EXPECT_EQ(fan.CurState, 2);
    // The points are relative to the gate at (200, 100): hero 1 goes to +20, -5 and hero 2 to +28,
    // -5.
    EXPECT_EQ(std::vector({EventCPUx, EventCPUy, EventFANx, EventFANy}), std::vector({220, 95, 228, 95}));

    // The heroes walk to their points and stand there.
    cpu.CurState = 1;
    // One hero standing is not enough; the gate waits in state 4 for the second.
    run(g, 3);
    EXPECT_EQ(g.DoorState, 4);
    fan.CurState = 1;
    // Turned the wrong way on purpose, so that the 0 afterwards shows the gate setting it.
    cpu.Flip = 1;
    g.process();
    EXPECT_EQ(g.DoorState, 5);
    EXPECT_EQ(cpu.Flip, 0);
    EXPECT_EQ(fan.Flip, 1);
    // State 5 runs 24 ticks without naming a stage and names it on the 25th.
    run(g, 24);
    EXPECT_EQ(NextStage, 0);
    g.process();
    EXPECT_EQ(NextStage, 5);
    EXPECT_EQ(StartPoint, 2);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
    EXPECT_EQ(CPUItemFlag + FANItemFlag, 0);
    // Said again every tick until the loop ends.
    NextStage = 0;
    g.process();
    EXPECT_EQ(NextStage, 5);
}

TEST_F(Gates, ALockedGateStaysShutUntilItsByteIsCleared)
{
    char lock = 1;
    StageGate g = gate(0, &lock);
    addCPU(220, 110);
    run(g, 100);
    EXPECT_EQ(g.DoorState, 0);
    EXPECT_EQ(g.CurFrame, 2);  // the locked lamps
    EXPECT_TRUE(wallShut());
    // The gate holds the pointer, so it notices the change made here without being rebuilt, and
    // two ticks later it is opening.
    lock = 0;
    run(g, 2);
    EXPECT_EQ(g.DoorState, 2);
    EXPECT_EQ(g.LampState, 0);
}

TEST_F(Gates, AnArrivalGateLetsTheHeroesOutAndShuts)
{
    startCard({{42, 300}});
    auto& cpu = addCPU(220, 100);
    auto& fan = addFAN(230, 100);
    // Style 6 is the arrival form: its wall is open from the start, and building it turns the
    // heroes to face their way out.
    StageGate g = gate(6);
    EXPECT_TRUE(wallOpen());
    EXPECT_EQ(cpu.Flip, 0);
    EXPECT_EQ(fan.Flip, 1);
    run(g, 2);
    EXPECT_NE(playing(Channel), 0);
    run(g, 48);
    ASSERT_EQ(g.DoorState, 7);
    EXPECT_EQ(std::vector({EventCPUx, EventCPUy, EventFANx, EventFANy}), std::vector({243, 123, 220, 130}));
    EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_WalkEvent);
    EXPECT_EQ(fan.CurState, 2);
    // Once both stand, a single tick shuts the wall, starts the closing state and restores the
    // normal stand and walk functions.
    cpu.CurState = fan.CurState = 1;
    g.process();
    EXPECT_EQ(g.DoorState, 3);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_Walk);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
    EXPECT_EQ(FANCurStateFuncPTR[2], FAN_Walk);
    EXPECT_EQ(cpu.Flip, 1);
    EXPECT_EQ(fan.Flip, 1);
    EXPECT_TRUE(wallShut());
}

TEST_F(Gates, AnArrivalGateInAOneHeroGameOverAFloorlessFront)
{
    // Only hero 1 exists; its front lies far below it everywhere the search looks.
    auto& cpu = addCPU(220, 250, 200);
    cpu.Flip = 1;
    StageGate g = gate(6);
    EXPECT_EQ(cpu.Flip, 0);
    run(g, 50);
    ASSERT_EQ(g.DoorState, 7);
    // With no usable floor found in front, the target falls back to the hero's own position, so he
    // is not sent over the drop.
    EXPECT_EQ(EventCPUx, 220);
    EXPECT_EQ(EventCPUy, 250);
}

TEST_F(Gates, TheLampsBlinkAndTheEyesTurnOnTheirTickCounts)
{
    // No lock byte is given; null counts as unlocked, so this style 0 gate gives up its locked
    // lamps by itself.
    StageGate g(kGateX, kGateY, 100, 0, nullptr, 5, 2, 0, 10, 12);
    CPUIsLive = 0;
    std::vector<int> blinkStarts;
    int eyeTurnAt = -1;
    for (int tick = 0; tick < 1100; ++tick) {
        const char before = g.LampState;
        g.process();
        // Compares the state before and after the tick, so a blink is recorded once, on the tick
        // that starts it.
        if (before == 0 && g.LampState == 1)
            blinkStarts.push_back(tick);
        if (eyeTurnAt < 0 && g.EyePos == 1)
            eyeTurnAt = tick;
    }
    // The locked lamps give way on the second tick, once the door has seen its byte cleared; the
    // first marked period starts at count 64, and a blink takes 12 ticks before the next.
    ASSERT_GE(blinkStarts.size(), 3u);
    EXPECT_EQ(blinkStarts[0], 65);
    EXPECT_EQ(blinkStarts[1] - blinkStarts[0], 13);
    EXPECT_GT(eyeTurnAt, 0);
    EXPECT_EQ(g.EyePos, 1);
}

TEST_F(Gates, TheCaveDoorLetsTheHeroesInComesDownAndLeadsToTheBossStage)
{
    startCard({{66, 300}});
    CaveGate cave(300, 100, 100, 121, 69, 0);
    auto& cpu = addCPU(320, 110);
    // Set so that the 0 at the end shows the door clearing it as it hands over to the next stage.
    Stage4SAVE[11] = 1;
    // Stepping away while it opens: it shuts with a quake, dust and its sound.
    run(cave, 10);
    EXPECT_EQ(cave.DoorState, 2);
    cpu.X = 360;
    run(cave, 12);
    EXPECT_EQ(cave.DoorState, 3);
    cave.process();
    EXPECT_EQ(cave.DoorState, 1);
    EXPECT_EQ(effectsOf<EffectQuake>().size(), 1u);
    // The two kinds of dust are added together, so the check holds however the three puffs are
    // split between them.
    EXPECT_EQ(effectsOf<EffectDustMiddle>().size() + effectsOf<EffectDustSmall>().size(), 3u);
    EXPECT_NE(playing(Channel), 0);
    // Removes the first quake and dust, so the counts after the second closing start from nothing.
    EffectList.delList();

    cpu.X = 320;
    run(cave, 122);
    ASSERT_EQ(cave.DoorState, 4);
    EXPECT_EQ(firstWords(37, 12, 5, 1), flatBlock(5, 1, kFloor));
    EXPECT_EQ(EventCPUx, 312);
    EXPECT_EQ(EventCPUy, 92);
    EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_WalkEvent);
    cpu.CurState = 1;
    cave.process();
    EXPECT_EQ(cave.DoorState, 5);
    // After 59 ticks of closing the door is still open by 1, yet the quake and dust have already
    // come.
    run(cave, 59);
    EXPECT_EQ(cave.Opening, 1);
    EXPECT_EQ(effectsOf<EffectQuake>().size(), 1u);
    EXPECT_EQ(effectsOf<EffectDustMiddle>().size() + effectsOf<EffectDustSmall>().size(), 3u);
    // The stage is named on the 43rd tick after that, not before.
    run(cave, 2 + 40);
    EXPECT_EQ(NextStage, 0);
    cave.process();
    EXPECT_EQ(NextStage, 8);
    EXPECT_EQ(Stage4SAVE[11], 0);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
}

TEST_F(Gates, ALockedCaveDoorNeverMoves)
{
    CaveGate cave(300, 100, 100, 121, 69, 1);
    // The same spot made the unlocked door open, so only the lock can be holding this one.
    addCPU(320, 110);
    run(cave, 200);
    EXPECT_EQ(cave.DoorState, 0);
    EXPECT_EQ(cave.Opening, 0);
    EXPECT_EQ(CPUCurStateFuncPTR[2], CPU_Walk);
}

TEST_F(Gates, Stage1StripsSparkAtTheirPointNearestTheHero)
{
    struct Case {
        int x, y, sparkX, row;
    } cases[] = {{560, 1100, 1974, 1102}, {100, 790, 459, 590}, {549, 900, 517, 846 - 208}, {600, 1160, 2038, 1166}};
    for (const auto& c : cases) {
        processStage1Spark(c.x, c.y);
        // Earlier sparks stay in the list, so the newest is taken from its tail; the cast gives
        // null if that is no spark.
        auto* spark = dynamic_cast<EffectSpark*>(EffectList.tail);
        ASSERT_NE(spark, nullptr);
        EXPECT_EQ(spark->X, c.sparkX);
        EXPECT_EQ(spark->Row, c.row);
    }
}

}  // namespace
