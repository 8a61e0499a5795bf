// The drop table: one item in three, else the gems spread on level floor around the enemy.
#include "objects/items/item_drops.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "engine/system/random.h"
#include "tests/objects/item_fixture.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"

namespace {

using item_test::ItemTest;

// A seed whose first draws are r = rand() % 100 and, when e >= 0, e = rand() & 127.
unsigned seedFor(int r, int e)
{
    // Every candidate replays the draws from a fresh srand, and the search has no upper bound, so
    // r must lie in 0..99 and e below 128 or it never ends.
    for (unsigned seed = 1;; ++seed) {
        srand(seed);
        if (rand() % 100 != r)
            continue;
        // A negative e accepts any second draw. The generator has already moved on when the seed
        // is returned, so the caller must pass it to srand again before the call under test.
        if (e < 0 || (rand() & 127) == e)
            return seed;
    }
}

// The fixture's ItemCreateProbability of 33 puts the edge between items and gems at r = 32 and r =
// 33.
class ItemDrops : public ItemTest {};

TEST_F(ItemDrops, TheTwoDrawsChooseTheItemAtEachBoundaryOfTheTable)
{
    struct Case {
        int r, e;
        const std::type_info& type;
        unsigned char kind;
        int amount;
        int firstFrame;
    };
    // Each band of e is tried at both ends, so an edge moved by one fails a row: e = 8 must still
    // give ItemEnergy1 and e = 9 already ItemDrink.
    const Case cases[] = {
        {33, -1, typeid(Gem), 1, 0, 339},  // the enemy's three gems
        {32, 0, typeid(ItemEnergy3), 13, 0, 29},      {0, 1, typeid(ItemEnergy3), 13, 0, 29},
        {32, 2, typeid(ItemEnergy1), 11, 0, 14},      {32, 8, typeid(ItemEnergy1), 11, 0, 14},
        {32, 9, typeid(ItemDrink), 14, 0, 44},        {32, 29, typeid(ItemDrink), 14, 0, 44},
        {32, 30, typeid(ItemDrink), 14, 0, 78},       {32, 46, typeid(ItemDrink), 14, 0, 78},
        {32, 47, typeid(ItemBomb), 32, 1, 224},       {32, 66, typeid(ItemBomb), 32, 1, 224},
        {32, 67, typeid(ItemMine1), 33, 1, 193},      {32, 86, typeid(ItemMine1), 33, 1, 193},
        {32, 87, typeid(ItemPowerGlove1), 34, 1, 245}, {32, 97, typeid(ItemPowerGlove1), 34, 1, 245},
        {32, 98, typeid(ItemSpeedGlove1), 35, 1, 271}, {32, 108, typeid(ItemSpeedGlove1), 35, 1, 271},
        {32, 109, typeid(ItemRocketPunch), 36, 1, 297}, {32, 119, typeid(ItemRocketPunch), 36, 1, 297},
        {32, 120, typeid(ItemRoller1), 20, 1, 112},   {32, 127, typeid(ItemRoller1), 20, 1, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " e " << c.e);
        fakes::resetWorld();
        srand(seedFor(c.r, c.e));
        processItemCreate(100, 100, 3);
        ASSERT_EQ(count(ItemList.head), 1);
        Itemactor* item = ItemList.head;
        // typeid compares the exact class, where a dynamic_cast would also accept a class derived
        // from it.
        EXPECT_EQ(typeid(*item), c.type);
        auto* base = dynamic_cast<ItemBase*>(item);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->kind, c.kind);
        EXPECT_EQ(base->CurFrame, c.firstFrame);
        if (auto* p = dynamic_cast<ItemPickup*>(item)) {
            EXPECT_EQ(p->Amount, c.amount);
            EXPECT_EQ(p->Flag, nullptr);  // drops are never one-shot
        }
        if (auto* drink = dynamic_cast<ItemDrink*>(item)) {
            // Both drinks share class and kind, so only the heat and the first frame tell them
            // apart: e = 29 gives -80, e = 30 gives 80.
            EXPECT_EQ(drink->Heat, c.e < 30 ? -80 : 80);
        }
        // Every item lies on the floor with its sparkle but the fist, which drops from 30 above.
        const bool fist = c.type == typeid(ItemRocketPunch);
        EXPECT_EQ(base->Z, fist ? 30 : 0);
        EXPECT_EQ(countList(EffectList.head), fist || c.type == typeid(Gem) ? 0 : 1);
    }
}

TEST_F(ItemDrops, TheDrawsAreTakenInOrderAndAboutOneDropInThreeIsAnItem)
{
    int items = 0;
    for (int i = 0; i < 3000; ++i) {
        unsigned seed = static_cast<unsigned>(1000 + i);
        srand(seed);
        const int r = rand() % 100;
        const int e = rand() & 127;
        // Rewound so that processItemCreate meets the same r and e that were just read ahead.
        srand(seed);
        processItemCreate(100, 100, 1);
        auto* item = dynamic_cast<ItemBase*>(ItemList.tail);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->kind == 1, r >= 33) << "r " << r;
        // The bomb's band stands for the whole table here: if e were not the second draw, some of
        // these seeds would give another kind.
        if (r < 33 && e >= 47 && e <= 66) {
            ASSERT_EQ(item->kind, 32);
        }
        items += item->kind != 1;
        ItemList.delList();
        EffectList.delList();
    }
    // The seeds are fixed, so the share is the same on every run with one generator; 900 to 1080
    // items in 3000 pass.
    EXPECT_NEAR(items / 3000.0, 0.33, 0.03);
}

TEST_F(ItemDrops, GemsSpreadOnlyOnLevelFloorAroundTheEnemy)
{
    struct Case {
        const char* name;
        int x, gems;
        std::vector<std::vector<int>> expected;  // x, y, value index of each gem in list order
    };
    const int y = 100;
    // Value index 4 is worth four gems and index 0 one, so six is 4 + 1 + 1. By the wall the spot
    // 3 to the right, used for six, would be x = 241, inside the raised cell 240..247, so other
    // spots take its place.
    const Case cases[] = {
        {"none", 100, 0, {{100, y, 0}}},
        {"four", 100, 4, {{100, y, 4}}},
        {"six", 100, 6, {{100, y, 4}, {95, y + 4, 0}, {103, y + 5, 0}}},
        // Left of the wall the spots that reach into it are passed over, each spot tried once.
        {"seven by the wall", item_test::kWallX - 2, 7,
         {{238, y, 4}, {233, y + 4, 0}, {235, y - 4, 0}, {236, y - 1, 0}}},
        {"twenty", 100, 20, {{100, y, 4}, {95, y + 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::resetWorld();
        // r = 50 is past the item share, so each case gets gems whatever the second draw is.
        srand(seedFor(50, -1));
        processItemCreate(c.x, y, c.gems);
        auto gems = itemsOf<Gem>();
        // Must stop the test on a mismatch, since the loop indexes expected by the gem's position.
        ASSERT_EQ(gems.size(), c.expected.size());
        for (size_t i = 0; i < gems.size(); ++i) {
            EXPECT_EQ(gems[i]->X, c.expected[i][0]);
            EXPECT_EQ(gems[i]->Y, c.expected[i][1]);
            EXPECT_EQ(gems[i]->Value, c.expected[i][2]);
        }
    }
}

}  // namespace
