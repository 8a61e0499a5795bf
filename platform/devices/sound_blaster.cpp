#include "platform/devices/sound_blaster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/board.h"
#include "platform/devices/dma.h"

namespace pc {

namespace {

constexpr uint8_t kResetAnswer = 0xAA;
constexpr uint8_t kVersionMajor = 4, kVersionMinor = 5;
constexpr uint8_t kMixerOutput = 0x0E, kMixerStereoBit = 0x02;
constexpr uint64_t kNsPerSecond = 1'000'000'000;
// Lines a card of this family can be jumpered to, in the order a following card tries them.
constexpr int kCardLines[] = {5, 7, 9, 10, 11, 12, 3, 15};
// How much the SDL side takes from DMA at a time: small, so the program's mixer, which refills
// only what has been played, never falls far behind the card.
constexpr size_t kChunk = 256;

std::unique_ptr<SoundBlaster> g_card;

size_t argument_count(uint8_t command)
{
    switch (command) {
    case 0x10: case 0x38: case 0x40: case 0xE0: case 0xE2: case 0xE4:
        return 1;
    case 0x14: case 0x16: case 0x17: case 0x24: case 0x41: case 0x42: case 0x48: case 0x80:
        return 2;
    default:
        return command >= 0xB0 && command <= 0xCF ? 3 : 0;
    }
}

int16_t saturate(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

SoundBlaster::SoundBlaster(const SoundBlasterOptions& options) : options_(options) {}

SoundBlaster::Format SoundBlaster::current_format() const
{
    Format f;
    f.speaker = speaker_;
    if (exact_rate_) {
        f.stereo = fifo_stereo_;
        f.rate_num = output_rate_;
        f.rate_den = 1;
    } else {
        // The time constant sets the byte rate; in SB Pro stereo the bytes alternate sides.
        f.stereo = (mixer_[kMixerOutput] & kMixerStereoBit) != 0;
        f.rate_num = 1'000'000;
        f.rate_den = (256u - time_constant_) * (f.stereo ? 2u : 1u);
    }
    return f;
}

SoundBlaster::Format SoundBlaster::format() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return current_format();
}

bool SoundBlaster::transferring() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return transfer_ != Transfer::None;
}

uint64_t SoundBlaster::bytes_per_second_num() const
{
    const Format f = current_format();
    return uint64_t(f.rate_num) * (f.stereo ? 2 : 1);
}

uint64_t SoundBlaster::bytes_due(uint64_t elapsed_ns) const
{
    const Format f = current_format();
    const unsigned __int128 num = static_cast<unsigned __int128>(elapsed_ns) * bytes_per_second_num();
    const uint64_t bytes = static_cast<uint64_t>(num / (static_cast<unsigned __int128>(f.rate_den) * kNsPerSecond));
    // The card plays whole frames: a stereo transfer stopped between the two sides of a frame
    // would shift every later frame by one side.
    return f.stereo ? bytes & ~uint64_t(1) : bytes;
}

uint64_t SoundBlaster::time_of(uint64_t bytes) const
{
    const Format f = current_format();
    const uint64_t per_second = bytes_per_second_num();
    if (per_second == 0)
        return kNever;
    const unsigned __int128 num = static_cast<unsigned __int128>(bytes) * f.rate_den * kNsPerSecond;
    return static_cast<uint64_t>((num + per_second - 1) / per_second);
}

int SoundBlaster::dma_channel() const
{
    Dma8237* dma = dma_controller();
    if (!dma)
        return -1;
    if (options_.strict)
        return options_.dma;
    return dma->feeding_channel(options_.dma);
}

int SoundBlaster::irq_line() const
{
    if (options_.strict)
        return options_.irq;
    Pic& pic = board().pic;
    const uint8_t masks[2] = {pic.in(0x21), pic.in(0xA1)};
    auto open = [&](int line) { return !(masks[line >> 3] & (1u << (line & 7))); };
    if (open(options_.irq))
        return options_.irq;
    for (int line : kCardLines)
        if (open(line))
            return line;
    return options_.irq;
}

void SoundBlaster::note_format()
{
    // The bytes up to now were played in the old format; time is counted afresh from here.
    start_ns_ = now_;
    consumed_ = 0;
    const Format f = current_format();
    if (recorded_ && (f.rate_num != heard_.rate_num || f.rate_den != heard_.rate_den || f.stereo != heard_.stereo)) {
        // The recording has heard the old format up to now, but for the last frame or so.
        pending_.clear();
        pending_pos_ = 0;
        fresh_ = true;
    }
    heard_ = f;
    if (!capturing_)
        return;
    if (!capture_.segments.empty() && capture_.segments.back().format == f)
        return;
    if (!capture_.segments.empty() && capture_.segments.back().start == capture_.bytes.size())
        capture_.segments.back().format = f;
    else
        capture_.segments.push_back({capture_.bytes.size(), f});
}

void SoundBlaster::start_transfer(Transfer kind, uint32_t length)
{
    transfer_ = kind;
    block_left_ = length;
    spare_ = -1;
    if (recorded_) {
        // What is left of an earlier transfer is less than a frame: the recording has heard it.
        pending_.clear();
        pending_pos_ = 0;
    }
    restart_output();
    if (kind == Transfer::Auto)
        block_length_ = length;
    note_format();
}

void SoundBlaster::restart_output()
{
    fresh_ = true;
    previous_[0] = previous_[1] = current_[0] = current_[1] = 0;
}

void SoundBlaster::reset_dsp()
{
    transfer_ = Transfer::None;
    spare_ = -1;
    output_.assign(1, kResetAnswer);
    args_.clear();
    args_wanted_ = 0;
    irq_pending_ = false;
    exact_rate_ = false;
    pending_.clear();
    pending_pos_ = 0;
    restart_output();
}

void SoundBlaster::command(uint8_t value)
{
    if (args_wanted_ == 0) {
        command_ = value;
        args_.clear();
        args_wanted_ = argument_count(value);
        if (args_wanted_ > 0)
            return;
    } else {
        args_.push_back(value);
        if (args_.size() < args_wanted_)
            return;
        args_wanted_ = 0;
    }
    const uint8_t c = command_;
    const uint32_t length = args_.size() >= 2 ? uint32_t(args_[args_.size() - 2] | (args_.back() << 8)) + 1 : 0;
    switch (c) {
    case 0x14:
        exact_rate_ = false;
        start_transfer(Transfer::Single, length);
        break;
    case 0x1C:
    case 0x90:
        exact_rate_ = false;
        start_transfer(Transfer::Auto, block_length_);
        break;
    case 0x91:
        exact_rate_ = false;
        start_transfer(Transfer::Single, block_length_);
        break;
    case 0x40:
        time_constant_ = args_[0];
        note_format();
        break;
    case 0x41:
    case 0x42:
        output_rate_ = static_cast<uint16_t>(args_[0] << 8 | args_[1]);
        note_format();
        break;
    case 0x48:
        block_length_ = length;
        break;
    case 0xD1:
    case 0xD3:
        // A DSP 4 card ignores the speaker; the state is kept for the capture's record only.
        speaker_ = c == 0xD1;
        note_format();
        break;
    case 0xD8:
        output_.push_back(speaker_ ? 0xFF : 0x00);
        break;
    case 0xDA:
        if (transfer_ == Transfer::Auto)
            transfer_ = Transfer::Single;
        break;
    case 0xE0:
        output_.push_back(static_cast<uint8_t>(~args_[0]));
        break;
    case 0xE1:
        output_.push_back(kVersionMajor);
        output_.push_back(kVersionMinor);
        break;
    default:
        // 8-bit output through the FIFO (Cxh with bit 3 clear): mode byte, then length - 1.
        if (c >= 0xC0 && c <= 0xC7) {
            exact_rate_ = true;
            fifo_stereo_ = (args_[0] & 0x20) != 0;
            start_transfer((c & 0x04) ? Transfer::Auto : Transfer::Single, length);
        }
        // Everything else (16-bit transfers, input, MIDI) is not used by the programs.
        break;
    }
}

size_t SoundBlaster::pull(uint8_t* out, size_t bytes)
{
    if (transfer_ == Transfer::None)
        return 0;
    const int channel = dma_channel();
    Dma8237* dma = dma_controller();
    if (channel < 0 || !dma)
        return 0;
    bytes = std::min<size_t>(bytes, block_left_);
    size_t got = 0;
    if (spare_ >= 0 && bytes > 0) {
        out[got++] = static_cast<uint8_t>(spare_);
        spare_ = -1;
    }
    got += dma->read(channel, out + got, bytes - got);
    if (got < bytes && channel >= 4) {
        // A word channel moves two bytes at a time while the card plays one: the second byte of
        // the word waits for its turn.
        uint8_t word[2];
        if (dma->read(channel, word, 2) == 2) {
            out[got++] = word[0];
            spare_ = word[1];
        }
    }
    block_left_ -= static_cast<uint32_t>(got);
    if (capturing_)
        capture_.bytes.insert(capture_.bytes.end(), out, out + got);
    if (block_left_ == 0) {
        raised_.fetch_add(1, std::memory_order_acq_rel);
        irq_pending_ = true;
        if (transfer_ == Transfer::Auto)
            block_left_ = block_length_;
        else
            transfer_ = Transfer::None;
    }
    return got;
}

void SoundBlaster::keep_for_render(const uint8_t* bytes, size_t count)
{
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pending_pos_));
    pending_pos_ = 0;
    pending_.insert(pending_.end(), bytes, bytes + count);
}

