// What software sees of the OPL3: its timers and status register.
#include "platform/pc.h"
#include "tests/sound/fm_test_machine.h"

namespace {

using FmChip = FmMachine;

// An OPL3 register write takes two steps: the address port latches the register number, then the
// data port one above it delivers the value.
void write(uint8_t reg, uint8_t value) {
    pc_outb(0x388, reg);
    pc_outb(0x389, value);
}
uint8_t status() { return pc_inb(0x388); }

TEST_F(FmChip, TimersSetTheirFlagsWhenTheyRunOut) {
    struct Case {
        uint8_t presetReg, preset, start;
        unsigned runsOutUs;
        uint8_t flags;
    } cases[] = {
        {2, 0xFF, 0x01, 80, 0xC0},            // timer 1: 80 µs steps
        {2, 0x00, 0x01, 256 * 80, 0xC0},
        {3, 0xFE, 0x02, 2 * 320, 0xA0},       // timer 2: 320 µs steps
        {2, 0xFF, 0x41, 80, 0x00},            // timer 1 masked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << int(c.preset) << " control " << int(c.start));
        // Register 4 with both mask bits and no start bit halts the timers; 80h then clears flags
        // left by the previous case, so the status starts from 0.
        write(4, 0x60);
        write(4, 0x80);
        EXPECT_EQ(status(), 0);
        write(c.presetReg, c.preset);
        write(4, c.start);
        if (c.runsOutUs > 100) {
            // Half the time in whole milliseconds: 256 × 80 µs = 20480 µs gives 10 ms. The 640 µs
            // case gives 0 ms, so it only shows that starting the timer raises no flag.
            pc_delay(c.runsOutUs / 1000 / 2);
            EXPECT_EQ(status(), 0) << "not yet";
        }
        pc_delay(c.runsOutUs / 1000 + 1);
        EXPECT_EQ(status(), c.flags);
        write(4, 0x80);
        EXPECT_EQ(status(), 0) << "flags reset";
    }
}

TEST_F(FmChip, RegistersOfBothBanksAndTheSecondStatusPort) {
    write(0x20, 0x11);
    pc_outb(0x38A, 0x20);
    pc_outb(0x38B, 0x22);
    // reg() numbers the second bank from 100h, so register 20h written through 38Ah/38Bh is found
    // at 120h.
    EXPECT_EQ(chip->reg(0x020), 0x11);
    EXPECT_EQ(chip->reg(0x120), 0x22);
    // Status reads at base + 2 have no side effects.
    write(4, 0x80);
    EXPECT_EQ(pc_inb(0x38A), 0);
    EXPECT_EQ(pc_inb(0x389), 0xFF);
}

}  // namespace
