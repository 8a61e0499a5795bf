// Both programs, as built, start and end cleanly on the headless machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/files/program_run.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// Runs a program with extra environment settings; its exit status, or -1 if it had to be killed.
int run(const fs::path& program, const std::vector<std::string>& settings)
{
    // The settings come first: a name found earlier wins.
    std::vector<std::string> env = settings;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -2;
    int status = 0;
    auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Programs, StartAndEndHeadless)
{
    fs::path build = ZINDLE_BUILD_DIR;
    fs::path work = fs::temp_directory_path() / ("zindle-programs-" + std::to_string(::getpid()));
    fs::create_directories(work);
    // Whatever the programs do, a minute of machine time later the script ends them.
    std::ofstream(work / "input") << "60000 quit\n";
    fs::path data = fs::exists(build / "data") ? build / "data" : work;
    for (const char* program : {"zindle", "vzsetup"}) {
        const fs::path sound = work / (std::string(program) + ".wav");
        EXPECT_EQ(run(build / program, {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + data.string(),
                                        "ZINDLE_INPUT=" + (work / "input").string(),
                                        "ZINDLE_SOUND_CAPTURE=" + sound.string()}),
                  0)
            << program;
        // The sound capture, written as the program ended, lasts as long as the run.
        SF_INFO info{};
        SNDFILE* file = sf_open(sound.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << program << ": " << sf_strerror(nullptr);
        sf_close(file);
        EXPECT_EQ(info.samplerate, 44100) << program;
        EXPECT_GE(info.frames, 60 * 44100) << program;
        EXPECT_LE(info.frames, 60 * 44100 + 441) << program;
    }
    fs::remove_all(work);
}

TEST(Programs, UnknownPresenterIsRefused)
{
    EXPECT_EQ(run(fs::path(ZINDLE_BUILD_DIR) / "zindle", {"ZINDLE_PRESENTER=vga"}), 1);
}

// Started from a shell with no display, the window cannot be shown: both programs say so and how
// to run without one, and stop, instead of running where no one sees them.
TEST(Programs, WithoutADisplayBothProgramsStopWithAWord)
{
    const fs::path work = fs::temp_directory_path() / ("zindle-nodisplay-" + std::to_string(::getpid()));
    fs::create_directories(work);
    for (const char* program : {"zindle", "vzsetup"}) {
        fixtures::ProgramSettings settings;
        settings.set = {"ZINDLE_PRESENTER=sdl", "ZINDLE_DATA=" + work.string()};
        settings.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        settings.seconds = 30;
        const fixtures::ProgramRun run = fixtures::run_program((fs::path(ZINDLE_BUILD_DIR) / program).string(),
                                                               work.string(), settings);
        EXPECT_EQ(run.status, 1) << program;
        EXPECT_NE(run.errors.find("Cannot open a window: "), std::string::npos) << program << ": " << run.errors;
        EXPECT_NE(run.errors.find("; run with ZINDLE_PRESENTER=headless"), std::string::npos) << run.errors;
    }
    fs::remove_all(work);
}

// A setting that cannot be used gets one line on stderr naming it and its value, and says whether
// the program stops or what it uses instead.
TEST(Programs, BadSettingsAreNamedWithTheirValues)
{
    const fs::path work = fs::temp_directory_path() / ("zindle-settings-" + std::to_string(::getpid()));
    fs::create_directories(work);
    std::ofstream(work / "input") << "3000 quit\n";
    const fs::path build = ZINDLE_BUILD_DIR;
    const std::string data = (fs::exists(build / "data") ? build / "data" : work).string();
    struct Case {
        const char* program;
        std::string name, value;
        int status;
        const char* words;   // after NAME="value":
    };
    // The data set's zindle.cfg names the card at 220h, so the jumpers keep that port: a card
    // elsewhere is not found and the game stops, as it would on that PC.
    const Case cases[] = {
        {"zindle", "ZINDLE_BLASTER", "A2Z0 I5 D1", 0, "\"A2Z0\" not understood; ignored, using A220 I5 D1"},
        {"zindle", "ZINDLE_BLASTER", "A220 I7 D9", 0, "\"D9\" not understood; ignored, using A220 I7 D1"},
        {"zindle", "ZINDLE_BLASTER_STRICT", "yes", 0, "neither 1 nor 0; ignored, using 0"},
        {"zindle", "ZINDLE_CD_LETTER", "12", 0, "not a drive letter; ignored, using D"},
        {"zindle", "ZINDLE_SOUND_CAPTURE", (work / "no" / "such.wav").string(), 0, "cannot write it"},
        {"zindle", "ZINDLE_INPUT", work.string(), 1, "not an input script file"},
        {"zindle", "ZINDLE_DATA", (work / "nowhere").string(), 1, "no such directory"},
        {"vzsetup", "ZINDLE_DATA", (work / "nowhere").string(), 1, "no such directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.name + "=" + c.value);
        fixtures::ProgramSettings settings;
        settings.set = {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + data, "ZINDLE_INPUT=" + (work / "input").string()};
        settings.set.insert(settings.set.begin(), c.name + "=" + c.value);   // the first wins
        settings.seconds = 60;
        const fixtures::ProgramRun run = fixtures::run_program((build / c.program).string(), work.string(), settings);
        EXPECT_EQ(run.status, c.status) << run.errors;
        const std::string named = c.name + "=\"" + c.value + "\": ";
        size_t lines = 0;
        std::istringstream errors(run.errors);
        for (std::string line; std::getline(errors, line);)
            if (line.find(c.name + "=") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(named + c.words), std::string::npos) << line;
            }
        EXPECT_EQ(lines, 1u) << run.errors;
    }
    fs::remove_all(work);
}

}  // namespace
