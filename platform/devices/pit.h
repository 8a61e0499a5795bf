// The 8254 timer, channel 0 (IRQ 0): the rate generator behind the timer interrupt.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

constexpr uint32_t kPitHz = 1193182;

class Pit : public Device {
public:
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void advance(uint64_t now) override;
    uint64_t next_event(uint64_t now) override;

    uint32_t divisor() const { return divisor_; }

private:
    uint64_t period_end(uint64_t k) const;
    uint32_t count_now(uint64_t now) const;
    void load(uint32_t count, uint64_t now);

    // The BIOS leaves channel 0 at 65536 clocks (18.2 Hz) from power-on.
    uint32_t divisor_ = 65536;
    bool running_ = true;
    uint64_t start_ = 0;     // when the current divisor was loaded
    uint64_t periods_ = 0;   // periods since start_ already turned into interrupt requests
    uint64_t now_ = 0;
    int access_ = 3;         // 1 low byte, 2 high byte, 3 low then high
    bool high_next_ = false;
    uint8_t low_ = 0;
    bool latched_ = false;
    uint16_t latch_ = 0;
    bool latch_high_next_ = false;
};

}  // namespace pc
