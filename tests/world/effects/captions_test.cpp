// LEVEL UP, its gem, READY and GO: where they aim, how they blink and move, when they go.
#include "world/effects/captions.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using effect_test::frameMark;
using fixtures::effect_mark;

class Captions : public EffectTest {};

TEST_F(Captions, LevelUpAimsNearTheHeroInsideTheWindowThenLeavesToTheRight)
{
    struct Case {
        int screenX, target;
    };
    // A hero near the left edge gives column 10 and one near the right edge 240, which keeps the
    // caption in view; from column 150 the target is 104.
    for (const Case& c : {Case{10, 10}, Case{300, 240}, Case{150, 104}}) {
        SCOPED_TRACE(c.screenX);
        EffectLevelUpLetter letter(c.screenX, 100);
        EXPECT_EQ(letter.X, -100);
        // Y is only the sorting depth here. The caption is drawn at row 40, as checked below, not
        // at the 100 passed in.
        EXPECT_EQ(letter.Y, 9999);
        EXPECT_EQ(letter.TargetX, c.target);
        int ticks = 0;
        while (letter.process() != 0) {
            ++ticks;
            // By tick 130 the caption has come in from column -100 and must be waiting; the 60
            // pixels of slack allow for running past the target.
            if (ticks == 130) {
                // Waiting at (or just past) its column.
                EXPECT_GE(letter.X, c.target);
                EXPECT_LT(letter.X, c.target + 60);
            }
            ASSERT_LT(ticks, 400);
        }
        EXPECT_GT(letter.X, 320);
    }
    EffectLevelUpLetter letter(100, 100);
    for (int t = 0; t < 130; ++t)
        letter.process();
    letter.show();
    // Eight sprites in a row, 447 to 454, 10 pixels apart except for a step of 15 after the fifth,
    // the space between the words.
    const int columns[] = {0, 10, 20, 30, 40, 55, 65, 75};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(spriteAt(letter.X + columns[i], 40, effect_mark(447 + i))) << i;
}

TEST_F(Captions, LevelUpGemPlaysItsLevelsRunFor213Ticks)
{
    // Levels 1 to 5 start 143 frames apart, from 612 to 1184. Levels 0 and 6 lie outside that
    // range and get the run of level 5.
    const int first[] = {1184, 612, 755, 898, 1041, 1184, 1184};
    for (char level = 0; level <= 6; ++level) {
        EffectLevelUpGem gem(100, 60, 80, level);
        EXPECT_EQ(gem.CurFrame, first[static_cast<int>(level)]) << int(level);
    }
    EffectLevelUpGem gem(100, 60, 80, 2);
    int ticks = 0;
    std::vector<int> frames;
    while (gem.process() != 0) {
        clearScreen();
        gem.show();
        frames.push_back(px(100, 80));
        ++ticks;
        ASSERT_LT(ticks, 300);
    }
    EXPECT_EQ(ticks, 213);
    EXPECT_EQ(frames[0], frameMark(effect_test::kItemFrames, 755));
    EXPECT_EQ(frames[2], frameMark(effect_test::kItemFrames, 756));  // three ticks per two frames
    EXPECT_EQ(frames[3], frameMark(effect_test::kItemFrames, 757));
    // Counting ticks from 0, the frame is t * 2 / 3 rounded down: 2 gives 1, 3 gives 2, and the
    // last tick, 212, gives 141.
    EXPECT_EQ(frames[212], frameMark(effect_test::kItemFrames, 755 + 141));
}

TEST_F(Captions, ReadyBlinksEightTicksOnAndOffFor151Ticks)
{
    EffectList.addActor(new Effect_READY(130, 80));
    EXPECT_EQ(EffectList.head->Y, 2000);
    std::vector<int> shown;
    while (EffectList.head != nullptr) {
        EffectList.processList();
        // The pass that ends the effect also removes it from the list, so there is nothing left to
        // show.
        if (EffectList.head == nullptr)
            break;
        clearScreen();
        EffectList.head->show();
        const bool on = spriteAt(130, 80, effect_mark(455));
        EXPECT_EQ(on, spriteAt(162, 80, effect_mark(456)));
        shown.push_back(on);
        ASSERT_LT(shown.size(), 300u);
    }
    ASSERT_EQ(shown.size(), 151u);
    // The blink follows bit 3 of the tick count, which starts at 1: hidden for ticks 1 to 7, shown
    // for 8 to 15, hidden for 16 to 23. The first gap is therefore one tick short.
    for (size_t t = 0; t < shown.size(); ++t)
        EXPECT_EQ(shown[t], ((t + 1) & 8) != 0) << t;
}

TEST_F(Captions, GoAndItsArrowBounceFromColumn280AndGoOnTheSixthArrival)
{
    std::vector<int> xs;
    Effect_GO go(100, 90);
    Effect_GO_ARROW arrow(100, 90);
    EXPECT_EQ(go.Y, 1002);
    EXPECT_EQ(arrow.Y, 1000);
    int arrivals = 0;
    while (go.process() != 0) {
        // The arrow is stepped along with GO and must stay in the same column, and it ends on the
        // same tick.
        ASSERT_EQ(arrow.process(), 1);
        ASSERT_EQ(arrow.X, go.X);
        // X is kept in 1/256 pixel; the test compares whole columns.
        xs.push_back(go.X / 256);
        ASSERT_LT(xs.size(), 200u);
    }
    EXPECT_EQ(arrow.process(), 0);
    // 12 pixels a tick in; 6 back out after the first arrival.
    EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 3), (std::vector<int>{112, 124, 136}));
    // Counts the arrivals that are followed by another position. The sixth is the last entry, with
    // nothing after it, so the count is 5 and xs.back() is checked on its own.
    for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i - 1] >= 280)
            ++arrivals;
    EXPECT_EQ(arrivals, 5);
    EXPECT_GE(xs.back(), 280);
    // From 112 in steps of 12 the first arrival is exactly 280, at index 14, and the next column
    // is 274.
    const size_t first = static_cast<size_t>(std::find_if(xs.begin(), xs.end(), [](int x) { return x >= 280; }) - xs.begin());
    EXPECT_EQ(xs[first + 1], xs[first] - 6);

    clearScreen();
    go.show();
    arrow.show();
    EXPECT_EQ(px(go.X / 256, 90), effect_mark(23));  // the arrow sorts behind but draws here last
}

}  // namespace
