// The stage-3 puppets: their walk to an exact point, the fall off a ledge and the landing, their
// one-shot animations, the key disks, leaving the view only in the states that check it, and the
// pause that holds everything but the pending state and the position.
#include "scripts/stage3/e3_puppets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/art/effect_art.h"
#include "tests/scripts/stage3/puppet_fixture.h"
#include "objects/keys/key_items.h"

namespace {

using stage3test::kFloor;
using stage3test::kLow;

// Drives puppets by hand: a test builds one on the fixture's floor, requests a state through
// NextState, calls process tick by tick and compares the public fields. The helper take spends one
// process call on the request, and ticksIn then counts how long the state lasts, so the entry tick
// is not part of that count. The puppets live on the stack or in a unique_ptr, so a return of 0
// from process does not delete them here.
class Puppets : public stage3test::PuppetGround {
protected:
    // Ticks until the state is no longer `state`; the count of ticks spent in it.
    static int ticksIn(E3Puppet& p, char state, int limit = 2000)
    {
        int n = 0;
        // The limit ends the loop for a state that does not finish, and the caller then gets the
        // limit in place of the expected count. The tick whose process call changes CurState is
        // counted, so a state left on its first call gives 1.
        while (p.CurState == state && n < limit) {
            p.process();
            ++n;
        }
        return n;
    }
    // Goes through NextState instead of writing CurState, so that process does the entry work of
    // the state, such as showing its first frame. The entry call adds no walk step: a disk at 1300
    // reads 1301 only after the tick that follows.
    static void take(E3Puppet& p, char state)
    {
        p.NextState = state;
        p.process();
    }
};

TEST_F(Puppets, EachStartsInItsStateFrameAndFacingOnTheFloorAndClaimsItsSlot)
{
    struct Case {
        const char* name;
        // A factory instead of a finished puppet, because the constructor claims its EnemyInfo
        // slot at once and the kinds in the table would otherwise compete for slot 7.
        std::function<E3Puppet*(int slot)> make;
        int state, frame, flip;
    };
    const Case cases[] = {
        {"condenser", [](int s) { return new E3_CONDENSER(1300, 1100, s); }, 11, 0, 1},
        {"bolt", [](int s) { return new E3_BOLT(1300, 1100, s); }, 20, 847, 1},
        {"disk", [](int s) { return new E3_DISK(1300, 1100, s); }, 1, 971, 1},
        {"motor", [](int s) { return new E3_MOTOR(1300, 1100, s); }, 20, 1406, 1},
        {"cap", [](int s) { return new E3_CAP(1300, 1100, s); }, 1, 1272, 0},
        {"old man", [](int s) { return new E3_OldMan(1300, 1100, s); }, 1, 1233, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<E3Puppet> p(c.make(7));
        EXPECT_EQ(std::vector<int>({p->CurState, p->SavedState, p->CurFrame, p->Flip, p->Attribute}),
                  std::vector<int>({c.state, c.state, c.frame, c.flip, 4}));
        EXPECT_EQ(std::vector<int>({p->Z, p->FloorHeight, p->WalkSpeedX, p->WalkSpeedY, p->FallSpeed}),
                  std::vector<int>({kFloor, kFloor, 128, 96, 0}));
        EXPECT_EQ(p->Partner, nullptr);
        EXPECT_EQ(std::vector<int>({EnemyInfo[7].alive, EnemyInfo[7].beaten}), std::vector<int>({1, 0}));
        EXPECT_EQ(EnemyInfo[7].actor, p.get());
        // Deleted before clearEnemyInfo, because the check for a null actor has to see the work of
        // the destructor, not of the clearing. The clearing then gives the next kind a fresh slot.
        p.reset();
        EXPECT_EQ(EnemyInfo[7].actor, nullptr);  // a deleted puppet is forgotten in its slot
        clearEnemyInfo();
    }
}

TEST_F(Puppets, WalkReachesTheExactPointAPixelATickAcrossAndHalfAPixelInDepth)
{
    E3_DISK disk(1300, 1100, 0);
    disk.TargetX = 1310;
    disk.TargetY = 1104;
    take(disk, 34);
    std::vector<std::pair<int, int>> path;
    for (int i = 0; i < 10; ++i) {
        disk.process();
        path.emplace_back(disk.X, disk.Y);
    }
    // Y still reads 1100 here, because half a pixel does not show in the whole number; the second
    // tick makes it 1101. The 4 pixels of depth take 8 ticks and the 10 across take 10, so Y has
    // to wait at its target while X goes on.
    EXPECT_EQ(path.front(), std::make_pair(1301, 1100));
    EXPECT_EQ(path[1], std::make_pair(1302, 1101));
    EXPECT_EQ(path[7], std::make_pair(1308, 1104));  // depth reached after 8 ticks, and held
    EXPECT_EQ(path.back(), std::make_pair(1310, 1104));
    // Arriving and standing are separate ticks: the tenth puts the disk on 1310 still in state 34,
    // and the eleventh finds it at the target and switches to 1.
    EXPECT_EQ(disk.CurState, 34);
    EXPECT_EQ(disk.Flip, 0);
    disk.process();
    EXPECT_EQ(disk.CurState, 1);  // at the point: it stands
    EXPECT_EQ(disk.Z, kFloor);
}

TEST_F(Puppets, AWallKeepsTheWalkerOnTheSpotInItsWalk)
{
    E3_MOTOR motor(1350, 1100, 0);
    // The target lies beyond the wall's end at 1376, so the walk cannot finish. The wall is only
    // 10 pixels away, which leaves most of the 60 ticks for pushing against it; the extra tick
    // afterwards shows that X has stopped and is not just slow.
    motor.TargetX = 1390;
    motor.TargetY = 1100;
    take(motor, 34);
    for (int i = 0; i < 60; ++i)
        motor.process();
    EXPECT_EQ(motor.CurState, 34);
    EXPECT_LT(motor.X, stage3test::kWallX);
    const int x = motor.X;
    motor.process();
    EXPECT_EQ(motor.X, x);
}

TEST_F(Puppets, AWalkOffTheLedgeFallsAndLandsInTheStateItsTableNames)
{
    struct Case {
        const char* name;
        std::function<E3Puppet*()> make;
        char walk, landed;
    };
    const Case cases[] = {
        {"bolt 31 goes on as 34", [] { return new E3_BOLT(1430, 1100, 0); }, 31, 34},
        {"condenser 16", [] { return new E3_CONDENSER(1430, 1100, 0); }, 16, 16},
        {"old man 34", [] { return new E3_OldMan(1430, 1100, 0); }, 34, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<E3Puppet> p(c.make());
        p->TargetX = 1500;
        p->TargetY = 1100;
        take(*p, c.walk);
        EXPECT_EQ(ticksIn(*p, c.walk), 10);  // the step onto x 1440 is over the ledge
        // Ends the test on failure, since the checks below would otherwise measure some state
        // other than the fall.
        ASSERT_EQ(p->CurState, 6);
        EXPECT_EQ(p->FallSpeed, 1);
        const int fall = ticksIn(*p, 6);
        // The floor goes down from 100 to 60. At a steady unit a tick that would take 40 ticks, so
        // the upper bound demands a faster average, and the lower bound rules out a jump straight
        // to the floor.
        EXPECT_GT(fall, 3);
        EXPECT_LT(fall, 40);
        EXPECT_EQ(p->CurState, c.landed);
        // SavedState names the state that has just ended, the fall, and not the walk before it.
        EXPECT_EQ(p->SavedState, 6);
        EXPECT_EQ(p->Z, kLow);
        EXPECT_EQ(p->FloorHeight, kLow);
    }
}

TEST_F(Puppets, OneShotAnimationsLastTheirTicksThenGoOnRememberingThemselves)
{
    struct Case {
        const char* name;
        std::function<E3Puppet*()> make;
        char saved, state;
        int ticks;
        char next;
    };
    const Case cases[] = {
        {"condenser 13", [] { return new E3_CONDENSER(1300, 1100, 0); }, 11, 13, 65, 14},
        {"condenser 18", [] { return new E3_CONDENSER(1300, 1100, 0); }, 11, 18, 54, 15},
        {"bolt stand after 20", [] { return new E3_BOLT(1300, 1100, 0); }, 20, 1, 202, 25},
        {"bolt stand after 25", [] { return new E3_BOLT(1300, 1100, 0); }, 25, 1, 202, 20},
        {"bolt 20", [] { return new E3_BOLT(1300, 1100, 0); }, 1, 20, 152, 1},
        {"bolt 25", [] { return new E3_BOLT(1300, 1100, 0); }, 1, 25, 276, 1},
        {"disk stand after 20", [] { return new E3_DISK(1300, 1100, 0); }, 20, 1, 202, 21},
        {"disk stand after 21", [] { return new E3_DISK(1300, 1100, 0); }, 21, 1, 202, 20},
        {"disk 20", [] { return new E3_DISK(1300, 1100, 0); }, 1, 20, 252, 1},
        {"disk 21", [] { return new E3_DISK(1300, 1100, 0); }, 1, 21, 202, 1},
        {"motor stand", [] { return new E3_MOTOR(1300, 1100, 0); }, 20, 1, 202, 20},
        {"motor 20", [] { return new E3_MOTOR(1300, 1100, 0); }, 1, 20, 436, 1},
        {"cap 20", [] { return new E3_CAP(1300, 1100, 0); }, 1, 20, 28, 1},
        {"cap 21", [] { return new E3_CAP(1300, 1100, 0); }, 1, 21, 26, 1},
        {"cap 22", [] { return new E3_CAP(1300, 1100, 0); }, 1, 22, 31, 1},
        {"cap 23", [] { return new E3_CAP(1300, 1100, 0); }, 1, 23, 67, 1},
        {"cap 24", [] { return new E3_CAP(1300, 1100, 0); }, 1, 24, 58, 1},
        {"cap 101", [] { return new E3_CAP(1300, 1100, 0); }, 1, 101, 63, 104},
        {"cap 103", [] { return new E3_CAP(1300, 1100, 0); }, 1, 103, 34, 102},
        {"old man 26", [] { return new E3_OldMan(1300, 1100, 0); }, 1, 26, 69, 34},
        {"old man 27", [] { return new E3_OldMan(1300, 1100, 0); }, 1, 27, 42, 1},
        {"old man 28", [] { return new E3_OldMan(1300, 1100, 0); }, 1, 28, 36, 29},
        {"old man 29", [] { return new E3_OldMan(1300, 1100, 0); }, 1, 29, 29, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<E3Puppet> p(c.make());
        // Set before take, since the standing state 1 of the bolt and the disk picks its successor
        // by it: the bolt goes on to 25 after 20 and to 20 after 25. Entering a state must leave
        // it alone, or a bolt, which starts in 20, could not show the second case. It is written
        // when the state ends.
        p->SavedState = c.saved;
        take(*p, c.state);
        EXPECT_EQ(ticksIn(*p, c.state), c.ticks);
        EXPECT_EQ(p->CurState, c.next);
        EXPECT_EQ(p->SavedState, c.state);
        // Condenser state 18 and cap state 101 leave a key disk in ItemList, which must not carry
        // over into the next case.
        ItemList.delList();
    }
}

TEST_F(Puppets, AnimationsShowTheirFramesAndStatesShowTheirEntryFrameAtOnce)
{
    E3_CAP cap(1300, 1100, 0);
    take(cap, 104);
    EXPECT_EQ(cap.CurFrame, 442);
    // Nine ticks at four a frame make two whole steps with one tick over, hence 442 + 2.
    for (int i = 0; i < 9; ++i)
        cap.process();
    EXPECT_EQ(cap.CurFrame, 442 + 2);  // a frame every 4 ticks
    take(cap, 19);
    for (int i = 0; i < 30; ++i)
        cap.process();
    EXPECT_EQ(cap.CurFrame, 700);  // risen to its last frame, and held
    E3_BOLT bolt(1300, 1100, 0);
    take(bolt, 19);
    EXPECT_EQ(bolt.CurFrame, 704);
    take(bolt, 77);  // a state of no table row: it stands with its frame
    bolt.process();
    EXPECT_EQ(bolt.CurFrame, 704);
}

TEST_F(Puppets, TheCondenserAndTheCapDropTheirKeyDisksOnTheirStep)
{
    E3_CONDENSER condenser(1300, 1100, 0);
    take(condenser, 18);
    // The drop is tied to one tick of the animation: 44 ticks leave the list empty, the 45th fills
    // it, and the state itself runs on to its 54th.
    for (int i = 0; i < 44; ++i)
        condenser.process();
    EXPECT_EQ(ItemList.head, nullptr);
    condenser.process();
    // The cast gives null for an empty list as well as for an item of another type, so the
    // assertion below covers both.
    auto* disk = dynamic_cast<KeyDisk*>(ItemList.head);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(std::vector<int>({disk->X, disk->Y, int(disk->kind)}), std::vector<int>({1280, 1107, 62}));
    // Emptied so that the cap's disk becomes the head of the list; its null next then shows that
    // the cap has dropped a single disk.
    ItemList.delList();

    E3_CAP cap(1300, 1100, 0);
    take(cap, 101);
    for (int i = 0; i < 41; ++i)
        cap.process();
    disk = dynamic_cast<KeyDisk*>(ItemList.head);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(std::vector<int>({disk->X, disk->Y, int(disk->kind)}), std::vector<int>({1095, 1081, 63}));
    EXPECT_EQ(disk->next, nullptr);
}

TEST_F(Puppets, OnlyTheViewCheckingStatesLeaveAndFreeTheirSlotAsBeaten)
{
    struct Case {
        const char* name;
        std::function<E3Puppet*()> make;
        char state;
        bool leaves;
    };
    const Case cases[] = {
        {"bolt in 19", [] { return new E3_BOLT(1300, 1100, 7); }, 19, true},
        {"bolt in 20", [] { return new E3_BOLT(1300, 1100, 7); }, 20, false},
        {"bolt walking 31", [] { return new E3_BOLT(1300, 1100, 7); }, 31, false},
        {"bolt walking 34", [] { return new E3_BOLT(1300, 1100, 7); }, 34, true},
        {"condenser standing 15", [] { return new E3_CONDENSER(1300, 1100, 7); }, 15, false},
        {"condenser walking 16", [] { return new E3_CONDENSER(1300, 1100, 7); }, 16, true},
        {"cap rising 19", [] { return new E3_CAP(1300, 1100, 7); }, 19, true},
        {"cap 104", [] { return new E3_CAP(1300, 1100, 7); }, 104, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<E3Puppet> p(c.make());
        // The slot is not cleared between cases, so the constructor has to claim it again even
        // when the previous puppet left it beaten.
        EXPECT_EQ(EnemyInfo[7].actor, p.get());
        // A walker already at its target would switch to standing, which is not the state under
        // test. One pixel of depth at half a pixel a tick keeps the walk alive, while X stays at
        // 1300 for the view check.
        p->TargetX = p->X;
        p->TargetY = p->Y + 1;  // a walk that stays put for a tick
        take(*p, c.state);
        // Moved after take, so that the entry tick still runs in view. ViewX - 20 is now 1301,
        // just one more than X, which is the smallest shift that puts the puppet outside.
        ViewX = 1300 + 21;     // x < ViewX - 20
        const char kept = p->process();
        EXPECT_EQ(kept, c.leaves ? 0 : 1);
        if (c.leaves) {
            EXPECT_EQ(std::vector<int>({EnemyInfo[7].alive, EnemyInfo[7].beaten}), std::vector<int>({0, 1}));
            // The puppet still exists in its unique_ptr at this point, so it is process that
            // emptied the slot and not the destructor.
            EXPECT_EQ(EnemyInfo[7].actor, nullptr);
        } else {
            EXPECT_EQ(EnemyInfo[7].alive, 1);
        }
        ViewX = 1200;
    }
}

TEST_F(Puppets, ThePauseHoldsFramesStepsAndWalksButNotThePendingState)
{
    E3_DISK disk(1300, 1100, 0);
    disk.TargetX = 1350;
    disk.TargetY = 1100;
    take(disk, 34);
    disk.process();
    // The pause begins one tick into the walk, with the target still far off, so unchanged values
    // cannot come from a puppet that had nothing to do.
    PauseFlag = 1;
    const int frame = disk.CurFrame, x = disk.X, step = disk.StateTime;
    for (int i = 0; i < 5; ++i)
        disk.process();
    EXPECT_EQ(std::vector<int>({disk.CurFrame, disk.X, disk.StateTime}), std::vector<int>({frame, x, step}));
    // The pause is still on. One process call has to apply both the request and the push; MoveX
    // counts 256ths of a pixel, so 3 * 256 shifts X by 3.
    disk.NextState = 20;
    disk.MoveX = 3 * 256;  // a push from outside still moves it
    disk.process();
    EXPECT_EQ(disk.CurState, 20);
    EXPECT_EQ(disk.X, x + 3);
    EXPECT_EQ(disk.Attribute, 4 | 16);
}

TEST_F(Puppets, TheShadowShrinksWithTheHeightOverTheFloorFlickersAndGoesAbove110)
{
    using fixtures::effect_mark;
    struct Case {
        int height;
        int sprite;  // -1: none
        int right, left;  // offsets left of X facing right (0) and facing left (1)
    };
    // The heights sit on both sides of several steps, such as 9 and 10, 29 and 30, 109 and 110.
    // Sprites go up by two because the odd number after each is its flicker frame.
    const Case cases[] = {{0, 247, 13, 17},  {9, 247, 13, 17},   {10, 249, 12, 16},  {29, 249, 12, 16},
                          {30, 251, 11, 15}, {50, 253, 10, 14},  {70, 255, 9, 13},   {90, 257, 8, 12},
                          {109, 257, 8, 12}, {110, -1, 0, 0}};
    E3_MOTOR motor(1300, 1100, 0);
    for (const Case& c : cases)
        for (char flip : {0, 1})
            for (int count : {2, 3}) {
                SCOPED_TRACE(testing::Message() << c.height << " facing " << int(flip) << " count " << count);
                // The fields are written directly and process is not called, so show reads exactly
                // the values of the case, with the floor still at 100 from the constructor.
                motor.Z = kFloor + c.height;
                motor.Flip = flip;
                motor.StateCount = count;
                clearScreen();
                motor.show();  // the body's frame set is not loaded: only the shadow draws
                if (c.sprite < 0) {
                    EXPECT_EQ(touched(), 0);
                    continue;
                }
                // For height 10, facing left, count 3: x is 1300 - 16 - 1200 = 84 and the sprite
                // 249 + 1 = 250. The motor's height does not enter y, because the shadow stays on
                // the floor.
                const int x = 1300 - (flip == 1 ? c.left : c.right) - ViewX;
                EXPECT_TRUE(spriteAt(x, 1100 - kFloor - 2 + BaseHeight - ViewY, effect_mark(c.sprite + (count & 1))));
            }
}

}  // namespace
