// The game program as built, started as the play command starts it, on the data set the build
// writes. (The game's order played by keys is the test player's: tests/player/.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/play/stage_machine.h"

namespace {

// The program as the play command starts it: the data the build writes, the headless presenter
// with a script of keys (Enter through the logo, the title, the key and hero selects), the
// capture log of every picture, and a quit half a minute in.
class BuiltProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("zindle-journey-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program with `script` as its input; its exit status, -1 if it did not end normally.
    int run(const std::string& script)
    {
        const std::string input = (dir_ / "input.txt").string();
        std::ofstream(input) << script;
        const std::string program = std::string(ZINDLE_BUILD_DIR) + "/zindle";
        const std::string env[] = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + std::string(ZINDLE_BUILD_DIR) + "/data",
                                   "ZINDLE_INPUT=" + input, "ZINDLE_CAPTURE=" + (dir_ / "capture").string(),
                                   "ASAN_OPTIONS=detect_leaks=1", "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const std::string out = (dir_ / "stdout.txt").string();
        const pid_t child = ::fork();
        if (child == 0) {
            std::FILE* f = std::freopen(out.c_str(), "w", stdout);
            (void)f;
            char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The capture log: one line per changed picture, "<n> <ms> <mode>h <hash>".
    struct Picture {
        double ms;
        std::string mode;
    };
    std::vector<Picture> captured() const
    {
        std::vector<Picture> pictures;
        std::ifstream log(dir_ / "capture" / "frames.log");
        long long n = 0;
        std::string hash;
        Picture p;
        while (log >> n >> p.ms >> p.mode >> hash)
            pictures.push_back(p);
        return pictures;
    }
    std::string printed() const
    {
        std::ifstream in(dir_ / "stdout.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir_;
};

TEST_F(BuiltProgram, StartsHeadlessOnTheBuiltDataAndPlaysTheFirstStage)
{
    std::string script;
    for (int ms = 1000; ms <= 25000; ms += 700)
        script += stagetest::stroke(ms, "Enter");
    script += "40000 quit\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(printed(), "\nThanks for Playing Vintry ZINDLE!");

    // The title in the VESA mode, then the game in mode 13h until the quit: the first stage's
    // frames, a picture changing all along.
    const std::vector<Picture> pictures = captured();
    size_t title = pictures.size();
    for (size_t n = 0; n < pictures.size(); ++n)
        if (pictures[n].mode == "101h")
            title = n;
    ASSERT_LT(title + 1, pictures.size()) << "the title was shown and left";
    int game = 0;
    for (size_t n = title + 1; n < pictures.size(); ++n)
        game += pictures[n].mode == "013h";
    EXPECT_EQ(game, static_cast<int>(pictures.size() - title - 1));
    EXPECT_GT(game, 1000);
    EXPECT_GT(pictures.back().ms - pictures[title + 1].ms, 20000);
}

}  // namespace
