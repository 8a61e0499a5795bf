// The title in the SDL window on a private X display: the picture it reveals is the one shown in
// 640 x 480, the keyboard (real key events from the X server) picks a row, and a game controller's
// button does too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/menus/options_screen.h"
#include "frontend/menus/key_selection.h"
#include "tests/frontend/front_end_harness.h"
#include "tests/platform/x_display.h"

namespace {

using namespace xdisplay;

// Palette 27 here is eight pure colours, picked by the low three bits of a colour number.
fixtures::Bytes eightColours()
{
    fixtures::Bytes p(768);
    for (int c = 0; c < 256; ++c) {
        p[c * 3] = c & 1 ? 63 : 0;
        p[c * 3 + 1] = c & 2 ? 63 : 0;
        p[c * 3 + 2] = c & 4 ? 63 : 0;
    }
    return p;
}

uint32_t rgbOf(int c) { return (c & 1 ? 0xFF0000u : 0) | (c & 2 ? 0x00FF00u : 0) | (c & 4 ? 0x0000FFu : 0); }

class FrontEndWindow : public SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        data_ = std::filesystem::temp_directory_path() / ("zindle-front-end-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(data_);
        setenv("ZINDLE_DATA", data_.c_str(), 1);
        std::vector<fixtures::Bytes> pictures = frontendtest::frontEndArchive1();
        pictures[27] = eightColours();
        save("ZINDLE.DA1", fixtures::archive_file(pictures));
        save("ZINDLE.DA2", fixtures::archive_file(frontendtest::frontEndSamples()));
        save("ZINDLE.DA3", fixtures::archive_file(frontendtest::frontEndLabelFrames()));
        save("ZINDLE.DA4", fixtures::archive_file(frontendtest::frontEndMenuSprites()));
        save("titlexy.dat", frontendtest::titleOrderFile());
        FMerg1.loadFile("ZINDLE.DA1");
        FMerg2.loadFile("ZINDLE.DA2");
        FMerg3.loadFile("ZINDLE.DA3");
        FMerg4.loadFile("ZINDLE.DA4");
        SoundFlag = 0;
        CDMusicFlag = 0;
        JoystickEnable = 0;
        Language = 0;
        initKey();
        initTimer();
        changeTime(14914);
        initVESAMode(0x101);
        setVESAMode(0x101);
    }

    void TearDown() override
    {
        if (presenter_) {
            if (VESAScreenPTR)
                deleteTitle();
            exitKey();
            changeTime(0xFFFF);
            exitTimer();
        }
        SdlWindowTest::TearDown();
        unsetenv("ZINDLE_DATA");
        if (!data_.empty())
            std::filesystem::remove_all(data_);
    }

    void save(const std::string& name, const fixtures::Bytes& bytes)
    {
        ASSERT_TRUE(fixtures::archive_save((data_ / name).string(), bytes));
    }

    // Keys typed into the window `afterSeconds` from now, while the program runs; each is held
    // for a good part of a second, as a hand would: a menu looks at the keys once a tick, and on
    // a machine busy with other tests a tick can come late enough for a short tap to pass unseen.
    void typeLater(int afterSeconds, const std::vector<std::string>& keys)
    {
        std::string strokes;
        for (const std::string& k : keys)
            strokes += " keydown " + k + " sleep 0.4 keyup " + k + " sleep 0.4";
        run_in_background("sleep " + std::to_string(afterSeconds) + "; xdotool search --name \"" + window_title() +
                          "\" windowfocus --sync" + strokes);
    }

    std::filesystem::path data_;
};

TEST_F(FrontEndWindow, TitleAppearsInTheWindowAndAnswersKeysAndTheController)
{
    const fixtures::FrontEndPicture title = fixtures::front_end_picture(55);
    // The fade takes 1.3 s and the reveal with the logo 2.2 s, several times that on a machine
    // busy with other tests; the keys come well after.
    typeLater(15, {"Down", "Down", "Return"});
    // Should those keys be lost, this one ends the menu (on the wrong row) rather than hang.
    typeLater(60, {"Return"});
    ASSERT_EQ(loadTitle(), 1);
    ASSERT_EQ(playTitle(), 1);
    EXPECT_EQ(MainProcessPTR, optionScreen);
    run_for(300);

    Screenshot shot = photograph();
    ASSERT_EQ(shot.width, 960);   // 640x480 shown at 1.5 times on a 1280x1024 screen
    ASSERT_EQ(shot.height, 720);
    // Title pixels away from the logo and the menu box, each in the middle of its 8-pixel run.
    for (auto [x, y] : {std::pair{144, 10}, {620, 60}, {404, 400}, {500, 470}, {148, 300}}) {
        const int c = title.pixels[y * 500 + (x - 140)];
        EXPECT_EQ(shot.at(x * 3 / 2 + 1, y * 3 / 2 + 1), rgbOf(c)) << x << ", " << y;
    }

    // A controller plugged in with its first button held picks the first row at once.
    JoystickEnable = 1;
    Joy0_minx = Joy0_miny = 40;
    Joy0_maxx = Joy0_maxy = 120;
    pc::sdl_virtual_stick(*presenter_, true, 0, 0, 1);
    PlayMODE = 0;
    ASSERT_EQ(playTitle(), 1);
    EXPECT_EQ(MainProcessPTR, keySelectScreen1P);
    EXPECT_EQ(PlayMODE, 1);
    pc::sdl_virtual_stick(*presenter_, false, 0, 0, 0);
    JoystickEnable = 0;
}

}  // namespace
