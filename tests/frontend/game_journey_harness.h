// Ground for a whole game in one process: the program's own start-up on the synthetic data set as
// the build writes it, a virtual clock that types keys at machine times the test schedules, and
// the screen states run one after the other as the program's driver runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/video/screen.h"
#include "heroes/player.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/engine/machine_fixture.h"
#include "tests/frontend/program_fixture.h"

namespace journeytest {

// The virtual clock of the engine tests, which also presses and releases keys when their
// machine time comes.
class TypingClock : public enginetest::VirtualClock {
public:
    // Scan code `key` (make) at `ms` from now, its break code `holdMs` later.
    void tap(uint8_t key, int ms, int holdMs = 100)
    {
        const uint64_t at = now_ns() + static_cast<uint64_t>(ms) * 1'000'000;
        keys_.push_back({at, key});
        keys_.push_back({at + static_cast<uint64_t>(holdMs) * 1'000'000, static_cast<uint8_t>(key | 0x80)});
    }
    // Taps one after the other, `gapMs` apart, the first at `fromMs` from now.
    void taps(int fromMs, const std::vector<uint8_t>& keys, int gapMs = 250)
    {
        for (uint8_t k : keys) {
            tap(k, fromMs);
            fromMs += gapMs;
        }
    }
    void poll() override { typeDue(); }
    void idle_until(uint64_t deadline) override
    {
        typeDue();
        enginetest::VirtualClock::idle_until(deadline);
    }

private:
    struct Key {
        uint64_t at;
        uint8_t byte;
    };
    void typeDue()
    {
        const uint64_t now = now_ns();
        for (auto it = keys_.begin(); it != keys_.end();) {
            if (it->at <= now) {
                pc::keyboard_push(it->byte);
                it = keys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<Key> keys_;
};

// A fresh machine with the data set in the test's data directory, started as the program starts.
class GameTest : public programtest::ProgramTest<TypingClock> {
protected:
    char (*firstState())() override = 0;
};

using programtest::changedPixels;
using programtest::picture;

}  // namespace journeytest
