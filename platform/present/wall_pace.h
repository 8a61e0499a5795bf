// Machine time kept against the wall clock. The time that work on the machine costs (port
// accesses) runs ahead of the wall clock as a debt, paid by sleeping once it passes about a
// millisecond: a loop whose only clock is its I/O (a palette fade) lasts as long as on the PC
// without burning a core. A wait pays the debt as it goes, so it ends when it would have without
// one: frame pacing and input latency do not change.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace pc {

class WallPace {
public:
    // How far machine time may run ahead of the wall clock (or fall behind it) before the
    // difference is settled: a sleep much shorter than this mostly measures the scheduler.
    static constexpr uint64_t kSlackNs = 1'000'000;

    // The thread that makes it is the one that pays; work charged from any other thread (the
    // audio callback) costs nothing, so sound never waits for the machine's pace.
    WallPace();

    // Wall-clock time since construction.
    uint64_t wall_ns();
    // The wall clock as last read here, for work that needs no fresher time.
    uint64_t last_wall_ns() const { return last_wall_.load(std::memory_order_relaxed); }
    // Machine time: the wall clock, or as far ahead of it as the debt goes.
    uint64_t now_ns();
    void charge(uint64_t ns);
    // Sleeps until machine time reaches `deadline`, but no longer than `longest`.
    void wait(uint64_t deadline, uint64_t longest);

private:
    void settle();
    void sleep_until_wall(uint64_t wall);

    std::chrono::steady_clock::time_point start_;
    std::thread::id payer_;
    // The machine time charged work has reached; behind the wall clock once the debt is paid.
    std::atomic<uint64_t> paced_{0};
    // Charged since the debt was last looked at: the clock is read once per this much.
    uint64_t unsettled_ = 0;
    std::atomic<uint64_t> last_wall_{0};
};

}  // namespace pc
