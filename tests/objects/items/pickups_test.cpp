// The simple pick-ups: lying, picked once, the gift on the ninth frame (the fifteenth for the big
// energy), the flag byte, running timers extended, and the jump shoes that come back.
#include "objects/items/pickups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/items/timed_items.h"
#include "tests/objects/item_fixture.h"
#include "objects/items/weapons.h"

namespace {

using item_test::ItemTest;

// Only hero 1 is in play, so every pick here names picker 1.
class Pickups : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        addCPU(100, 100);
    }
};

TEST_F(Pickups, EachGivesItsEffectOnTheNinthFrameAfterThePickAndClearsItsFlagThen)
{
    struct Case {
        const char* name;
        std::function<ItemPickup*(char*)> make;
        unsigned char kind;
        int firstFrame;
        // Counted in ticks after the one in which the pick takes effect.
        int giftFrame;
        std::function<bool(fakes::CPUDouble&)> given;
    };
    // The inner lambda copies code and n, because it is called long after has() has returned and
    // references to them would dangle.
    auto has = [](char code, int n) { return [=](fakes::CPUDouble& h) { return h.ItemScreen->getNumberItem(code) == n; }; };
    const Case cases[] = {
        {"energy 1", [](char* f) { return new ItemEnergy1(100, 100, 0, f); }, 11, 14, 9,
         [](fakes::CPUDouble& h) { return h.HP == 50; }},
        {"energy 2", [](char* f) { return new ItemEnergy2(100, 100, 0, f); }, 12, 5, 9,
         [](fakes::CPUDouble& h) { return h.HP == 200; }},
        {"energy 3", [](char* f) { return new ItemEnergy3(100, 100, 0, f); }, 13, 29, 15,
         [](fakes::CPUDouble& h) { return h.HP == 100; }},
        {"cool drink", [](char* f) { return new ItemDrink(100, 100, 0, -80, f); }, 14, 44, 9,
         [](fakes::CPUDouble& h) { return h.HeatDelta == -80; }},
        {"hot drink", [](char* f) { return new ItemDrink(100, 100, 0, 80, f); }, 14, 78, 9,
         [](fakes::CPUDouble& h) { return h.HeatDelta == 80; }},
        {"watch", [](char* f) { return new ItemTimeWatch1(100, 100, 0, 1, f); }, 16, 134, 9,
         [](fakes::CPUDouble& h) { return h.TimeClockTime == 1000 && PauseFlag == 1 && h.ItemTimeList.head != nullptr; }},
        {"invincibility", [](char* f) { return new ItemGod(100, 100, 0, 1, f); }, 17, 229, 9,
         [](fakes::CPUDouble& h) { return h.GodTime == 1200 && h.BlinkTime == 1200; }},
        {"roller", [](char* f) { return new ItemRoller1(100, 100, 0, 2, f); }, 20, 112, 9, has(37, 2)},
        {"power glove", [](char* f) { return new ItemPowerGlove1(100, 100, 0, 1, f); }, 34, 245, 9, has(34, 1)},
        {"speed glove", [](char* f) { return new ItemSpeedGlove1(100, 100, 0, 3, f); }, 35, 271, 9, has(35, 3)},
        {"bomb", [](char* f) { return ItemBomb::pickUp(100, 100, 4, f); }, 32, 224, 9, has(32, 4)},
        {"mine", [](char* f) { return ItemMine1::pickUp(100, 100, 0, 5, f); }, 33, 193, 9, has(33, 5)},
        {"rocket punch", [](char* f) { return ItemRocketPunch::pickUp(100, 100, 0, 0, 6, f); }, 36, 297, 9, has(36, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old hero's timers are deleted while that hero still exists, since delList is handed
        // the hero; addCPU then frees it. The new double starts without the last case's gifts,
        // which the exact comparisons in given rely on.
        cpu->ItemTimeList.delList(cpu.get());
        addCPU(100, 100);
        // The watch's check reads PauseFlag, so a value left from before could pass for its gift.
        PauseFlag = 0;
        ItemList.delList();
        char flag = 1;
        ItemPickup* item = c.make(&flag);
        ItemList.addActor(item);
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->CurFrame, c.firstFrame);
        tick();
        // State 11 is lying on the floor, the last state from which a hero's scan still takes an
        // item.
        ASSERT_EQ(item->CurState, 11);
        EXPECT_EQ(item->Z, 0);
        pick(*item, 1);
        tick();  // the pick takes effect at the end of this frame
        int frame = 0;
        // The list is watched rather than the item, whose pointer is dead once it has given. Both
        // checks run before each tick, so the gift and the cleared flag must come in the very tick
        // that removes the item: for energy 1, nothing through frame 9's check, then everything in
        // that frame's tick.
        while (ItemList.head != nullptr) {
            ++frame;
            ASSERT_FALSE(c.given(*cpu)) << "frame " << frame;
            ASSERT_EQ(flag, 1);
            tick();
            // Above the longest wait, 15, so an item that never finishes fails instead of hanging
            // the test.
            ASSERT_LE(frame, 20);
        }
        EXPECT_EQ(frame, c.giftFrame);
        EXPECT_TRUE(c.given(*cpu));
        EXPECT_EQ(flag, 0);
    }
}

TEST_F(Pickups, AFlagByteIsNotClearedWhenTheStageIsLeft)
{
    char flag = 1;
    ItemList.addActor(new ItemEnergy1(100, 100, 0, &flag));
    tick();
    // Deleting the list stands for leaving the stage. Clearing the byte belongs to the gift, not
    // to the item's destruction.
    ItemList.delList();
    EXPECT_EQ(flag, 1);
}

TEST_F(Pickups, ARunningTimerIsWoundUpAgainAndNoSecondOneIsMade)
{
    struct Case {
        const char* name;
        std::function<ItemPickup*()> make;
        // A pointer to member lets one loop wind down and read a different timer word of the hero
        // in each case.
        int16_t Player::*word;
        int16_t expected;
    };
    const Case cases[] = {
        {"watch", [] { return new ItemTimeWatch1(100, 100, 0, 1, nullptr); }, &Player::TimeClockTime, 1000},
        {"invincibility", [] { return new ItemGod(100, 100, 0, 1, nullptr); }, &Player::GodTime, 1200},
        {"jump shoes", [] { return new ItemJumpShoes(100, 100, 0, 0); }, &Player::JumpShoesTime, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemList.addActor(c.make());
        pick(*dynamic_cast<ItemBase*>(ItemList.head), 1);
        // One tick for the pick and nine to the gift, with two to spare. tick() runs the item list
        // alone, so the new timer does not count down meanwhile and can be compared exactly.
        for (int i = 0; i < 12; ++i)
            tick();
        ASSERT_EQ(countList(cpu->ItemTimeList.head), 1);
        (*cpu).*c.word = 17;
        // 17 is neither timer's full value, so what the second pick writes shows. Only the
        // invincibility may touch BlinkTime; after the others it must still be 17.
        cpu->BlinkTime = 17;
        ItemList.addActor(c.make());
        pick(*dynamic_cast<ItemBase*>(ItemList.head), 1);
        for (int i = 0; i < 12; ++i)
            tick();
        EXPECT_EQ((*cpu).*c.word, c.expected);
        EXPECT_EQ(cpu->BlinkTime, c.word == &Player::GodTime ? 1200 : 17);
        EXPECT_EQ(countList(cpu->ItemTimeList.head), 1);
        // The next case counts the timers from an empty list.
        cpu->ItemTimeList.delList(cpu.get());
    }
}

TEST_F(Pickups, PickedJumpShoesComeBack302TicksLaterAndKeepComingBack)
{
    ItemList.addActor(new ItemJumpShoes(100, 100, 0, 1));
    // The second round picks the shoes that came back, which shows that they can return as well as
    // the first pair.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(countList(ItemList.head), 1);
        auto* shoes = dynamic_cast<ItemJumpShoes*>(ItemList.head);
        ASSERT_NE(shoes, nullptr);
        EXPECT_EQ(shoes->CurFrame, 121);
        pick(*shoes, 1);
        while (ItemList.head != nullptr) {
            // The respawner joins ControlList only in the tick that removes the shoes, so the list
            // is still empty before each tick here.
            EXPECT_EQ(ControlList.head, nullptr);
            tick();
        }
        EXPECT_NE(CPUCurStateFuncPTR[4], CPU_Jump);  // the high jump is bound
        ASSERT_NE(ControlList.head, nullptr);
        int ticks = 0;
        // Only the control list runs now, so ticks counts the respawner's own wait from its first
        // frame.
        while (ItemList.head == nullptr) {
            ControlList.processList();
            ASSERT_LT(++ticks, 1000);
        }
        EXPECT_EQ(ticks, 302);
        // The respawner leaves its list in the same tick that puts the shoes back; the next one is
        // due only after another pick.
        EXPECT_EQ(ControlList.head, nullptr);
        EXPECT_EQ(ItemList.head->X, 100);
        EXPECT_EQ(dynamic_cast<ItemBase*>(ItemList.head)->Z, 0);
    }
}

TEST_F(Pickups, ShoesThatLeaveUnpickedTakeTheirRespawnerAlong)
{
    // Under the leak checker: the respawner the shoes held must go with them.
    ItemList.addActor(new ItemJumpShoes(100, 100, 0, 1));
    ItemList.addActor(new ItemJumpShoes(140, 100, 0, 0));
    tick();
    ItemList.delList();
    // Shoes deleted unpicked must not start their respawner either.
    EXPECT_EQ(ControlList.head, nullptr);
}

TEST_F(Pickups, APickUpLyingOnTheFloorDrawsItsShadowFrameAndAmount)
{
    // An amount of 17 needs two digits, and they differ, so swapped digits would show.
    auto* item = new ItemPowerGlove1(100, 100, 0, 17, nullptr);
    ItemList.addActor(item);
    tick();  // frame counter 1: the odd shadow
    ViewY = 100;
    clearScreen();
    item->show();
    const int row = 100 + BaseHeight - ViewY;
    EXPECT_TRUE(spriteAt(95, row, fixtures::effect_mark(265)));
    // The units digit 7, eight pixels right of the tens; its frame is six after the 270 of the
    // digit 1.
    EXPECT_TRUE(spriteAt(108, row - 3, fixtures::effect_mark(276)));
    // The digits cover part of the frame, so it is sampled at one pixel clear of them; without
    // digits the whole sprite can be compared below.
    EXPECT_EQ(px(103, 103), frameMark(effect_test::kItemFrames, 245));
    EXPECT_EQ(px(100, 97), fixtures::effect_mark(270));  // the tens digit, over the frame's top row
    item->Amount = 1;  // a single unit shows no digits
    // Without this the digits of the first drawing would still be on the screen.
    clearScreen();
    item->show();
    EXPECT_TRUE(spriteAt(100, row, frameMark(effect_test::kItemFrames, 245)));
    // The total also catches a digit drawn at some other place.
    EXPECT_EQ(touched(), 32);
}

TEST_F(Pickups, AHeroReplacedBetweenThePickAndTheGiftGetsTheGiftInItsNewObject)
{
    // A level-up replaces the hero object while the item counts down; the old one is gone.
    auto* item = new ItemEnergy2(100, 100, 0, nullptr);
    ItemList.addActor(item);
    pick(*item, 1);
    tick();
    // The pick has taken effect and the countdown is under way, but the gift is still to come. The
    // item therefore has to find hero 1 by its number when it gives; a pointer kept from the pick
    // would be dead.
    tick();
    addCPU(100, 100);  // frees the object that picked
    while (ItemList.head != nullptr)
        tick();
    EXPECT_EQ(cpu->HP, 200);

    // The same for a fist in flight: the power is read from whatever object hero 1 has now.
    addCPU(10, 100).RocketPunchPower = 3;  // out of the fist's way: it can hit its owner
    ItemRocketPunch* fist = ItemRocketPunch::fired(100, 100, 0, 0, 1);
    ItemList.addActor(fist);
    tick();
    fakes::CPUDouble& next = addCPU(10, 100);
    // Differs from the 3 of the hero that was in play at the firing, so the blow shows which
    // object was read, and when.
    next.RocketPunchPower = 7;
    auto* enemy = new fakes::EnemyDouble(120, 100);
    EnemyList.addActor(enemy);
    tick();
    EXPECT_EQ(enemy->blows, (std::vector<fakes::EnemyDouble::Blow>{{7, 0, 78}}));
    // The spark, too, goes to the new object.
    EXPECT_EQ(next.sparks.size(), 1u);
}

}  // namespace
