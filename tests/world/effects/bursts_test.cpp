// The table-driven effects, tick by tick against their tables: what they draw where, how long
// they live and at which depth they sort; and the two small bursts of an enemy's death.
#include "world/effects/bursts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using effect_test::frameMark;
using fixtures::effect_mark;

// The effects' tables as written down for the game's artists; the tests hold the code to them.
const std::vector<int> kDustSmall = {406, 406, 406, 407, 407, 407, 408, 408, 408, 409, 409, 409};
// Each table holds one entry per tick, an offset in pixels from where the effect was created. The
// dust columns are written for the mirrored picture, so the unmirrored cases subtract them: at
// tick 2 the small dust's -1 puts the sprite's left edge at 100 + 1 = 101, while mirrored it
// starts at 100 - 1 - 3 = 96.
const std::vector<int> kDustSmallX = {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kDustSmallY = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
const std::vector<int> kDustMiddle = {402, 402, 402, 403, 403, 403, 404, 404, 404, 405, 405, 405};
const std::vector<int> kDustMiddleX = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
const std::vector<int> kDustMiddleY = {0, 0, -1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
const std::vector<int> kDustBig = {398, 398, 398, 399, 399, 399, 400, 400, 400, 401, 401, 401};
const std::vector<int> kDustBigX = {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
const std::vector<int> kDustBigY = {0, 0, -1, 0, -1, 0, 1, 0, 0, 0, 0, 0};
// Nine entries, each held for two ticks, which makes the 18 ticks of the special attack. The case
// indexes them with t / 2.
const std::vector<int> kSPAttackX = {0, -11, -9, -9, -5, -4, -10, -11, -12};
const std::vector<int> kSPAttackY = {0, -10, -9, -8, -5, -5, -9, -11, -12};
// From the sixth tick on a picture stays for two ticks, but the offsets may still change between
// them: 442 is drawn 9 rows up, then 10.
const std::vector<int> kDieSmall = {437, 438, 439, 440, 441, 442, 442, 443, 443, 444, 444, 445, 445, 446, 446};
const std::vector<int> kDieSmallX = {0, -2, -4, -7, -6, -10, -10, -13, -13, -18, -18, -17, -17, -16, -16};
const std::vector<int> kDieSmallY = {0, -2, -4, -7, -5, -9, -10, -12, -13, -15, -16, -16, -17, -18, -19};
const std::vector<int> kEnemyDieX = {0, -9, -5, -4, -11, -11, -11, -11, -11, -11};
const std::vector<int> kEnemyDieY = {0, -9, -5, -5, -9, -5, -5, -5, -8, -11};
const std::vector<int> kEnemyDieSmall = {543, 543, 544, 544, 545, 545, 546, 546};
const std::vector<int> kEnemyDieSmallX = {0, 0, -1, -1, 1, 1, 2, 2};
const std::vector<int> kEnemyDieSmallY = {0, 0, -1, -1, -3, -3, -6, -6};
const std::vector<int> kItem = {471, 471, 471, 472, 472, 472, 473, 473, 473, 474, 474, 474};
const std::vector<int> kItemX = {0, 0, 0, -3, -3, -3, -3, -3, -3, -7, -7, -7};
// Frame numbers within kBackFrames, not sprite numbers like the tables above, so the case turns
// them into a colour with frameMark.
const std::vector<int> kSpark = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10};

// X is the column and R the row of the drawing, while Y only sets the sorting depth. The three
// differ, so an effect that drew at Y instead of R would fail.
constexpr int X = 100, Y = 60, R = 80;

// What one tick shows: the colour of the drawing and the window position of its top-left pixel.
struct Drawn {
    int mark, x, y;
    bool operator==(const Drawn&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it a Drawn would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << "{mark " << d.mark << " at " << d.x << "," << d.y << "}";
}

class Bursts : public EffectTest {
protected:
    // The first drawn pixel, row by row.
    Drawn firstDrawn()
    {
        // The scan reaches beyond the window on all sides, so a picture that strays out is still
        // found. The sprites are solid blocks, so the first hit from the top, left to right, is
        // the top-left corner.
        for (int y = -60; y < 260; ++y)
            for (int x = -32; x < 352; ++x)
                if (px(x, y) != graphics_test::kMarker)
                    return {px(x, y), x, y};
        return {-1, 0, 0};
    }
};

TEST_F(Bursts, EveryTickDrawsItsTableEntryAndTheEffectEndsOnTime)
{
    // `make` builds the effect only when its case is run. `sortRow` is the depth expected right
    // after construction, and `lives` the number of ticks on which process() must return 1.
    struct Case {
        const char* name;
        std::function<TableEffect*()> make;
        int sortRow;
        int lives;
        std::function<Drawn(int)> expected;  // per tick count
    };
    // The returned function keeps references to the tables, not copies. That holds because the
    // tables are constants at namespace level and outlive the cases; a temporary vector passed
    // here would dangle.
    auto sprite = [](const std::vector<int>& f, const std::vector<int>& dx, const std::vector<int>& dy, int sign) {
        return [&f, &dx, &dy, sign](int t) { return Drawn{effect_mark(f[t]), X + sign * dx[t], R + dy[t]}; };
    };
    // Mirrored 4-pixel sprites end at the column they are drawn at.
    auto mirrored = [](const std::vector<int>& f, const std::vector<int>& dx, const std::vector<int>& dy) {
        return [&f, &dx, &dy](int t) { return Drawn{effect_mark(f[t]), X + dx[t] - 3, R + dy[t]}; };
    };
    // Dust sorts at the Y it is given, the other bursts 5 deeper, and the spark, which takes no Y,
    // at its row. Example for the special attack at t = 2: entry 1, so sprite 411 at column 100 -
    // 11 = 89 and row 80 - 15 - 10 = 55.
    const Case cases[] = {
        {"dust small", [] { return new EffectDustSmall(X, Y, R, 0); }, Y, 12, sprite(kDustSmall, kDustSmallX, kDustSmallY, -1)},
        {"dust small mirrored", [] { return new EffectDustSmall(X, Y, R, 1); }, Y, 12, mirrored(kDustSmall, kDustSmallX, kDustSmallY)},
        {"dust middle", [] { return new EffectDustMiddle(X, Y, R, 0); }, Y, 12, sprite(kDustMiddle, kDustMiddleX, kDustMiddleY, -1)},
        {"dust big mirrored", [] { return new EffectDustBig(X, Y, R, 1); }, Y, 12, mirrored(kDustBig, kDustBigX, kDustBigY)},
        {"attacked", [] { return new EffectAttacked8(X, Y, R); }, Y + 5, 6,
         [](int t) { return Drawn{frameMark(effect_test::kItemFrames, 1406 + t), X, R}; }},
        {"special attack", [] { return new EffectSPAttack(X, Y, R); }, Y + 5, 18,
         [](int t) { return Drawn{effect_mark(410 + t / 2), X + kSPAttackX[t / 2], R - 15 + kSPAttackY[t / 2]}; }},
        {"die small", [] { return new EffectDieSmall(X, Y, R); }, Y + 5, 15, sprite(kDieSmall, kDieSmallX, kDieSmallY, 1)},
        {"enemy die, flip kept but unmirrored", [] { return new EffectEnemyDie(X, Y, R, 1); }, Y + 5, 10,
         [](int t) { return Drawn{effect_mark(427 + t), X + kEnemyDieX[t], R + kEnemyDieY[t]}; }},
        {"enemy die small", [] { return new EffectEnemyDieSmall(X, Y, R, 1); }, Y + 5, 8,
         sprite(kEnemyDieSmall, kEnemyDieSmallX, kEnemyDieSmallY, 1)},
        {"item", [] { return new EffectItem(X, Y, R); }, Y + 5, 12,
         [](int t) { return Drawn{effect_mark(kItem[t]), X + kItemX[t], R}; }},
        {"spark", [] { return new EffectSpark(X, R); }, R, 22,
         [](int t) { return Drawn{frameMark(effect_test::kBackFrames, kSpark[t]), X, R}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The effect is owned here and never put into EffectList, so show() draws it alone,
        // without any bursts it throws.
        std::unique_ptr<TableEffect> effect(c.make());
        EXPECT_EQ(effect->Y, c.sortRow);
        for (int t = 0; t < c.lives; ++t) {
            // process() comes before show(): the first call selects entry 0, so t counts from zero
            // in step with the tables.
            ASSERT_EQ(effect->process(), 1) << "tick " << t;
            clearScreen();
            effect->show();
            EXPECT_EQ(firstDrawn(), c.expected(t)) << "tick " << t;
            // One 4 x 4 sprite and nothing else; a second or clipped drawing would change the
            // count.
            EXPECT_EQ(touched(), 16) << "tick " << t;
        }
        EXPECT_EQ(effect->process(), 0);
        // The enemy death adds its small bursts to EffectList while it runs. They are removed so
        // that they don't reach the next case.
        EffectList.delList();
    }
}

TEST_F(Bursts, DustTakesItsFirstPictureAtOnceAndComesInThreeSizes)
{
    // No tick is processed in this test, so the pictures checked below are those the constructors
    // set. Sizes 1, 2 and 3 give small, middle and big dust, and at equal depth the list keeps
    // them in the order of creation.
    for (char size : {1, 2, 3})
        createDustEffect(X, Y, R, 0, size);
    const int first[] = {406, 402, 398};
    int i = 0;
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next, ++i) {
        EXPECT_EQ(e->CurFrame, first[i]);
        EXPECT_EQ(e->Y, Y);
    }
    EXPECT_EQ(i, 3);
}

TEST_F(Bursts, AnEnemyDeathThrowsExactlyTwoSmallBurstsToEitherSide)
{
    EffectList.addActor(new EffectEnemyDie(X, Y, R, 1));
    struct Small {
        int tick, x, y, row;
        char flip;
    };
    std::vector<Small> smalls;
    for (int tick = 0; EffectList.head != nullptr; ++tick) {
        // Ends the test if the list never empties; the big burst and its small ones are over well
        // before 30 ticks.
        ASSERT_LT(tick, 30);
        EffectList.processList();
        // A small burst stays in the list for several passes, but its StateCount is 1 in just one
        // of them, so it is recorded once, with the tick at which it appeared.
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* s = dynamic_cast<EffectEnemyDieSmall*>(e); s != nullptr && s->StateCount == 1)
                smalls.push_back({tick, s->X, s->Y, s->Row, s->Flip});
    }
    ASSERT_EQ(smalls.size(), 2u);
    // The 8th and 10th ticks; same depth as the big burst, two rows higher up.
    EXPECT_EQ(smalls[0].tick, 7);
    EXPECT_EQ(smalls[0].x, X - 12);
    EXPECT_EQ(smalls[1].tick, 9);
    EXPECT_EQ(smalls[1].x, X + 12);
    for (const Small& s : smalls) {
        // A small burst adds 5 to the depth it is built with, as the case table above shows. So 65
        // here means that it was handed the original 60 and not the big burst's own 65.
        EXPECT_EQ(s.y, Y + 5);
        EXPECT_EQ(s.row, R - 2);
        // The flip given to the big burst, which it doesn't use for its own drawing, is passed on
        // to both small ones.
        EXPECT_EQ(s.flip, 1);
    }
}

}  // namespace
