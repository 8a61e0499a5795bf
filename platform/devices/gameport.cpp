/*
 * Serves port reads from the stick state last given to set(), on a clock that moves on only with
 * accesses to this device. A write to 201h sets an end time for each axis, and later reads compare
 * the clock with those times.
 */
#include "platform/devices/gameport.h"

#include <algorithm>

namespace pc {

uint64_t GamePort::one_shot(int axis)
{
    // Clamping first keeps the offset within 0 to 65535. A centred axis, 0, gives 32768 and so
    // 762011 ns.
    int64_t from_left = std::clamp(axis, -32768, 32767) + 32768;
    return kOneShotMinNs + static_cast<uint64_t>(from_left) * (kOneShotMaxNs - kOneShotMinNs) / 65535;
}

void GamePort::set(bool connected, int x, int y, unsigned buttons)
{
    connected_ = connected;
    x_ = x;
    y_ = y;
    buttons_ = buttons;
}

void GamePort::out(uint16_t port, uint8_t)
{
    polled_ns_ += kPortAccessNs;
    if (port != 0x201)
        return;
    x_end_ = polled_ns_ + one_shot(x_);
    y_end_ = polled_ns_ + one_shot(y_);
}

uint8_t GamePort::in(uint16_t port)
{
    polled_ns_ += kPortAccessNs;
    const uint64_t now = polled_ns_;
    if (port == 0x61)
        return static_cast<uint8_t>(((now / kRefreshNs) & 1) << 4);
    if (port != 0x201 || !connected_)
        return 0xFF;
    // Stick B is absent: its axes never time out and its buttons read released.
    uint8_t value = 0xCC;
    if (now < x_end_)
        value |= 0x01;
    if (now < y_end_)
        value |= 0x02;
    if (!(buttons_ & 1))
        value |= 0x10;
    if (!(buttons_ & 2))
        value |= 0x20;
    return value;
}

}  // namespace pc
