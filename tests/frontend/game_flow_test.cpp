/*
 * Runs single screen states through MainProcessPTR and checks what they leave behind: the next
 * state in that pointer, the timer rate, the heroes and the picture. Tick counts are compared with
 * virtual time to prove the rate. The stage 6 lights are tested apart, by calling their palette
 * function directly.
 */
#include "frontend/flow/game_flow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/video/palettes.h"
#include "frontend/menus/menu_conventions.h"
#include "platform/machine.h"
#include "tests/stages/stage_fixture.h"
#include "scripts/stage6/stage6_lights.h"
#include "stages/stage_modules.h"

namespace {

class GameFlow : public stagetest::StageTest {};
using stagetest::buildHeroes;

// Ticks counted and virtual milliseconds passed while `work` runs.
template <class Work>
std::pair<int, double> measure(Work work)
{
    // Waiting out a tick first starts the count on a tick edge, so no partial tick blurs the
    // result.
    DELAY(1);
    int ticks = CurTimeCount;
    uint64_t start = pc::now_ns();
    work();
    return {CurTimeCount - ticks, (pc::now_ns() - start) / 1e6};
}

TEST_F(GameFlow, TheLogoStateSetsTheMenuRateUnderWhichFadesTakeTheirTicks)
{
    boot();
    MainProcessPTR = loadLogo;
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, playLogo);
    auto [fadeTicks, fadeMs] = measure(fadeInTicks);
    EXPECT_EQ(fadeTicks, 101);
    // 101 ticks at 80 Hz last 1262.5 ms; the slack of 15 is just over one 12.5 ms tick.
    EXPECT_NEAR(fadeMs, 101 * 1000.0 / 80, 15);
    EXPECT_EQ(measure(quickFadeOut).first, 26);
}

TEST_F(GameFlow, AConfirmedQuitFreesTheHeroesAndGoesBackToTheVesaScreen)
{
    boot();
    buildHeroes(true, true);
    // Leaves the menu rate first, so the 80 Hz measured below has to come from deletePlayer.
    useGameTimer();
    MainProcessPTR = deletePlayer;
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(PlayerCPUPTR, nullptr);
    EXPECT_EQ(PlayerFANPTR, nullptr);
    EXPECT_EQ(NextPlayerCPUPTR, nullptr);
    EXPECT_EQ(NextPlayerFANPTR, nullptr);
    EXPECT_EQ(Sprite[4], nullptr);
    EXPECT_EQ(ItemFrameInfo, nullptr);
    EXPECT_TRUE(std::all_of(pc::video_frame().dac, pc::video_frame().dac + 768, [](uint8_t v) { return v == 0; }));
    EXPECT_NEAR(measure([] { DELAY(80); }).second, 1000, 15);  // back at 80 Hz

    ASSERT_EQ(MainProcessPTR(), 1);  // initVESAMode
    pc::VideoFrame frame = pc::video_frame();
    EXPECT_EQ(frame.mode, 0x101);
    EXPECT_TRUE(std::all_of(frame.pixels, frame.pixels + frame.width * frame.height, [](uint8_t p) { return p == 0; }));
    EXPECT_EQ(MainProcessPTR, loadTitle);
}

TEST_F(GameFlow, StageSixLightsRotateOneStepEveryEightFrames)
{
    boot();
    const uint8_t red[6] = {40, 37, 35, 37, 40, 45};
    // Both sides of a step and of the wrap: 7 / 8 = 0, 8 / 8 = 1, 47 / 8 = 5, and 48 / 8 = 6 is
    // the start again.
    for (int count : {0, 7, 8, 47, 48}) {
        changeStage6Palette(count);
        const uint8_t* dac = pc::video_frame().dac;
        // Only red is compared, the first of three DAC bytes per colour. At count 8, colour 231 (k
        // = 5) takes red[6 % 6] = 40.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(dac[(226 + k) * 3], red[(count / 8 + k) % 6]) << "count " << count << " colour " << 226 + k;
    }
}

}  // namespace
