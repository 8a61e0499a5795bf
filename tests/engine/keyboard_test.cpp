/*
 * Checks the path from raw keyboard bytes to the players' button flags. Bytes pushed into the
 * emulated machine reach the KeyCode table, and keycontrol() turns the bound entries into flags
 * such as P1AT, which depend on the previous update as well as the current entry. Most tests write
 * KeyCode directly, so a test must call keycontrol() once per simulated frame before it looks at a
 * flag. Set-up installs the handler first and then binds both players.
 */
#include "engine/input/keyboard.h"

#include <gtest/gtest.h>

#include "tests/engine/machine_fixture.h"

namespace {

class Keyboard : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        initKey();
        initKey1PType1();
        initKey2PType4();
        // Two updates, because a flag left at 3 needs both to settle: 3, then 2, then 0.
        keycontrol();
        keycontrol();
    }
    void TearDown() override
    {
        exitKey();
        MachineTest::TearDown();
    }
    void type(std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            pc::keyboard_push(b);
        // The pushed bytes reach KeyCode only while the machine runs, so it gets idle turns before
        // the test looks.
        for (int i = 0; i < 50; ++i)
            pc_idle();
    }
};

TEST_F(Keyboard, FlagsAreEdgeCoded)
{
    std::vector<int> seen;
    const char held[] = {1, 1, 1, 0, 0};
    for (char down : held) {
        KeyCode[0x38] = down;   // player 1 attack (Alt)
        keycontrol();
        seen.push_back(P1AT);
    }
    // 1 is the press, 3 held, 2 the release and 0 idle; each of the last two lasts or passes by
    // one update at a time.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 3, 2, 0}));
}

TEST_F(Keyboard, EitherDownKeyMeansDown)
{
    for (uint8_t key : {P1DownKey, P1DownKey2}) {
        KeyCode[key] = 1;
        keycontrol();
        EXPECT_EQ(P1DN, 1);
        // The second key joining the first is no new press, so the flag goes on to 3.
        KeyCode[P1DownKey] = KeyCode[P1DownKey2] = 1;
        keycontrol();
        EXPECT_EQ(P1DN, 3);
        KeyCode[P1DownKey] = KeyCode[P1DownKey2] = 0;
        keycontrol();
        keycontrol();
        EXPECT_EQ(P1DN, 0);
    }
}

TEST_F(Keyboard, HandlerKeepsTheTable)
{
    type({0x2C});   // Z down: player 2 jump
    EXPECT_EQ(KeyCode[0x2C], 1);
    EXPECT_EQ(getKey(), 0x2C);
    EXPECT_EQ(checkKey(0x2C), 1);
    // A release is the press code with bit 7 set: 2Ch + 80h = ACh.
    type({0xAC});
    EXPECT_EQ(KeyCode[0x2C], 0);

    // A grey arrow arrives as E0h and the arrow's code: it drives the same entry, and the prefix
    // itself clears entry 60h.
    KeyCode[0x60] = 1;
    type({0xE0, 0x48});
    EXPECT_EQ(KeyCode[0x48], 1);
    EXPECT_EQ(KeyCode[0x60], 0);
    type({0xE0, 0xC8});
    EXPECT_EQ(KeyCode[0x48], 0);

    // A press and release between two frames is not seen.
    type({0x38, 0xB8});
    keycontrol();
    EXPECT_EQ(P1AT, 0);

    setKey(0x1C, 1);
    EXPECT_EQ(checkKey(0x1C), 1);
    offKey(0x1C);
    EXPECT_EQ(checkKey(0x1C), 0);
}

TEST_F(Keyboard, PresetsBindEveryButton)
{
    using Fn = void (*)();
    const Fn p1[] = {initKey1PType1, initKey1PType2, initKey1PType3, initKey1PType4,
                     initKey1PType5, initKey1PType6, initKey1PType7};
    const Fn p2[] = {initKey2PType1, initKey2PType2, initKey2PType3, initKey2PType4,
                     initKey2PType5, initKey2PType6, initKey2PType7};
    const uint8_t table[7][8] = {
        {0x48, 0x50, 0x4B, 0x4D, 0x38, 0x1D, 0x4C, 0x2C}, {0x48, 0x50, 0x4B, 0x4D, 0x20, 0x1F, 0x4C, 0x1E},
        {0x48, 0x50, 0x4B, 0x4D, 0x4F, 0x53, 0x4C, 0x52}, {0x15, 0x30, 0x22, 0x24, 0x2D, 0x2C, 0x23, 0x1E},
        {0x13, 0x2E, 0x20, 0x22, 0x2D, 0x2C, 0x21, 0x1E}, {0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x83, 0x39},
        {0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x83, 0x39},
    };
    for (int preset = 0; preset < 7; ++preset) {
        SCOPED_TRACE(preset + 1);
        // 9 is a value no preset sets, so it shows that presets 1 to 5 leave both variables alone.
        JoystickFlag = JoystickSwap = 9;
        p1[preset]();
        p2[preset]();
        const uint8_t one[8] = {P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey, P1DownKey2, P1ItemKey};
        const uint8_t two[8] = {P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey, P2DownKey2, P2ItemKey};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(one[i], table[preset][i]) << i;
            EXPECT_EQ(two[i], table[preset][i]) << i;
        }
        // Player 2's preset ran last, hence 2; running player 1's again below gives 1.
        EXPECT_EQ(JoystickFlag, preset >= 5 ? 2 : 9);
        EXPECT_EQ(JoystickSwap, preset == 6 ? 1 : preset == 5 ? 0 : 9);
        if (preset >= 5) {
            p1[preset]();
            EXPECT_EQ(JoystickFlag, 1);
        }
    }
}

TEST_F(Keyboard, JoystickCodesDriveTheFlags)
{
    initKey1PType6();
    KeyCode[JOY_A] = 1;
    KeyCode[JOY_LEFT] = 1;
    keycontrol();
    EXPECT_EQ(P1AT, 1);
    EXPECT_EQ(P1LT, 1);
    EXPECT_EQ(P1JP, 0);
}

TEST_F(Keyboard, TheOriginalVectorComesBack)
{
    // Takes out the handler SetUp installed, so that the vector read next is the one from before
    // it.
    exitKey();
    PCHandler bios = pc_getvect(9);
    initKey();
    // The second call must not save NewIntr09 as the old vector, or the single exitKey() below
    // would restore the wrong one.
    initKey();
    EXPECT_EQ(pc_getvect(9), &NewIntr09);
    exitKey();
    EXPECT_EQ(pc_getvect(9), bios);
}

}  // namespace
