// Gems: the fall and bounce, the hover, the timeout that shakes and breaks them, what each type
// is worth, the shower; and the extra-life figure.
#include "objects/items/gems.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/objects/item_fixture.h"

namespace {

using item_test::ItemTest;

class Gems : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        addCPU(100, 100);
        addFAN(140, 100);
    }
};

TEST_F(Gems, AGemDroppedFrom60FallsBouncesSettlesAndLifts)
{
    auto* gem = new Gem(100, 100, 60, 1);
    ItemList.addActor(gem);
    std::vector<int> z, lift;
    while (gem->CurState != 11) {
        tick();
        z.push_back(gem->Z);
        lift.push_back(gem->Lift);
        ASSERT_LT(z.size(), 200u);
    }
    const std::vector<int> golden = {
        60, 58, 54, 48, 40, 30, 18, 4, 0,                   // falling: 2 more each frame
        8, 15, 21, 26, 30, 33, 35, 36, 36,                  // up with half the fall
        36, 35, 33, 30, 26, 21, 15, 8, 0,                   // down again
        4, 7, 9, 10, 10, 10, 9, 7, 4, 0,                    // four fifths of 8
        2, 3, 3, 3, 2, 0, 0,                                // speed - 2 from here
    };
    ASSERT_GE(z.size(), golden.size());
    EXPECT_EQ(std::vector<int>(z.begin(), z.begin() + static_cast<long>(golden.size())), golden);
    // On the floor it lifts from 5 to its hover height 12, once 20 ticks have passed.
    for (size_t i = golden.size(); i < z.size(); ++i)
        EXPECT_EQ(z[i], 0);
    EXPECT_EQ(lift.back(), 12);
    EXPECT_EQ(lift[golden.size()], 5);
}

TEST_F(Gems, AnUntouchedGemHoversThenShakesWhileStillToBeHadThenBreaksWithoutAGift)
{
    auto* gem = new Gem(100, 100, 0, 4);
    ItemList.addActor(gem);
    int lying = 0;
    std::set<int> lifts;
    while (gem->CurState == 11) {
        tick();
        lifts.insert(gem->Lift);
        ++lying;
    }
    EXPECT_EQ(lying, 602);  // frame counts 0 to 601: it gives up once the count exceeds 600
    EXPECT_EQ(*lifts.begin(), 12);
    EXPECT_EQ(*lifts.rbegin(), 21);
    int shaking = 0;
    while (gem->CurState == 6) {
        ASSERT_LE(gem->CurState, 11);  // what the hero's scan still takes
        tick();
        ++shaking;
    }
    EXPECT_EQ(shaking, 81);  // 80 shaking ticks, then the turn to breaking
    ASSERT_EQ(gem->CurState, 12);
    int breaking = 0;
    std::vector<int> frames;
    while (ItemList.head != nullptr) {
        tick();
        if (ItemList.head != nullptr)
            frames.push_back(gem->CurFrame);
        ++breaking;
    }
    EXPECT_EQ(breaking, 24);  // 23 breaking ticks, deleted on the next
    EXPECT_EQ(frames.front(), 414);
    EXPECT_EQ(frames.back(), 393);
    EXPECT_EQ(cpu->Gems, 0);
    EXPECT_EQ(cpu->HP, 0);
}

TEST_F(Gems, EachTypeIsWorthItsGemsAndEnergyAndCoolsThePicker)
{
    // type: gems, energy; types 0 and 5 to 9 are worth one gem and look like one.
    const std::tuple<int, int, int, int> cases[] = {
        {0, 1, 3, 319}, {1, 1, 3, 319}, {2, 2, 4, 329}, {3, 3, 5, 339}, {4, 4, 6, 359},
        {5, 1, 3, 319}, {6, 1, 3, 319}, {7, 1, 3, 319}, {8, 1, 3, 319}, {9, 1, 3, 319},
    };
    for (auto [type, gems, energy, frame] : cases) {
        SCOPED_TRACE(type);
        fan->Gems = fan->HP = fan->HeatDelta = 0;
        auto* gem = new Gem(100, 100, 0, type);
        ItemList.addActor(gem);
        EXPECT_EQ(gem->CurFrame, frame);
        pick(*gem, 2);
        int frames = 0;
        while (ItemList.head != nullptr) {
            tick();
            ++frames;
        }
        EXPECT_EQ(frames, 10);  // the frame of the pick, then the ninth in the picked state
        EXPECT_EQ(fan->Gems, gems);
        EXPECT_EQ(fan->HP, energy);
        EXPECT_EQ(fan->HeatDelta, -10);
    }
}

