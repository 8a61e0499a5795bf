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

// synth_rate_ is still 0, which marks the synthesiser as not yet reset: until a synth_reset(),
// writes land in regs_ alone.
Opl3::Opl3(uint16_t base) : base_(base), synth_(std::make_unique<_opl3_chip>()) {}

Opl3::~Opl3()
{
    if (!output_)
        return;
    // The last steps are handed over before closing_ is set, because the thread ends only when its
    // queue is empty. The join then keeps synth_ alive until those steps are made.
    output_->publish();
    {
        std::lock_guard lock(output_->mutex_);
        output_->closing_ = true;
    }
    output_->changed_.notify_all();
    maker_.join();
}

void Opl3::advance(uint64_t now) {
    now_ = now;
    // Port accesses may already have pushed the chip's time past the machine clock, so it is never
    // set back here.
    chip_time_ = std::max(chip_time_, now);
    update_timers();
    if (capturing_) {
        // The chip's thread uses synth_ without taking synth_mutex_. Waiting until it is idle is
        // what keeps the two from using the synthesiser at once.
        settle();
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
        // A preset is at most 255, so the period is at least one step and the division below
        // cannot be by zero.
        uint64_t period = kTimerStepNs[i] * uint64_t(256 - regs_[kTimerPreset[i]]);
        // The counter reloads its preset on overflow and goes on counting.
        t.deadline += (chip_time_ - t.deadline) / period * period + period;
        // A masked timer keeps its rhythm but leaves the status alone.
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
        // The latch keeps the bank in bit 8: B0h written to base + 2 selects register 1B0h. Data
        // writes then go to the latched register through either data port.
        address_ = uint16_t((offset ? 0x100 : 0) | value);
        return;
    }
    write_register(address_, value);
}

// Records the value, applies it to the timers if it is the timer control, then passes it to the
// synthesiser: queued behind the frames already asked for when a recording renders later, directly
// otherwise.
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
                // Timer 1 has mask bit 40h and start bit 01h, timer 2 has 20h and 02h.
                t.masked = value & (0x40 >> i);
                bool start = value & (1 << i);
                // Only a stopped timer gets a new deadline. Setting the start bit again leaves a
                // running one undisturbed, and a changed preset counts from its next overflow.
                if (start && !t.running)
                    t.deadline = chip_time_ + kTimerStepNs[i] * uint64_t(256 - regs_[kTimerPreset[i]]);
                t.running = start;
            }
        }
    }
    if (output_ && !capturing_) {
        output_->asked_.push_back({.kind = Opl3Output::Step::Write, .index = index, .value = value});
        return;
    }
    settle();
    std::lock_guard lock(synth_mutex_);
    // The frames up to now must be made with the old register value, before the new one goes in.
    if (capturing_) capture_until(now_);
    if (synth_rate_) OPL3_WriteReg(synth_.get(), index, value);
}

// Resets the synthesiser at a new output rate and brings it to the register file's state.
void Opl3::synth_reset(int rate, const uint8_t* regs) {
    OPL3_Reset(synth_.get(), Bit32u(rate));
    synth_rate_ = rate;
    // The new mode bit goes first because the emulator takes other registers, such as the output
    // channel bits, according to it.
    OPL3_WriteReg(synth_.get(), kNewMode, regs[kNewMode]);
    for (uint16_t index = 0; index < 512; ++index)
        if (index != kNewMode) OPL3_WriteReg(synth_.get(), index, regs[index]);
}

void Opl3::render(int16_t* out, int frames, int rate) {
    std::lock_guard lock(synth_mutex_);
    // While a headless capture runs, the capture owns the synthesiser's timeline; once a
    // recording renders later, the recording does.
    if (capturing_ || output_ || frames <= 0 || rate <= 0) return;
    if (rate != synth_rate_) synth_reset(rate, regs_);
    render_buffer_.resize(size_t(frames) * 2);
    OPL3_GenerateStream(synth_.get(), render_buffer_.data(), Bit32u(frames));
    for (size_t i = 0; i < render_buffer_.size(); ++i)
        out[i] = saturate(int32_t(out[i]) + render_buffer_[i]);
}

void Opl3::capture_until(uint64_t now) {
    if (now < capture_start_) return;
    // Counted from the start of the capture, so rounding does not add up: at 49716 Hz, 1 ms makes
    // 49 frames due and 2 ms makes 99.
    uint64_t due = (now - capture_start_) * uint64_t(synth_rate_) / 1000000000ull;
    if (due <= captured_frames_) return;
    size_t frames = size_t(due - captured_frames_);
    size_t at = capture_.size();
    capture_.resize(at + frames * 2);
    OPL3_GenerateStream(synth_.get(), capture_.data() + at, Bit32u(frames));
    captured_frames_ = due;
}

void Opl3::start_capture(int rate) {
    settle();
    std::lock_guard lock(synth_mutex_);
    synth_reset(rate, regs_);
    // Render steps asked for after the capture compare their rate with this one, and so ask for a
    // Reset if it differs.
    asked_rate_ = rate;
    capturing_ = true;
    capture_start_ = now_;
    captured_frames_ = 0;
    capture_.clear();
}

