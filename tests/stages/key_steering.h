// A player steering a hero by its direction keys, as someone at the keyboard does: each frame the
// keys that bring the hero nearer to a spot are held and the others let go.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/input/keyboard.h"
#include "heroes/player.h"
#include "platform/machine.h"
#include "platform/pc.h"

namespace stagetest {

class KeySteering {
public:
    // Hero `n`'s keys (1 or 2), as the key set in use binds them.
    explicit KeySteering(int n)
        : keys_{n == 1 ? P1UpKey : P2UpKey, n == 1 ? P1DownKey : P2DownKey, n == 1 ? P1LeftKey : P2LeftKey,
                n == 1 ? P1RightKey : P2RightKey}
    {
    }
    ~KeySteering() { letGo(); }
    KeySteering(const KeySteering&) = delete;
    KeySteering& operator=(const KeySteering&) = delete;

    // The keys for the next frame towards (x, y); true once the hero stands within `slack` of it
    // on both axes, every key let go.
    bool toward(const Player& hero, int x, int y, int slack = 2)
    {
        const int dx = x - hero.X, dy = y - hero.Y;
        hold(Left, dx < -slack);
        hold(Right, dx > slack);
        hold(Up, dy < -slack);
        hold(Down, dy > slack);
        return std::abs(dx) <= slack && std::abs(dy) <= slack;
    }
    void letGo()
    {
        for (int k = 0; k < 4; ++k) hold(k, false);
    }

private:
    enum { Up, Down, Left, Right };
    void hold(int k, bool down)
    {
        if (held_[k] == down) return;
        held_[k] = down;
        // The keyboard interrupt comes at the next port access; a look at the controller's
        // status makes it come before the next frame.
        pc::keyboard_push(down ? keys_[k] : static_cast<uint8_t>(keys_[k] | 0x80));
        pc_inb(0x64);
    }

    uint8_t keys_[4];
    bool held_[4] = {};
};

}  // namespace stagetest
