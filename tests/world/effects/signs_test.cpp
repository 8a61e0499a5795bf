// The arrow sign and the electric wall's flash.
#include "world/effects/signs.h"

#include <gtest/gtest.h>

#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using fixtures::effect_mark;

// Runs two effects through EffectList and checks their pictures after each pass, then the pass
// that removes them. The sign lives by a byte it reads through a pointer, so that byte has to
// outlive it; the wall flash ends by its own count.
class Signs : public EffectTest {};

TEST_F(Signs, ArrowSignLivesExactlyWhileItsFlagIsSetAndBreathes)
{
    char flag = 1;
    EffectList.addActor(new EffectArrowSign(100, 60, 80, &flag));
    const int pulse[] = {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
    for (int t = 0; t < 30; ++t) {
        EffectList.processList();
        ASSERT_NE(EffectList.head, nullptr);
        // Each offset holds for two ticks, so the pulse repeats every 24. At t = 9 the index is 4
        // and m is 4: the upper arrow sits at y 64, the left one at x 84.
        const int m = pulse[(t / 2) % 12];
        clearScreen();
        EffectList.head->show();
        EXPECT_TRUE(spriteAt(96, 80 - 12 - m, effect_mark(177))) << t;
        EXPECT_TRUE(spriteAt(88 - m, 76, effect_mark(178))) << t;
        EXPECT_TRUE(spriteAt(96, 86 + m, effect_mark(179))) << t;
        EXPECT_TRUE(spriteAt(107 + m, 76, effect_mark(180))) << t;
        EXPECT_EQ(touched(), 64);
    }
    flag = 0;
    EffectList.processList();
    EXPECT_EQ(EffectList.head, nullptr);

    // Already cleared: removed on its first tick, before it is ever drawn.
    EffectList.addActor(new EffectArrowSign(100, 60, 80, &flag));
    EffectList.processList();
    EXPECT_EQ(EffectList.head, nullptr);
}

TEST_F(Signs, ElecWallCracklesOnceAndFlashesEightPictures)
{
    startCard({{52, 3000}});
    EffectList.addActor(new EffectElecWall(100, 60, 80, 236, 7));
    int crackles = 0;
    // Counted before any list pass, so the sound starts as the effect is built or added; the card
    // must be running by then.
    for (int c = 4; c < 16; ++c)
        crackles += playing(c) == 3000;
    EXPECT_EQ(crackles, 1);
    for (int t = 0; t < 8; ++t) {
        EffectList.processList();
        ASSERT_NE(EffectList.head, nullptr);
        clearScreen();
        EffectList.head->show();
        EXPECT_TRUE(spriteAt(100, 80, effect_mark(236 + t))) << t;
    }
    EffectList.processList();
    EXPECT_EQ(EffectList.head, nullptr);
    EXPECT_EQ(Channel, 4);  // no second crackle
}

}  // namespace