void SoundBlaster::consume_until(uint64_t now)
{
    recorded_ = sound_recorded();
    if (transfer_ == Transfer::None || now <= start_ns_)
        return;
    uint8_t buffer[4096];
    const uint64_t due = bytes_due(now - start_ns_);
    while (consumed_ < due && transfer_ != Transfer::None) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(due - consumed_, sizeof buffer));
        const size_t got = pull(buffer, want);
        if (recorded_)
            keep_for_render(buffer, got);
        if (got == 0) {
            // No data comes (the channel is masked): the time passes in silence.
            consumed_ = due;
            break;
        }
        consumed_ += got;
    }
    if (transfer_ == Transfer::None) {
        // A single-cycle block ended part-way: the next transfer starts its own clock.
        consumed_ = 0;
        start_ns_ = now;
    }
}

uint8_t SoundBlaster::in(uint16_t port)
{
    std::lock_guard<std::mutex> hold(lock_);
    switch (port - options_.base) {
    case 0x0A:
        if (!output_.empty()) {
            last_output_ = output_.front();
            output_.pop_front();
        }
        return last_output_;
    case 0x0C:
        return 0x7F;  // always ready for a command
    case 0x0E:
        irq_pending_ = false;
        return output_.empty() ? 0x7F : 0xFF;
    case 0x05:
        return mixer_[mixer_index_];
    default:
        return 0xFF;
    }
}

