#include "engine/video/screen.h"

#include <cstring>

#include "engine/system/run_settings.h"
#include "engine/video/tile_renderer.h"
#include "platform/pc.h"

unsigned char* VirtualBuffer = nullptr;
int ViewX = 0, ViewY = 0;
int SCRHeight = 200;
void (*setViewPTR)() = nullptr;
void (*bltViewPagePTR)(int) = nullptr;
int SDPositionY = 0, HeatGaugeBorderY = 0, EnergyBarBorderY = 0, CharNumY = 0;
unsigned char* HeatGaugeOffsetY = nullptr;
unsigned char* EnergyBarOffsetY = nullptr;
unsigned short CurrentVideoMode = 3;

namespace {

constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint8_t kRetrace = 0x08;
constexpr int kWidth = 320;
constexpr int kHeight = 200;

void copyWindow(int rowOffset)
{
    uint8_t* video = pc_video();
    const unsigned char* source = VirtualBuffer + rowOffset * SCREEN_STRIDE;
    for (int row = 0; row < kHeight; ++row)
        std::memcpy(video + row * kWidth, source + row * SCREEN_STRIDE, kWidth);
}

// A frame lasts about 14 ms and every port read costs about a microsecond, so a second's worth
// of reads means there is no retrace signal at all; the copy is done either way.
constexpr int kRetracePolls = 1000000;

void waitRetrace(bool inRetrace)
{
    for (int i = 0; i < kRetracePolls; ++i)
        if (((pc_inb(kInputStatus) & kRetrace) != 0) == inRetrace)
            return;
}

}  // namespace

void setVGAMode(unsigned short mode)
{
    PCRegs regs;
    regs.eax = mode & 0xFF;   // AH = 00h, set video mode
    pc_int86(0x10, regs);
    CurrentVideoMode = mode;
}

void setBorderColor(unsigned char colour)
{
    PCRegs regs;
    regs.eax = 0x1001;
    regs.ebx = static_cast<uint32_t>(colour) << 8;   // BH = overscan colour
    pc_int86(0x10, regs);
}

void clearVGA()
{
    std::memset(pc_video(), 0, kWidth * kHeight);
}

void setScreenSize(char)
{
    setViewPTR = setView1;
    bltViewPagePTR = bltViewPage;
    SCRHeight = 200;
    SDPositionY = 175;
    HeatGaugeBorderY = 190;
    EnergyBarBorderY = 180;
    CharNumY = 180;
    HeatGaugeOffsetY = VirtualBuffer + 192 * SCREEN_STRIDE;
    EnergyBarOffsetY = VirtualBuffer + 182 * SCREEN_STRIDE;
}

void bltViewPage(int rowOffset)
{
    // The margins hold 67 rows above and below the window; a larger shake would read outside the
    // buffer.
    if (rowOffset > SCREEN_MARGIN_Y)
        rowOffset = SCREEN_MARGIN_Y;
    if (rowOffset < -SCREEN_MARGIN_Y)
        rowOffset = -SCREEN_MARGIN_Y;
    pc_cli();
    copyWindow(rowOffset);
    waitRetrace(false);
    pc_sti();
}

void bltViewPage2()
{
    waitRetrace(true);
    copyWindow(0);
    waitRetrace(false);
}
