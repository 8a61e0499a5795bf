// The title's screens met by keys before the first game of one player: options, credits, read-me,
// the two players' key selection and the empty load screens, each entered from its row and left
// back to the title or the key selection, after which the game starts at the tick it starts at
// without the visits, on the keyboard's second layout.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/game_start.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/menus/hero_select.h"
#include "frontend/menus/key_selection.h"
#include "frontend/menus/options_screen.h"
#include "frontend/menus/readme_and_credits.h"
#include "frontend/menus/title_screen.h"
#include "frontend/saves/load_screens.h"
#include "heroes/player.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"

namespace {

using autoplayer::GamePlayer;
using autoplayer::ScreenState;

class TitleScreensByKeys : public autoplayer::PlayerMachineTest {
protected:
    std::vector<char> configBytes() const
    {
        std::ifstream in(dataPath("zindle.cfg"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(TitleScreensByKeys, AreVisitedAndLeftWithTheSettingsAsTheyStood)
{
    const std::vector<char> config = configBytes();
    ASSERT_FALSE(config.empty());
    // Dated back, so that the options' save shows in its time.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(dataPath("zindle.cfg"), longAgo);
    const unsigned short sound = SoundVolume, music = MusicVolume;
    const char frameRate = FrameRate, parallax = MultiScroll;
    const char types[3] = {ControlType, Control1PType, Control2PType};

    GamePlayer player(keys_, 1);
    player.visitTitleScreens();
    // Stage 0 arrived in, and left by the quit prompt.
    const std::vector<autoplayer::LegRecord> legs = player.play({{"stage 0", 2, {}}}, autoplayer::kLegFrames);

    EXPECT_EQ(player.frontEnd(),
              (std::vector<ScreenState>{loadLogo, playLogo, playVisual, loadTitle, playTitle, optionScreen, playTitle,
                                        creditScreen, playTitle, showReadMe, playTitle, keySelectScreen2P,
                                        playLoadScreen2P, keySelectScreen2P, playTitle, keySelectScreen1P,
                                        playLoadScreen1P, keySelectScreen1P, loadSelectScreen, playSelectScreen,
                                        initNewGame}));
    ASSERT_EQ(legs.size(), 1u);
    // Hero 1 alone, on the keyboard's second layout that the one player's type was turned to
    // (D strikes, S jumps); the two players' types as they were.
    EXPECT_TRUE(legs[0].heroesInPlay);
    EXPECT_EQ(FANIsLive, 0);
    EXPECT_EQ(types[0], 0);
    EXPECT_EQ(ControlType, 1);
    EXPECT_EQ(P1AttackKey, 0x20);
    EXPECT_EQ(P1JumpKey, 0x1F);
    EXPECT_EQ(Control1PType, types[1]);
    EXPECT_EQ(Control2PType, types[2]);
    // Every option went a step and back; the saved file holds what it held.
    EXPECT_EQ(SoundVolume, sound);
    EXPECT_EQ(MusicVolume, music);
    EXPECT_EQ(FrameRate, frameRate);
    EXPECT_EQ(MultiScroll, parallax);
    EXPECT_GT(std::filesystem::last_write_time(dataPath("zindle.cfg")), longAgo) << "the options were saved";
    EXPECT_EQ(configBytes(), config);
    EXPECT_FALSE(std::filesystem::exists(dataPath("zindle.cfg.new")));
}

}  // namespace