TEST_F(Gems, AShowerRains17GemsAtItsTicksAndCoolsHeroOneOnly)
{
    for (bool cpuInPlay : {true, false}) {
        SCOPED_TRACE(cpuInPlay);
        CPUIsLive = cpuInPlay ? 1 : 0;
        cpu->HeatDelta = fan->HeatDelta = 0;
        auto* shower = new Gem(200, 150, 0, 10);
        ItemList.addActor(shower);
        EXPECT_EQ(shower->CurFrame, 369);
        pick(*shower, 2);
        while (shower->CurState != 16)
            tick();
        EXPECT_EQ(fan->Gems, 0);
        const int y = shower->Y;  // risen while picked
        const int heatBefore = cpu->HeatDelta;
        std::set<std::tuple<int, int, int, int>> rained;  // tick, x, y, type
        for (int t = 0; t < 100; ++t) {
            const int before = countList(ItemList.head);
            tick();
            int i = 0;
            for (Itemactor* a = ItemList.head; a != nullptr; a = a->next, ++i) {
                if (i < before)
                    continue;
                auto* g = dynamic_cast<Gem*>(a);
                ASSERT_NE(g, nullptr);
                EXPECT_EQ(g->Z, 200);  // made 200 up; its first frame falls by 0
                rained.insert({t, g->X, g->Y, g->Value + 1});
            }
        }
        EXPECT_EQ(cpu->HeatDelta - heatBefore, cpuInPlay ? -1000 : 0);
        EXPECT_EQ(fan->HeatDelta, 0);  // the picker itself gets nothing
        const std::set<std::tuple<int, int, int, int>> expected = {
            {20, 134, y, 1}, {54, 126, y + 16, 2}, {2, 158, y - 16, 1}, {83, 134, y + 32, 2},
            {12, 166, y, 1}, {63, 158, y + 16, 2}, {40, 198, y - 32, 2}, {32, 166, y + 32, 2},
            {98, 206, y - 16, 2}, {72, 198, y, 1}, {7, 190, y + 16, 2}, {69, 198, y + 32, 2},
            {10, 246, y - 32, 1}, {84, 230, y, 1}, {20, 222, y + 16, 2}, {8, 254, y - 16, 1},
            {53, 246, y, 2},
        };
        EXPECT_EQ(rained, expected);
        tick();
        EXPECT_EQ(itemsOf<Gem>().size(), 17u);
        ItemList.delList();
    }
}

TEST_F(Gems, TheExtraLifeFigureRunsItsShowsAndGivesTheLifeToItsPicker)
{
    const int lives1 = PlayerCPU::PlayerNumber, lives2 = PlayerFAN::PlayerNumber;
    char flag = 1;
    auto* figure = new ItemBonus(100, 100, 0, 1, &flag);
    ItemList.addActor(figure);
    EXPECT_EQ(countList(EffectList.head), 1);  // its sparkle
    std::set<int> states;
    for (int i = 0; i < 6000; ++i) {
        tick();
        states.insert(figure->CurState);
        ASSERT_GE(figure->CurFrame, 12);
        ASSERT_LE(figure->CurFrame, 75);
        figure->show();
    }
    EXPECT_EQ(states, (std::set<int>{2, 3, 4}));
    pick(*figure, 2);
    int frames = 0;
    while (ItemList.head != nullptr) {
        tick();
        ASSERT_LE(++frames, 20);
    }
    EXPECT_EQ(PlayerFAN::PlayerNumber, lives2 + 1);
    EXPECT_EQ(PlayerCPU::PlayerNumber, lives1);
    EXPECT_EQ(flag, 0);
    PlayerFAN::PlayerNumber = lives2;
}

}  // namespace
