// Both programs, as built, start and end cleanly on the headless machine.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
        EXPECT_EQ(run(build / program, {"ZINDLE_PRESENTER=headless", "ZINDLE_DATA=" + data.string(),
                                        "ZINDLE_INPUT=" + (work / "input").string()}),
                  0)
            << program;
    }
    fs::remove_all(work);
}

TEST(Programs, UnknownPresenterIsRefused)
{
    EXPECT_EQ(run(fs::path(ZINDLE_BUILD_DIR) / "zindle", {"ZINDLE_PRESENTER=vga"}), 1);
}

}  // namespace
