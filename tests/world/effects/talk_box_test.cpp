// The talk box: its run of frames, the flag byte, the waiting prompt and the keys that close it.
#include "world/effects/talk_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/keyboard.h"
#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using effect_test::frameMark;
using fixtures::effect_mark;

// Drives talk boxes through EffectList and watches CurFrame, the caller's flag byte and the key
// state. A box runs from its first frame to its last, then either ends or waits for a key, and
// writes 1 to the flag when it closes. The keys are globals shared by all boxes, so they are
// cleared before and after every test; a leftover press would close a later box.
class TalkBoxes : public EffectTest {
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        KeyCode[28] = 0;
        P1AT = P2AT = 0;
    }
    void TearDown() override
    {
        KeyCode[28] = 0;
        P1AT = P2AT = 0;
        EffectTest::TearDown();
    }
    // The frames drawn tick by tick until the box ends (at most `ticks` ticks).
    std::vector<int> drawnFrames(int ticks)
    {
        std::vector<int> out;
        // The tick that removes the box records nothing, so the result holds just the frames a box
        // was left alive to show. The null test also stops the loop before an empty list is read.
        for (int t = 0; t < ticks && EffectList.head != nullptr; ++t) {
            EffectList.processList();
            if (EffectList.head != nullptr)
                out.push_back(EffectList.head->CurFrame);
        }
        return out;
    }
};

TEST_F(TalkBoxes, WithoutWaitingTheRunEndsOnReachingTheLastFrameUndrawn)
{
    struct Case {
        int first, last, ticksPerFrame;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {5, 8, 2, {5, 5, 6, 6, 7, 7}},
        {5, 5, 5, {}},
        {5, 7, 0, {5, 6}},  // no ticks per frame: one tick each
        {9, 7, 3, {}},      // a run given backwards ends at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Starting from 7 makes both writes visible: 0 when the box is set up, 1 when it ends.
        char done = 7;
        EffectList.addActor(new TalkBox(100, 1000, 20, c.first, c.last, c.ticksPerFrame, &done, 0));
        EXPECT_EQ(done, 0);
        EXPECT_EQ(drawnFrames(100), c.frames);
        EXPECT_EQ(EffectList.head, nullptr);
        EXPECT_EQ(done, 1);
    }
    // No flag byte: nothing is written anywhere.
    EffectList.addActor(new TalkBox(100, 1000, 20, 5, 6, 1, nullptr, 0));
    drawnFrames(10);
    EXPECT_EQ(EffectList.head, nullptr);
}

TEST_F(TalkBoxes, AKeySkipsToTheFullBalloonAndASecondPressClosesIt)
{
    char done = 0;
    EffectList.addActor(new TalkBox(100, 1000, 20, 5, 15, 5, &done, 1));
    drawnFrames(3);
    KeyCode[28] = 1;
    // Without the key this fourth tick would still show frame 5, which lasts five ticks. The press
    // jumps to 15 and is used up, so the same press cannot also close the box.
    EXPECT_EQ(drawnFrames(1), std::vector<int>{15});
    EXPECT_EQ(KeyCode[28], 0);
    EXPECT_EQ(drawnFrames(50).size(), 50u);  // waits as long as no key comes
    EXPECT_EQ(done, 0);
    KeyCode[28] = 1;
    EffectList.processList();
    EXPECT_EQ(EffectList.head, nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(KeyCode[28], 0);
}

TEST_F(TalkBoxes, EitherPlayersAttackButtonJustPressedCounts)
{
    struct Case {
        char p1, p2;
        bool closes;
    };
    // A button value of 1 closes the box, while 2 and 3 do not. First and last frame are equal, so
    // the box is already waiting when the buttons are set.
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{3, 3, false}, Case{2, 0, false}}) {
        char done = 0;
        EffectList.addActor(new TalkBox(100, 1000, 20, 5, 5, 5, &done, 1));
        drawnFrames(2);
        P1AT = c.p1;
        P2AT = c.p2;
        EffectList.processList();
        EXPECT_EQ(EffectList.head == nullptr, c.closes) << int(c.p1) << " " << int(c.p2);
        EXPECT_EQ(done, c.closes ? 1 : 0);
        P1AT = P2AT = 0;
        // Boxes that stayed open must go before the next case, and before the flag byte they point
        // to leaves scope.
        EffectList.delList();
    }
}

TEST_F(TalkBoxes, EnterHeldOverTwoBoxesClosesOnePerPress)
{
    char first = 0, second = 0;
    EffectList.addActor(new TalkBox(100, 1000, 20, 5, 5, 5, &first, 1));
    EffectList.addActor(new TalkBox(100, 1000, 60, 8, 8, 5, &second, 1));
    KeyCode[28] = 1;
    // Both boxes are waiting in the same pass. The one added first runs first and clears the key,
    // so the second finds no press left.
    EffectList.processList();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_NE(EffectList.head, nullptr);
}

TEST_F(TalkBoxes, TheLastFrameAndAKeyOnOneTickCloseOnThatTick)
{
    char done = 0;
    EffectList.addActor(new TalkBox(100, 1000, 20, 5, 6, 2, &done, 1));
    drawnFrames(2);  // frame 5 for two ticks
    // The third tick reaches frame 6 by itself, so the press counts as the closing one instead of
    // a skip.
    KeyCode[28] = 1;
    EffectList.processList();
    EXPECT_EQ(EffectList.head, nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(TalkBoxes, TheBalloonIsDrawnWithABlinkingPromptWhileItWaits)
{
    char done = 0;
    EffectList.addActor(new TalkBox(100, 1000, 20, 5, 6, 1, &done, 1));
    EffectList.processList();
    clearScreen();
    EffectList.head->show();
    EXPECT_TRUE(spriteAt(100, 20, frameMark(effect_test::kFontFrames, 5)));
    EXPECT_EQ(touched(), 16);  // no prompt while the balloon fills
    std::vector<int> prompt;
    for (int t = 0; t < 40; ++t) {
        EffectList.processList();
        clearScreen();
        EffectList.head->show();
        EXPECT_TRUE(spriteAt(100, 20, frameMark(effect_test::kFontFrames, 6)));
        const bool big = spriteAt(150, 150, effect_mark(612));
        // Exactly one of the two prompt pictures must be there on every waiting tick.
        EXPECT_NE(big, spriteAt(143, 148, effect_mark(613)));
        prompt.push_back(big);
    }
    // Wait counts 1 to 40: 612 while the count mod 20 is below 7.
    for (int t = 0; t < 40; ++t)
        EXPECT_EQ(prompt[static_cast<size_t>(t)], (t + 1) % 20 < 7) << t;
}

}  // namespace
