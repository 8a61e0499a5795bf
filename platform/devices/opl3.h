// The OPL3 FM synthesiser (YMF262, with the OPL2 register set as its first bank) of the virtual
// PC. The layer models what software sees of the chip: the register file, the two timers and
// the status register. The timers run on the chip's own time, which moves on by one bus access
// for every port access (and never lags the machine clock), so a detection loop that counts
// status reads sees the timer expire under either presenter. The sound is synthesised by the
// Nuked OPL3 emulator: rendered for the SDL audio callback, captured by machine time when
// headless, or rendered later, on a thread of the chip's own, for a headless recording.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/machine.h"

struct _opl3_chip;

namespace pc {

// The frames a chip renders later (see Opl3::render_later), handed over in the order asked for.
// Shared with the chip's thread, and kept by the recording past the chip's end: a chip that goes
// makes all that was asked of it first.
class Opl3Output {
public:
    // Adds the next `frames` stereo frames asked for into `out` (saturating), waiting for the
    // chip's thread to make them.
    void add_into(int16_t* out, size_t frames);

private:
    friend class Opl3;
    struct Step {
        enum Kind : uint8_t { Write, Render, Silence, Reset } kind;
        uint16_t index = 0;
        uint8_t value = 0;
        int frames = 0, rate = 0;
        std::shared_ptr<const std::vector<uint8_t>> regs = nullptr;   // a Reset's register file
    };
    // Hands the steps asked so far to the chip's thread.
    void publish();

    // The program's thread only: steps not yet handed over, and their frames.
    std::vector<Step> asked_;
    size_t asked_frames_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Step> queue_;     // handed over, not yet taken by the thread
    bool working_ = false;        // the thread is making steps it took
    bool closing_ = false;        // the chip goes: the thread ends once the queue is empty
    bool closed_ = false;         // it has ended
    std::vector<int16_t> made_;   // frames made, from made_[handed_] on not yet handed over
    size_t handed_ = 0;
};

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

    // A headless recording's share: asks for `frames` frames at `rate`, made on a thread of the
    // chip's own after the register writes so far and before those to come, so that the
    // synthesis runs beside the program; the output hands them over. From the first call on the
    // recording owns the synthesiser: render() adds nothing, and a capture waits for the
    // thread's steps and then takes the frames it would have made (they are silent for the
    // recording, as a capture's were for render()).
    std::shared_ptr<Opl3Output> render_later(int frames, int rate);

private:
    void touch();
    void update_timers();
    void write_register(uint16_t index, uint8_t value);
    void synth_reset(int rate, const uint8_t* regs);
    void capture_until(uint64_t now);
    // Waits until the thread has made every step asked of it (none without one).
    void settle();
    // The thread's loop: takes the handed-over steps and makes them, in order.
    void make_later();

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

    // Rendering later: the output, its thread, and the rate the synthesiser has once the steps
    // asked so far are made (the program's thread only).
    std::shared_ptr<Opl3Output> output_;
    std::thread maker_;
    int asked_rate_ = 0;
};

// The machine's chip: installs one at `base` (replacing any earlier one) and plugs it into the
// bus, the clock and the audio output.
Opl3& opl3_install(uint16_t base = 0x388);
void opl3_remove();
// The installed chip, or nullptr.
Opl3* opl3();

}  // namespace pc
