// The two 8237 DMA controllers of an AT with their page registers: channels 0-3 move bytes,
// 4-7 words (channel 4 cascades the first controller and never transfers).
//
// Devices pull memory-to-device transfers with read(); the count registers they move are read by
// the program through the ports, so both sides share a lock (the SDL audio thread pulls while the
// main thread polls the count).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/machine.h"

namespace pc {

class Dma8237 final : public Device {
public:
    ~Dma8237() override;
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

    // Moves up to `bytes` bytes of a memory-to-device transfer on `channel` into `out` (a word
    // channel moves whole words, so `bytes` is rounded down to even there). Returns the bytes
    // moved: 0 when the channel is masked or not programmed to read memory; fewer than asked when
    // a single (not auto-initialising) transfer reaches its terminal count and masks itself.
    size_t read(int channel, uint8_t* out, size_t bytes);
    // Whether `channel` is unmasked and programmed to read memory (it would feed a device).
    bool feeding(int channel) const;
    // The lowest channel that is feeding, `preferred` first; -1 for none.
    int feeding_channel(int preferred) const;

    struct ChannelState {
        uint16_t base_address, current_address, base_count, current_count;
        uint8_t mode, page;
        bool masked;
    };
    ChannelState channel(int ch) const;

private:
    struct Channel {
        uint16_t base_address = 0, current_address = 0;
        uint16_t base_count = 0, current_count = 0;
        uint8_t mode = 0, page = 0;
        bool masked = true;
    };
    struct Controller {
        bool flip_flop = false;   // false: the next byte is the low one
        uint16_t latch = 0;       // a 16-bit register as it stood when its low byte was read
    };

    bool feeding_locked(int channel) const;
    void write_register(int controller, int reg, uint8_t value);
    uint8_t read_register(int controller, int reg);

    mutable std::mutex lock_;
    Channel channels_[8];
    Controller controllers_[2];
};

// The machine's controllers: installed once per machine (again after reset_machine), plugged into
// the bus.
Dma8237& dma_install();
void dma_remove();
// The installed controllers, or nullptr.
Dma8237* dma_controller();

}  // namespace pc
