// The front end as one chain, headless: from the title through options, credits and read-me to
// the exit row, driven by keys alone.
#include <gtest/gtest.h>

#include "frontend/menus/key_selection.h"
#include "frontend/menus/options_screen.h"
#include "frontend/menus/readme_and_credits.h"
#include "frontend/menus/title_screen.h"
#include "sound/kmx_mixer.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/frontend/front_end_harness.h"

namespace {

using namespace frontendtest;

using FrontEndChain = FrontEndTest;

TEST_F(FrontEndChain, TitleOptionsCreditsReadMeAndExit)
{
    SoundVolume = 90;
    // The title's menu is up 2.2 s after it starts; the other screens' input after their reveals.
    constexpr int kMenu = 2500;
    script(1, taps(kMenu, {kDown, kDown, kEnter}));
    script(2, taps(1000, {kRight, kRight, kRight, kDown, kDown, kDown, kDown, kDown, kEnter, kDown, kEnter}));
    script(3, taps(kMenu, {kDown, kDown, kDown, kEnter}));
    script(4, taps(1000, {kEnter, kEnter, kEnter}, 600));
    script(5, taps(kMenu, {kDown, kDown, kDown, kDown, kEnter}));
    script(6, taps(1500, {kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter}, 1000));
    script(7, taps(kMenu, {kUp, kEnter}));

    const std::vector<State> trace = runChain(loadTitle);
    EXPECT_EQ(trace, (std::vector<State>{loadTitle, playTitle, optionScreen, playTitle, creditScreen, playTitle,
                                         showReadMe, playTitle}));
    EXPECT_EQ(lastResult, 0);

    // Three steps of 3 on the effects volume; everything else as it was in memory.
    fixtures::ConfigRecord saved;
    saved.sound_volume = 99;
    saved.music_volume = static_cast<int16_t>(MusicVolume);
    EXPECT_EQ(dataFile("zindle.cfg"), fixtures::config_bytes(saved));
}

TEST_F(FrontEndChain, ConfirmSoundIsHeardToItsEndBeforeTheNextScreen)
{
    startCard();
    script(1, taps(2500, {kDown, kDown, kEnter}));
    uint64_t titleStart = 0;
    watch = [&] {
        if (!titleStart && stateIndex() == 1)
            titleStart = stateStart();
    };
    const std::vector<State> trace = runChain(loadTitle, {optionScreen});
    EXPECT_EQ(trace, (std::vector<State>{loadTitle, playTitle}));
    // Enter went down 3 s into the title; the harness's samples are 2000 bytes at 11025 Hz
    // (181 ms), and the title moves on only when channel 0 has played it out.
    const uint64_t afterEnter = pc_time_us() - (titleStart + 3'000'000);
    EXPECT_GE(afterEnter, 181'000u);
    EXPECT_LT(afterEnter, 230'000u);
    EXPECT_NE(KMXGetChannel(0)->start, nullptr);
    EXPECT_FALSE(KMXIsPlaying(0));
}

// The game's synthetic data set holds everything the menus read: every screen of the chain runs
// on it.
TEST_F(FrontEndChain, TheSyntheticDataSetCarriesEveryMenuScreen)
{
    for (int n = 1; n <= 4; ++n)
        archive(n, fixtures::dataset_archive(n));
    ControlType = 0;
    constexpr int kMenu = 2500;
    script(1, taps(kMenu, {kEnter}));
    script(2, taps(1500, {kDown, kDown, kEnter}));
    script(3, taps(kMenu, {kDown, kEnter}));
    script(4, taps(2000, {kDown, kDown, kEnter}));
    script(5, taps(kMenu, {kDown, kDown, kEnter}));
    script(6, taps(1000, {kDown, kDown, kDown, kDown, kDown, kDown, kEnter}));
    script(7, taps(kMenu, {kDown, kDown, kDown, kEnter}));
    script(8, taps(1000, {kEnter, kEnter, kEnter}, 600));
    script(9, taps(kMenu, {kDown, kDown, kDown, kDown, kEnter}));
    script(10, taps(1500, std::vector<uint8_t>(9, kEnter), 1000));
    script(11, taps(kMenu, {kUp, kEnter}));
    const std::vector<State> trace = runChain(loadTitle);
    EXPECT_EQ(trace, (std::vector<State>{loadTitle, playTitle, keySelectScreen1P, playTitle, keySelectScreen2P,
                                         playTitle, optionScreen, playTitle, creditScreen, playTitle, showReadMe,
                                         playTitle}));
    EXPECT_EQ(lastResult, 0);
}

}  // namespace
