// A private X display for tests that photograph the SDL window: an Xvfb of their own, xwd
// screenshots reduced to 0xRRGGBB, and a way to let the machine run in wall-clock time.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/present/sdl_presenter.h"

extern char** environ;

namespace xdisplay {

// An Xvfb of our own, on whatever display number is free.
class PrivateXServer {
public:
    ~PrivateXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The display name (":N"), or "" with `why` filled in when no X server could start.
    std::string start(std::string& why)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "pipe failed";
            return "";
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp", "-terminate", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int error = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (error != 0) {
            pid_ = -1;
            close(fds[0]);
            why = std::string("Xvfb could not be started: ") + std::strerror(error);
            return "";
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 60000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb started but offered no display";
            return "";
        }
        return ":" + number;
    }

private:
    pid_t pid_ = -1;
};

// A screenshot in xwd's format (as the X server hands it out), reduced to 0xRRGGBB.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t be32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

inline int shift_of(uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Photographs the window called `title` on `display`; false with `why` on failure.
inline bool take_screenshot(const std::string& display, const std::string& title, Screenshot& shot, std::string& why)
{
    const std::string command = "xwd -silent -display " + display + " -name '" + title + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        why = "cannot run xwd";
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    const int status = pclose(pipe);
    if (status != 0 || data.size() < 100) {
        why = "xwd failed (is x11-apps installed?), status " + std::to_string(status);
        return false;
    }
    const uint32_t header_size = be32(&data[0]);
    const uint32_t format = be32(&data[8]);
    const uint32_t width = be32(&data[16]), height = be32(&data[20]);
    const uint32_t byte_order = be32(&data[28]);
    const uint32_t bits_per_pixel = be32(&data[44]);
    const uint32_t bytes_per_line = be32(&data[48]);
    const uint32_t red = be32(&data[56]), green = be32(&data[60]), blue = be32(&data[64]);
    const uint32_t colours = be32(&data[76]);
    const size_t start = size_t{header_size} + size_t{colours} * 12;
    if (format != 2 || bits_per_pixel != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 ||
        bytes_per_line < width * 4 || start + size_t{bytes_per_line} * height > data.size()) {
        why = "unexpected xwd image layout";
        return false;
    }
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.rgb.resize(size_t{width} * height);
    const int red_shift = shift_of(red), green_shift = shift_of(green), blue_shift = shift_of(blue);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &data[start + size_t{y} * bytes_per_line + x * 4];
            const uint32_t v = byte_order == 0 ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                                               : be32(p);
            const uint32_t r = (v & red) >> red_shift, g = (v & green) >> green_shift, b = (v & blue) >> blue_shift;
            shot.rgb[size_t{y} * width + x] = r << 16 | g << 8 | b;
        }
    }
    return true;
}

// Pixels that differ between two shots of the same size inside a box given in the pixels of a
// 320 x 200 picture, which the window shows stretched over its whole size.
inline int changed_in(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    auto column = [&](int x) { return std::clamp(x, 0, 320) * a.width / 320; };
    auto row = [&](int y) { return std::clamp(y, 0, 200) * a.height / 200; };
    int n = 0;
    for (int y = row(y0); y < row(y1); ++y)
        for (int x = column(x0); x < column(x1); ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

inline std::string window_title()
{
    std::string title = program_invocation_short_name;
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

// Lets the machine run (and the presenter draw) for `ms` milliseconds of wall-clock time.
inline void run_for(unsigned ms)
{
    const uint64_t end = pc_time_us() + ms * 1000ull;
    while (pc_time_us() < end)
        pc_idle();
}

// A test whose machine is shown by the SDL presenter in a window on its own X display; it skips
// where no X server can start.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        display_ = xserver_.start(why);
        if (display_.empty())
            GTEST_SKIP() << "No X server could start, so the window cannot be photographed: " << why;
        setenv("DISPLAY", display_.c_str(), 1);
        // The software renderer gives the same pixels on every machine.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // Its picture goes to the X server as an image. Otherwise SDL first opens a GL context to see
        // whether GL would show it faster, which loads a GL driver for nothing (on Xvfb, Mesa's, with
        // LLVM and its worker threads). LLVM's thread-local block, made on the main thread, can then
        // lie where the sanitized build's leak checker (GCC 12's) takes it for an old C library's
        // layout: it reads a made-up size from the bytes before the block and crashes scanning that
        // at exit, after every test has passed.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        presenter_ = pc::make_sdl_presenter();
        ASSERT_NE(presenter_, nullptr) << "the SDL presenter cannot open a window on " << display_;
        pc::reset_machine(presenter_.get());
    }

    void TearDown() override
    {
        // A typist still waiting must not outlive its test: display numbers are reused, and its
        // keys would land in a later test's window.
        for (pid_t group : typists_)
            kill(-group, SIGKILL);
        typists_.clear();
        if (presenter_) {
            pc::reset_machine(nullptr);
            presenter_.reset();
        }
    }

    int run_on_display(const std::string& command)
    {
        return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str());
    }

    // Runs a shell script on the display in the background, in a process group of its own that
    // the test's end kills, with whatever it has started (sleep, xdotool).
    void run_in_background(const std::string& script)
    {
        std::string quoted;
        for (char c : script)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        // The script's shell reports its own pid: after setsid that is its process group.
        const std::string command = "DISPLAY=" + display_ + " setsid sh -c 'echo $$; exec >/dev/null 2>&1; " +
                                    quoted + "' </dev/null &";
        FILE* out = popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        int pid = 0;
        const int read = std::fscanf(out, "%d", &pid);
        pclose(out);
        ASSERT_TRUE(read == 1 && pid > 0) << "the background typist did not start";
        typists_.push_back(static_cast<pid_t>(pid));
    }

    Screenshot photograph()
    {
        Screenshot shot;
        std::string why;
        EXPECT_TRUE(take_screenshot(display_, window_title(), shot, why)) << why;
        return shot;
    }

    PrivateXServer xserver_;
    std::string display_;
    std::unique_ptr<pc::Presenter> presenter_;
    std::vector<pid_t> typists_;
};

}  // namespace xdisplay
