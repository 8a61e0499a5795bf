#include "platform/present/wall_pace.h"

#include <algorithm>

namespace pc {

namespace {
// Port accesses come a few hundred nanoseconds apart, and a clock read is a good part of that:
// the debt is looked at once per this much charged time.
constexpr uint64_t kSettleEveryNs = 50'000;
}  // namespace

WallPace::WallPace() : start_(std::chrono::steady_clock::now()), payer_(std::this_thread::get_id()) {}

uint64_t WallPace::wall_ns()
{
    const auto wall = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count());
    last_wall_.store(wall, std::memory_order_relaxed);
    return wall;
}

uint64_t WallPace::now_ns()
{
    return std::max(wall_ns(), paced_.load(std::memory_order_relaxed));
}

void WallPace::charge(uint64_t ns)
{
    if (std::this_thread::get_id() != payer_)
        return;
    paced_.fetch_add(ns, std::memory_order_relaxed);
    unsettled_ += ns;
    if (unsettled_ >= kSettleEveryNs)
        settle();
}

void WallPace::settle()
{
    const uint64_t wall = wall_ns();
    // Time the host spent on the work counts as paid. A machine that fell behind (a sleep that
    // overran, a host slower than the PC) makes up as much as it may run ahead, no more: a stall
    // is not caught up.
    const uint64_t behind = wall > kSlackNs ? wall - kSlackNs : 0;
    const uint64_t before = paced_.load(std::memory_order_relaxed) - unsettled_;
    const uint64_t paced = std::max(before, behind) + unsettled_;
    unsettled_ = 0;
    paced_.store(paced, std::memory_order_relaxed);
    if (paced >= wall + kSlackNs)
        sleep_until_wall(paced);
}

void WallPace::wait(uint64_t deadline, uint64_t longest)
{
    const uint64_t wall = wall_ns();
    const uint64_t paced = paced_.load(std::memory_order_relaxed);
    if (deadline <= std::max(wall, paced))
        return;   // due already by the time the machine has reached
    sleep_until_wall(std::min(deadline, wall + longest));
    // The wait paid what was owed; the time it lasted beyond that is the program's own and buys
    // no I/O for later.
    paced_.store(std::max(paced, wall_ns()), std::memory_order_relaxed);
    unsettled_ = 0;
}

void WallPace::sleep_until_wall(uint64_t wall)
{
    std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(wall));
}

}  // namespace pc
