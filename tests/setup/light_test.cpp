/*
 * Checks how light masks brighten the virtual screen, change frame over time and are cut at its
 * edges. Each test fills the global light object by hand, draws with LightEffectShow and reads
 * single pixels back.
 */
#include "setup/light.h"

#include <gtest/gtest.h>

#include "setup_fixture.h"

using namespace setup_test;

namespace {

// Installs frames of one pixel each whose intensity is the frame's number + 1.
void installFrames(int count, int width = 1, int height = 1, int hot = 0)
{
    DestroyLight();
    m_pLightObj = static_cast<LIGHTOBJECT*>(std::calloc(count, sizeof(LIGHTOBJECT)));
    m_TotalObjects = count;
    for (int i = 0; i < count; ++i) {
        size_t n = static_cast<size_t>(width) * height;
        m_pLightObj[i] = {0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(height),
                          static_cast<uint8_t>(hot), static_cast<uint8_t>(hot), static_cast<uint8_t*>(std::malloc(n))};
        std::memset(m_pLightObj[i].intensity, i + 1, n);
    }
}

class LightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitialVirtualVideo();
        // This global counter picks the frame, so a value left by an earlier test would carry
        // over.
        e_lightnum = 0;
    }
    void TearDown() override
    {
        DestroyLight();
        DestroyVirtualVideo();
    }
};

TEST_F(LightTest, BrightensWithinTheRampAndStopsAtItsTop)
{
    // Ramps hold 20 colours: 37 + 5 stops at 39 instead of reaching 42 in the next ramp. Colour
    // 245 and intensity 20 change nothing.
    struct Case {
        uint8_t colour;
        uint8_t intensity;
        uint8_t result;
    } cases[] = {
        {37, 5, 39}, {30, 5, 35}, {245, 5, 245}, {0, 19, 19}, {20, 0, 20}, {239, 3, 239}, {10, 20, 10},
    };
    for (const Case& c : cases) {
        installFrames(1);
        m_pLightObj[0].intensity[0] = c.intensity;
        VirtualVideo[107 * VIRTUAL_WIDTH + 107] = c.colour;
        LightEffectShow(100, 100);   // the mask's hot spot lands on the middle of the cell
        EXPECT_EQ(at(107, 107), c.result) << int(c.colour) << " + " << int(c.intensity);
    }
}

TEST_F(LightTest, FrameMovesOnEveryFourthShownFrame)
{
    installFrames(3);
    // On a cleared screen the pixel equals the frame's intensity; at count 12, 12 / 4 = 3 wraps to
    // the first of three frames.
    int expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 1};
    for (int shown = 0; shown < 13; ++shown) {
        clearScreen();
        e_lightnum = shown;
        LightEffectShow(100, 100);
        EXPECT_EQ(at(107, 107), expected[shown]) << shown;
    }
}

TEST_F(LightTest, MaskOverTheScreenEdgesIsClipped)
{
    // With hot spot 15, drawing at -10 spans -10 + 7 - 15 = -18 to 11, so pixel 0 is still
    // covered.
    installFrames(1, 30, 30, 15);
    LightEffectShow(-10, -10);
    LightEffectShow(VIRTUAL_WIDTH - 5, VIRTUAL_HEIGHT - 5);
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(VIRTUAL_WIDTH - 1, VIRTUAL_HEIGHT - 1), 1);
    DestroyLight();
    LightEffectShow(100, 100);   // no frames: nothing happens
}

}  // namespace
