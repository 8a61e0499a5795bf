// Ground for a whole game in one process: the program's own start-up on the synthetic data set as
// the build writes it, a virtual clock that types keys at machine times the test schedules, and
// the screen states run one after the other as the program's driver runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actors/hero_pools.h"
#include "engine/video/screen.h"
#include "frontend/flow/startup.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/dataset/stages/dataset_journey.h"
#include "tests/fixtures/art/title_order.h"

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
class GameTest : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        pc::reset_machine(&clock_);
        const std::string sheet = fixtures::dataset_save_all(data_.string());
        ASSERT_FALSE(sheet.empty());
        writeData("titlexy.dat", fixtures::title_order_file(fixtures::title_order()));
        ASSERT_TRUE(pc::cdrom().insert(sheet));
        // No setup program and no outside commands: nothing is run from here.
        ::setenv("ZINDLE_PROGRAM_DIR", data_.c_str(), 1);
        char name[] = "zindle";
        char* argv[] = {name, nullptr};
        startUp(1, argv, firstState());
        started_ = true;
    }
    void TearDown() override
    {
        if (started_) {
            ::testing::internal::CaptureStdout();
            shutDown();
            ::testing::internal::GetCapturedStdout();
        }
        freeHeroPools();
        // The quit freed the heroes; their flags are the next game's to set.
        CPUIsLive = FANIsLive = 0;
        ::unsetenv("ZINDLE_PROGRAM_DIR");
        pc::reset_machine(nullptr);
        MachineTest::TearDown();
    }
    virtual char (*firstState())() = 0;

    TypingClock clock_;
    bool started_ = false;
};

// Pixels of the picture now that differ from `before` (the same size, or every pixel).
inline int changedPixels(const std::vector<uint8_t>& before)
{
    const pc::VideoFrame f = pc::video_frame();
    const size_t size = static_cast<size_t>(f.width) * f.height;
    if (!f.pixels || before.size() != size)
        return static_cast<int>(size);
    int changed = 0;
    for (size_t i = 0; i < size; ++i)
        changed += f.pixels[i] != before[i];
    return changed;
}

inline std::vector<uint8_t> picture()
{
    const pc::VideoFrame f = pc::video_frame();
    if (!f.pixels)
        return {};
    return std::vector<uint8_t>(f.pixels, f.pixels + static_cast<size_t>(f.width) * f.height);
}

}  // namespace journeytest
