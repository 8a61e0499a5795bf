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
#include "tests/platform/x_display.h"

namespace {

using namespace xdisplay;
using SdlWindow = SdlWindowTest;

void set_dac(uint8_t index, uint8_t r, uint8_t g, uint8_t b)
{
    pc_outb(0x3C8, index);
    pc_outb(0x3C9, r);
    pc_outb(0x3C9, g);
    pc_outb(0x3C9, b);
}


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
