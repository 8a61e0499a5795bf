// The frame-run effects: each kind draws its frame from its own set, the scenery loop never ends.
#include "world/effects/pang_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using effect_test::FrameSet;
using effect_test::frameMark;

// Steps frame-run effects by hand with process(), or through EffectList, and compares the frame
// number and the drawn pixels with what the run should give. process() comes before show(), since
// it settles CurFrame, and its first call still leaves the run on its first frame. A return of 1
// means the effect lives on; a finished run is dropped by the list.
class PangEffects : public EffectTest {};

TEST_F(PangEffects, EachKindDrawsItsCurrentFrameFromItsOwnSet)
{
    struct Case {
        const char* kind;
        std::function<EffectPang*()> make;
        FrameSet set;
        char flip;
    };
    const Case cases[] = {
        {"item", [] { return new EffectItemPang(100, 60, 50, 556, 8, 4); }, effect_test::kItemFrames, 0},
        {"boss", [] { return new EffectBossPang(100, 60, 50, 1479, 24, 1); }, effect_test::kBossFrames, 0},
        {"hero 1", [] { return new EffectAttack1Pang(100, 60, 50, 12, 11, 1); }, effect_test::kSD1Frames, 0},
        {"hero 2", [] { return new EffectAttack2Pang(100, 60, 50, 14, 14, 1); }, effect_test::kSD2Frames, 0},
        {"thunder", [] { return new EffectThunder1Pang(100, 60, 50, 30, 12, 1); }, effect_test::kSD1Frames, 0},
        {"thunder mirrored", [] { return new EffectThunder1Pang(100, 60, 50, 30, 12, 1); }, effect_test::kSD1Frames, 1},
        {"scenery", [] { return new EffectBackFrame(100, 60, 50, 13, 32, 2); }, effect_test::kBackFrames, 0},
        {"scenery mirrored", [] { return new EffectBackFrame(100, 60, 50, 13, 32, 3); }, effect_test::kBackFrames, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearScreen();
        std::unique_ptr<EffectPang> pang(c.make());
        pang->Flip = c.flip;
        for (int tick = 0; tick < 4; ++tick)
            ASSERT_EQ(pang->process(), 1);
        // Four calls move the run on by three ticks, as the first call shows the first frame. A
        // FrameTicks of 1 therefore adds three frames, 2 adds one and 4 adds none.
        const int frame = pang->FirstFrame + 3 / pang->FrameTicks;
        EXPECT_EQ(pang->CurFrame, frame);
        pang->show();
        EXPECT_TRUE(spriteAt(100, 50, frameMark(c.set, frame), c.flip != 0));
        // One mark covers 16 pixels, so a second picture or a stray pixel elsewhere would raise
        // the count.
        EXPECT_EQ(touched(), 16);
    }
}

TEST_F(PangEffects, SceneryLoopsForeverAndWithoutFramesHoldsItsFirst)
{
    EffectBackFrame loop(0, 0, 0, 13, 3, 2);  // frames 13, 14, 15 of two ticks each
    std::vector<int> frames;
    for (int tick = 0; tick < 12; ++tick) {
        ASSERT_EQ(loop.process(), 1);
        frames.push_back(loop.CurFrame);
    }
    // The last frame shows for one tick, as in every run of frames.
    EXPECT_EQ(frames, (std::vector<int>{13, 13, 14, 14, 15, 13, 13, 14, 14, 15, 13, 13}));

    // A frame count of zero is not a finished run: process() keeps returning 1 and CurFrame stays
    // put.
    EffectBackFrame still(0, 0, 0, 122, 0, 1);
    for (int tick = 0; tick < 50; ++tick) {
        ASSERT_EQ(still.process(), 1);
        ASSERT_EQ(still.CurFrame, 122);
    }
}

TEST_F(PangEffects, OneFrameLivesOneTick)
{
    EffectList.addActor(new EffectAttack1Pang(0, 0, 0, 0, 1, 1));
    EffectList.processList();
    EXPECT_NE(EffectList.head, nullptr);
    EffectList.processList();
    EXPECT_EQ(EffectList.head, nullptr);
}

}  // namespace
