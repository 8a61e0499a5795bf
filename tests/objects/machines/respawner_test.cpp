/*
 * Checks when a respawner shows its warning sparkle, when it builds its enemy, and which arguments
 * it passes on. Each test puts respawners on ControlList with a chosen starting count, steps that
 * list by hand, and reads the results from EffectList, the enemy lists and the shared BuiltEnemies
 * log. RecordingEnemy fills that log from its constructor, while the mapping types decide the
 * arguments, the enemy type and the target list. The log is global, so it has to be emptied before
 * a test or table case counts on it.
 */
#include "objects/machines/respawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy.h"
#include "tests/objects/machines/machine_fixture.h"
#include "world/effects/pang_effects.h"

namespace {

using machine_test::MachineTest;

// An enemy that only records the arguments it was built with.
struct Built {
    int kind;
    std::vector<int> args;
};
std::vector<Built> BuiltEnemies;

// Kind makes otherwise equal enemies distinct types, so the log can tell which one a mapping
// chose.
template <int Kind>
class RecordingEnemy : public Enemy {
public:
    // Takes any number of arguments and casts each to int, so a mapping that drops, adds or swaps
    // one still compiles and shows up as a wrong list in the log.
    template <class... A>
    explicit RecordingEnemy(A... a)
    {
        BuiltEnemies.push_back({Kind, {static_cast<int>(a)...}});
    }
    char process() override { return 1; }
    void show() override {}
};
using TestEnemy = RecordingEnemy<0>;

// The shapes of the respawner table, over the recording enemy.
using CountLast = CountLastMapping<TestEnemy, int, int, int, int, int, int, int>;  // as ControlTracer1
// Count 10th of 11; the first nine and the eleventh handed on, then two zeros (as ControlTrans1).
using Trans1Like = HandOnMapping<TestEnemy, 9, 2, int, int, int, int, char, char, int, int, int, char>;
// Count 9th of 10; the first eight and the tenth (as ControlMotor).
using MotorLike = HandOnMapping<TestEnemy, 8, 0, int, int, char, int, int, int, int, int, char>;
// The sixth and seventh replaced by zeros (as ControlMouse).
struct MouseLike {
    using Stored = std::tuple<int, int, char, int, int, int, int, int>;
    // Zero-based place of the count among the constructor arguments. Eight stored values come
    // before it, so the count is the ninth argument and is not part of Stored.
    static constexpr std::size_t CountAt = 8;
    static Realactor* build(const Stored& s)
    {
        auto [x, y, c, a, b, dropped1, dropped2, slot] = s;
        (void)dropped1;
        (void)dropped2;
        return new TestEnemy(x, y, c, a, b, 0, 0, slot);
    }
    static ActorProcesslist& list() { return EnemyList; }
};
// The kind chosen by an argument, on Enemy2List (as ControlDiod).
struct DiodLike {
    using Stored = std::tuple<int, int, int, int, char>;
    static constexpr std::size_t CountAt = 5;
    static Realactor* build(const Stored& s)
    {
        auto [x, y, a, slot, colour] = s;
        // The kind is 10 plus the colour, which lets a test check the choice apart from the
        // arguments.
        switch (colour) {
        case 0: return new RecordingEnemy<10>(x, y, a, slot, colour);
        case 1: return new RecordingEnemy<11>(x, y, a, slot, colour);
        case 2: return new RecordingEnemy<12>(x, y, a, slot, colour);
        case 3: return new RecordingEnemy<13>(x, y, a, slot, colour);
        // Null means no enemy: nothing goes on the list, and the respawner still ends.
        default: return nullptr;
        }
    }
    static ActorProcesslist& list() { return Enemy2List; }
};

class RespawnerTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        BuiltEnemies.clear();
    }
    // Runs the control list until the respawner is gone; the calls on which the sparkle and the
    // enemy appeared.
    struct Timeline {
        int sparkle = 0;
        int enemy = 0;
    };
    // Calls are counted from 1, so a 0 left in a field means the thing did not appear. EffectList
    // is not stepped here, so a sparkle stays in it to be seen. The limit ends the loop for a
    // respawner that is being held.
    static Timeline run(int limit = 2000)
    {
        Timeline t;
        for (int call = 1; call <= limit && ControlList.head != nullptr; ++call) {
            ControlList.processList();
            if (t.sparkle == 0 && EffectList.head != nullptr)
                t.sparkle = call;
            if (t.enemy == 0 && !BuiltEnemies.empty())
                t.enemy = call;
        }
        return t;
    }
};

