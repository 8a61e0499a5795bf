// Screen shakes: the rows per tick, the end at rest, and the band under the window they paint.
#include "world/effects/quake.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/video/screen.h"
#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;

class Quakes : public EffectTest {
protected:
    // Runs the list until it is empty; the shift after each tick (the last entry: on removal).
    // While the shake lives, the band under the window is exactly as deep as the shift.
    std::vector<int> shifts()
    {
        std::vector<int> out;
        while (EffectList.head != nullptr) {
            clearScreen();
            EffectList.processList();
            out.push_back(EffectViewX);
            if (EffectList.head != nullptr) {
                EXPECT_TRUE(bandIsExactly(EffectViewX)) << "tick " << out.size();
            }
            if (out.size() > 100)
                break;
        }
        return out;
    }
    // The first `rows` rows under the window hold colour 104 over 320 bytes, and nothing else of
    // the buffer has been touched.
    bool bandIsExactly(int rows)
    {
        int painted = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 320; ++c)
                painted += px(c, SCRHeight + r) == 104;
        return painted == rows * 320 && touched() == rows * 320;
    }
};

TEST_F(Quakes, EachKindFollowsItsTableAndEndsAtRest)
{
    struct Case {
        char kind;
        std::vector<int> shifts;
    };
    const Case cases[] = {
        {0, {0, 0, 1, 0, 2, 1, 0}},
        {1, {0, 0, 0, 0, 2, 2, 0, 0, 2, 1, 0, 1, 0}},
        {2, {0, 0, 1, 0, 2, 3, 3, 0, 0, 2, 2, 0, 2, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EffectViewX = 7;
        EffectList.addActor(new EffectQuake(c.kind));
        EXPECT_EQ(shifts(), c.shifts);  // removed on the last of these ticks
    }
}

TEST_F(Quakes, AJoltShiftsOnTheSecondAndThirdTicksByAtMostFourRows)
{
    for (int strength : {9, 3}) {
        SCOPED_TRACE(strength);
        EffectList.addActor(new EffectQuake2(strength));
        const int s = std::min(strength, 4);
        EXPECT_EQ(shifts(), (std::vector<int>{0, s, s, 0}));
    }
}

TEST_F(Quakes, TheShakeRunLastInAFrameWins)
{
    EffectList.addActor(new EffectQuake(1));
    EffectList.addActor(new EffectQuake(2));
    for (int t = 0; t < 5; ++t)
        EffectList.processList();
    EXPECT_EQ(EffectViewX, 2);  // the second quake's fifth entry; the first one's is 2 as well
    EffectList.processList();
    EXPECT_EQ(EffectViewX, 3);  // the first says 2, the second 3
}

}  // namespace
