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

// One key byte typed: its machine time in milliseconds and the set-1 byte (break = make | 80h);
// or a change of the game port's stick: the game's joystick code of the direction or button
// (82h-87h, 0 for none) pressed or let go, and the stick's whole state after it.
struct TypedKey {
    uint64_t ms;
    uint8_t byte;
    bool stick = false;
    bool down = false;
    int x = 0, y = 0;
    unsigned buttons = 0;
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
    // Pressed or released at the next whole millisecond. The game's joystick codes (82h-87h: up,
    // down, left, right, A, B) move the game port's stick and press its buttons instead, as a
    // player with a pad does: each direction held deflects the stick fully that way.
    void press(uint8_t key) { schedule(nextMs(1), key, true); }
    void release(uint8_t key) { schedule(nextMs(1), key, false); }
    // The stick plugged into the game port at the next whole millisecond, centred, no button down.
    void plugStick() { schedule(nextMs(1), 0, true, true); }
    // Keys scheduled and not typed yet.
    bool typing() const { return !due_.empty(); }

    // Run at each wait of the game for its timer, before the clock moves on: the player looks
    // at the finished frame there.
    std::function<void()> onIdle;

    const std::vector<TypedKey>& typed() const { return typed_; }
    // The typed keys as an input script (one "<ms> press|release 0xNN" line each, and for the
    // stick one "<ms> stick <x> <y> <buttons>" line).
    std::string script() const;
    // Called with each key as it is typed, so that the script can be written as the run goes.
    std::function<void(const TypedKey&)> onTyped;
    // A typed key's line of the script.
    static std::string scriptLine(const TypedKey& k);

private:
    // The whole millisecond `ms` after this one (at least the next).
    uint64_t nextMs(uint64_t ms) const;
    void schedule(uint64_t at, uint8_t key, bool down, bool stick = false);
    void typeDue();
    // Types a change of the stick: its state after the change, on the game port.
    void moveStick(TypedKey k);
    void typed(const TypedKey& k);

    uint64_t now_ = 0;
    std::vector<TypedKey> due_;  // in time order; `ms` here holds nanoseconds of machine time
    std::vector<TypedKey> typed_;
    unsigned stickHeld_ = 0;  // bit n: joystick code 82h + n held
};

}  // namespace autoplayer