// The sparkle comes on the call that finds the count at 14975, the enemy on the call that finds it
// at 15001. Starting at 14975, those are call 1 and call 15001 - 14975 + 1 = 27. A start of 14980
// is already past the sparkle, so none is shown and the enemy comes on call 22.
TEST_F(RespawnerTest, SparkleAndEnemyComeOnTheirCalls)
{
    addCPU(100, 100);
    struct Case {
        int start, sparkle, enemy;
    } cases[] = {{0, 14976, 15002}, {14000, 976, 1002}, {14975, 1, 27}, {14980, 0, 22}, {15001, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        fakes::resetWorld();
        addCPU(100, 100);
        BuiltEnemies.clear();
        ControlList.addControl(new Respawner<CountLast>(40, 60, 1, 2, 3, 4, 0, c.start));
        // A start of 0 needs 15002 calls, so the limit must lie above that.
        Timeline t = run(16000);
        EXPECT_EQ(t.sparkle, c.sparkle);
        EXPECT_EQ(t.enemy, c.enemy);
        EXPECT_EQ(ControlList.head, nullptr);
        EXPECT_EQ(EnemyList.head != nullptr, true);
    }
}

TEST_F(RespawnerTest, WarningSparkleStandsOnTheFloorAtTheEnemysPlace)
{
    addCPU(100, 100);
    ControlList.addControl(new Respawner<CountLast>(40, 60, 1, 2, 3, 4, 0, 14975));
    ControlList.processList();
    auto pangs = membersOf<EffectItemPang>(EffectList);
    ASSERT_EQ(pangs.size(), 1u);
    EXPECT_EQ(pangs[0]->X, 40);
    EXPECT_EQ(pangs[0]->Y, 62);
    // The floor height, here kBase, is taken off the enemy's Y of 60, so a map with another floor
    // would move the row.
    EXPECT_EQ(pangs[0]->Row, 60 - machine_test::kBase + BaseHeight - 14);
    EXPECT_EQ(pangs[0]->FirstFrame, 556);
}

// Hero 2 counts only when hero 1 is out: in the last case hero 2's scene holds nothing back,
// because hero 1 is free. With nobody live the respawner waits as well.
TEST_F(RespawnerTest, HoldsAtTheWarningWhileTheFirstLiveHeroIsHeld)
{
    struct Case {
        const char* name;
        bool cpuLive, fanLive;
        HeroStateFunc cpuStand, fanStand;
        bool held;
    } cases[] = {
        {"no hero live", false, false, nullptr, nullptr, true},
        {"hero 1 in a scene", true, false, CPU_StandEvent, nullptr, true},
        {"hero 1 in a talk", true, true, CPU_StandEvent2, nullptr, true},
        {"hero 1 out, hero 2 in a scene", false, true, nullptr, FAN_StandEvent, true},
        {"hero 1 out, hero 2 in a talk", false, true, nullptr, FAN_StandEvent2, true},
        {"hero 1 free, hero 2 in a scene", true, true, nullptr, FAN_StandEvent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        BuiltEnemies.clear();
        if (c.cpuLive)
            addCPU(100, 100);
        if (c.fanLive)
            addFAN(120, 100);
        // A hold is set up by swapping entry 1 of the hero's state table. The held branch below
        // has to restore the tables before the count can go on.
        if (c.cpuStand)
            CPUCurStateFuncPTR[1] = c.cpuStand;
        if (c.fanStand)
            FANCurStateFuncPTR[1] = c.fanStand;
        auto* r = new Respawner<CountLast>(40, 60, 1, 2, 3, 4, 0, 14975);
        ControlList.addControl(r);
        Timeline t = run(40);
        if (c.held) {
            EXPECT_EQ(t.sparkle, 0);
            EXPECT_EQ(t.enemy, 0);
            // A held respawner is still on the list, so r can be read here. In the other branch it
            // has left the list by call 27.
            EXPECT_EQ(r->counter, 14975);
            // The scene ends: the sparkle on the next tick, the enemy 26 ticks later.
            initCurStateFuncPTR();
            // Some held cases had no live hero 1; this gives them a free one, so all of them
            // resume the same way.
            addCPU(100, 100);
            t = run(40);
            EXPECT_EQ(t.sparkle, 1);
            EXPECT_EQ(t.enemy, 27);
        } else {
            EXPECT_EQ(t.sparkle, 1);
            EXPECT_EQ(t.enemy, 27);
        }
    }
}

// All counts are 15001, so one pass of the list builds the four enemies, logged in the order their
// respawners were added. MouseLike is given 6 and 7 in sixth and seventh place and must hand on
// zeros there, with the slot 7 still last.
TEST_F(RespawnerTest, EachMappingHandsOnItsArgumentsWithTheStoredSlot)
{
    addCPU(100, 100);
    const int past = 15001;
    ControlList.addControl(new Respawner<CountLast>(1, 2, 3, 4, 5, 6, 7, past));
    ControlList.addControl(new Respawner<Trans1Like>(1, 2, 3, 4, 5, 6, 7, 8, 7, past, 11));
    ControlList.addControl(new Respawner<MotorLike>(1, 2, 3, 4, 5, 6, 7, 7, past, 10));
    ControlList.addControl(new Respawner<MouseLike>(1, 2, 3, 4, 5, 6, 7, 7, past));
    ControlList.processList();
    ASSERT_EQ(BuiltEnemies.size(), 4u);
    EXPECT_EQ(BuiltEnemies[0].args, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(BuiltEnemies[1].args, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 7, 11, 0, 0}));
    EXPECT_EQ(BuiltEnemies[2].args, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 10}));
    EXPECT_EQ(BuiltEnemies[3].args, (std::vector<int>{1, 2, 3, 4, 5, 0, 0, 7}));
    EXPECT_EQ(membersOf<TestEnemy>(EnemyList).size(), 4u);
    EXPECT_EQ(ControlList.head, nullptr);
}

