/*
 * Drives a banked 640 x 480 screen of one byte per pixel through the VESA BIOS. vbe fills a
 * register block and IntDPMIvesa has the DPMI host run the real-mode interrupt with it; the answer
 * stays in Rmivesa until the next call. Drawing, apart from the full clear, ends in putSpan, which
 * clips and changes banks as needed. initVESAMode must run before any bank is selected, because it
 * finds the BankShift that the bank calls use.
 */
#include "engine/video/vesa.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/files/archives.h"
#include "engine/system/fatal.h"
#include "engine/files/graphics_formats.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"

char BankShift = 0;
char DualBank = 0;
// selectBank skips the BIOS call when the bank wanted equals this copy, so code that calls
// setVESABank directly must update it too.
unsigned short CurBank = 0;
// Real-mode segment of the low-memory block that receives the BIOS's answers; 0 means no block is
// held.
unsigned short RealSegPtr = 0;
PCRealModeCall Rmivesa = {};

namespace {

constexpr uint32_t kWindow = 0x10000;
constexpr int kScreenBytes = VESA_WIDTH * VESA_HEIGHT;
constexpr uint16_t kVbeOk = 0x004F;
constexpr size_t kPcxHeader = 128;
constexpr size_t kPcxPalette = 768;

// Protected-mode selector of the same block, which the DPMI host needs to free it.
uint16_t RealSelector = 0;

void vbe(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    // Clearing first keeps registers of the previous call out of this one. ES:EDI then points at
    // the start of the low-memory block, where the information calls store their result.
    Rmivesa = {};
    Rmivesa.eax = ax;
    Rmivesa.ebx = bx;
    Rmivesa.ecx = cx;
    Rmivesa.edx = dx;
    Rmivesa.es = RealSegPtr;
    Rmivesa.edi = 0;
    IntDPMIvesa();
}

void selectBank(unsigned short bank)
{
    if (bank != CurBank) {
        setVESABank(bank);
        CurBank = bank;
    }
}

// Writes `len` bytes from screen offset `offset` on, from `src` or, without one, of `fill`,
// switching banks where the span crosses a window boundary. What lies off the 640 x 480 screen
// is not written.
void putSpan(long offset, long len, const unsigned char* src, unsigned char fill)
{
    // With offset -3 and len 10, src moves on by 3 and 7 bytes are written from offset 0.
    if (offset < 0) {
        if (src)
            src -= offset;
        len += offset;
        offset = 0;
    }
    if (len > kScreenBytes - offset)
        len = kScreenBytes - offset;
    while (len > 0) {
        // Offset 65530 with len 10 writes 6 bytes at the end of bank 0, then 4 at the start of
        // bank 1.
        selectBank(static_cast<unsigned short>(offset >> 16));
        uint32_t at = static_cast<uint32_t>(offset) & (kWindow - 1);
        long part = std::min<long>(len, static_cast<long>(kWindow - at));
        // Only the bytes written are taken from the window.
        unsigned char* dest = pc_mem(PC_VIDEO + at, static_cast<uint32_t>(part));
        if (src) {
            std::memcpy(dest, src, static_cast<size_t>(part));
            src += part;
        } else {
            std::memset(dest, fill, static_cast<size_t>(part));
        }
        offset += part;
        len -= part;
    }
}

long screenOffset(int x, int y) { return static_cast<long>(y) * VESA_WIDTH + x; }

}  // namespace

// A block still held must be freed first, since its segment and selector are overwritten here. 512
// bytes make 527 / 16 = 32 paragraphs. The carry flag reports failure, which callers see as
// RealSegPtr being 0.
void alloc_realmode(unsigned short size)
{
    PCRegs r;
    r.eax = 0x0100;
    r.ebx = (size + 15u) / 16u;   // the service counts 16-byte paragraphs
    pc_int86(0x31, r);
    if (r.cflag) {
        RealSegPtr = 0;
        RealSelector = 0;
        return;
    }
    RealSegPtr = static_cast<unsigned short>(r.eax);
    RealSelector = static_cast<unsigned short>(r.edx);
}

void freemem_realmode()
{
    if (!RealSegPtr)
        return;
    PCRegs r;
    r.eax = 0x0101;
    r.edx = RealSelector;
    pc_int86(0x31, r);
    // Zeroing the segment makes a second call do nothing.
    RealSegPtr = 0;
    RealSelector = 0;
}