std::vector<int16_t> Opl3::take_capture() {
    settle();
    std::lock_guard lock(synth_mutex_);
    // The clock may have moved on since the last advance(), so the capture is first brought up to
    // the present.
    if (capturing_) capture_until(std::max(now_, pc::now_ns()));
    std::vector<int16_t> taken;
    // captured_frames_ is not reset, so the next take goes on from the frame after these.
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

std::shared_ptr<Opl3Output> Opl3::render_later(int frames, int rate) {
    if (!output_) {
        output_ = std::make_shared<Opl3Output>();
        // Read before the thread starts. From then on a Reset step changes synth_rate_ over there,
        // and this side goes by asked_rate_.
        asked_rate_ = synth_rate_;
        maker_ = std::thread([this] { make_later(); });
    }
    std::vector<Opl3Output::Step>& asked = output_->asked_;
    if (capturing_) {
        // The capture has the synthesiser, but the recording still needs its frames to keep its
        // length.
        asked.push_back({.kind = Opl3Output::Step::Silence, .frames = frames});
    } else {
        if (rate != asked_rate_) {
            // The step carries a copy of the registers, since regs_ may have changed by the time
            // the thread gets to it.
            asked.push_back({.kind = Opl3Output::Step::Reset, .rate = rate,
                             .regs = std::make_shared<const std::vector<uint8_t>>(regs_, regs_ + 512)});
            asked_rate_ = rate;
        }
        asked.push_back({.kind = Opl3Output::Step::Render, .frames = frames, .rate = rate});
    }
    output_->asked_frames_ += size_t(std::max(frames, 0));
    // In runs of a few thousand frames: the thread is woken some forty times a second of sound.
    if (output_->asked_frames_ >= 1024) output_->publish();
    return output_;
}

void Opl3::settle() {
    if (!output_) return;
    output_->publish();
    std::unique_lock lock(output_->mutex_);
    // An empty queue is not enough: the thread swaps the steps out before it makes them, and
    // working_ covers that time.
    output_->changed_.wait(lock, [&] { return output_->queue_.empty() && !output_->working_; });
}

// Each pass hands in the frames of the last batch, takes the whole queue and makes it with the
// lock released, so the program can go on queueing steps meanwhile.
void Opl3::make_later() {
    Opl3Output& output = *output_;
    std::vector<Opl3Output::Step> steps;
    std::vector<int16_t> made;
    for (;;) {
        {
            std::unique_lock lock(output.mutex_);
            // Cleared under the same lock that delivers the frames, so whoever sees the thread
            // idle also finds its frames in made_.
            output.working_ = false;
            if (!made.empty()) {
                output.made_.insert(output.made_.end(), made.begin(), made.end());
                made.clear();
            }
            output.changed_.notify_all();
            output.changed_.wait(lock, [&] { return !output.queue_.empty() || output.closing_; });
            // The wait ended with nothing queued, so closing_ is set and all handed-over steps are
            // made.
            if (output.queue_.empty()) {
                output.closed_ = true;
                output.changed_.notify_all();
                return;
            }
            steps.swap(output.queue_);
            output.working_ = true;
        }
        for (const Opl3Output::Step& step : steps) {
            switch (step.kind) {
            case Opl3Output::Step::Write:
                // Before the first reset the write is dropped here; regs_ has it, and the Reset
                // step brings it along.
                if (synth_rate_) OPL3_WriteReg(synth_.get(), step.index, step.value);
                break;
            case Opl3Output::Step::Reset:
                synth_reset(step.rate, step.regs->data());
                break;
            case Opl3Output::Step::Render:
            case Opl3Output::Step::Silence: {
                if (step.frames <= 0) break;
                const size_t at = made.size();
                // The new frames are zeroed, so a Silence step needs nothing more.
                made.resize(at + size_t(step.frames) * 2);
                if (step.kind == Opl3Output::Step::Render && step.rate > 0)
                    OPL3_GenerateStream(synth_.get(), made.data() + at, Bit32u(step.frames));
                break;
            }
            }
        }
        // Must be empty before the next swap, or old steps would return to the queue.
        steps.clear();
    }
}

void Opl3Output::publish() {
    if (asked_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty())
            queue_.swap(asked_);
        else
            queue_.insert(queue_.end(), asked_.begin(), asked_.end());
    }
    asked_.clear();
    asked_frames_ = 0;
    changed_.notify_all();
}

void Opl3Output::add_into(int16_t* out, size_t frames) {
    // Steps below the publishing threshold may still sit in asked_. Without this the wait could be
    // for frames the thread never heard of.
    publish();
    std::unique_lock lock(mutex_);
    // A chip that went made all it was asked for: whatever it lacks was never asked.
    changed_.wait(lock, [&] { return made_.size() - handed_ >= frames * 2 || closed_; });
    const size_t n = std::min(frames * 2, made_.size() - handed_);
    for (size_t i = 0; i < n; ++i)
        out[i] = saturate(int32_t(out[i]) + made_[handed_ + i]);
    handed_ += n;
    // The made frames move to the front once most of them are handed over.
    if (handed_ == made_.size()) {
        made_.clear();
        handed_ = 0;
    } else if (handed_ > made_.size() / 2) {
        made_.erase(made_.begin(), made_.begin() + std::ptrdiff_t(handed_));
        handed_ = 0;
    }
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
    // Detached from audio, clock and bus before it is destroyed, so none of them is left with a
    // pointer to it.
    audio_detach(g_chip.get());
    clock_detach(g_chip.get());
    bus_unmap(g_chip.get());
    g_chip.reset();
}

Opl3* opl3() { return g_chip.get(); }

}  // namespace pc
