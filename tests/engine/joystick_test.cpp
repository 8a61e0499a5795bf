// The game-port stick: the timed reading, detection, calibration and the mapping onto the
// players' keys and the menu codes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "engine/system/run_settings.h"
#include "tests/engine/cutscene_harness.h"
#include "tests/fixtures/images/pcx_writer.h"

namespace {

using cutscenetest::CutsceneTest;

// A stick whose one-shots last an exact number of reads of port 201h, with a refresh bit that
// flips on every read of port 61h (or never).
class CountedStick : public pc::Device {
public:
    uint8_t in(uint16_t port) override
    {
        if (port == 0x61) {
            if (toggles)
                refresh ^= 0x10;
            return refresh;
        }
        uint8_t value = 0xCC;   // stick B absent
        if (reads < xSamples)
            value |= 0x01;
        if (reads < ySamples)
            value |= 0x02;
        if (!buttonA)
            value |= 0x10;
        if (!buttonB)
            value |= 0x20;
        ++reads;
        return value;
    }
    void out(uint16_t port, uint8_t) override
    {
        if (port == 0x201)
            reads = 0;
    }

    int xSamples = 50, ySamples = 50;
    bool buttonA = false, buttonB = false;
    bool toggles = true;

private:
    int reads = 0;
    uint8_t refresh = 0;
};

class JoystickTest : public CutsceneTest {
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        pc::bus_map(0x201, 0x201, &stick);
        pc::bus_map(0x61, 0x61, &stick);
        _J0AS = _J0BS = a00 = b00 = _J0AE = _J0BE = 0;
        JoystickSwap = 0;
        joyflag1 = joyflag2 = 0;
        for (auto& k : KeyCode)
            k = 0;
    }

    // Thresholds 40 and 120 on both axes; readings are twice the sample counts.
    void thresholds()
    {
        Joy0_minx = Joy0_miny = 40;
        Joy0_maxx = Joy0_maxy = 120;
    }

    void place(int x, int y)
    {
        stick.xSamples = x / 2;
        stick.ySamples = y / 2;
    }

    CountedStick stick;
};

TEST_F(JoystickTest, ReadingIsTwiceTheSamplesTheOneShotRan)
{
    struct Case {
        int x, y, readX, readY;
    };
    for (Case c : {Case{0, 0, 0, 0}, Case{20, 55, 40, 110}, Case{110, 1, 220, 2}, Case{300, 109, 220, 218}}) {
        stick.xSamples = c.x;
        stick.ySamples = c.y;
        joyStick();
        EXPECT_EQ(_J0X, c.readX) << c.x;
        EXPECT_EQ(_J0Y, c.readY) << c.y;
    }
}

TEST_F(JoystickTest, ButtonEdgesAreSetOnPressOnly)
{
    stick.buttonA = true;
    joyStick();
    EXPECT_EQ(_J0AS, 1);
    EXPECT_EQ(_J0AE, 1);
    EXPECT_EQ(a00, 1);
    EXPECT_EQ(_J0BS, 0);
    EXPECT_EQ(_J0BE, 0);

    // Held: no new edge (the flag stays as its user left it).
    _J0AE = 0;
    joyStick();
    EXPECT_EQ(_J0AE, 0);

    stick.buttonA = false;
    stick.buttonB = true;
    joyStick();
    EXPECT_EQ(_J0AS, 0);
    EXPECT_EQ(a00, 0);
    EXPECT_EQ(_J0BS, 1);
    EXPECT_EQ(_J0BE, 1);
    EXPECT_EQ(b00, 1);

    stick.buttonA = true;
    joyStick();
    EXPECT_EQ(_J0AE, 1);
}

TEST_F(JoystickTest, ReadingEndsWhenTheRefreshBitStandsStill)
{
    stick.toggles = false;
    stick.xSamples = 30;
    joyStick();
    EXPECT_EQ(_J0X, 60);
}

