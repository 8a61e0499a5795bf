// The scenery that is part of the floor: blocks raised and lowered, damage kept in the flag
// byte, the crumble with its mines, footing and item, and what each kind leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/objects/terrain/terrain_fixture.h"
#include "world/effects/bursts.h"
#include "world/effects/pang_effects.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/scenery.h"

namespace {

using terrain_test::flat;
using terrain_test::kFloor;
using Rows = std::vector<std::vector<unsigned short>>;

// These tests build each breakable straight on the height map, hit it through setAttacked or a
// flag such as Break, tick it, and then read the map words, the save byte and the items and
// effects it left. Building an object raises its block and breaking it lowers the block again, so
// most checks compare cells before and after. Lists such as BackList, ItemList and EffectList are
// shared by all objects in a test, so a test that counts spawned things twice empties the list in
// between.
class Breakables : public terrain_test::TerrainTest {};

// Rock and big rock at x 100, y 80: block columns 8..15, rows 10..12.
constexpr int kRockColumn = 8, kRockRow = 10;

// Each lift is a height above kFloor, one per 8-pixel column from left to right, so a lift of 0 is
// bare floor and 32 is flat(kFloor + 32).
std::vector<unsigned short> profileRow(const std::vector<int>& lifts)
{
    std::vector<unsigned short> row;
    for (int l : lifts)
        row.push_back(flat(kFloor + l));
    return row;
}

TEST_F(Breakables, EveryBlockShapeRaisedAndLowered)
{
    const auto rock = profileRow({32, 32, 51, 51, 51, 51, 38, 38});
    const auto bigRock = profileRow({34, 40, 46, 52, 56, 48, 26, 16});
    // The same outline as bigRock with 1000 added to each column (34 becomes 1034), which is the
    // form a big rock writes when useSave is 0.
    const auto wall = profileRow({1034, 1040, 1046, 1052, 1056, 1048, 1026, 1016});
    {
        Rock r(100, 80, 60, 4, 0, 0, nullptr, 0);
        EXPECT_EQ(firstWords(kRockColumn, kRockRow, 8, 3), (Rows{rock, rock, rock}));
        r.changeHeight(0);
        EXPECT_EQ(firstWords(kRockColumn, kRockRow, 8, 3), flatBlock(8, 3, kFloor));
    }
    // With useSave 1 and the byte at 1 the rock gets its real outline; with useSave 0 the byte
    // does not matter to the shape and the wall is written.
    for (char useSave : {1, 0}) {
        char save = 1;
        BigRock r(100, 80, 60, 4, 0, 0, useSave, &save, 0);
        const auto& row = useSave ? bigRock : wall;
        EXPECT_EQ(firstWords(kRockColumn, kRockRow, 8, 3), (Rows{row, row, row}));
        r.changeHeight(0);
        EXPECT_EQ(firstWords(kRockColumn, kRockRow, 8, 3), flatBlock(8, 3, kFloor));
    }
    {
        // Capacitor at x 100: columns 9..16, rows 10..11; the back row's end cells are diagonal.
        ExpCondenser c(100, 80, 76, 60, 38, 0, 0, 1, 40, 0, nullptr);
        EXPECT_EQ(firstWords(9, 10, 8, 1), flatBlock(8, 1, kFloor + 40));
        EXPECT_EQ(firstWords(10, 11, 6, 1), flatBlock(6, 1, kFloor + 40));
        // An end cell keeps its raised height in the second word, and the top two bits of the
        // first tell the ends apart: none at column 9, 0x4000 at column 16.
        EXPECT_EQ(first(9, 11) & 0xC000, 0);
        EXPECT_EQ(second(9, 11), kFloor + 40);
        EXPECT_EQ(first(16, 11) & 0xC000, 0x4000);
        EXPECT_EQ(second(16, 11), kFloor + 40);
        c.changeBlockHeight(0);
        EXPECT_EQ(firstWords(9, 10, 8, 1), flatBlock(8, 1, kFloor));
        EXPECT_EQ(second(16, 11), kFloor);
        // DebrisStyle changes what a height of 0 means: instead of bare floor the block becomes
        // uneven rubble, between 2 and 32 above the floor, with both diagonal ends at 30.
        c.DebrisStyle = 1;
        c.changeBlockHeight(0);
        EXPECT_EQ(firstWords(9, 10, 8, 1), (Rows{profileRow({30, 30, 2, 2, 2, 2, 30, 30})}));
        EXPECT_EQ(firstWords(10, 11, 6, 1), (Rows{profileRow({27, 24, 22, 26, 30, 32})}));
        EXPECT_EQ(second(9, 11), kFloor + 30);
        EXPECT_EQ(second(16, 11), kFloor + 30);
    }
    {
        // Iron post at x 100, y 160: columns 9..14, rows 20..21.
        ExpIronPost p(100, 160, 60, 41, 30, nullptr);
        EXPECT_EQ(firstWords(9, 20, 6, 1), flatBlock(6, 1, kFloor + 30));
        EXPECT_EQ(firstWords(10, 21, 4, 1), flatBlock(4, 1, kFloor + 30));
        EXPECT_EQ(first(9, 21), kFloor);  // no mark bits
        EXPECT_EQ(second(9, 21), kFloor + 30);
        EXPECT_EQ(first(14, 21), flat(kFloor));  // the first word is left alone
        EXPECT_EQ(second(14, 21), kFloor + 30);
        p.changeBlockHeight(0);
        EXPECT_EQ(firstWords(9, 20, 6, 1), flatBlock(6, 1, kFloor));
    }
    {
        // The statue's block is a plain 6 by 2 rectangle with no diagonal cells, so first words
        // alone describe it.
        Statue s(100, 240, 60, 12, 0, 0, 0);
        EXPECT_EQ(firstWords(9, 30, 6, 2), flatBlock(6, 2, kFloor + 62));
        s.changeHeight(0);
        EXPECT_EQ(firstWords(9, 30, 6, 2), flatBlock(6, 2, kFloor));
    }
}

TEST_F(Breakables, BlocksAtTheMapsEdgesWriteOnlyInsideIt)
{
    // x 10: the block starts at column (10 - 32) / 8 = -2; y 312: its rows run off the bottom.
    Rock left(10, 0, 0, 4, 0, 0, nullptr, 0);
    // Columns -2 and -1 are cut off, so column 0 shows the third lift of the rock's outline, 51,
    // and column 5 the last one, 38. Column 6 lies past the rock and is still floor.
    EXPECT_EQ(firstWords(0, 0, 7, 1), (Rows{profileRow({51, 51, 51, 51, 38, 38, 0})}));
    // This rock starts at column (636 - 32) / 8 = 75 and row 312 / 8 = 39. Column 75 gets the
    // first lift, 32, and column 79 the fifth, 51; the rest would fall outside the map.
    Rock corner(636, 312, 0, 4, 0, 0, nullptr, 0);
    EXPECT_EQ(first(75, 39), flat(kFloor + 32));
    EXPECT_EQ(first(79, 39), flat(kFloor + 51));
    // By the same sum this block covers columns -9 to -2 and lies wholly outside. A write that
    // wrapped round or was clamped to the edge would spoil cell (0, 39), which is read at the end.
    BigRock big(-40, 316, 0, 4, 0, 0, 0, nullptr, 0);
    // The constructor already writes the block, so building these three at or beyond the edges is
    // itself the exercise.
    ExpCondenser cond(4, -8, 0, 0, 38, 0, 0, 1, 40, 1, nullptr);
    ExpIronPost post(640, 316, 0, 41, 30, nullptr);
    Statue statue(660, 0, 0, 12, 0, 0, 0);
    EXPECT_EQ(first(0, 39), flat(kFloor));
}

TEST_F(Breakables, ARockCracksKeepsItsDamageAndCrumblesOntoItsMine)
{
    char save = 1;
    // The rock is ticked through BackList, so the pointer is good only while the rock is in that
    // list; nothing reads through it once the list has emptied.
    auto* rock = new Rock(100, 80, 60, 4, 11, 0, &save, 0);
    BackList.addActor(rock);
    auto& hero = addCPU(300, 200);
    // Cleared so that the 1 seen later can only come from the crumble, which asks even a hero far
    // from the rock to check the ground again.
    hero.GroundCheck = 0;
    ItemList.addActor(ItemMine1::pickUp(110, 85, 0, 1, nullptr));

    rock->setAttacked(60, 0, 0);
    // The blow takes 60 of 100 points. Byte 2 and frame 6 record the crack at once, while State 3
    // is the shake that follows, during which the rock cannot be hit.
    EXPECT_EQ(save, 2);
    EXPECT_EQ(rock->CurFrame, 6);
    EXPECT_EQ(rock->State, 3);
    EXPECT_EQ(rock->HittableBy1 + rock->HittableBy2, 0);
    rock->setAttacked(100, 0, 0);  // shaking: only the shake starts again
    EXPECT_EQ(rock->HitPoints, 40);
    std::vector<int> offsets;
    // One shake lasts 8 ticks, two swings of -1, 0, 1, 0, and ends with the rock back at offset 0
    // in its cracked State 1.
    for (int i = 0; i < 8; ++i) {
        BackList.processList();
        offsets.push_back(rock->Offset);
    }
    EXPECT_EQ(offsets, (std::vector{-1, 0, 1, 0, -1, 0, 1, 0}));
    EXPECT_EQ(rock->State, 1);

    // Made again from its byte, the rock is cracked.
    Rock again(300, 200, 60, 4, 0, 0, &save, 0);
    // A rebuilt rock goes straight to the cracked state with 40 points and no shake, so the byte
    // alone carries the damage.
    EXPECT_EQ(again.State, 1);
    EXPECT_EQ(again.CurFrame, 6);
    EXPECT_EQ(again.HitPoints, 40);

    rock->setAttacked(40, 0, 0);
    // Reaching exactly 0 is enough to crumble this rock, unlike the capacitor, which still stands
    // at 0.
    EXPECT_EQ(rock->State, 2);
    // The block stays solid for the first 40 ticks of the crumble; column 11 still has its lift of
    // 51. Tick 41 lowers the block and, in the same step, sends the hero to check the ground, sets
    // off the mine and drops the item.
    for (int i = 0; i < 40; ++i)
        BackList.processList();
    EXPECT_EQ(first(kRockColumn + 3, kRockRow), flat(kFloor + 51));
    EXPECT_EQ(hero.GroundCheck, 0);
    BackList.processList();
    EXPECT_EQ(firstWords(kRockColumn, kRockRow, 8, 3), flatBlock(8, 3, kFloor));
    EXPECT_EQ(hero.GroundCheck, 1);
    EXPECT_EQ(itemsOf<ItemMine1>()[0]->CurState, 20);
    ASSERT_EQ(itemsOf<ItemEnergy1>().size(), 1u);
    // The item lies 4 left of and 7 below the rock's own (100, 80), the same shift createItem
    // shows further down.
    EXPECT_EQ(itemsOf<ItemEnergy1>()[0]->X, 96);
    EXPECT_EQ(itemsOf<ItemEnergy1>()[0]->Y, 87);
    // The byte still says cracked after the block has gone; it is 0 by the time the rock has left
    // the list.
    EXPECT_EQ(save, 2);
    // The bound keeps a rock that never finishes from hanging the test.
    for (int i = 0; i < 50 && BackList.head != nullptr; ++i)
        BackList.processList();
    EXPECT_EQ(BackList.head, nullptr);
    EXPECT_EQ(save, 0);
}

TEST_F(Breakables, ASavedBigRockCracksInStagesAndNeedsABlowAbove20ToCrumble)
{
    char save = 1;
    BigRock rock(100, 80, 60, 4, 11, 0, 1, &save, 0);
    // Each row is one blow and what it must leave. The blows build on each other, so their order
    // matters: the 20 leaves the last stage as it was, and the 21 right after it breaks the rock
    // and clears the byte.
    struct Blow {
        char damage, state, save;
        int frame;
    } blows[] = {{60, 1, 2, 6}, {40, 2, 3, 8}, {40, 3, 4, 10}, {20, 3, 4, 10}, {21, 5, 0, 10}};
    for (const auto& b : blows) {
        rock.setAttacked(b.damage, 0, 0);
        SCOPED_TRACE(testing::Message() << "blow of " << int(b.damage));
        EXPECT_EQ(rock.State, b.state);
        EXPECT_EQ(save, b.save);
        EXPECT_EQ(rock.CurFrame, b.frame);
    }
    // The body height drops with the breaking blow itself, before any tick has run; the map and
    // the item are looked at after the next tick.
    EXPECT_EQ(rock.BodyHeight, 0);
    rock.process();
    EXPECT_EQ(firstWords(kRockColumn, kRockRow, 8, 3), flatBlock(8, 3, kFloor));
    EXPECT_EQ(itemsOf<ItemEnergy1>().size(), 1u);
    EXPECT_EQ(run(rock, 100), 0);

    // Each stage comes back from the byte.
    for (char stage : {2, 3, 4}) {
        save = stage;
        BigRock again(100, 80, 60, 4, 0, 0, 1, &save, 0);
        EXPECT_EQ(again.State, stage - 1);
        // Bytes 2 and 3 restore 40 points, but byte 4, the last stage, restores none, since there
        // only the size of a single blow counts. The frame follows the stage: byte 3 gives 4 + 2 *
        // 2 = 8.
        EXPECT_EQ(again.HitPoints, stage == 4 ? 0 : 40);
        EXPECT_EQ(again.CurFrame, 4 + 2 * (stage - 1));
    }
}

TEST_F(Breakables, AnUnsavedBigRockIsAWallUntilItCrumblesAndIgnoresDamageWhileShaking)
{
    // An odd starting value, so that the 0 at the end shows the crumble clears the byte even when
    // useSave is 0.
    char save = 7;
    BigRock rock(100, 80, 60, 4, 0, 0, 0, &save, 0);
    // x 100 is column 12, whose wall lift is 1056, far higher than the outline of a saved rock.
    EXPECT_GT(getZHeight(100, 90), 1000);
    rock.setAttacked(10, 0, 0);  // 15 left: a shake
    EXPECT_EQ(rock.State, 6);
    rock.setAttacked(15, 0, 0);  // spent while shaking: nothing until the shake ends
    EXPECT_EQ(rock.State, 6);
    // Eight ticks finish the shake, and with exactly 0 points left the rock returns to State 0
    // instead of breaking.
    run(rock, 8);
    EXPECT_EQ(rock.State, 0);
    // Only one tick follows each blow, four in all, so State 5 is reached without time for another
    // full shake of 8.
    for (char damage : {1, 20, 15, 10}) {
        rock.setAttacked(damage, 0, 0);
        run(rock, 1);
    }
    EXPECT_EQ(rock.State, 5);
    EXPECT_EQ(save, 0);
    EXPECT_EQ(getZHeight(100, 90), kFloor);
}

TEST_F(Breakables, AnExplodingCapacitorThrowsOffWhoeverStandsOnItAndLeavesDebrisAndItem)
{
    char save = 1;
    ExpCondenser c(100, 80, 76, 60, 38, 11, 0, 1, 40, 0, &save);
    auto& standing = addCPU(110, 84, kFloor + 40);
    // This one shares the block and the height of the standing hero and differs in being in the
    // air, which must spare it from the throw.
    auto& jumping = addFAN(120, 84, kFloor + 40);
    jumping.InAir = 1;
    ItemList.addActor(ItemMine1::pickUp(90, 84, 0, 1, nullptr));
    itemsOf<ItemMine1>()[0]->Z = kFloor + 40;

    c.setAttacked(50, 0, 0);  // exactly 0 left: it shakes and stands
    EXPECT_EQ(c.State, 1);
    run(c, 9);
    EXPECT_EQ(c.State, 0);
    // One point below 0 is what breaks it. The first tick after that throws the hero and sets off
    // the mine, and returns 1; the second leaves the debris and the item, clears the byte and
    // returns 0.
    c.setAttacked(1, 0, 0);
    EXPECT_EQ(c.process(), 1);
    EXPECT_EQ(standing.CurState, 7);
    EXPECT_EQ(standing.NextState, 0);
    EXPECT_EQ(standing.FallCount, 0);
    EXPECT_NE(jumping.CurState, 7);
    EXPECT_EQ(itemsOf<ItemMine1>()[0]->CurState, 20);
    EXPECT_EQ(effectsOf<EffectItemPang>().size(), 2u);
    EXPECT_EQ(c.process(), 0);
    const auto debris = effectsOf<Backobj>();
    ASSERT_EQ(debris.size(), 2u);
    EXPECT_EQ(debris[0]->CurFrame, 46);
    EXPECT_EQ(debris[0]->X, 67);
    EXPECT_EQ(debris[0]->DrawRow, 60 + 40 - 8);
    EXPECT_EQ(debris[1]->CurFrame, 47);
    EXPECT_EQ(itemsOf<ItemEnergy1>().size(), 1u);
    EXPECT_EQ(save, 0);
    EXPECT_EQ(getZHeight(110, 84), kFloor);
}

TEST_F(Breakables, AFallenCapacitorLeavesItsRubbleOnTheFirstTickAndAPostLeavesNothing)
{
    ExpCondenser fallen(100, 80, 76, 60, 51, 38, 0, 0, 40, 1, nullptr);
    // A fallen capacitor is finished on its first tick: it leaves two pieces of rubble, frames 51
    // and 52, and shows no burst.
    EXPECT_EQ(fallen.process(), 0);
    const auto debris = effectsOf<Backobj>();
    ASSERT_EQ(debris.size(), 2u);
    EXPECT_EQ(debris[0]->CurFrame, 51);
    EXPECT_EQ(debris[1]->CurFrame, 52);
    EXPECT_TRUE(effectsOf<EffectItemPang>().empty());
    // 38 stands where the item code 11 stood in the test before, and createItem builds nothing for
    // 38.
    EXPECT_EQ(ItemList.head, nullptr);
    // Clears the capacitor's rubble, otherwise the check that the post leaves none would find it.
    EffectList.delList();

    char save = 1;
    ExpIronPost post(200, 80, 60, 41, 30, &save);
    // One blow of 101 breaks the post outright, so its first tick returns 1 and its second 0 with
    // no shake between.
    post.setAttacked(101, 0, 0);
    EXPECT_EQ(post.process(), 1);
    EXPECT_EQ(post.process(), 0);
    EXPECT_TRUE(effectsOf<Backobj>().empty());
    EXPECT_EQ(ItemList.head, nullptr);
    EXPECT_EQ(save, 0);
    EXPECT_EQ(getZHeight(200, 84), kFloor);
}

TEST_F(Breakables, AStatueBurstsOnItsCountsAndCrumblesWhenTold)
{
    auto* s = new Statue(100, 80, 60, 12, 12, 0, 0);
    EffectList.addActor(s);
    ItemList.addActor(ItemMine1::pickUp(110, 90, 0, 1, nullptr));
    auto& hero = addCPU(300, 200);
    hero.GroundCheck = 0;
    // A tick with Break still 0 must not start any burst.
    EffectList.processList();
    EXPECT_TRUE(effectsOf<EffectEnemyDie>().empty());
    s->Break = 1;
    std::vector<int> burstsAt;
    for (int tick = 0; tick < 40 && effectsOf<Statue>().size() == 1; ++tick) {
        const size_t before = effectsOf<EffectEnemyDie>().size();
        // The statue is ticked directly and not through EffectList, so the bursts it adds are not
        // ticked and stay in the list; a larger count then means a new burst on this tick.
        s->process();
        if (effectsOf<EffectEnemyDie>().size() != before)
            burstsAt.push_back(s->StateCount);
        // Stops while the statue is still there, so that the final tick, which returns 0, can be
        // checked by itself below.
        if (s->StateCount > 30)
            break;
    }
    // The numbers are StateCount as read after the tick, so the first burst belongs to count 1.
    EXPECT_EQ(burstsAt, (std::vector{1, 11, 17, 21, 23, 26}));
    EXPECT_EQ(itemsOf<ItemMine1>()[0]->CurState, 20);
    EXPECT_EQ(s->process(), 0);
    EXPECT_EQ(getZHeight(100, 84), kFloor);
    EXPECT_EQ(hero.GroundCheck, 1);
    EXPECT_EQ(itemsOf<ItemEnergy2>().size(), 1u);
}

TEST_F(Breakables, CreateItemBuildsThePickUpOfEachCode)
{
    struct Case {
        char code, amount;
        bool builds;
    } cases[] = {{11, 0, true}, {12, 0, true}, {13, 0, true}, {14, 0, true}, {15, 0, true}, {22, 5, true},
                 {32, 1, true}, {33, 0, true}, {34, 2, true}, {35, 2, true}, {36, 0, true}, {37, 1, true},
                 {38, 1, false}, {0, 1, false}, {51, 0, true}};
    for (const auto& c : cases) {
        // Starts from an empty list each time: the previous item is deleted at the end of its
        // pass, and a code that builds nothing leaves the list empty.
        createItem(100, 80, c.code, c.amount);
        SCOPED_TRACE(testing::Message() << "code " << int(c.code));
        // Must be an ASSERT, because the lines after it read through the head of the list.
        ASSERT_EQ(ItemList.head != nullptr, c.builds);
        if (!c.builds)
            continue;
        auto* item = static_cast<ItemBase*>(ItemList.head);
        EXPECT_EQ(item->X, 96);
        EXPECT_EQ(item->Y, 87);
        EXPECT_EQ(count(ItemList.head), 1);
        // Weapons come as pick-ups whatever the amount: they lie and wait for a hero.
        if (auto* p = dynamic_cast<ItemPickup*>(item)) {
            EXPECT_EQ(p->Amount, static_cast<unsigned char>(c.amount));
        }
        ItemList.delList();
    }
    auto drinks = [&](char code) {
        createItem(100, 80, code, 0);
        // The cast to a reference throws if the code built something other than a drink. Codes 14
        // and 15 build the same type and differ in the sign of Heat.
        const int heat = dynamic_cast<ItemDrink&>(*ItemList.head).Heat;
        ItemList.delList();
        return heat;
    };
    EXPECT_EQ(drinks(14), -80);
    EXPECT_EQ(drinks(15), 80);
}

TEST_F(Breakables, ADiskSawCutsOnlyInItsCuttingFramesAndLowFeet)
{
    // Floor 20 at (200, 150), drawn at row 230: the blade line is row 150.
    struct Case {
        char state;
        int count;  // with one tick per frame: the frame shown
        int x, y, z;
        char flip;
        bool cut;
    } cases[] = {
        {1, 4, 200, 150, kFloor, 0, false},       // 2610 rising
        {1, 5, 200, 150, kFloor, 0, true},        // 2611
        {3, 4, 200, 150, kFloor, 0, true},        // 2623 sinking
        {3, 5, 200, 150, kFloor, 0, false},       // 2624
        {2, 0, 200, 150, kFloor + 19, 0, true},   // spinning, feet 19 up
        {2, 0, 200, 150, kFloor + 20, 0, false},  // 20 up
        {2, 0, 190, 164, kFloor, 0, false},       // behind the blade's diagonal
        {2, 0, 190, 164, kFloor, 1, true},        // mirrored, the diagonal leans the other way
        {2, 0, 230, 150, kFloor, 0, false},       // beside it
    };
    for (const auto& c : cases) {
        DiskSaw saw(200, 150, 230, 30, 10, 1, c.flip);
        auto& hero = addCPU(c.x, c.y, c.z);
        // Setting state and count by hand puts the saw on one exact frame. At one tick per frame,
        // rising shows 2606 + count and sinking 2619 + count, so the cutting starts at 2611 and
        // its last sinking frame is 2623.
        saw.State = c.state;
        saw.StateCount = c.count;
        saw.process();
        SCOPED_TRACE(testing::Message() << "frame " << saw.CurFrame << " at " << c.x << "," << c.y << " z " << c.z
                                        << " flip " << int(c.flip));
        EXPECT_EQ(hero.blows.size(), c.cut ? 1u : 0u);
        if (c.cut) {
            EXPECT_EQ(hero.blows[0], (fakes::EnemyDouble::Blow{4, 0, 0}));
        }
    }
}

TEST_F(Breakables, ADiskSawRisesSpinsSinksAndWaits)
{
    // Here 6 is the spin time, 3 the wait and 2 the ticks per frame.
    DiskSaw saw(200, 150, 230, 6, 3, 2, 0);
    EXPECT_EQ(saw.Y, 50);  // sorted behind while hidden
    std::vector<int> frames;
    std::vector<int> sortRows;
    for (int i = 0; i < 70; ++i) {
        saw.process();
        frames.push_back(saw.CurFrame);
        sortRows.push_back(saw.Y);
    }
    // Waits 3 ticks, rises a frame every 2, spins 6 ticks, sinks a frame every 2, hides again.
    const std::vector<int> start(frames.begin(), frames.begin() + 9);
    EXPECT_EQ(start, (std::vector{2606, 2606, 2606, 2606, 2606, 2606, 2607, 2607, 2608}));
    // Frame 2607 first shows at index 6, so 2616, nine frames of 2 ticks later, comes at 6 + 18 =
    // 24.
    EXPECT_EQ(std::find(frames.begin(), frames.end(), 2616) - frames.begin(), 24);
    EXPECT_EQ(std::find(frames.begin(), frames.end(), 2619) - frames.begin(), 32);
    // The search starts at 32 because 2606 also fills the opening ticks; from there the first 2606
    // marks the saw hidden again.
    const auto down = std::find(frames.begin() + 32, frames.end(), 2606) - frames.begin();
    EXPECT_EQ(frames[static_cast<size_t>(down) - 1], 2628);
    EXPECT_EQ(sortRows[4], 150);
    // The saw sorts behind again, 100 rows up, while its last sinking frame is still showing, one
    // tick before 2606 returns.
    EXPECT_EQ(sortRows[static_cast<size_t>(down) - 1], 50);
}

TEST_F(Breakables, EachObjectIsHeardWithItsOwnSample)
{
    // Each slot's sample has a length of its own: the channel last started tells which played.
    startCard({{4, 104}, {6, 106}, {17, 117}, {41, 141}, {54, 154}, {63, 163}, {64, 164}});
    // Channel is read anew at each call, so the answer is the length of the sample started last;
    // 106 means slot 6.
    auto heard = [&] { return playing(Channel); };
    Rock rock(100, 80, 60, 4, 0, 0, nullptr, 0);
    rock.setAttacked(10, 0, 0);
    EXPECT_EQ(heard(), 106);  // the blow
    rock.process();
    EXPECT_EQ(heard(), 163);  // the shake's rumble
    // Puts the rock by hand on the point of the crumble where its sound starts, instead of ticking
    // up to it.
    rock.State = 2;
    rock.StateCount = 10;
    rock.process();
    EXPECT_EQ(heard(), 164);  // the crumble

    ExpCondenser c(200, 160, 176, 60, 38, 0, 0, 1, 40, 0, nullptr);
    c.setAttacked(10, 0, 0);
    EXPECT_EQ(heard(), 104);
    // The capacitor starts with 50 points, so 10 and then 41 leave -1 and the next tick is the
    // explosion.
    c.setAttacked(41, 0, 0);
    c.process();
    EXPECT_EQ(heard(), 117);

    Statue s(300, 240, 60, 12, 0, 0, 0);
    s.Break = 1;
    run(s, 2);
    EXPECT_EQ(heard(), 141);

    DiskSaw saw(200, 150, 230, 30, 10, 1, 0);
    // The saw is silent about cutting unless it has someone to cut, so a hero is put on its
    // centre.
    addCPU(200, 150, kFloor);
    saw.State = 2;
    saw.process();
    EXPECT_EQ(heard(), 154);
}

}  // namespace
