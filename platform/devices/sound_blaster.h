// A Sound Blaster 16-class card (DSP 4.05) of the virtual PC: the DSP's reset, command and data
// ports, the mixer's output register, and 8-bit DMA output at the rate the program sets.
//
// The card takes its samples from the DMA controller as it plays them: headless, exactly by
// machine time at the card's rate (the consumed bytes are captured with their format for tests,
// and kept for render() while the presenter records the sound); under SDL, in small chunks as the
// audio callback asks for sound. Each DSP block end raises the card's interrupt line.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/machine.h"

namespace pc {

struct SoundBlasterOptions {
    uint16_t base = 0x220;
    uint8_t irq = 5;
    uint8_t dma = 1;
    // A real card has jumpers: strict, it uses only `irq` and `dma`. Otherwise it follows the
    // DMA channel the program starts and the interrupt line it unmasks, as a user cannot move
    // jumpers on a virtual card to match a configuration.
    bool strict = false;
};

class SoundBlaster final : public Device, public AudioSource {
public:
    explicit SoundBlaster(const SoundBlasterOptions& options);
    ~SoundBlaster() override;

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void advance(uint64_t now) override;
    uint64_t next_event(uint64_t now) override;
    void render(int16_t* out, int frames, int rate) override;

    const SoundBlasterOptions& options() const { return options_; }

    // What the card plays: unsigned 8-bit, mono or stereo (the first byte of a frame is the left
    // side), at `rate` frames per second per side.
    struct Format {
        uint32_t rate_num = 0, rate_den = 1;   // frames per second, as an exact fraction
        bool stereo = false;
        bool speaker = false;
        bool operator==(const Format&) const = default;
    };
    // A stretch of the capture in one format, starting at byte `start`.
    struct Segment {
        size_t start;
        Format format;
    };
    struct Capture {
        std::vector<uint8_t> bytes;
        std::vector<Segment> segments;
    };
    // Headless capture of every byte the card consumes, off until started.
    void start_capture();
    Capture take_capture();
    void stop_capture();

    bool transferring() const;
    Format format() const;
    // Interrupts raised at block ends so far.
    uint64_t interrupts() const { return interrupts_; }

private:
    enum class Transfer { None, Single, Auto };

    void reset_dsp();
    void command(uint8_t value);
    void start_transfer(Transfer kind, uint32_t length);
    Format current_format() const;
    uint64_t bytes_per_second_num() const;
    uint64_t bytes_due(uint64_t elapsed_ns) const;
    uint64_t time_of(uint64_t bytes) const;
    // Takes up to `bytes` bytes from DMA into `out`, counting the DSP block; returns the count.
    size_t pull(uint8_t* out, size_t bytes);
    void consume_until(uint64_t now);
    int dma_channel() const;
    int irq_line() const;
    void note_format();
    void restart_output();
    void keep_for_render(const uint8_t* bytes, size_t count);

    SoundBlasterOptions options_;
    mutable std::mutex lock_;

    // DSP
    bool reset_high_ = false;
    std::deque<uint8_t> output_;
    uint8_t last_output_ = 0xAA;
    uint8_t command_ = 0;
    std::vector<uint8_t> args_;
    size_t args_wanted_ = 0;
    uint8_t time_constant_ = 0;
    uint16_t output_rate_ = 0;   // set by 41h, used by the Cxh commands
    bool exact_rate_ = false;    // the transfer runs at output_rate_, not the time constant
    bool fifo_stereo_ = false;   // the Cxh mode byte's stereo bit
    bool speaker_ = false;
    uint32_t block_length_ = 0x800;
    Transfer transfer_ = Transfer::None;
    uint32_t block_left_ = 0;
    int spare_ = -1;             // the unplayed byte of a word taken from a word channel
    bool irq_pending_ = false;   // until the program reads base+0Eh

    // Mixer chip
    uint8_t mixer_index_ = 0;
    uint8_t mixer_[256] = {};

    // Headless consumption: bytes taken since the transfer (or its format) started at start_ns_.
    uint64_t start_ns_ = 0;
    uint64_t consumed_ = 0;
    uint64_t now_ = 0;

    // Card bytes not yet played out (under SDL taken by render(), headless while the sound is
    // recorded kept by consume_until()), and the resampler's phase.
    std::vector<uint8_t> pending_;
    size_t pending_pos_ = 0;
    int64_t phase_ = 0;    // see render()
    bool fresh_ = true;    // the next render() starts a stretch of output
    int previous_[2] = {}, current_[2] = {};   // the last two card frames (left, right), signed
    bool recorded_ = false;   // headless, the presenter records the sound
    Format heard_;            // the format consume_until() keeps bytes in

    std::atomic<uint32_t> raised_{0};   // block ends to signal on the main thread
    uint64_t interrupts_ = 0;

    bool capturing_ = false;
    Capture capture_;
};

// The machine's card: installs one (replacing any earlier one) with fresh DMA controllers, and
// plugs it into the bus, the clock and the audio output.
SoundBlaster& sound_blaster_install(const SoundBlasterOptions& options = {});
// The card's jumpers from the environment: ZINDLE_BLASTER in the form of DOS's BLASTER variable
// ("A220 I5 D1"; missing fields keep the defaults, unreadable ones too, with a line on stderr that
// names them), and ZINDLE_BLASTER_STRICT=1 for a card that keeps to them.
SoundBlasterOptions sound_blaster_options_from_environment();
void sound_blaster_remove();
// The installed card, or nullptr.
SoundBlaster* sound_blaster();

}  // namespace pc
