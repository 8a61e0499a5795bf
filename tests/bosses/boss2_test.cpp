/*
 * Checks the motor boss of stage 2 one rule at a time, along with the Diods it drops, the bombs it
 * throws, the killer that clears the Diods and the propeller. Tests place the actors, write the
 * state and its clock directly, and call process() themselves, so no stage loop runs in between. A
 * blow leaves a pending NextState that the following process() commits, which is why several tests
 * tick once before reading CurState. Spawned objects are looked up in the global lists, and those
 * lists last until TearDown(), so loops that boot a new stage call it at the end of a round.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss2/boss2_stage.h"
#include "bosses/boss2/motor_boss.h"
#include "bosses/boss2/prop.h"
#include "enemies/drifters/diod.h"
#include "enemies/enemy_info.h"
#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/tile_map.h"
#include "heroes/player.h"
#include "platform/pc.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss2.h"
#include "objects/items/weapons.h"

namespace {

using bosstest::BossFixture;
using bosstest::buildHeroes;
using fixtures::DatasetBoss2Floor;

// The motor boss of a freshly entered boss stage 2, alone: the script and the scenery are gone,
// the heroes stand where the test puts them and only the boss runs.
class MotorBossTest : public BossFixture {
protected:
    MotorBoss& fighter(bool cpu = true, bool fan = false, int x = 200, int y = 357)
    {
        boot();
        buildHeroes(cpu, fan);
        enter(bossStageRow(2), loadBoss2Stage);
        // The stage's script lives in this list while the boss lives in EnemyList, so clearing it
        // leaves the boss in its slot with nothing else giving it orders.
        EffectList.delList();
        auto* b = dynamic_cast<MotorBoss*>(enemyInfoSlot(MotorBossSlot)->actor);
        EXPECT_NE(b, nullptr);
        place(*b, x, y, DatasetBoss2Floor);
        b->CurState = 1;
        b->StateTime = 0;
        return *b;
    }
    // Writes the whole and the fixed-point position together, the latter with eight fraction bits,
    // and makes Z equal to FloorHeight so that the actor stands on the ground at z.
    static void place(Realactor& a, int x, int y, int z)
    {
        a.X = x;
        a.Y = y;
        a.FixedX = x << 8;
        a.FixedY = y << 8;
        a.Z = a.FloorHeight = z;
    }
    // Matches by dynamic_cast, so asking for Diod also returns a DiodPurple. The pointers stay
    // owned by the list and must not be used after it is emptied or the stage is torn down.
    template <class T>
    static std::vector<T*> members(ActorProcesslist& list)
    {
        std::vector<T*> out;
        for (Realactor* a = list.head; a != nullptr; a = a->next)
            if (auto* t = dynamic_cast<T*>(a))
                out.push_back(t);
        return out;
    }
    // Items are linked as Itemactor rather than Realactor, so members() cannot walk this list. The
    // result keeps the list's order, which the bomb test relies on.
    static std::vector<ItemBomb*> bombs()
    {
        std::vector<ItemBomb*> out;
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            if (auto* b = dynamic_cast<ItemBomb*>(i))
                out.push_back(b);
        return out;
    }
};

TEST_F(MotorBossTest, HitsChooseTheReactionByDamageHeightAndSide)
{
    struct Case {
        bool inAir;
        char attackerFacing;  // the boss faces right: 0 is a blow from behind
        int damage;
        char pending;
        char flipAfter;
        int hitStop;
    };
    // Damage 5 is a light blow with a HitStop of 4: 18 on the ground, 50 or 51 in the air for
    // front or behind. Damage 6 is heavy with a HitStop of 12: 52 from the front, 53 from behind.
    const Case cases[] = {
        {false, 1, 5, 18, 0, 4}, {false, 0, 5, 18, 1, 4},  // from behind it turns at once
        {true, 1, 5, 50, 0, 4},  {true, 0, 5, 51, 0, 4},
        {false, 1, 6, 52, 0, 12}, {true, 0, 6, 53, 0, 12},
    };
    MotorBoss& b = fighter();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "air " << c.inAir << " facing " << int(c.attackerFacing) << " damage "
                                        << c.damage);
        b.InAir = c.inAir;
        b.Flip = 0;
        b.HP = 360;
        // Both flags start at 1 so that the sum of 0 below proves the blow cleared the two of
        // them.
        b.HittableBy1 = b.HittableBy2 = 1;
        EXPECT_EQ(b.setAttacked(static_cast<char>(c.damage), c.attackerFacing, 0), c.damage);
        EXPECT_EQ(b.NextState, c.pending);
        EXPECT_EQ(b.Flip, c.flipAfter);
        EXPECT_EQ(b.HitStop, c.hitStop);
        EXPECT_EQ(b.HP, 360 - c.damage);
        EXPECT_EQ(b.HittableBy1 + b.HittableBy2, 0);
        // The pending state is dropped by hand, since no process() runs here to commit it before
        // the next case.
        b.NextState = 0;
    }
}

TEST_F(MotorBossTest, TheSixthReactionGoesThroughAndTheNextPendingStateIsTheCounterAttack)
{
    MotorBoss& b = fighter();
    for (int n = 0; n < 6; ++n) {
        b.setAttacked(3, 1, 0);
        b.process();  // commits 18
        b.process();  // its first tick counts the reaction
        ASSERT_EQ(b.CurState, 18);
    }
    EXPECT_EQ(b.reactions, 6);
    // The count is 6 by now, so this 21 is swallowed: the boss goes to 17 instead and the count
    // restarts at 0.
    b.NextState = 21;  // any pending state, even a script's
    b.process();
    EXPECT_EQ(b.CurState, 17);
    EXPECT_EQ(b.reactions, 0);
}

TEST_F(MotorBossTest, ABeatenBossInFreeFightIsKnockedDownAndFliesHomeOnFrame770)
{
    for (char heroFlip : {0, 1}) {
        MotorBoss& b = fighter();
        Boss2Event_Flag = 0;
        b.Flip = 0;
        // The hero's Flip decides the knockdown, not the facing passed to setAttacked(), which
        // stays 1 in both rounds: the same Flip as the boss gives 53, the opposite gives 52.
        PlayerCPUPTR->Flip = heroFlip;
        b.HP = 3;
        b.setAttacked(5, 1, 0);  // a light blow: without the beaten rule it would be 18
        b.process();
        EXPECT_EQ(b.CurState, heroFlip == b.Flip ? 53 : 52);
        for (int n = 0; n < 20 && b.CurState != 29; ++n)
            b.process();
        ASSERT_EQ(b.CurState, 29);
        EXPECT_EQ(b.CurFrame, 770);
        EXPECT_EQ(b.Attribute, 4);
        // State 29 does its work on the tick after it is entered: it releases the killer and
        // changes both stage flags.
        b.process();
        EXPECT_NE(ControlList.head, nullptr) << "the Diods' killer is released";
        EXPECT_EQ(Boss2Event_Flag, 1);
        EXPECT_EQ(BSstageViewFlag, 0);
        b.NextState = 50;  // the homecoming ignores pending states
        b.process();
        EXPECT_EQ(b.CurState, 29);
        TearDown();
    }
}

TEST_F(MotorBossTest, IsInAreaNamesThePlatformUnderAHighHeroBehindRow310)
{
    struct Case {
        int x, y, z;
        char area;
    };
    // A hero counts as on a platform when y is below 310, z is above 440 and x lies in a range
    // with both ends included: 273 to 318 for area 1, 369 to 423 for 2, 81 to 135 for 3, 186 to
    // 230 for 4. The rows test the last value inside and the first one outside.
    const Case cases[] = {
        {300, 309, 441, 1}, {319, 309, 441, 0}, {300, 310, 441, 0}, {300, 309, 440, 0},
        {273, 300, 450, 1}, {272, 300, 450, 0}, {318, 300, 450, 1}, {369, 300, 450, 2},
        {423, 300, 450, 2}, {424, 300, 450, 0}, {368, 300, 450, 0}, {81, 300, 450, 3},
        {80, 300, 450, 0},  {135, 300, 450, 3}, {136, 300, 450, 0}, {186, 300, 450, 4},
        {185, 300, 450, 0}, {230, 300, 450, 4}, {231, 300, 450, 0},
    };
    MotorBoss& b = fighter();
    for (const Case& c : cases) {
        place(*PlayerCPUPTR, c.x, c.y, c.z);
        EXPECT_EQ(b.IsInArea(), c.area) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST_F(MotorBossTest, AtAHeroOnAPlatformItFliesByTheWaypointToTheFiringPointAndFiresFacingIt)
{
    struct Case {
        int heroX;
        char area;
        int wayX, fireX, fireY, fireZ;
        char flip;
    };
    // The firing point lies across from the hero: for a hero at 300 it is x 110, facing right with
    // flip 0; for a hero at 100 it is x 295, facing left with flip 1.
    const Case cases[] = {
        {300, 1, 180, 110, 295, 446, 0},
        {100, 3, 240, 295, 295, 455, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.area));
        MotorBoss& b = fighter();
        place(*PlayerCPUPTR, c.heroX, 300, 450);
        place(b, 200, 340, 420);
        b.Partner = PlayerCPUPTR;
        b.CurState = 105;
        // 14 is a marker: the approach must hand it on unchanged to state 102, as checked below.
        b.OldState = 14;
        b.platformArea = c.area;
        b.platformPhase = 0;
        bool byWaypoint = false;
        for (int t = 0; t < 600 && b.CurState == 105; ++t) {
            // The boss starts at x 200, 20 or 40 away from the waypoint, so this can become true
            // only by flying there. It is sampled before each tick because the state may change
            // during one.
            byWaypoint = byWaypoint || (std::abs(b.X - c.wayX) < 2 && std::abs(b.Y - 340) < 2);
            b.process();
        }
        EXPECT_TRUE(byWaypoint);
        EXPECT_EQ(b.CurState, 102);
        EXPECT_EQ(b.OldState, 14);
        EXPECT_EQ(b.Flip, c.flip);
        EXPECT_LT(std::abs(b.X - c.fireX), 2);
        EXPECT_LT(std::abs(b.Y - c.fireY), 2);
        EXPECT_LT(std::abs(b.Z - c.fireZ), 4);
        TearDown();
    }
    // A hero off the platforms: it gives the approach up.
    MotorBoss& b = fighter();
    // Area 0 stands for a hero who has left the platforms; one tick is enough to fall back to 13.
    b.CurState = 105;
    b.platformArea = 0;
    b.process();
    EXPECT_EQ(b.CurState, 13);
}

TEST_F(MotorBossTest, TheDiodDropsThirdSummonFacingRightIsPurpleAndProbesTwoRowsBelow)
{
    // Row 305 + 2 lies over a high platform, row 305 + 9 in front of it: the floor at the probe
    // decides, and only the row the boss really probes gives the right answer.
    struct Case {
        int z;
        size_t diods;
    };
    for (const Case& c : {Case{420, 0}, Case{423, 1}}) {
        // From x 218 the Diod appears at 303, inside the x range of platform area 1.
        MotorBoss& b = fighter(true, false, 300 - 82, 305);
        b.Z = c.z;
        b.Flip = 0;
        b.CurState = 15;
        b.StateTime = 132;  // frame 454 in the last third
        b.process();
        const auto diods = members<Diod>(Enemy2List);
        // A fatal check, because diods[0] below needs the element to exist.
        ASSERT_EQ(diods.size(), c.diods) << "z " << c.z;
        if (c.diods) {
            EXPECT_NE(dynamic_cast<DiodPurple*>(diods[0]), nullptr);
            EXPECT_EQ(diods[0]->X, 300 - 82 + 85);
            EXPECT_EQ(diods[0]->Y, 305 + 15);
        }
        TearDown();
    }
}

TEST_F(MotorBossTest, BombDropsThrowOneThenTwoBombsTheWayTheBossFaces)
{
    struct Case {
        char flip;
        int t;
        std::vector<int> rows;  // relative to the boss
    };
    // At StateTime 26 a single bomb goes 5 rows to the side that depends on Flip; at 45 two go out
    // at +9 and -9 whichever way the boss faces, so from row 350 they lie at 359 and 341.
    const Case cases[] = {{1, 26, {-5}}, {0, 26, {5}}, {1, 45, {9, -9}}, {0, 45, {9, -9}}};
    for (const Case& c : cases) {
        MotorBoss& b = fighter(true, false, 250, 350);
        b.Z = 420;
        b.Flip = c.flip;
        b.CurState = 16;
        b.StateTime = c.t;
        b.process();
        const auto thrown = bombs();
        ASSERT_EQ(thrown.size(), c.rows.size());
        for (size_t i = 0; i < thrown.size(); ++i) {
            EXPECT_EQ(thrown[i]->Y, 350 + c.rows[i]);
            EXPECT_EQ(thrown[i]->Flip, c.flip);
        }
        TearDown();
    }
}

TEST_F(MotorBossTest, LowEnergyFlashesTheWarningColoursAndTheDepthIsHeldAtTheMapsLastRow)
{
    struct Case {
        int hp, frameCounter;
        unsigned char first[3];  // DAC entry 237 afterwards
    };
    const Case cases[] = {
        {40, 2, {1, 2, 3}},     // not yet: the entry keeps what was there
        {30, 2, {63, 49, 51}},  // (2 / 2) % (30 / 18 + 1) = 1: the colours
        {30, 0, {63, 63, 63}},  // white
        {10, 2, {63, 63, 63}},  // below 18 always white
    };
    MotorBoss& b = fighter();
    for (const Case& c : cases) {
        // Port 0x3C8 selects the palette entry to write and 0x3C9 takes its red, green and blue in
        // turn; 0x3C7 selects the entry to read back. Priming it with 1, 2, 3 shows whether show()
        // touched it.
        pc_outb(0x3C8, 237);
        for (unsigned char v : {1, 2, 3})
            pc_outb(0x3C9, v);
        b.HP = c.hp;
        // StateCount drives the flashing. At 10 HP the divisor is 10 / 18 + 1 = 1, and any
        // remainder by 1 is 0, so the entry is white on every frame.
        b.StateCount = c.frameCounter;
        b.show();
        pc_outb(0x3C7, 237);
        for (unsigned char v : c.first)
            EXPECT_EQ(pc_inb(0x3C9), v) << "hp " << c.hp;
    }
    // Drawing also mends the energy: show() itself raises a negative HP to 0.
    b.HP = -5;
    b.show();
    EXPECT_EQ(b.HP, 0);

    const int last = MapYSize * 16 - 10;
    place(b, 200, last - 1, DatasetBoss2Floor);
    b.CurState = 101;
    // Three pixels a tick from one row short of the limit would overshoot by two. The speed is set
    // again before the second tick so that it pushes against the limit whatever the first one left
    // in MoveY.
    b.MoveY = 3 << 8;
    b.process();
    b.MoveY = 3 << 8;
    b.process();
    EXPECT_EQ(b.Y, last);
}

TEST_F(MotorBossTest, TheDiodKillerBurnsOutEveryDiodAndEndsOnAnEmptyList)
{
    fighter();
    Enemy2List.addActor(makeDiod(2, 150, 360, 400, 0));
    Enemy2List.addActor(makeDiod(3, 170, 360, 400, 0));
    // A Diod already in 73 must not be sent there again, so its NextState stays 0 while the second
    // one gets 73.
    Enemy2List.head->CurState = 73;
    ControlDiodKiller killer;
    EXPECT_EQ(killer.process(), 1);
    EXPECT_EQ(Enemy2List.head->NextState, 0) << "already burning out";
    EXPECT_EQ(Enemy2List.head->next->NextState, 73);
    Enemy2List.delList();
    // The empty list does not end the killer at once: nine more calls return 1 and the tenth
    // returns 0.
    for (int n = 1; n < 10; ++n)
        EXPECT_EQ(killer.process(), 1);
    EXPECT_EQ(killer.process(), 0);
}

// The propeller, thrown by hand with the boss standing by in its slot.
class PropTest : public MotorBossTest {
protected:
    // Ticks until it asks to go; the ticks it ran.
    static int flyOut(Prop& p, int most = 400)
    {
        int n = 0;
        // The call that ends the flight is not counted, and the limit keeps a propeller that never
        // ends from hanging the test.
        while (n < most && p.process() == 1)
            ++n;
        return n;
    }
};

TEST_F(PropTest, FliesOutTurnsAndIsCaughtOnlyByAWaitingBoss)
{
    MotorBoss& b = fighter(true, false, 200, 357);
    place(*PlayerCPUPTR, 40, 200, DatasetBoss2Floor);  // out of its way
    Prop p(200, 357, 400, 0);
    // It starts 80 ahead of the thrower's x and 30 above the given height.
    EXPECT_EQ(p.X, 280);
    EXPECT_EQ(p.z, 430);
    while (p.phase == 100)
        p.process();
    EXPECT_EQ(p.X, 597);
    // The boss was in state 1 for the whole way out; waiting in 103 matters for the return, which
    // ends 35 ahead of it at x 235.
    b.CurState = 103;
    const int ticks = flyOut(p);
    EXPECT_EQ(p.phase, 101) << "caught";
    EXPECT_EQ(p.X, 235);
    EXPECT_EQ(ticks, 83);

    struct Case {
        char facing;
        bool bossGone;
    };
    // The case without a boss has to stay last, because b is written at the top of each round and
    // must not be used once EnemyList is emptied.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{0, true}}) {
        b.CurState = 1;  // hit while it waited
        // A height of 0 is below the floor, so the start is measured from the floor instead.
        Prop lost(200, 357, 0, c.facing);
        EXPECT_EQ(lost.z, DatasetBoss2Floor + 30);
        for (int n = 0; n < 60 + 84; ++n)
            lost.process();
        if (c.bossGone)
            EnemyList.delList();
        flyOut(lost, 1000);
        // Phase 102 marks a miss: it flies on past the boss and out at the side opposite to the
        // throw.
        EXPECT_EQ(lost.phase, 102);
        if (c.facing)
            EXPECT_GT(lost.X, 540);
        else
            EXPECT_LT(lost.X, -30);
    }
}

TEST_F(PropTest, HurtsOnlyTheFirstHeroItTouchesInATick)
{
    fighter(true, true);
    Prop p(200, 357, DatasetBoss2Floor, 0);
    for (Player* h : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)}) {
        // Both heroes stand on the same spot within reach, so only the order of the scan can
        // decide who is hit.
        place(*h, p.X + 40, 357, DatasetBoss2Floor);
        h->Attribute = 1;
    }
    const int cpu = PlayerCPUPTR->HP, fan = PlayerFANPTR->HP;
    // The scan stops at its first hit: 13 points from hero 1 and none from hero 2.
    EXPECT_EQ(p.scanAttack(), 1);
    EXPECT_EQ(PlayerCPUPTR->HP, cpu - 13) << "hero 1 is hit";
    EXPECT_EQ(PlayerFANPTR->HP, fan);
}

}  // namespace
