#include "tests/player/key_clock.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/keyboard.h"

namespace autoplayer {

void KeyClock::idle_until(uint64_t deadline)
{
    if (onIdle)
        onIdle();
    // Time moves as the headless presenter moves it, keys being typed only at delivery points,
    // so that the script typed back through the game program meets every frame at the same
    // machine time: on to the next device event or the next key, whichever comes first, and
    // at least a microsecond.
    uint64_t target = deadline;
    for (const TypedKey& k : due_)
        target = std::min(target, k.ms);
    if (target == pc::kNever)
        target = now_ + 1'000'000;
    now_ = std::max(target, now_ + 1000);
}

// Keys are typed at whole milliseconds, the finest time an input script can name, and always
// after the present moment: the game program typing the script back meets every key at the
// same poll of the machine as this run did. A key due at or before now would be typed here at
// the next poll, there at the first poll of its millisecond, which may be earlier.
uint64_t KeyClock::nextMs(uint64_t ms) const
{
    return (now_ / 1'000'000 + std::max<uint64_t>(ms, 1)) * 1'000'000;
}

void KeyClock::tap(uint8_t key, int ms, int holdMs)
{
    const uint64_t at = nextMs(static_cast<uint64_t>(std::max(ms, 0)));
    schedule(at, key, true);
    schedule(at + static_cast<uint64_t>(std::max(holdMs, 1)) * 1'000'000, key, false);
}

void KeyClock::schedule(uint64_t at, uint8_t key, bool down, bool stick)
{
    stick = stick || (key >= JOY_UP && key <= JOY_B);
    TypedKey k{at, stick || down ? key : static_cast<uint8_t>(key | 0x80)};
    k.stick = stick;
    k.down = down;
    // Kept in time order, and in the order scheduled within a millisecond, which is the order
    // the script lists and the game program types them in.
    const auto later = std::upper_bound(due_.begin(), due_.end(), at,
                                        [](uint64_t t, const TypedKey& k) { return t < k.ms; });
    due_.insert(later, k);
}

void KeyClock::moveStick(TypedKey k)
{
    if (k.byte >= JOY_UP && k.byte <= JOY_B) {
        const unsigned bit = 1u << (k.byte - JOY_UP);
        stickHeld_ = k.down ? stickHeld_ | bit : stickHeld_ & ~bit;
    }
    const auto held = [this](uint8_t code) { return (stickHeld_ >> (code - JOY_UP) & 1) != 0; };
    constexpr int kFull = 32767;
    k.x = held(JOY_LEFT) ? -kFull - 1 : held(JOY_RIGHT) ? kFull : 0;
    k.y = held(JOY_UP) ? -kFull - 1 : held(JOY_DOWN) ? kFull : 0;
    k.buttons = (held(JOY_A) ? 1u : 0u) | (held(JOY_B) ? 2u : 0u);
    pc::gameport_set(true, k.x, k.y, k.buttons);
    typed(k);
}

void KeyClock::typed(const TypedKey& k)
{
    typed_.push_back(k);
    if (onTyped)
        onTyped(k);
}

void KeyClock::typeDue()
{
    size_t n = 0;
    for (; n < due_.size() && due_[n].ms <= now_; ++n) {
        TypedKey k = due_[n];
        k.ms /= 1'000'000;
        if (k.stick) {
            moveStick(k);
            continue;
        }
        pc::keyboard_push(k.byte);
        typed(k);
    }
    due_.erase(due_.begin(), due_.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string KeyClock::scriptLine(const TypedKey& k)
{
    char line[48];
    if (k.stick)
        std::snprintf(line, sizeof line, "%llu stick %d %d %u\n", static_cast<unsigned long long>(k.ms), k.x, k.y,
                      k.buttons);
    else
        std::snprintf(line, sizeof line, "%llu %s 0x%02X\n", static_cast<unsigned long long>(k.ms),
                      k.byte & 0x80 ? "release" : "press", k.byte & 0x7F);
    return line;
}

std::string KeyClock::script() const
{
    std::string out;
    for (const TypedKey& k : typed_)
        out += scriptLine(k);
    return out;
}

}  // namespace autoplayer