TEST_F(JoystickTest, DetectionNeedsOneShotsThatStartAndExpire)
{
    JoystickSwap = 1;
    EXPECT_EQ(checkJoyStick(), 1);   // stick A only
    EXPECT_EQ(JoystickSwap, 0);

    // The board's own game port: nothing connected reads FFh and is no stick.
    pc::reset_machine(&recorder_);
    JoystickSwap = 1;
    EXPECT_EQ(checkJoyStick(), 0);
    EXPECT_EQ(JoystickSwap, 1);
    pc::gameport_set(true, 0, 0, 0);
    EXPECT_EQ(checkJoyStick(), 1);
}

TEST_F(JoystickTest, BoardStickReadsItsDeflection)
{
    pc::reset_machine(&recorder_);
    int readings[3];
    int i = 0;
    for (int x : {-32768, 0, 32767}) {
        pc::gameport_set(true, x, 0, 0);
        joyStick();
        readings[i++] = _J0X;
    }
    EXPECT_LT(readings[0], 20);
    EXPECT_GT(readings[1], 80);
    EXPECT_LT(readings[1], 120);
    EXPECT_GT(readings[2], 180);
    EXPECT_LE(readings[2], 220);
}

TEST_F(JoystickTest, PlayerKeysFollowTheThresholdsAndTheSwap)
{
    thresholds();
    P1LeftKey = 10;
    P1RightKey = 11;
    P1UpKey = 12;
    P1DownKey = 13;
    P1AttackKey = 14;
    P1JumpKey = 15;
    P1DownKey2 = 16;
    P1ItemKey = 17;
    struct Case {
        int x, y;
        bool a, b;
        char swap;
        std::vector<int> down;   // the keys set
    };
    const std::vector<Case> cases = {
        {40, 120, false, false, 0, {}},         // on the thresholds: centre
        {38, 80, false, false, 0, {10}},       // left
        {122, 80, false, false, 0, {11}},      // right
        {80, 38, false, false, 0, {12}},       // up
        {80, 122, false, false, 0, {13}},      // down
        {38, 122, true, false, 0, {10, 13, 14}},
        {80, 80, false, true, 0, {15}},        // B jumps
        {80, 80, true, false, 1, {15}},        // swapped: A jumps
        {80, 80, false, true, 1, {14}},        // swapped: B attacks
    };
    for (const Case& c : cases) {
        for (int k = 10; k <= 17; ++k)
            KeyCode[k] = 1;
        place(c.x, c.y);
        stick.buttonA = c.a;
        stick.buttonB = c.b;
        JoystickSwap = c.swap;
        joystickControl1();
        for (int k = 10; k <= 15; ++k) {
            bool want = std::find(c.down.begin(), c.down.end(), k) != c.down.end();
            EXPECT_EQ(KeyCode[k], want ? 1 : 0) << "key " << k << " at " << c.x << "," << c.y;
        }
        // The second down key and the item key are the keyboard's.
        EXPECT_EQ(KeyCode[16], 1);
        EXPECT_EQ(KeyCode[17], 1);
    }
}

TEST_F(JoystickTest, SecondPlayerUsesItsOwnBindings)
{
    thresholds();
    P2LeftKey = 20;
    P2RightKey = 21;
    P2UpKey = 22;
    P2DownKey = 23;
    P2AttackKey = 24;
    P2JumpKey = 25;
    place(122, 38);
    stick.buttonA = true;
    joystickControl2();
    EXPECT_EQ(KeyCode[20], 0);
    EXPECT_EQ(KeyCode[21], 1);
    EXPECT_EQ(KeyCode[22], 1);
    EXPECT_EQ(KeyCode[23], 0);
    EXPECT_EQ(KeyCode[24], 1);
    EXPECT_EQ(KeyCode[25], 0);
}

