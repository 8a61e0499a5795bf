// The machine's clock for a player run: virtual time that jumps to the next device event, keys
// typed at machine times the player schedules, a look after every finished game frame, and the
// log of every key byte typed, which is the run's input script.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace autoplayer {

// One key byte typed: its machine time in milliseconds and the set-1 byte (break = make | 80h).
struct TypedKey {
    uint64_t ms;
    uint8_t byte;
};

class KeyClock : public pc::Presenter {
public:
    bool is_headless() const override { return true; }
    uint64_t now_ns() override { return now_; }
    void charge(uint64_t ns) override { now_ += ns; }
    void poll() override { typeDue(); }
    void idle_until(uint64_t deadline) override;

    uint64_t nowMs() const { return now_ / 1'000'000; }
    // Scan code `key` pressed at the whole millisecond `ms` after this one (the next one at
    // least), released `holdMs` later.
    void tap(uint8_t key, int ms, int holdMs = 100);
    // Pressed or released at the next whole millisecond.
    void press(uint8_t key) { schedule(nextMs(1), key); }
    void release(uint8_t key) { schedule(nextMs(1), static_cast<uint8_t>(key | 0x80)); }
    // Keys scheduled and not typed yet.
    bool typing() const { return !due_.empty(); }

    // Run at each wait of the game for its timer, before the clock moves on: the player looks
    // at the finished frame there.
    std::function<void()> onIdle;

    const std::vector<TypedKey>& typed() const { return typed_; }
    // The typed keys as an input script (one "<ms> press|release 0xNN" line each).
    std::string script() const;

private:
    // The whole millisecond `ms` after this one (at least the next).
    uint64_t nextMs(uint64_t ms) const;
    void schedule(uint64_t at, uint8_t byte);
    void typeDue();

    uint64_t now_ = 0;
    std::vector<TypedKey> due_;  // in time order; `ms` here holds nanoseconds of machine time
    std::vector<TypedKey> typed_;
};

}  // namespace autoplayer
