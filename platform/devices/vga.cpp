/*
 * Emulates the display side of a VGA card: palette ports, retrace status, INT 10h mode calls and a
 * banked window onto a larger video memory. In the VESA mode the pixels live in vram_ and the
 * program works on one bank through window memory, so touch_window copies bytes in before use and
 * write_back_window copies them out before a bank change or a frame. In mode 13h the window itself
 * is the picture.
 */
#include "platform/devices/vga.h"

#include "platform/board.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

// Components are six-bit, 0 to 63. Entry 6 has its green halved to 21, which turns dark yellow
// into brown.
constexpr uint8_t kEga[16][3] = {
    {0, 0, 0},    {0, 0, 42},    {0, 42, 0},    {0, 42, 42},    {42, 0, 0},    {42, 0, 42},
    {42, 21, 0},  {42, 42, 42},  {21, 21, 21},  {21, 21, 63},   {21, 63, 21},  {21, 63, 63},
    {63, 21, 21}, {63, 21, 63},  {63, 63, 21},  {63, 63, 63},
};
constexpr uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// The colour wheel of the BIOS palette: three brightnesses, three saturations each, 24 hues;
// each row is the ramp from the low to the high component value.
constexpr uint8_t kRamps[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63},  {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 20, 24, 28},  {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 11, 13, 16},   {11, 12, 13, 15, 16},
};

uint8_t* text_memory() { return pc_mem(0xB8000, 80 * 25 * 2); }
uint8_t* window_memory() { return raw_memory(PC_VIDEO); }

}  // namespace

Vga::Vga() : vram_(kVramSize, 0)
{
    load_default_dac();
    int_service(0x10, [this](PCRegs& regs) { return serve_int10(regs); });
}

void Vga::load_default_dac()
{
    dac_.fill(0);
    for (int i = 0; i < 16; ++i)
        std::memcpy(&dac_[i * 3], kEga[i], 3);
    for (int i = 0; i < 16; ++i)
        dac_[(16 + i) * 3] = dac_[(16 + i) * 3 + 1] = dac_[(16 + i) * 3 + 2] = kGrey[i];
    // Entries 32 to 247 hold 9 groups of 24 hues; 248 to 255 stay black from the fill above. Each
    // hue has one component at lo, one at hi and one moving along the ramp. Group 0, hue 5 is
    // segment 1, step 1, so down is r[3] = 47 and entry 37 becomes (63, 0, 47).
    for (int group = 0; group < 9; ++group) {
        const uint8_t* r = kRamps[group];
        uint8_t lo = r[0], hi = r[4];
        for (int hue = 0; hue < 24; ++hue) {
            int seg = hue / 4, step = hue % 4;
            uint8_t up = r[step], down = r[4 - step];
            uint8_t rgb[6][3] = {{up, lo, hi}, {hi, lo, down}, {hi, up, lo},
                                 {down, hi, lo}, {lo, hi, up}, {lo, down, hi}};
            std::memcpy(&dac_[(32 + group * 24 + hue) * 3], rgb[seg], 3);
        }
    }
    changed();
}

uint8_t Vga::in(uint16_t port)
{
    switch (port) {
    case 0x3C7:
        return reading_ ? 0x03 : 0x00;
    case 0x3C8:
        return write_index_;
    case 0x3C9: {
        uint8_t value = dac_[read_index_ * 3 + read_component_];
        if (++read_component_ == 3) {
            read_component_ = 0;
            ++read_index_;
        }
        return value;
    }
    case 0x3CC:
        return 0x63;   // miscellaneous output: colour addressing
    case 0x3DA: {
        // Retrace is the first kRetraceNs of each kFrameNs of machine time, so a polling loop sees
        // it change only as now_ moves on.
        bool retrace = now_ % kFrameNs < kRetraceNs;
        return retrace ? 0x09 : 0x00;
    }
    default:
        return 0xFF;
    }
}

void Vga::out(uint16_t port, uint8_t value)
{
    switch (port) {
    case 0x3C7:
        read_index_ = value;
        read_component_ = 0;
        reading_ = true;
        break;
    case 0x3C8:
        write_index_ = value;
        write_component_ = 0;
        reading_ = false;
        break;
    case 0x3C9:
        // The DAC keeps six bits of each component; an entry changes once all three are in.
        write_rgb_[write_component_] = value & 0x3F;
        if (++write_component_ == 3) {
            write_component_ = 0;
            std::memcpy(&dac_[write_index_ * 3], write_rgb_, 3);
            ++write_index_;
            changed();
        }
        break;
    default:
        break;
    }
}

void Vga::set_border(uint8_t colour)
{
    border_ = colour;
    changed();
}