TEST_F(JoystickTest, MenuGetsOneStepPerDeflection)
{
    thresholds();
    place(80, 80);
    joystickControlMenu();   // centred: arms both axes
    std::vector<int> lefts, downs;
    for (int frame = 0; frame < 4; ++frame) {
        place(20, 140);   // held left and down
        joystickControlMenu();
        lefts.push_back(KeyCode[JOY_LEFT]);
        downs.push_back(KeyCode[JOY_DOWN]);
    }
    EXPECT_EQ(lefts, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(downs, (std::vector<int>{1, 0, 0, 0}));

    // Straight from left to right without the centre gives nothing; back through it, one step.
    place(200, 140);
    joystickControlMenu();
    EXPECT_EQ(KeyCode[JOY_RIGHT], 0);
    place(80, 80);
    joystickControlMenu();
    place(200, 80);
    joystickControlMenu();
    EXPECT_EQ(KeyCode[JOY_RIGHT], 1);
    EXPECT_EQ(KeyCode[JOY_LEFT], 0);
    place(80, 20);
    joystickControlMenu();
    EXPECT_EQ(KeyCode[JOY_UP], 1);

    // Buttons report while held, A on 86h and B on 87h whatever the swap.
    JoystickSwap = 1;
    stick.buttonA = true;
    joystickControlMenu();
    EXPECT_EQ(KeyCode[JOY_A], 1);
    EXPECT_EQ(KeyCode[JOY_B], 0);
    joystickControlMenu();
    EXPECT_EQ(KeyCode[JOY_A], 1);
    stick.buttonA = false;
    stick.buttonB = true;
    joystickControlMenu();
    EXPECT_EQ(KeyCode[JOY_A], 0);
    EXPECT_EQ(KeyCode[JOY_B], 1);
}

class CalibrationTest : public JoystickTest {
protected:
    void SetUp() override
    {
        JoystickTest::SetUp();
        std::vector<fixtures::Bytes> entries(34, fixtures::Bytes(768, 0));
        entries[2] = fixtures::Bytes(768, 30);
        entries[32] = fixtures::pcx_file(320, 200, std::vector<uint8_t>(320 * 200, 104));
        entries[33] = fixtures::pcx_file(320, 200, std::vector<uint8_t>(320 * 200, 105));
        archive(1, entries);
        setVGAMode(0x13);
        Language = 0;
        JoystickEnable = 1;
    }
};

TEST_F(CalibrationTest, EscAbandonsTheStick)
{
    KeyCode[1] = 1;
    Joystick_Calibrate();
    EXPECT_EQ(JoystickEnable, 0);
    EXPECT_EQ(KeyCode[1], 0);
    pc::VideoFrame f = pc::video_frame();
    EXPECT_EQ(f.border, 105);
    EXPECT_EQ(f.pixels[0], 104);
    EXPECT_EQ(f.dac[0], 30);   // faded in to palette entry 2
}

TEST_F(CalibrationTest, ButtonEndsWithThresholdsAndTheMarkerWhereTheStickIs)
{
    // One reading at (100, 200), clamped to 160 on y; the ranges start at 80..80.
    Language = 1;
    place(100, 200);
    stick.buttonB = true;
    CalFlag = 1;
    Joystick_Calibrate();
    EXPECT_EQ(JoystickEnable, 1);
    EXPECT_EQ(Joy0_minx, (100 + 80) / 4);
    EXPECT_EQ(Joy0_maxx, 3 * ((100 + 80) / 4));
    EXPECT_EQ(Joy0_miny, (160 + 80) / 4);
    EXPECT_EQ(Joy0_maxy, 3 * ((160 + 80) / 4));
    EXPECT_EQ(CalFlag, 0);
    std::vector<uint8_t> s = screen();
    int cx = 100 / 2 + 193, cy = 2 * 160 / 5 + 87;
    for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        EXPECT_EQ(s[static_cast<size_t>((cy + dy) * 320 + cx + dx)], 23);
    EXPECT_EQ(s[static_cast<size_t>((cy + 1) * 320 + cx + 1)], 105);   // the second language's picture
}

}  // namespace
