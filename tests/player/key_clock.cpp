#include "tests/player/key_clock.h"

#include <algorithm>
#include <cstdio>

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

void KeyClock::tap(uint8_t key, int ms, int holdMs)
{
    const uint64_t at = (now_ / 1'000'000 + static_cast<uint64_t>(ms)) * 1'000'000;
    due_.push_back({at, key});
    due_.push_back({at + static_cast<uint64_t>(holdMs) * 1'000'000, static_cast<uint8_t>(key | 0x80)});
}

void KeyClock::schedule(uint8_t byte)
{
    // At the next whole millisecond, the finest time an input script can name, so that the
    // script typed back types it at the same machine time.
    const uint64_t ms = (now_ + 999'999) / 1'000'000;
    due_.push_back({ms * 1'000'000, byte});
}

void KeyClock::typeDue()
{
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->ms <= now_) {
            type(it->byte);
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
}

void KeyClock::type(uint8_t byte)
{
    pc::keyboard_push(byte);
    typed_.push_back({(now_ + 999'999) / 1'000'000, byte});
}

std::string KeyClock::script() const
{
    std::string out;
    char line[48];
    for (const TypedKey& k : typed_) {
        std::snprintf(line, sizeof line, "%llu %s 0x%02X\n", static_cast<unsigned long long>(k.ms),
                      k.byte & 0x80 ? "release" : "press", k.byte & 0x7F);
        out += line;
    }
    return out;
}

}  // namespace autoplayer
