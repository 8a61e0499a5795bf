// Damage numbers: how they fly and count, where their digits, plate and end mark are drawn, and
// that every number ends.
#include "world/effects/damage_number.h"

#include <gtest/gtest.h>

#include "engine/video/screen.h"
#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using fixtures::effect_mark;

class DamageNumbers : public EffectTest {
protected:
    // Ticks until the number holds its final value.
    int countUp(EffectDamageNumber& n)
    {
        int ticks = 0;
        while (n.Phase == 0) {
            EXPECT_EQ(n.process(), 1);
            if (++ticks > 5000)
                break;
        }
        return ticks;
    }
};

TEST_F(DamageNumbers, FlySidewaysAndUpSlowingDownWithTheClockInTheirStart)
{
    CurTimeCount = 37;  // climb 5, and 5 in the speed's low part
    EffectDamageNumber n(100, 60, 80, 10, 1, 0);
    EXPECT_EQ(n.Y, 65);
    EXPECT_EQ(n.X, 112 * 256);
    EXPECT_EQ(n.Row, 68 * 256);
    EXPECT_EQ(n.Speed, (10 * 8192 + 5 * 4096) / 15);
    n.process();
    EXPECT_EQ(n.Speed, 5119);
    EXPECT_EQ(n.X, 112 * 256 + 5119);
    EXPECT_EQ(n.Row, 68 * 256 - 5 * 5119 / 16);

    CurTimeCount = 64;  // climb 0, raised to 2
    EffectDamageNumber left(100, 60, 80, 10, 2, 1);
    EXPECT_EQ(left.X, 88 * 256);
    EXPECT_EQ(left.Climb, 2);
    EXPECT_EQ(left.Speed, 10 * 8192 / 12);
}

TEST_F(DamageNumbers, CountOneUnitPerFourTicksThenHoldTwentyOneTicks)
{
    struct Case {
        int number, shownAs, countTicks;
    };
    // A zero holds at once without moving; a negative one is taken as zero so that it ends.
    for (const Case& c : {Case{0, 0, 1}, Case{3, 3, 13}, Case{-5, 0, 1}}) {
        SCOPED_TRACE(c.number);
        EffectList.addActor(new EffectDamageNumber(100, 60, 80, c.number, 1, 0));
        auto* n = static_cast<EffectDamageNumber*>(EffectList.head);
        int ticks = 0, lastX = n->X, lastRow = n->Row;
        while (EffectList.head != nullptr && n->Phase == 0) {
            lastX = n->X;
            lastRow = n->Row;
            EffectList.processList();
            ++ticks;
            ASSERT_LT(ticks, 100);
        }
        EXPECT_EQ(ticks, c.countTicks);
        EXPECT_EQ(n->Shown, c.shownAs);
        EXPECT_EQ(n->X, lastX);  // the tick that reaches the number does not move it
        EXPECT_EQ(n->Row, lastRow);
        int hold = 1;
        while (EffectList.head != nullptr) {
            EffectList.processList();
            ++hold;
            ASSERT_LT(hold, 100);
        }
        EXPECT_EQ(hold, 22);  // 21 ticks shown, removed on the 22nd
    }
}

TEST_F(DamageNumbers, DigitsPlateAndEndMarkSitWhereTheValueSaysSo)
{
    struct Case {
        int number, kind;
        std::vector<std::pair<int, int>> sprites;  // sprite number, x offset from X
        int plateX;                                 // -99: no plate
    };
    const Case cases[] = {
        {123, 1, {{1, -8}, {2, 0}, {3, 8}}, -99},
        {45, 2, {{4, 0}, {5, 8}}, -99},
        {7, 2, {{7, 0}}, -99},
        {7, 0, {{309 + 7, 0}}, -8},
        {45, 0, {{309 + 4, 0}, {309 + 5, 8}}, -6},
        {105, 0, {{310, -8}, {309, 0}, {314, 8}}, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SCOPED_TRACE(c.kind);
        EffectDamageNumber n(100, 60, 80, c.number, c.kind, 0);
        countUp(n);
        clearScreen();
        n.show();
        const int x = n.X / 256, row = n.Row / 256;
        for (auto [sprite, dx] : c.sprites)
            EXPECT_TRUE(spriteAt(x + dx, row, effect_mark(sprite))) << "sprite " << sprite;
        int drawn = static_cast<int>(c.sprites.size());
        if (c.plateX != -99) {
            // The plate lies under the digits; its top rows stay in view.
            EXPECT_EQ(px(x + c.plateX, row - 6), effect_mark(397));
            EXPECT_NE(px(x + c.plateX - 1, row - 6), effect_mark(397));
        } else {
            EXPECT_TRUE(spriteAt(x - 5, row - 4, effect_mark(10)));  // the end mark of the heroes' digits
            ++drawn;
        }
        if (c.plateX == -99) {
            EXPECT_EQ(touched(), 16 * drawn);
        }
    }
}

TEST_F(DamageNumbers, HeroOnesDigitsComeFromTheirOwnBanks)
{
    for (int kind : {1, 2}) {
        EffectDamageNumber n(100, 60, 80, 0, kind, 0);
        EXPECT_EQ(n.Slot, kind + 1);
        EXPECT_EQ(n.FirstDigit, 0);
    }
    EffectDamageNumber other(100, 60, 80, 0, 7, 0);
    EXPECT_EQ(other.Slot, 3);
}

TEST_F(DamageNumbers, StopAtTheViewEdgeButKeepCountingAndClimbing)
{
    ViewX = 200;
    ViewY = 40;
    CurTimeCount = 31;
    EffectDamageNumber n(225, 300, 150, 30, 1, 1);
    int prevRow = n.Row;
    int ticks = 0;
    while (n.Phase == 0) {
        n.process();
        ++ticks;
        EXPECT_GE(n.X / 256, ViewX + 10);
        EXPECT_LE(n.Row, prevRow);
        EXPECT_GE(n.Row, (ViewY + 10) * 256);
        prevRow = n.Row;
    }
    EXPECT_EQ(n.X / 256, ViewX + 10);
    EXPECT_EQ(ticks, 121);
    EXPECT_EQ(n.Row, (ViewY + 10) * 256);  // climbed to the top of the view and held there

    // Rightwards the edge is ViewX + 300.
    EffectDamageNumber right(470, 300, 150, 30, 1, 0);
    countUp(right);
    EXPECT_LE(right.X / 256, ViewX + 300);
    EXPECT_GT(right.X / 256, ViewX + 290);
}

}  // namespace