// DPMI service 0300h simulates real-mode interrupt BX, here 10h, with CX = 0 words copied to its
// stack. It loads the registers from Rmivesa and stores them back afterwards, which is how callers
// of vbe can test eax.
void IntDPMIvesa()
{
    PCRegs r;
    r.eax = 0x0300;
    r.ebx = 0x10;
    r.ecx = 0;
    r.pm_pointer = &Rmivesa;
    pc_int86(0x31, r);
}

// `info` may be null to ask only whether the BIOS answers, as isVESA does.
char getVesaInfo(VESAINFO* info)
{
    alloc_realmode(512);
    if (!RealSegPtr)
        return 0;
    vbe(0x4F00);
    bool ok = (Rmivesa.eax & 0xFFFF) == kVbeOk;
    // A real-mode segment times 16 is its linear address. The copy has to come before the block is
    // freed.
    if (ok && info)
        std::memcpy(info->data, pc_mem(static_cast<uint32_t>(RealSegPtr) << 4, sizeof info->data),
                    sizeof info->data);
    freemem_realmode();
    return ok ? 1 : 0;
}

char isVESA() { return getVesaInfo(nullptr); }

// Unlike in getVesaInfo, `info` must not be null; on failure it is left untouched.
char getModeInfo(unsigned short mode, VESAMODEINFO* info)
{
    alloc_realmode(512);
    if (!RealSegPtr)
        return 0;
    vbe(0x4F01, 0, mode);
    bool ok = (Rmivesa.eax & 0xFFFF) == kVbeOk;
    if (ok)
        std::memcpy(info, pc_mem(static_cast<uint32_t>(RealSegPtr) << 4, sizeof *info), sizeof *info);
    freemem_realmode();
    return ok ? 1 : 0;
}

// Finds n so that granularity, in kilobytes, times 2^n is the 64 KB of one bank: 64 gives 0, 16
// gives 2, 1 gives 6. Values such as 0 or 48 give -1.
int vesaBankShift(unsigned granularity)
{
    for (int n = 0; n <= 6; ++n)
        if (granularity != 0 && (granularity << n) == 64)
            return n;
    return -1;
}

void initVESAMode(unsigned short mode)
{
    // Only reads the mode's properties and keeps what banking needs; the screen changes in
    // setVESAMode. Bit 0 of ModeAttributes says whether the hardware supports the mode.
    VESAMODEINFO info = {};
    if (!getModeInfo(mode, &info) || !(info.ModeAttributes & 1))
        fatalError("\nThis mode is not supported! in initVESAMode");
    // A granularity with no such shift cannot address the banks, so the mode is refused.
    int shift = vesaBankShift(info.WinGranularity);
    if (shift < 0)
        fatalError("\nThis mode is not supported! in initVESAMode");
    // Bit 0 of the attributes says whether window B exists.
    DualBank = (info.WinBAttributes & 1) ? 1 : 0;
    BankShift = static_cast<char>(shift);
}

char isDualBank() { return DualBank; }

void setVESAMode(unsigned short mode)
{
    vbe(0x4F02, mode);
    // The fatal path goes back to text mode from any mode but text.
    CurrentVideoMode = mode;
}

void setW_VESABank(unsigned short bank)
{
    // The BIOS counts window positions in units of granularity: with 16 KB units BankShift is 2,
    // so bank 3 is position 12. BX = 0 selects window A, and setR_VESABank passes 1 for window B.
    vbe(0x4F05, 0x0000, 0, static_cast<uint16_t>(bank << BankShift));
}

void setR_VESABank(unsigned short bank)
{
    vbe(0x4F05, 0x0001, 0, static_cast<uint16_t>(bank << BankShift));
}

void setVESABank(unsigned short bank)
{
    setW_VESABank(bank);
    setR_VESABank(bank);
}

void setVESAStart(unsigned short x, unsigned short y) { vbe(0x4F07, 0, x, y); }

// Sets the logical line length. screenOffset counts 640 bytes per line, so the drawing functions
// land in the wrong place under any other length.
void setVESAOffset(unsigned short pixels) { vbe(0x4F06, 0, pixels); }