TEST_F(RespawnerTest, ChoosingMappingBuildsByColourOnTheSecondListAndNothingOutsideTheChoice)
{
    addCPU(100, 100);
    // DiodLike has no enemy for colour 4, so five respawners must give four enemies.
    for (char colour : {0, 1, 2, 3, 4})
        ControlList.addControl(new Respawner<DiodLike>(1, 2, 3, 7, colour, 15001));
    ControlList.processList();
    ASSERT_EQ(BuiltEnemies.size(), 4u);
    for (int colour = 0; colour < 4; ++colour) {
        EXPECT_EQ(BuiltEnemies[colour].kind, 10 + colour);
        EXPECT_EQ(BuiltEnemies[colour].args, (std::vector<int>{1, 2, 3, 7, colour}));
    }
    EXPECT_EQ(EnemyList.head, nullptr);
    EXPECT_EQ(membersOf<Realactor>(Enemy2List).size(), 4u);
    EXPECT_EQ(ControlList.head, nullptr);  // colour 4 ended all the same
}

TEST_F(RespawnerTest, PendingRespawnersAreDroppedWhenTheStageIsLeft)
{
    addCPU(100, 100);
    ControlList.addControl(new Respawner<CountLast>(1, 2, 3, 4, 5, 6, 0, 14990));
    ControlList.processList();
    ControlList.delList();
    // From 14990 the enemy would come on the 12th call. One call was made before the list was
    // emptied, so 30 more reach well past that point.
    for (int i = 0; i < 30; ++i)
        ControlList.processList();
    EXPECT_TRUE(BuiltEnemies.empty());
}

}  // namespace
