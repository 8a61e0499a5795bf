// The OPL3 FM synthesiser (YMF262, with the OPL2 register set as its first bank) of the virtual
// PC. The layer models what software sees of the chip: the register file, the two timers and
// the status register. The timers run on the chip's own time, which moves on by one bus access
// for every port access (and never lags the machine clock), so a detection loop that counts
// status reads sees the timer expire under either presenter. The sound is synthesised by the
// Nuked OPL3 emulator: rendered for the SDL audio callback, or captured by machine time when
// headless.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/machine.h"

struct _opl3_chip;

namespace pc {

class Opl3 final : public Device, public AudioSource {
public:
    // The chip's own sample rate (14.31818 MHz / 288).
    static constexpr int kNativeRate = 49716;

    explicit Opl3(uint16_t base);
    ~Opl3() override;

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void advance(uint64_t now) override;
    void render(int16_t* out, int frames, int rate) override;

    uint16_t base() const { return base_; }
    // The last value written to a register (100h-1FFh: the second bank).
    uint8_t reg(uint16_t index) const { return regs_[index & 0x1FF]; }

    struct Write {
        uint64_t time_ns;
        uint16_t reg;
        uint8_t value;
    };
    // A log of register writes, for tests; off until enabled.
    void log_writes(bool on);
    std::vector<Write> take_writes();

    // Headless capture: from now on the chip's output is synthesised by machine time at `rate`
    // and kept; take_capture() brings it up to the present and hands over the stereo frames
    // (L, R interleaved) made since the last take.
    void start_capture(int rate);
    std::vector<int16_t> take_capture();
    void stop_capture();

private:
    void touch();
    void update_timers();
    void write_register(uint16_t index, uint8_t value);
    void synth_reset(int rate);
    void capture_until(uint64_t now);

    uint16_t base_;
    uint64_t now_ = 0;         // machine time at the last advance
    uint64_t chip_time_ = 0;   // the timers' time
    uint16_t address_ = 0;     // latched register number, bank in bit 8
    uint8_t regs_[512] = {};

    struct Timer {
        bool running = false;
        bool masked = false;
        bool flag = false;
        uint64_t deadline = 0;
    };
    Timer timers_[2];

    bool logging_ = false;
    std::vector<Write> writes_;

    // The synthesiser is shared with the audio thread.
    std::mutex synth_mutex_;
    std::unique_ptr<_opl3_chip> synth_;
    int synth_rate_ = 0;
    bool capturing_ = false;
    uint64_t capture_start_ = 0;
    uint64_t captured_frames_ = 0;
    std::vector<int16_t> capture_;
    std::vector<int16_t> render_buffer_;
};

// The machine's chip: installs one at `base` (replacing any earlier one) and plugs it into the
// bus, the clock and the audio output.
Opl3& opl3_install(uint16_t base = 0x388);
void opl3_remove();
// The installed chip, or nullptr.
Opl3* opl3();

}  // namespace pc
