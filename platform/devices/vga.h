// The VGA: mode 03h (text) and 13h (320x200, 256 colours), the DAC, the border colour, the input
// status register with its vertical retrace bit, and the video memory behind the 64 KB window at
// A0000h (whose bank the VESA BIOS switches in mode 101h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace pc {

constexpr int kVesaMode = 0x101;
constexpr uint32_t kVramSize = 512 * 1024;
constexpr uint32_t kBankSize = 0x10000;
// 70 Hz frames; the retrace bit is high for the first part of each.
constexpr uint64_t kFrameNs = 1'000'000'000 / 70;
constexpr uint64_t kRetraceNs = 1'400'000;

class Vga : public Device {
public:
    Vga();
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void advance(uint64_t now) override { now_ = now; }

    // The BIOS mode set (03h, 13h, or 101h through the VESA BIOS); `clear` clears video memory.
    void set_mode(int mode, bool clear);
    int mode() const { return mode_; }
    void set_border(uint8_t colour);
    // The 64 KB bank shown in the A0000h window (VESA modes); false beyond video memory.
    bool set_bank(uint32_t bank);
    uint32_t bank() const { return bank_; }
    const uint8_t* vram() const { return vram_.data(); }
    VideoFrame frame();
    // A pointer to window bytes [offset, offset + length) is being handed out (VESA modes): they
    // are brought in from video memory on first use after a bank switch, and go back at the next.
    // Only what was handed out moves, so a switch for a single pixel stays cheap.
    void touch_window(uint32_t offset, uint32_t length);

private:
    bool serve_int10(PCRegs& regs);
    void load_default_dac();
    void write_back_window();
    void forget_window() { loaded_lo_ = loaded_hi_ = dirty_lo_ = dirty_hi_ = 0; }
    void changed() { ++generation_; }

    int mode_ = 3;
    uint8_t border_ = 0;
    std::array<uint8_t, 768> dac_{};
    uint8_t write_index_ = 0, read_index_ = 0;
    int write_component_ = 0, read_component_ = 0;
    bool reading_ = false;
    uint8_t write_rgb_[3] = {};
    std::vector<uint8_t> vram_;
    uint32_t bank_ = 0;
    // Window offsets brought in from the bank, and handed out (and so perhaps written) since.
    uint32_t loaded_lo_ = 0, loaded_hi_ = 0;
    uint32_t dirty_lo_ = 0, dirty_hi_ = 0;
    uint64_t generation_ = 1;
    uint64_t now_ = 0;
};

}  // namespace pc
