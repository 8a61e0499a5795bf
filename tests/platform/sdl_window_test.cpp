// The SDL presenter seen from outside, on a private X display (Xvfb): a mode 13h picture drawn
// through the DAC, photographed with xwd, must fill the window at 4:3 with bars where the window
// has another shape, and follow the DAC and video memory as they change; keys pressed through the
// X server (xdotool) must reach the program as the PC's scan codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/present/sdl_presenter.h"

extern char** environ;

namespace {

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
        while (poll(&p, 1, 15000) > 0) {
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

uint32_t be32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

int shift_of(uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Photographs the window called `title` on `display`; false with `why` on failure.
bool take_screenshot(const std::string& display, const std::string& title, Screenshot& shot, std::string& why)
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

std::string window_title()
{
    std::string title = program_invocation_short_name;
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

// Lets the machine run (and the presenter draw) for `ms` milliseconds of wall-clock time.
void run_for(unsigned ms)
{
    const uint64_t end = pc_time_us() + ms * 1000ull;
    while (pc_time_us() < end)
        pc_idle();
}

void set_dac(uint8_t index, uint8_t r, uint8_t g, uint8_t b)
{
    pc_outb(0x3C8, index);
    pc_outb(0x3C9, r);
    pc_outb(0x3C9, g);
    pc_outb(0x3C9, b);
}

class SdlWindow : public testing::Test {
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
        presenter_ = pc::make_sdl_presenter();
        ASSERT_NE(presenter_, nullptr) << "the SDL presenter cannot open a window on " << display_;
        pc::reset_machine(presenter_.get());
    }

    void TearDown() override
    {
        if (presenter_) {
            pc::reset_machine(nullptr);
            presenter_.reset();
        }
    }

    int run_on_display(const std::string& command)
    {
        return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str());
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
};

constexpr uint32_t kBlack = 0x000000;

// Four quadrants in four DAC colours: the quadrant borders show where source rows and columns
// land, so a picture stretched without the 1.2 correction or placed off-centre is caught.
void draw_quadrants()
{
    PCRegs regs;
    regs.eax = 0x13;
    pc_int86(0x10, regs);
    set_dac(1, 63, 0, 0);
    set_dac(2, 0, 42, 0);
    set_dac(3, 21, 21, 63);
    set_dac(4, 63, 63, 10);
    uint8_t* video = pc_video();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            video[y * 320 + x] = static_cast<uint8_t>(1 + (x >= 160) + 2 * (y >= 100));
}

struct Probe {
    int x, y;
    uint32_t rgb;
};

void expect_probes(const Screenshot& shot, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes) {
        ASSERT_LT(p.x, shot.width);
        ASSERT_LT(p.y, shot.height);
        EXPECT_EQ(shot.at(p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
    }
}

TEST_F(SdlWindow, ModeThirteenFillsFourThreeWithBars)
{
    draw_quadrants();
    run_for(300);
    Screenshot shot = photograph();
    ASSERT_EQ(shot.width, 960);  // the first size on a 1280x1024 screen
    ASSERT_EQ(shot.height, 720);
    expect_probes(shot, {{2, 2, 0xFF0000}, {477, 357, 0xFF0000}, {483, 357, 0x00AA00},
                         {477, 363, 0x5555FF}, {957, 717, 0xFFFF28}});

    pc::sdl_resize_window(*presenter_, 1000, 600);
    run_for(300);
    shot = photograph();
    ASSERT_EQ(shot.width, 1000);
    ASSERT_EQ(shot.height, 600);
    // 800x600 in the middle: source column 160 at x = 100 + 400, row 100 at y = 300.
    expect_probes(shot, {
                            {50, 300, kBlack},      {97, 300, kBlack},     {950, 300, kBlack},
                            {903, 300, kBlack},     {103, 3, 0xFF0000},    {496, 296, 0xFF0000},
                            {504, 296, 0x00AA00},   {896, 3, 0x00AA00},    {103, 596, 0x5555FF},
                            {496, 304, 0x5555FF},   {504, 304, 0xFFFF28},  {896, 596, 0xFFFF28},
                        });

    pc::sdl_resize_window(*presenter_, 640, 800);
    run_for(300);
    shot = photograph();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 800);
    // 640x480 from y = 160: row 100 at y = 400.
    expect_probes(shot, {
                            {320, 80, kBlack},     {320, 157, kBlack},   {320, 720, kBlack},
                            {320, 643, kBlack},    {3, 163, 0xFF0000},   {316, 396, 0xFF0000},
                            {324, 396, 0x00AA00},  {3, 404, 0x5555FF},   {636, 636, 0xFFFF28},
                        });
}

// Palette fades change only the DAC, some screens write video memory without any port access:
// the window follows both.
TEST_F(SdlWindow, PictureFollowsDacAndVideoMemory)
{
    draw_quadrants();
    run_for(200);
    pc::sdl_resize_window(*presenter_, 640, 480);
    run_for(300);
    expect_probes(photograph(), {{100, 100, 0xFF0000}, {500, 400, 0xFFFF28}});

    set_dac(1, 0, 0, 32);
    run_for(300);
    expect_probes(photograph(), {{100, 100, 0x000082}, {500, 400, 0xFFFF28}});

    uint8_t* video = pc_video();
    for (int y = 150; y < 200; ++y)
        for (int x = 240; x < 320; ++x)
            video[y * 320 + x] = 2;
    run_for(300);
    expect_probes(photograph(), {{100, 100, 0x000082}, {600, 460, 0x00AA00}, {340, 300, 0xFFFF28}});
}

// What the program's keyboard handler receives, one byte per interrupt, as on the PC.
std::vector<uint8_t> g_key_bytes;
void record_key_byte()
{
    g_key_bytes.push_back(pc_inb(0x60));
    pc_outb(0x20, 0x20);
}

// Real key events, made by the X server's test extension, arrive as set-1 scan codes: grey keys
// E0h-prefixed, Alt+Enter kept by the window, a held key repeating its make code.
TEST_F(SdlWindow, KeysArriveAsSetOneScanCodes)
{
    draw_quadrants();
    run_for(200);
    g_key_bytes.clear();
    pc_setvect(0x09, record_key_byte);
    const std::string xdotool = "xdotool search --name '" + window_title() + "' windowfocus --sync ";
    ASSERT_EQ(run_on_display(xdotool + "key a Up KP_Enter alt+Return F12"), 0) << "is xdotool installed?";
    run_for(300);
    EXPECT_EQ(g_key_bytes, (std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0x1C, 0xE0, 0x9C,
                                                 0x38, 0xB8, 0x58, 0xD8}));

    g_key_bytes.clear();
    ASSERT_EQ(run_on_display(xdotool + "keydown b"), 0);
    run_for(1200);  // past the X server's typematic delay
    ASSERT_EQ(run_on_display(xdotool + "keyup b"), 0);
    run_for(200);
    ASSERT_GE(g_key_bytes.size(), 4u) << "a held key must repeat";
    EXPECT_EQ(g_key_bytes.back(), 0xB0);
    g_key_bytes.pop_back();
    for (uint8_t byte : g_key_bytes)
        EXPECT_EQ(byte, 0x30);
}

}  // namespace
