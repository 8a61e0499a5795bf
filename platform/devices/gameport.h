// The game port at 201h and, beside it, port 61h whose bit 4 (the refresh toggle) joystick code
// uses as its clock. A write to 201h fires one one-shot per axis; each axis bit reads 1 until its
// one-shot ends, a time that grows with the stick's deflection.
//
// Both are timed by the accesses made to these two ports, each worth one bus cycle, not by the
// machine clock: the reading loop is a polling loop on them, and under a windowed host the machine
// clock follows the wall clock, so a host stall in the middle of a reading would cut the counts
// short and show a deflection the stick never had.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

// Refresh requests flip port 61h bit 4 about every 15 µs.
constexpr uint64_t kRefreshNs = 15'085;
// One-shot length from full left/up to full right/down.
constexpr uint64_t kOneShotMinNs = 24'000;
constexpr uint64_t kOneShotMaxNs = 1'500'000;

class GamePort : public Device {
public:
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void set(bool connected, int x, int y, unsigned buttons);

private:
    static uint64_t one_shot(int axis);

    bool connected_ = false;
    int x_ = 0, y_ = 0;
    unsigned buttons_ = 0;
    uint64_t x_end_ = 0, y_end_ = 0;
    uint64_t polled_ns_ = 0;   // bus time spent on these ports
};

}  // namespace pc
