// The game port as the joystick code reads it: presence by the one-shots' expiry, and axis counts
// clocked by port 61h's refresh bit.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

class GamePort : public ::testing::Test {
protected:
    void SetUp() override { pc::reset_machine(nullptr); }
    void TearDown() override { pc::reset_machine(nullptr); }
};

// The presence check: fire, read once, read 16384 more times, look at what expired.
int check_joystick()
{
    pc_outb(0x201, 0xFF);
    uint8_t first = pc_inb(0x201), last = 0;
    for (int i = 0; i < 16384; ++i)
        last = pc_inb(0x201);
    int result = 0;
    if ((first & 3) != 0 && (last & 3) != 3)
        result |= 1;
    if ((first & 12) != 0 && (last & 12) != 12)
        result |= 2;
    return result;
}

struct Sample {
    int x = 0, y = 0;
    bool a = false, b = false;
};

// The reading loop: 110 samples, each waiting for the refresh bit to flip.
Sample read_stick()
{
    Sample s;
    uint8_t b = pc_inb(0x61);
    pc_outb(0x201, b);
    int t = b & 0x10;
    for (int i = 0; i < 110; ++i) {
        uint8_t v = pc_inb(0x201);
        s.x += v & 1;
        s.y += (v >> 1) & 1;
        int spins = 0;
        while ((pc_inb(0x61) & 0x10) == t && ++spins < 1000) {
        }
        t = pc_inb(0x61) & 0x10;
    }
    uint8_t buttons = pc_inb(0x201);
    s.a = !(buttons & 0x10);
    s.b = !(buttons & 0x20);
    s.x *= 2;
    s.y *= 2;
    return s;
}

TEST_F(GamePort, NoStickReadsFFAndIsNotFound)
{
    EXPECT_EQ(pc_inb(0x201), 0xFF);
    EXPECT_EQ(check_joystick(), 0);
}

TEST_F(GamePort, ConnectedStickIsFoundAsStickA)
{
    pc::gameport_set(true, 0, 0, 0);
    EXPECT_EQ(check_joystick(), 1);
}

TEST_F(GamePort, AxisCountsGrowWithDeflection)
{
    pc::gameport_set(true, -32768, 32767, 0);
    Sample corner = read_stick();
    pc::gameport_set(true, 0, 0, 2);
    Sample centre = read_stick();
    EXPECT_LT(corner.x, 10);
    EXPECT_GT(corner.y, 180);
    EXPECT_LE(corner.y, 220);
    EXPECT_NEAR(centre.x, (corner.x + corner.y) / 2, 6);
    EXPECT_EQ(centre.x, centre.y);
    EXPECT_FALSE(centre.a);
    EXPECT_TRUE(centre.b);
}

// A host that now and then stops the program for half a millisecond, as a busy desktop does to a
// windowed game: the machine clock follows the wall clock across the stall.
class StallingHost : public pc::Presenter {
public:
    bool is_headless() const override { return false; }
    uint64_t now_ns() override { return clock_; }
    void charge(uint64_t ns) override
    {
        clock_ += ns;
        if (++charges_ % 37 == 0)
            clock_ += 500'000;
    }
    void poll() override {}
    void idle_until(uint64_t deadline) override { clock_ = std::max(clock_, deadline); }

private:
    uint64_t clock_ = 0;
    uint64_t charges_ = 0;
};

TEST_F(GamePort, HostStallsDoNotCutAReadingShort)
{
    pc::gameport_set(true, 0, 0, 0);
    Sample steady = read_stick();
    StallingHost host;
    pc::reset_machine(&host);
    pc::gameport_set(true, 0, 0, 0);
    Sample stalled = read_stick();
    EXPECT_EQ(stalled.x, steady.x);
    EXPECT_EQ(stalled.y, steady.y);
    pc::reset_machine(nullptr);
}

TEST_F(GamePort, RefreshBitFlipsAboutEveryFifteenMicroseconds)
{
    int flips = 0;
    int was = pc_inb(0x61) & 0x10;
    for (int i = 0; i < 1500; ++i) {
        int now = pc_inb(0x61) & 0x10;
        flips += now != was;
        was = now;
    }
    EXPECT_NEAR(flips, 100, 2);   // 1500 µs of reads
}

}  // namespace
