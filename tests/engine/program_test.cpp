// The game program end to end, headless, on the synthetic data set: start-up, the logo, the intro
// and the title's exit row, then the shutdown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/files/config_writer.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/images/fli_writer.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/fixtures/art/title_order.h"

namespace {

namespace fs = std::filesystem;

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zindle-program-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fixtures::dataset_save_archives(dir_.string());
        for (const char* name : {"MOXA.ZIN", "SCENE.ZIN"})
            fixtures::archive_save((dir_ / name).string(), fixtures::fli_demo(40, 0).file);
        fixtures::archive_save((dir_ / "titlexy.dat").string(), fixtures::title_order_file(fixtures::title_order()));
        // Enter cuts the logo's hold and ends the intro; the title's menu is up by 20 s.
        input({{1800, "Enter"}, {6000, "Enter"}, {20000, "Up"}, {20500, "Enter"}});
        fixtures::ConfigRecord config;
        config.version = 0;
        cfg_ = fixtures::config_bytes(config);
        fixtures::archive_save((dir_ / "zindle.cfg").string(), cfg_);
        fixtures::disc_save(dir_.string(), "GAME", {{.audio = false}, {}, {}});
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The input script: each key pressed at its time (ms) and let go 100 ms later.
    void input(const std::vector<std::pair<int, std::string>>& taps)
    {
        std::ofstream script(dir_ / "input.txt");
        for (const auto& [ms, key] : taps)
            script << ms << " press " << key << "\n" << ms + 100 << " release " << key << "\n";
    }

    // Runs the game with the given extra environment; returns its exit status and output.
    int run(const std::string& env, std::string& output)
    {
        const fs::path out = dir_ / "output.txt";
        std::string command = "env ZINDLE_PRESENTER=headless ZINDLE_DATA='" + dir_.string() + "' ZINDLE_INPUT='" +
                              (dir_ / "input.txt").string() + "' " + env + " '" +
                              (fs::path(ZINDLE_BUILD_DIR) / "zindle").string() + "' > '" + out.string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    fixtures::Bytes cfg_;
};

TEST_F(Program, RunsTheLogoIntroAndTitleToTheExitRow)
{
    std::string output;
    EXPECT_EQ(run("", output), 0);
    EXPECT_EQ(output, "\nThanks for Playing Vintry ZINDLE!");
}

TEST_F(Program, ANewGameReachesStageZeroAndAQuitLeadsStraightBackToTheTitle)
{
    // Title: one player; key selection: new game; hero select: hero 2; in the stage Esc and Enter
    // (quit); the title again without the logo, and its exit row.
    input({{1800, "Enter"}, {6000, "Enter"}, {20000, "Enter"}, {23000, "Enter"}, {27000, "Right"},
           {29500, "Enter"}, {40000, "Esc"}, {41000, "Enter"}, {60000, "Up"}, {60500, "Enter"}});
    const fs::path capture = dir_ / "capture";
    fs::create_directories(capture);
    std::string output;
    EXPECT_EQ(run("ZINDLE_CAPTURE='" + capture.string() + "'", output), 0);
    EXPECT_EQ(output, "\nThanks for Playing Vintry ZINDLE!");
    // The video modes in the order they were shown: logo, intro and title, the stage, the title.
    std::ifstream log(capture / "frames.log");
    std::vector<std::string> modes;
    for (std::string line; std::getline(log, line);) {
        std::istringstream fields(line);
        std::string frame, ms, mode;
        if (fields >> frame >> ms >> mode && (modes.empty() || modes.back() != mode))
            modes.push_back(mode);
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"013h", "101h", "013h", "101h"}));
}

TEST_F(Program, RefusesToRunWithoutACdRomDrive)
{
    std::string output;
    EXPECT_EQ(run("ZINDLE_CDROM=none", output), 1);
    EXPECT_EQ(output, "\nCD-Rom Drive is not installed!");
}

TEST_F(Program, StartsTheSetupProgramWhenThereIsNoConfiguration)
{
    fs::remove(dir_ / "zindle.cfg");
    fixtures::archive_save((dir_ / "made.cfg").string(), cfg_);
    const fs::path programs = dir_ / "programs";
    fs::create_directories(programs);
    std::ofstream(programs / "vzsetup") << "#!/bin/sh\necho setup ran\ncp '" << (dir_ / "made.cfg").string()
                                        << "' '" << (dir_ / "zindle.cfg").string() << "'\n";
    ::chmod((programs / "vzsetup").c_str(), 0755);
    std::string output;
    EXPECT_EQ(run("ZINDLE_PROGRAM_DIR='" + programs.string() + "'", output), 0);
    EXPECT_EQ(output, "setup ran\n\nThanks for Playing Vintry ZINDLE!");
}

}  // namespace
