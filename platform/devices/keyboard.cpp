#include "platform/devices/keyboard.h"

namespace pc {

void KeyboardController::push(uint8_t byte)
{
    if (queue_.size() >= kCapacity)
        return;
    queue_.push_back(byte);
    raise_irq(1);
}

uint8_t KeyboardController::in(uint16_t port)
{
    if (port == 0x64)
        return queue_.empty() ? 0x14 : 0x15;   // bit 0: output buffer full; bit 2: self-test passed
    if (port != 0x60)
        return 0xFF;
    // Reading an empty buffer gives the last byte again.
    if (!queue_.empty()) {
        last_ = queue_.front();
        queue_.pop_front();
        if (!queue_.empty())
            raise_irq(1);
    }
    return last_;
}

}  // namespace pc
