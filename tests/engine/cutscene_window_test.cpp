// The intro seen in the SDL window on a private X display: the VESA screen is cleared, the FLI
// frames land in the middle of the 640x480 picture through the DAC the caller set, and the last
// frame is what stays on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/fli.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "engine/video/vesa.h"
#include "platform/machine.h"
#include "platform/present/sdl_presenter.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/images/fli_writer.h"
#include "tests/platform/x_display.h"

namespace {

using namespace xdisplay;

constexpr int kWidth = 320;
constexpr int kHeight = 200;

class CutsceneWindow : public SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        data_ = std::filesystem::temp_directory_path() / ("zindle-cutscene-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(data_);
        setenv("ZINDLE_DATA", data_.c_str(), 1);
    }

    void TearDown() override
    {
        if (presenter_) {
            changeTime(0xFFFF);
            exitTimer();
        }
        SdlWindowTest::TearDown();
        unsetenv("ZINDLE_DATA");
        if (!data_.empty())
            std::filesystem::remove_all(data_);
    }

    std::filesystem::path data_;
};

TEST_F(CutsceneWindow, IntroFramesAppearInTheMiddleOfTheVesaScreen)
{
    // Frame 1: left half colour 1, right half colour 2; frame 2 paints a box in colour 3 over it.
    std::vector<uint8_t> first(kWidth * kHeight), second;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            first[y * kWidth + x] = x < kWidth / 2 ? 1 : 2;
    second = first;
    for (int y = 80; y < 120; ++y)
        for (int x = 100; x < 140; ++x)
            second[y * kWidth + x] = 3;
    fixtures::FliFrame f1, f2;
    f1.chunks.push_back(fixtures::fli_brun(first.data()));
    f2.chunks.push_back(fixtures::fli_delta(first.data(), second.data()));
    ASSERT_TRUE(fixtures::archive_save((data_ / "SCENE.ZIN").string(), fixtures::fli_file({f1, f2})));

    SoundFlag = 0;
    CDMusicFlag = 0;
    JoystickEnable = 0;
    for (auto& k : KeyCode)
        k = 0;
    initTimer();
    changeTime(14914);
    initVESAMode(0x101);
    setVESAMode(0x101);
    // The callers set the DAC before playing: black, red, green, blue.
    for (unsigned char& c : Palette)
        c = 0;
    Palette[3] = 63;
    Palette[7] = 63;
    Palette[11] = 63;
    setPalette();

    playVisualFLI("SCENE.ZIN");
    run_for(300);

    Screenshot shot = photograph();
    ASSERT_EQ(shot.width, 960);   // 640x480 shown at 1.5 times on a 1280x1024 screen
    ASSERT_EQ(shot.height, 720);
    // Animation pixel (x, y) is screen pixel (160 + x, 140 + y), window pixel 1.5 times that.
    auto at = [&](int x, int y) { return shot.at((160 + x) * 3 / 2 + 1, (140 + y) * 3 / 2 + 1); };
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    EXPECT_EQ(at(300, 190), 0x00FF00u);
    EXPECT_EQ(at(120, 100), 0x0000FFu) << "the second frame is the one left on screen";
    EXPECT_EQ(shot.at(60, 60), 0x000000u) << "outside the animation the screen was cleared";
    EXPECT_EQ(shot.at(900, 680), 0x000000u);
}

}  // namespace