void SoundBlaster::out(uint16_t port, uint8_t value)
{
    std::lock_guard<std::mutex> hold(lock_);
    now_ = now_ns();
    if (headless())
        consume_until(now_);
    switch (port - options_.base) {
    case 0x04:
        mixer_index_ = value;
        break;
    case 0x05:
        mixer_[mixer_index_] = value;
        if (mixer_index_ == kMixerOutput)
            note_format();
        break;
    case 0x06:
        if (value & 1)
            reset_high_ = true;
        else if (reset_high_) {
            reset_high_ = false;
            reset_dsp();
        }
        break;
    case 0x0C:
        command(value);
        break;
    default:
        break;
    }
}

void SoundBlaster::advance(uint64_t now)
{
    std::lock_guard<std::mutex> hold(lock_);
    now_ = now;
    if (headless())
        consume_until(now);
    if (const uint32_t ends = raised_.exchange(0, std::memory_order_acq_rel)) {
        interrupts_ += ends;
        raise_irq(irq_line());
    }
}

uint64_t SoundBlaster::next_event(uint64_t now)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!headless() || transfer_ == Transfer::None)
        return kNever;
    const uint64_t end = time_of(consumed_ + block_left_);
    if (end == kNever)
        return kNever;
    return std::max(start_ns_ + end, now + 1);
}

