#include "platform/devices/pic.h"

namespace pc {

namespace {
// Fully nested priority: master 0, 1, then the slave's 8-15 through the cascade, then 3-7.
constexpr int kPriorityOrder[16] = {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 3, 4, 5, 6, 7, 2};
}

Pic::Pic()
{
    // As the BIOS leaves them: timer, keyboard and the cascade open, every slave line masked.
    imr_[0] = 0xF8;
    imr_[1] = 0xFF;
}

uint8_t Pic::in(uint16_t port)
{
    int chip = port >= 0xA0 ? 1 : 0;
    if (port & 1)
        return imr_[chip];
    if (read_isr_[chip])
        return isr_[chip];
    uint8_t irr = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (count_[chip * 8 + bit])
            irr |= static_cast<uint8_t>(1u << bit);
    return irr;
}

void Pic::out(uint16_t port, uint8_t value)
{
    int chip = port >= 0xA0 ? 1 : 0;
    if (port & 1) {
        if (init_step_[chip] > 0) {
            // ICW2 (vector base, fixed here), ICW3 (cascade), ICW4: taken and not used.
            ++init_step_[chip];
            int last = expect_icw4_[chip] ? 4 : 3;
            if (init_step_[chip] > last)
                init_step_[chip] = 0;
            return;
        }
        imr_[chip] = value;
        return;
    }
    if (value & 0x10) {   // ICW1 starts an initialisation: the mask is cleared
        init_step_[chip] = 2;
        expect_icw4_[chip] = value & 1;
        imr_[chip] = 0;
        isr_[chip] = 0;
        return;
    }
    if (value & 0x08) {   // OCW3: which register the even port reads
        if (value & 0x02)
            read_isr_[chip] = value & 0x01;
        return;
    }
    // OCW2
    uint8_t command = value & 0xE0;
    if (command == 0x20)
        end_of_interrupt(chip);
    else if (command == 0x60)
        isr_[chip] &= static_cast<uint8_t>(~(1u << (value & 7)));
}

void Pic::end_of_interrupt(int chip)
{
    // Non-specific: the highest priority line in service is done.
    for (int bit = 0; bit < 8; ++bit) {
        if (isr_[chip] & (1u << bit)) {
            isr_[chip] &= static_cast<uint8_t>(~(1u << bit));
            return;
        }
    }
}

namespace {
// On the AT the bus's IRQ 2 pin is wired to the slave's line 9 (master line 2 is the cascade).
int bus_line(int line) { return line == 2 ? 9 : line; }
}

void Pic::request(int line, unsigned count)
{
    if (line >= 0 && line < 16 && count) {
        count_[bus_line(line)] += count;
        requested_ |= static_cast<uint16_t>(1u << bus_line(line));
    }
}

void Pic::hold_one(int line)
{
    if (line >= 0 && line < 16 && count_[bus_line(line)] == 0) {
        count_[bus_line(line)] = 1;
        requested_ |= static_cast<uint16_t>(1u << bus_line(line));
    }
}

bool Pic::masked(int line) const
{
    if (line < 8)
        return imr_[0] & (1u << line);
    return (imr_[0] & 0x04) || (imr_[1] & (1u << (line - 8)));
}

bool Pic::held_off(int line) const
{
    if (line < 8)
        return isr_[0] & ((2u << line) - 1);
    // A slave line waits for master lines 0-2 (2 = the slave itself in service) and its own
    // chip's higher or equal lines.
    return (isr_[0] & 0x07) || (isr_[1] & ((2u << (line - 8)) - 1));
}

int Pic::acknowledge()
{
    // Asked at every port access, and nearly always with nothing requested.
    if (!requested_)
        return -1;
    for (int line : kPriorityOrder) {
        if (!count_[line] || masked(line) || held_off(line))
            continue;
        if (level_[line] && !level_[line]()) {
            count_[line] = 0;
            requested_ &= static_cast<uint16_t>(~(1u << line));
            continue;
        }
        if (--count_[line] == 0)
            requested_ &= static_cast<uint16_t>(~(1u << line));
        if (line < 8) {
            isr_[0] |= static_cast<uint8_t>(1u << line);
        } else {
            isr_[1] |= static_cast<uint8_t>(1u << (line - 8));
            isr_[0] |= 0x04;
        }
        return line;
    }
    return -1;
}

}  // namespace pc
