/*
 * Draws through an off-screen buffer: showBackGround puts the picture into VirtualVideo, and
 * VideoCopyAll then copies the visible window to video memory. showBackGroundPart bypasses the
 * buffer, so the next VideoCopyAll replaces what it drew. Both buffers are null until
 * InitialVirtualVideo runs and again after DestroyVirtualVideo, so the copies belong between the
 * two. A change to Palette shows only after setPalette or fadeInOutBlack.
 */
#include "setup/video.h"

#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "setup/driver.h"
#include "setup/light.h"

uint8_t* VirtualVideo = nullptr;
uint8_t* BackGround = nullptr;
uint8_t Palette[768];

void setVGAMode(int mode)
{
    PCRegs r;
    r.eax = static_cast<uint32_t>(mode) & 0xFF;
    pc_int86(0x10, r);
}

void setBorderColor(int colour)
{
    PCRegs r;
    r.eax = 0x1001;
    r.ebx = (static_cast<uint32_t>(colour) & 0xFF) << 8;
    pc_int86(0x10, r);
}

void InitialVirtualVideo()
{
    VirtualVideo = static_cast<uint8_t*>(std::calloc(VIRTUAL_SIZE, 1));
    BackGround = static_cast<uint8_t*>(std::calloc(SCREEN_WIDTH * SCREEN_HEIGHT, 1));
    if (!VirtualVideo || !BackGround)
        ErrorMsg("Video memory initial error!");
}

void DestroyVirtualVideo()
{
    std::free(VirtualVideo);
    std::free(BackGround);
    VirtualVideo = nullptr;
    BackGround = nullptr;
}

void VideoCopyAll()
{
    uint8_t* video = pc_video();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        std::memcpy(video + y * SCREEN_WIDTH, VirtualVideo + VISIBLE_OFFSET + y * VIRTUAL_WIDTH,
                    SCREEN_WIDTH);
    ++e_lightnum;
}

void showBackGround()
{
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        std::memcpy(VirtualVideo + VISIBLE_OFFSET + y * VIRTUAL_WIDTH, BackGround + y * SCREEN_WIDTH,
                    SCREEN_WIDTH);
}

void showBackGroundPart(int x1, int y1, int x2, int y2)
{
    // Clipping turns a rectangle wholly off the screen into an empty one, such as x 330 to 340
    // becoming 330 to 319, and nothing is copied.
    if (x1 < 0)
        x1 = 0;
    if (y1 < 0)
        y1 = 0;
    if (x2 >= SCREEN_WIDTH)
        x2 = SCREEN_WIDTH - 1;
    if (y2 >= SCREEN_HEIGHT)
        y2 = SCREEN_HEIGHT - 1;
    if (x1 > x2 || y1 > y2)
        return;
    uint8_t* video = pc_video();
    for (int y = y1; y <= y2; ++y)
        std::memcpy(video + y * SCREEN_WIDTH + x1, BackGround + y * SCREEN_WIDTH + x1,
                    static_cast<size_t>(x2 - x1 + 1));
}

static void loadDac(const uint8_t* values, int percent)
{
    // The index is set once; the DAC moves to the next colour after three bytes, so 768 writes
    // fill all 256. At 50 percent a 63 goes out as 31, and null values give black.
    pc_outb(0x3C8, 0);
    for (int i = 0; i < 768; ++i)
        pc_outb(0x3C9, static_cast<uint8_t>(values ? values[i] * percent / 100 : 0));
}

void setBlackPalette()
{
    loadDac(nullptr, 0);
}

void setPalette()
{
    loadDac(Palette, 100);
}

void fadeInOutBlack(int percent)
{
    loadDac(Palette, percent);
}
