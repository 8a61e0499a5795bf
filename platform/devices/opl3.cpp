// The OPL3 of the virtual PC. Ports: base (register number, first bank; status on read),
// base + 1 (data), base + 2 (register number, second bank; reads the status too, without side
// effects), base + 3 (data).
#include "platform/devices/opl3.h"

#include <algorithm>

extern "C" {
#include <adplug/nukedopl.h>
}

namespace pc {

namespace {

// One ISA bus access.
constexpr uint64_t kAccessNs = 1000;
// Timer 1 counts in steps of 80 µs, timer 2 in steps of 320 µs, from the preset up to 256.
constexpr uint64_t kTimerStepNs[2] = {80000, 320000};
constexpr uint16_t kTimerControl = 0x04;
constexpr uint16_t kTimerPreset[2] = {0x02, 0x03};
constexpr uint16_t kNewMode = 0x105;

std::unique_ptr<Opl3> g_chip;

int16_t saturate(int32_t v) { return int16_t(std::clamp<int32_t>(v, -32768, 32767)); }

}  // namespace

Opl3::Opl3(uint16_t base) : base_(base), synth_(std::make_unique<_opl3_chip>()) {}

Opl3::~Opl3() = default;

void Opl3::advance(uint64_t now) {
    now_ = now;
    chip_time_ = std::max(chip_time_, now);
    update_timers();
    if (capturing_) {
        std::lock_guard lock(synth_mutex_);
        capture_until(now);
    }
}

// Every access takes bus time on the chip's clock, however fast the host makes it.
void Opl3::touch() {
    chip_time_ = std::max(chip_time_ + kAccessNs, now_);
    update_timers();
}

void Opl3::update_timers() {
    for (int i = 0; i < 2; ++i) {
        Timer& t = timers_[i];
        if (!t.running || chip_time_ < t.deadline) continue;
        uint64_t period = kTimerStepNs[i] * uint64_t(256 - regs_[kTimerPreset[i]]);
        // The counter reloads its preset on overflow and goes on counting.
        t.deadline += (chip_time_ - t.deadline) / period * period + period;
        if (!t.masked) t.flag = true;
    }
}

uint8_t Opl3::in(uint16_t port) {
    touch();
    if ((port - base_) & 1) return 0xFF;
    uint8_t status = 0;
    if (timers_[0].flag) status |= 0x40;
    if (timers_[1].flag) status |= 0x20;
    if (status) status |= 0x80;
    return status;
}

void Opl3::out(uint16_t port, uint8_t value) {
    touch();
    unsigned offset = unsigned(port - base_) & 3;
    if ((offset & 1) == 0) {
        address_ = uint16_t((offset ? 0x100 : 0) | value);
        return;
    }
    write_register(address_, value);
}

void Opl3::write_register(uint16_t index, uint8_t value) {
    regs_[index] = value;
    if (logging_) writes_.push_back({now_, index, value});
    if (index == kTimerControl) {
        if (value & 0x80) {
            // Resets the flags; the other bits are not taken.
            timers_[0].flag = timers_[1].flag = false;
        } else {
            for (int i = 0; i < 2; ++i) {
                Timer& t = timers_[i];
                t.masked = value & (0x40 >> i);
                bool start = value & (1 << i);
                if (start && !t.running)
                    t.deadline = chip_time_ + kTimerStepNs[i] * uint64_t(256 - regs_[kTimerPreset[i]]);
                t.running = start;
            }
        }
    }
    std::lock_guard lock(synth_mutex_);
    if (capturing_) capture_until(now_);
    if (synth_rate_) OPL3_WriteReg(synth_.get(), index, value);
}

// Resets the synthesiser at a new output rate and brings it to the register file's state.
void Opl3::synth_reset(int rate) {
    OPL3_Reset(synth_.get(), Bit32u(rate));
    synth_rate_ = rate;
    OPL3_WriteReg(synth_.get(), kNewMode, regs_[kNewMode]);
    for (uint16_t index = 0; index < 512; ++index)
        if (index != kNewMode) OPL3_WriteReg(synth_.get(), index, regs_[index]);
}

void Opl3::render(int16_t* out, int frames, int rate) {
    std::lock_guard lock(synth_mutex_);
    // While a headless capture runs, the capture owns the synthesiser's timeline.
    if (capturing_ || frames <= 0 || rate <= 0) return;
    if (rate != synth_rate_) synth_reset(rate);
    render_buffer_.resize(size_t(frames) * 2);
    OPL3_GenerateStream(synth_.get(), render_buffer_.data(), Bit32u(frames));
    for (size_t i = 0; i < render_buffer_.size(); ++i)
        out[i] = saturate(int32_t(out[i]) + render_buffer_[i]);
}

void Opl3::capture_until(uint64_t now) {
    if (now < capture_start_) return;
    uint64_t due = (now - capture_start_) * uint64_t(synth_rate_) / 1000000000ull;
    if (due <= captured_frames_) return;
    size_t frames = size_t(due - captured_frames_);
    size_t at = capture_.size();
    capture_.resize(at + frames * 2);
    OPL3_GenerateStream(synth_.get(), capture_.data() + at, Bit32u(frames));
    captured_frames_ = due;
}

void Opl3::start_capture(int rate) {
    std::lock_guard lock(synth_mutex_);
    synth_reset(rate);
    capturing_ = true;
    capture_start_ = now_;
    captured_frames_ = 0;
    capture_.clear();
}

std::vector<int16_t> Opl3::take_capture() {
    std::lock_guard lock(synth_mutex_);
    if (capturing_) capture_until(std::max(now_, pc::now_ns()));
    std::vector<int16_t> taken;
    taken.swap(capture_);
    return taken;
}

void Opl3::stop_capture() {
    std::lock_guard lock(synth_mutex_);
    capturing_ = false;
    capture_.clear();
}

void Opl3::log_writes(bool on) {
    logging_ = on;
    if (!on) writes_.clear();
}

std::vector<Opl3::Write> Opl3::take_writes() {
    std::vector<Write> taken;
    taken.swap(writes_);
    return taken;
}

Opl3& opl3_install(uint16_t base) {
    opl3_remove();
    g_chip = std::make_unique<Opl3>(base);
    bus_map(base, uint16_t(base + 3), g_chip.get());
    clock_attach(g_chip.get());
    audio_attach(g_chip.get());
    return *g_chip;
}

void opl3_remove() {
    if (!g_chip) return;
    audio_detach(g_chip.get());
    clock_detach(g_chip.get());
    bus_unmap(g_chip.get());
    g_chip.reset();
}

Opl3* opl3() { return g_chip.get(); }

}  // namespace pc
