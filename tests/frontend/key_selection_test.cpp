// The key selection screens: the one-player and two-player type cycles, the rows and their
// successors, and the bindings setControlType makes when a game starts.
#include "frontend/menus/key_selection.h"

#include <gtest/gtest.h>

#include "frontend/flow/game_start.h"
#include "frontend/menus/hero_select.h"
#include "frontend/saves/load_screens.h"
#include "heroes/items/item_select_screen.h"
#include "tests/frontend/front_end_harness.h"

namespace {

using namespace frontendtest;

// The two-player rule as tabled: the new type for every type t (rows) against every other type
// o (columns), without and with a joystick.
constexpr char kNextWithoutStick[7][7] = {
    {5, 5, 3, 2, 2, 2, 2}, {5, 5, 3, 2, 2, 2, 2}, {3, 3, 3, 2, 2, 3, 3}, {4, 4, 4, 2, 2, 4, 4},
    {5, 5, 3, 2, 2, 2, 2}, {5, 5, 3, 2, 2, 2, 2}, {5, 5, 3, 2, 2, 2, 2},
};
constexpr char kNextWithStick[7][7] = {
    {5, 5, 5, 5, 5, 1, 1}, {5, 5, 3, 2, 2, 2, 2}, {3, 3, 3, 5, 5, 3, 3}, {4, 4, 4, 5, 5, 4, 4},
    {5, 5, 5, 5, 5, 0, 0}, {6, 6, 6, 6, 6, 0, 0}, {5, 5, 3, 2, 2, 0, 0},
};

TEST(TwoPlayerTypes, EveryChangeFollowsTheCycleAndTheClashRule)
{
    for (char stick : {0, 1}) {
        JoystickEnable = stick;
        for (int t = 0; t < 7; ++t)
            for (int o = 0; o < 7; ++o)
                EXPECT_EQ(nextTwoPlayerType(static_cast<char>(t), static_cast<char>(o)),
                          (stick ? kNextWithStick : kNextWithoutStick)[t][o])
                    << "stick " << int(stick) << ", t " << t << ", o " << o;
    }
    JoystickEnable = 0;
}

// Which preset a hero's keys came from: up key, attack key and the swap flag tell them apart.
int presetOf(uint8_t up, uint8_t attack)
{
    struct Signature {
        uint8_t up, attack;
        int preset;
    };
    constexpr Signature kSignatures[] = {{0x48, 0x38, 1}, {0x48, 0x20, 2}, {0x48, 0x4F, 3}, {0x15, 0x2D, 4},
                                         {0x13, 0x2D, 5}, {0x82, 0x86, 6}};
    for (const Signature& s : kSignatures)
        if (s.up == up && s.attack == attack)
            return s.preset == 6 && JoystickSwap ? 7 : s.preset;
    return 0;
}

TEST(SetControlType, BindsThePresetsAndLiveFlagsOfEachMode)
{
    struct Case {
        char mode, type, type1, type2;
        int hero1, hero2;   // expected preset, 0: left as it was
        char cpuLive, fanLive, joystickFlag;
    };
    const Case cases[] = {
        {0, 0, 3, 2, 1, 0, 1, 0, 0},   {0, 1, 3, 2, 2, 0, 1, 0, 0}, {0, 2, 3, 2, 6, 0, 1, 0, 1},
        {0, 3, 3, 2, 7, 0, 1, 0, 1},   {1, 1, 3, 2, 0, 2, 0, 1, 0}, {1, 2, 3, 2, 0, 6, 0, 1, 2},
        {2, 0, 3, 2, 4, 3, 1, 1, 0},   {2, 0, 6, 0, 7, 1, 1, 1, 1}, {3, 0, 3, 2, 3, 4, 1, 1, 0},
        {3, 0, 5, 4, 5, 6, 1, 1, 2},
    };
    PlayerCPU cpu;
    PlayerFAN fan;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " types " << int(c.type) << "/"
                                          << int(c.type1) << "/" << int(c.type2));
        ControlType = c.type;
        Control1PType = c.type1;
        Control2PType = c.type2;
        // Keys that no preset uses, so that an unbound hero shows.
        P1UpKey = P1AttackKey = P2UpKey = P2AttackKey = 0x01;
        JoystickFlag = 9;
        CPUItemFlag = FANItemFlag = 1;
        PlayerCPUPTR = &cpu;
        PlayerFANPTR = &fan;
        setControlType(c.mode);
        EXPECT_EQ(presetOf(P1UpKey, P1AttackKey), c.hero1);
        EXPECT_EQ(presetOf(P2UpKey, P2AttackKey), c.hero2);
        EXPECT_EQ(CPUIsLive, c.cpuLive);
        EXPECT_EQ(FANIsLive, c.fanLive);
        EXPECT_EQ(PlayerFANPTR == nullptr, c.mode == 0);
        EXPECT_EQ(PlayerCPUPTR == nullptr, c.mode == 1);
        EXPECT_EQ(CPUItemFlag, c.mode == 1 ? 1 : 0);
        EXPECT_EQ(FANItemFlag, c.mode == 0 ? 1 : 0);
        EXPECT_EQ(JoystickFlag, c.joystickFlag);
    }
    PlayerCPUPTR = nullptr;
    PlayerFANPTR = nullptr;
}