void Vga::set_mode(int mode, bool clear)
{
    mode_ = mode;
    bank_ = 0;
    forget_window();
    if (clear) {
        if (mode == 0x13) {
            std::memset(window_memory(), 0, kBankSize);
        } else if (mode == 3) {
            uint8_t* text = text_memory();
            for (int i = 0; i < 80 * 25; ++i) {
                text[i * 2] = ' ';
                text[i * 2 + 1] = 0x07;
            }
        } else if (mode == kVesaMode) {
            std::fill(vram_.begin(), vram_.end(), 0);
            std::memset(window_memory(), 0, kBankSize);
        }
    }
    read_index_ = write_index_ = 0;
    read_component_ = write_component_ = 0;
    border_ = 0;
    // A mode set restores the default palette even when the memory is kept.
    load_default_dac();
}

// The dirty range is left in place, so later writes to it still go out at the next call. bank_
// must still name the bank the window holds.
void Vga::write_back_window()
{
    if (mode_ == kVesaMode && dirty_hi_ > dirty_lo_)
        std::memcpy(&vram_[bank_ * kBankSize + dirty_lo_], window_memory() + dirty_lo_, dirty_hi_ - dirty_lo_);
}

// The range must lie within one bank. Loaded and dirty bytes are each tracked as one contiguous
// range, empty when its ends are equal.
void Vga::touch_window(uint32_t offset, uint32_t length)
{
    if (mode_ != kVesaMode || length == 0)
        return;
    const uint32_t end = offset + length;
    const auto bringIn = [&](uint32_t from, uint32_t to) {
        std::memcpy(window_memory() + from, &vram_[bank_ * kBankSize + from], to - from);
    };
    if (loaded_hi_ == loaded_lo_) {
        bringIn(offset, end);
        loaded_lo_ = offset;
        loaded_hi_ = end;
    } else {
        // Only the missing part is copied, since loaded bytes may hold writes that vram_ lacks.
        // With 100 to 200 loaded, touching 300 to 310 copies 200 to 310, gap included, so the
        // merged dirty range covers no stale bytes.
        if (offset < loaded_lo_) {
            bringIn(offset, loaded_lo_);
            loaded_lo_ = offset;
        }
        if (end > loaded_hi_) {
            bringIn(loaded_hi_, end);
            loaded_hi_ = end;
        }
    }
    if (dirty_hi_ == dirty_lo_) {
        dirty_lo_ = offset;
        dirty_hi_ = end;
    } else {
        dirty_lo_ = std::min(dirty_lo_, offset);
        dirty_hi_ = std::max(dirty_hi_, end);
    }
}

bool Vga::set_bank(uint32_t bank)
{
    if (bank >= kVramSize / kBankSize)
        return false;
    if (bank == bank_)
        return true;
    // Video memory behind the window is one flat array; what of the window was handed out goes
    // back, and the new bank comes in as it is handed out.
    write_back_window();
    forget_window();
    bank_ = bank;
    changed();
    return true;
}

// The frame borrows pointers to the live palette and pixels. In text mode its size and pixels keep
// VideoFrame's defaults.
VideoFrame Vga::frame()
{
    VideoFrame f;
    f.mode = mode_;
    f.dac = dac_.data();
    f.border = border_;
    f.generation = generation_;
    if (mode_ == 0x13) {
        f.width = 320;
        f.height = 200;
        f.pixels = window_memory();
    } else if (mode_ == kVesaMode) {
        write_back_window();
        f.width = 640;
        f.height = 480;
        f.pixels = vram_.data();
    }
    return f;
}

bool Vga::serve_int10(PCRegs& regs)
{
    uint8_t ah = (regs.eax >> 8) & 0xFF, al = regs.eax & 0xFF;
    if (ah == 0x00) {
        int mode = al & 0x7F;
        if (mode != 0x03 && mode != 0x13)
            return false;
        set_mode(mode, !(al & 0x80));
        return true;
    }
    if (ah == 0x0F) {
        // The VESA mode is reported as 13h. Mode 13h returns AX = 2813h (40 columns), mode 3
        // returns 5003h (80 columns).
        int shown = mode_ == kVesaMode ? 0x13 : mode_;
        regs.eax = (regs.eax & 0xFFFF0000u) | (shown == 0x13 ? 40u << 8 : 80u << 8) | static_cast<uint32_t>(shown);
        regs.ebx &= 0xFFFF00FFu;
        return true;
    }
    if ((regs.eax & 0xFFFF) == 0x1001) {
        set_border(static_cast<uint8_t>(regs.ebx >> 8));
        return true;
    }
    return false;
}

}  // namespace pc