void loadVESAScreenPCX(int entry, unsigned char* dest, unsigned char* palette, size_t destSize)
{
    std::vector<unsigned char> bytes = FMerg1.loadEntry(entry);
    if (palette) {
        // The picture's own palette is the entry's last 768 bytes, in 8-bit components.
        if (bytes.size() < kPcxHeader + kPcxPalette)
            fatalError("\n%s: Picture of entry %d is damaged!", FMerg1.name, entry);
        const unsigned char* rgb = bytes.data() + bytes.size() - kPcxPalette;
        // The DAC takes six bits per component, so 255 becomes 63.
        for (size_t i = 0; i < kPcxPalette; ++i)
            palette[i] = static_cast<unsigned char>(rgb[i] >> 2);
    }
    // Only the picture's own pixels are written: a buffer that just holds it is enough, and one
    // too small for it is refused.
    long width = 0, height = 0;
    if (!pcxSize(bytes.data(), bytes.size(), width, height))
        fatalError("\n%s: Picture of entry %d is damaged!", FMerg1.name, entry);
    size_t pixels = static_cast<size_t>(width * height);
    if (pixels > destSize || !decodePCX(bytes.data(), bytes.size(), dest, pixels))
        fatalError("\n%s: Picture of entry %d does not fit!", FMerg1.name, entry);
}

void drawImageBoxVESA(int x, int y, int w, int h, unsigned char* data)
{
    // The rows of `data` must follow each other without gaps, as w is also the stride.
    bltImageBoxVESA(x, y, 0, 0, w, h, w, data);
}

void bltImageBoxVESA(int x, int y, int sx, int sy, int w, int h, int stride, unsigned char* data)
{
    if (w <= 0)
        return;
    for (int row = 0; row < h; ++row)
        putSpan(screenOffset(x, y + row), w, data + static_cast<long>(sy + row) * stride + sx, 0);
}

void putPixelVESA(int x, int y, unsigned char c) { putSpan(screenOffset(x, y), 1, nullptr, c); }

void drawHLineVESA(int x, int y, int len, unsigned char c) { putSpan(screenOffset(x, y), len, nullptr, c); }

void drawVLineVESA(int x, int y, int len, unsigned char c)
{
    // Pixels of a column lie 640 bytes apart, so each needs a span of its own.
    for (int i = 0; i < len; ++i)
        putPixelVESA(x, y + i, c);
}

void drawBoxVESA(int x, int y, int w, int h, unsigned char c)
{
    // w and h are outer sizes: x = 10 with w = 5 puts the right edge at column 14. The corners are
    // drawn twice in the same colour.
    drawHLineVESA(x, y, w, c);
    drawHLineVESA(x, y + h - 1, w, c);
    drawVLineVESA(x, y, h, c);
    drawVLineVESA(x + w - 1, y, h, c);
}

namespace {

// The part of sprite n's rectangle at (x, y) that lies on the 640 x 480 screen.
struct ScreenRect {
    // x1 and y1 lie one past the last pixel: a sprite 20 wide at x = -5 gives x0 = 0 and x1 = 15.
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

ScreenRect spriteRect(const SPRITEDATA& s, int x, int y)
{
    return {std::max(x, 0), std::max(y, 0), std::min(x + s.width, VESA_WIDTH), std::min(y + s.height, VESA_HEIGHT)};
}

}  // namespace

// `background` is a whole 640-wide screen picture, read at the sprite's own screen position.
void putSpriteBufferToScreenVESA(int x, int y, int bank, int n, unsigned char* background)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (!s)
        return;
    ScreenRect r = spriteRect(*s, x, y);
    if (r.empty())
        return;
    // Composed off screen and copied in one pass, so the sprite never flickers over its background.
    int w = r.x1 - r.x0;
    int h = r.y1 - r.y0;
    std::vector<unsigned char> buf(static_cast<size_t>(w) * h);
    bltBuffer2Buffer(0, 0, r.x0, r.y0, w, h, background, VESA_WIDTH, buf.data(), w);
    // For a sprite cut at the left or top, these positions are negative, so its visible part lands
    // at the buffer's corner.
    putSpriteBuffer(buf.data(), w, x - r.x0, y - r.y0, bank, n, h);
    bltImageBoxVESA(r.x0, r.y0, 0, 0, w, h, w, buf.data());
}

// Erases what putSpriteBufferToScreenVESA drew, provided it gets the same position, bank and
// sprite, because both use the same clipped rectangle.
void restoreBufferToScreenVESA(int x, int y, int bank, int n, unsigned char* background)
{
    const SPRITEDATA* s = findSprite(bank, n);
    if (!s)
        return;
    ScreenRect r = spriteRect(*s, x, y);
    if (!r.empty())
        bltImageBoxVESA(r.x0, r.y0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, VESA_WIDTH, background);
}

void clearVESAScreen(unsigned char c)
{
    // Five banks hold 327680 bytes, enough for the screen's 307200; four would hold only 262144.
    for (unsigned short bank = 0; bank < 5; ++bank) {
        setVESABank(bank);
        std::memset(pc_video(), c, kWindow);
    }
    // setVESABank does not record the bank, so the last one selected is noted here for selectBank.
    CurBank = 4;
}
