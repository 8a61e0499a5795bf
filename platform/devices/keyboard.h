// The 8042 keyboard controller: scan codes wait in its output queue and IRQ 1 stays requested
// while the queue holds a byte; each read of port 60h takes one.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/machine.h"

namespace pc {

class KeyboardController : public Device {
public:
    uint8_t in(uint16_t port) override;
    void push(uint8_t byte);
    size_t queued() const { return queue_.size(); }

private:
    // The keyboard's own buffer holds 16 key codes; a burst beyond that is lost, as on the PC.
    static constexpr size_t kCapacity = 16;
    std::deque<uint8_t> queue_;
    uint8_t last_ = 0;
};

}  // namespace pc
