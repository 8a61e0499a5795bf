/*
 * Turns machine time into IRQ 0 requests and a readable down counter, both worked out from the
 * time since the last load instead of stepping a count. A control word stops the channel and picks
 * the byte access; the count bytes that follow reach load(), which restarts it. Port accesses use
 * the time of the last advance().
 */
#include "platform/devices/pit.h"

namespace pc {

namespace {
using u128 = unsigned __int128;
constexpr uint64_t kNsPerSecond = 1'000'000'000;
}

uint64_t Pit::period_end(uint64_t k) const
{
    u128 clocks = static_cast<u128>(k) * divisor_;
    // Rounded up so that advance(), which rounds down, finds the period complete at this time. One
    // clock is about 838.1 ns: at 839 it counts 1, at 838 still 0.
    u128 ns = (clocks * kNsPerSecond + kPitHz - 1) / kPitHz;
    return start_ + static_cast<uint64_t>(ns);
}

void Pit::advance(uint64_t now)
{
    if (now > now_)
        now_ = now;
    if (!running_ || now < start_)
        return;
    u128 clocks = static_cast<u128>(now - start_) * kPitHz / kNsPerSecond;
    uint64_t periods = static_cast<uint64_t>(clocks / divisor_);
    if (periods > periods_) {
        // Periods passed since the last call are requested together, none lost.
        request_irq(0, static_cast<unsigned>(periods - periods_));
        periods_ = periods;
    }
}

uint64_t Pit::next_event(uint64_t)
{
    return running_ ? period_end(periods_ + 1) : kNever;
}

uint32_t Pit::count_now(uint64_t now) const
{
    if (!running_ || now < start_)
        return divisor_ & 0xFFFF;
    u128 clocks = static_cast<u128>(now - start_) * kPitHz / kNsPerSecond;
    // Runs from the divisor down to 1; a full 65536 reads as 0 in 16 bits.
    return static_cast<uint32_t>(divisor_ - clocks % divisor_) & 0xFFFF;
}

void Pit::load(uint32_t count, uint64_t now)
{
    // A count of 0 stands for 65536.
    divisor_ = count ? count : 65536;
    start_ = now;
    periods_ = 0;
    running_ = true;
}

uint8_t Pit::in(uint16_t port)
{
    if (port != 0x40)
        return 0xFF;
    uint16_t value = latched_ ? latch_ : static_cast<uint16_t>(count_now(now_));
    bool high = latch_high_next_;
    if (access_ == 3)
        latch_high_next_ = !latch_high_next_;
    // In low-then-high access the latch holds until its high byte is read, so both bytes belong to
    // one count.
    if (access_ != 3 || high)
        latched_ = false;
    bool give_high = access_ == 2 || (access_ == 3 && high);
    return static_cast<uint8_t>(give_high ? value >> 8 : value);
}

void Pit::out(uint16_t port, uint8_t value)
{
    if (port == 0x43) {
        if ((value >> 6) != 0)
            return;   // channels 1 and 2 (refresh, speaker) are not modelled
        int access = (value >> 4) & 3;
        if (access == 0) {   // counter latch
            latch_ = static_cast<uint16_t>(count_now(now_));
            latched_ = true;
            latch_high_next_ = false;
            return;
        }
        // A control word stops the counter until its new count is written.
        access_ = access;
        high_next_ = false;
        latch_high_next_ = false;
        running_ = false;
        return;
    }
    if (port != 0x40)
        return;
    if (access_ == 1) {
        load(value, now_);
    } else if (access_ == 2) {
        load(static_cast<uint32_t>(value) << 8, now_);
    } else if (!high_next_) {
        low_ = value;
        high_next_ = true;
    } else {
        high_next_ = false;
        load(low_ | static_cast<uint32_t>(value) << 8, now_);
    }
}

}  // namespace pc
