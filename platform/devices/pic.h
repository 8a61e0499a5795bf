// The two 8259 interrupt controllers of an AT, cascaded on master line 2.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/machine.h"

namespace pc {

class Pic : public Device {
public:
    Pic();
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

    // A line's request register counts: k timer periods between two delivery points are k
    // interrupts. hold_one() is an edge that sets the request if it is clear.
    void request(int line, unsigned count);
    void hold_one(int line);
    // The line to serve now (the highest priority one that is requested, unmasked and not held
    // off by a line in service), acknowledged: in service, one request taken. -1 for none.
    int acknowledge();
    bool requested(int line) const { return count_[line] != 0; }
    // For a device that holds its line up while it has something (the keyboard controller): a
    // request whose line has dropped by the time it would be served is withdrawn, as the 8259
    // does, so a byte taken by polling is not announced again.
    void set_line_level(int line, std::function<bool()> level) { level_[line] = std::move(level); }

private:
    bool masked(int line) const;
    bool held_off(int line) const;
    void end_of_interrupt(int chip);

    uint32_t count_[16] = {};
    uint16_t requested_ = 0;   // bit n: count_[n] != 0
    std::function<bool()> level_[16];
    uint8_t imr_[2] = {};
    uint8_t isr_[2] = {};
    bool read_isr_[2] = {};
    int init_step_[2] = {};   // ICW2..ICW4 still expected on the odd port after an ICW1
    bool expect_icw4_[2] = {};
};

// The vector an IRQ line arrives on: 0-7 → 08h-0Fh, 8-15 → 70h-77h.
constexpr uint8_t irq_vector(int line) { return static_cast<uint8_t>(line < 8 ? 8 + line : 0x70 + line - 8); }

}  // namespace pc
