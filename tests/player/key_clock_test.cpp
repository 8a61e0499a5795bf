// The player's clock types each key at the whole millisecond its script line names and never at
// the moment it was asked for, which the game program typing the script back could only meet at
// an earlier poll.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/keyboard.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/player/key_clock.h"

namespace {

constexpr uint8_t kA = 0x1E, kB = 0x30;

TEST(KeyClock, TypesKeysAfterNowAtTheMillisecondsItsScriptNames)
{
    struct Case {
        const char* what;
        uint64_t startNs;
        void (*ask)(autoplayer::KeyClock&);
        const char* script;
    };
    const Case cases[] = {
        {"a tap now, within a millisecond", 5'300'000, [](autoplayer::KeyClock& c) { c.tap(kA, 0, 30); },
         "6 press 0x1E\n36 release 0x1E\n"},
        {"a tap now, on a whole millisecond", 5'000'000, [](autoplayer::KeyClock& c) { c.tap(kA, 0, 30); },
         "6 press 0x1E\n36 release 0x1E\n"},
        {"a press on a whole millisecond", 5'000'000, [](autoplayer::KeyClock& c) { c.press(kA); },
         "6 press 0x1E\n"},
        {"a later tap asked for first", 5'300'000,
         [](autoplayer::KeyClock& c) {
             c.tap(kA, 20, 10);
             c.press(kB);
             c.release(kB);
         },
         "6 press 0x30\n6 release 0x30\n25 press 0x1E\n35 release 0x1E\n"},
        {"the stick plugged in, moved and its button pressed, between keys", 5'000'000,
         [](autoplayer::KeyClock& c) {
             c.plugStick();
             c.press(JOY_LEFT);
             c.press(kA);
             c.press(JOY_A);
             c.tap(JOY_UP, 10, 5);
             c.release(JOY_LEFT);
             c.press(JOY_DOWN);
         },
         "6 stick 0 0 0\n6 stick -32768 0 0\n6 press 0x1E\n6 stick -32768 0 1\n6 stick 0 0 1\n6 stick 0 32767 1\n"
         "15 stick 0 -32768 1\n20 stick 0 32767 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        autoplayer::KeyClock clock;
        pc::reset_machine(&clock);
        clock.charge(c.startNs);
        c.ask(clock);
        clock.poll();
        EXPECT_TRUE(clock.typed().empty()) << "typed at the moment it was asked for";
        for (int guard = 0; clock.typing() && guard < 100; ++guard) {
            clock.idle_until(pc::kNever);
            clock.poll();
            ASSERT_FALSE(clock.typed().empty());
            EXPECT_EQ(clock.now_ns(), clock.typed().back().ms * 1'000'000) << "the idle stops on the key's time";
        }
        EXPECT_EQ(clock.script(), c.script);
        // The stick is on the game port as the last line leaves it: its button A down.
        if (!clock.typed().empty() && clock.typed().back().stick) {
            EXPECT_EQ(pc_inb(0x201) & 0x30, 0x20);
        }
        pc::reset_machine(nullptr);
    }
}

}  // namespace