void SoundBlaster::render(int16_t* out, int frames, int rate)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (rate <= 0 || (transfer_ == Transfer::None && pending_pos_ >= pending_.size()))
        return;
    const Format f = current_format();
    const size_t frame_bytes = f.stereo ? 2 : 1;
    // phase_ is the output position less the card frames taken so far, in 1 / (rate * rate_den)
    // of a card frame: a frame is taken whenever the output reaches it, and the output lies
    // between the two frames taken last (one card frame of delay, no steps between samples).
    // A recording, which mixes the frames of the time before now, has only the card frames that
    // ended by then: it starts each stretch a frame later.
    const int64_t unit = int64_t(rate) * f.rate_den;
    if (fresh_) {
        phase_ = recorded_ ? -unit : 0;
        fresh_ = false;
    }
    for (int i = 0; i < frames; ++i) {
        bool playing = true;
        while (phase_ >= 0) {
            phase_ -= unit;
            if (pending_.size() - pending_pos_ < frame_bytes) {
                if (!recorded_) {
                    pending_.resize(kChunk);
                    pending_.resize(pull(pending_.data(), kChunk - kChunk % frame_bytes));
                    pending_pos_ = 0;
                }
                if (pending_.size() - pending_pos_ < frame_bytes) {
                    playing = false;
                    break;
                }
            }
            for (int side = 0; side < 2; ++side) {
                previous_[side] = current_[side];
                current_[side] = (pending_[pending_pos_ + (f.stereo ? side : 0)] - 128) << 8;
            }
            pending_pos_ += frame_bytes;
        }
        if (!playing) {
            fresh_ = true;
            break;
        }
        const int64_t along = phase_ + unit;   // 0 .. unit
        for (int side = 0; side < 2; ++side) {
            const int64_t value = previous_[side] + (current_[side] - previous_[side]) * along / unit;
            out[2 * i + side] = saturate(out[2 * i + side] + static_cast<int>(value));
        }
        phase_ += f.rate_num;
    }
}

void SoundBlaster::start_capture()
{
    std::lock_guard<std::mutex> hold(lock_);
    capturing_ = true;
    capture_ = Capture{};
    capture_.segments.push_back({0, current_format()});
}

SoundBlaster::Capture SoundBlaster::take_capture()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (headless())
        consume_until(now_ns());
    Capture taken = std::move(capture_);
    capture_ = Capture{};
    if (capturing_)
        capture_.segments.push_back({0, current_format()});
    return taken;
}

void SoundBlaster::stop_capture()
{
    std::lock_guard<std::mutex> hold(lock_);
    capturing_ = false;
    capture_ = Capture{};
}

SoundBlaster::~SoundBlaster()
{
    // The machine's bus outlives every device (also while the program exits): leave it nothing
    // to call. (The audio output is closed by the presenter's shutdown before statics go.)
    bus_unmap(this);
}

SoundBlaster& sound_blaster_install(const SoundBlasterOptions& options)
{
    sound_blaster_remove();
    dma_install();
    g_card = std::make_unique<SoundBlaster>(options);
    bus_map(options.base, static_cast<uint16_t>(options.base + 0x0F), g_card.get());
    clock_attach(g_card.get());
    audio_attach(g_card.get());
    return *g_card;
}

SoundBlasterOptions sound_blaster_options_from_environment()
{
    SoundBlasterOptions options;
    if (const char* blaster = std::getenv("ZINDLE_BLASTER")) {
        std::string refused;
        std::istringstream fields(blaster);
        for (std::string field; fields >> field;) {
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
            const bool hex = key == 'A' || key == 'P';
            char* end = nullptr;
            const unsigned long value = std::strtoul(field.c_str() + 1, &end, hex ? 16 : 10);
            const bool number = field.size() > 1 && *end == '\0';
            bool taken = number;
            if (key == 'A' && number && value >= 0x100 && value <= 0x3F0)
                options.base = static_cast<uint16_t>(value);
            else if (key == 'I' && number && value < 16)
                options.irq = static_cast<uint8_t>(value);
            else if (key == 'D' && number && value < 8 && value != 4)
                options.dma = static_cast<uint8_t>(value);
            else
                // The fields of DOS's BLASTER that a card of this family has no jumper for here.
                taken = number && (key == 'H' || key == 'P' || key == 'T' || key == 'M' || key == 'E');
            if (!taken)
                refused += (refused.empty() ? "\"" : ", \"") + field + "\"";
        }
        if (!refused.empty()) {
            char jumpers[32];
            std::snprintf(jumpers, sizeof jumpers, "A%X I%u D%u", options.base, options.irq, options.dma);
            setting_ignored("ZINDLE_BLASTER", blaster, refused + " not understood", jumpers);
        }
    }
    if (const char* strict = std::getenv("ZINDLE_BLASTER_STRICT")) {
        options.strict = std::strcmp(strict, "1") == 0;
        if (*strict && !options.strict && std::strcmp(strict, "0") != 0)
            setting_ignored("ZINDLE_BLASTER_STRICT", strict, "neither 1 nor 0", "0");
    }
    return options;
}

void sound_blaster_remove()
{
    if (!g_card)
        return;
    audio_detach(g_card.get());
    clock_detach(g_card.get());
    bus_unmap(g_card.get());
    g_card.reset();
}

SoundBlaster* sound_blaster() { return g_card.get(); }

}  // namespace pc