class KeySelection : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        loadTitle();
    }
    // Runs one key selection screen and returns its successor.
    State run(State screen, std::vector<Tap> taps)
    {
        script(0, std::move(taps));
        const std::vector<State> trace =
            runChain(screen, {loadSelectScreen, playLoadScreen1P, playLoadScreen2P, playTitle});
        EXPECT_EQ(trace, std::vector<State>{screen});
        return MainProcessPTR;
    }
    // The control picture a screen point shows: its sprite's colour, 150 for frame 207 on.
    static int pictureAt(int x, int y) { return screenRect(x, y, 1, 1)[0] - 150 + 207; }
};

TEST_F(KeySelection, RowsWrapForOnePlayerButNotForTwoAndEnterWaitsForTheMenu)
{
    struct Case {
        const char* name;
        State screen;
        std::vector<uint8_t> keys;
        bool stick;
        State next;
    };
    const std::vector<Case> cases = {
        {"1P Up from the first row", keySelectScreen1P, {kUp, kEnter}, false, playTitle},
        {"1P Down from the last row", keySelectScreen1P, {kDown, kDown, kDown, kEnter}, false, loadSelectScreen},
        {"1P load", keySelectScreen1P, {kDown, kEnter}, false, playLoadScreen1P},
        {"2P Up from the first row", keySelectScreen2P, {kUp, kEnter}, false, loadSelectScreen},
        {"2P Down past the last row", keySelectScreen2P, {kDown, kDown, kDown, kEnter}, false, playTitle},
        {"2P load", keySelectScreen2P, {kDown, kEnter}, false, playLoadScreen2P},
        {"1P Enter while choosing a type", keySelectScreen1P, {kDown, kRight, kEnter, kLeft, kDown, kEnter}, false,
         playTitle},
        {"2P Enter while choosing a type", keySelectScreen2P, {kDown, kRight, kEnter, kLeft, kDown, kEnter}, false,
         playTitle},
        {"1P button while choosing a type", keySelectScreen1P, {kDown, kRight, kStickButton}, true, playLoadScreen1P},
        {"2P button while choosing a type", keySelectScreen2P, {kDown, kRight, kDown, kStickButton}, true,
         playLoadScreen2P},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stick)
            plugStick();
        EXPECT_EQ(run(c.screen, taps(1500, c.keys, 300)), c.next);
        JoystickEnable = 0;
        pc::gameport_set(false, 0, 0, 0);
    }
}

TEST_F(KeySelection, OnePlayerTypeCyclesThroughTwoOrFourTypes)
{
    struct Case {
        bool stick;
        char start;
        std::vector<int> types;   // the type after entering the type row and after each Right
        std::vector<int> pictures;
    };
    const std::vector<Case> cases = {
        {false, 3, {0, 1, 0, 1}, {207, 208, 207, 208}},
        {true, 2, {2, 3, 0, 1, 2}, {212, 213, 207, 208, 212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick ? "with a stick" : "without a stick");
        if (c.stick)
            plugStick();
        ControlType = c.start;
        std::vector<int> types, pictures;
        // Right enters the type row, each further Right changes the type; then back to the menu
        // and out by its last row.
        std::vector<Tap> keys;
        for (size_t i = 0; i < c.types.size(); ++i)
            keys.push_back({static_cast<int>(1500 + 700 * i), kRight});
        const std::vector<Tap> out = taps(static_cast<int>(1500 + 700 * c.types.size()), {kLeft, kDown, kDown, kEnter});
        keys.insert(keys.end(), out.begin(), out.end());
        // 600 ms after each Right the type is set and its picture revealed.
        watch = [&] {
            const size_t i = types.size();
            if (i < c.types.size() && pc_time_us() >= stateStart() + 1'500'000 + 700'000 * i + 600'000) {
                types.push_back(ControlType);
                pictures.push_back(pictureAt(320, 220));
            }
        };
        EXPECT_EQ(run(keySelectScreen1P, keys), playTitle);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(pictures, c.pictures);
        watch = nullptr;
        JoystickEnable = 0;
        pc::gameport_set(false, 0, 0, 0);
    }
}

}  // namespace
