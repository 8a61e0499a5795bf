// A second player joining a one-player game: the level the joining hero gets from its partner's,
// and the key layouts both players end up with.
#include <gtest/gtest.h>

#include <array>

#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "frontend/flow/stage_services.h"
#include "tests/stages/stage_fixture.h"

namespace {

using Layout = std::array<uint8_t, 16>;

Layout layout()
{
    return {P1UpKey, P1DownKey, P1LeftKey, P1RightKey, P1AttackKey, P1JumpKey, P1DownKey2, P1ItemKey,
            P2UpKey, P2DownKey, P2LeftKey, P2RightKey, P2AttackKey, P2JumpKey, P2DownKey2, P2ItemKey};
}

class JoinIn : public stagetest::StageTest {
protected:
    void SetUp() override
    {
        boot();
        stagetest::buildHeroes(true, false);
        initKey1PType1();
    }
    void TearDown() override
    {
        JoystickFlag = 0;
        JoystickEnable = 0;
        StageTest::TearDown();
    }
};

TEST_F(JoinIn, TheJoiningHeroIsALevelBelowItsPartnerFromLevelThreeOn)
{
    const std::pair<char, char> levels[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {97, 5}, {0, 1}};
    for (const auto& [partner, joining] : levels) {
        SCOPED_TRACE(testing::Message() << "partner at level " << int(partner));
        PlayerCPUPTR->Level = partner;
        addPlayerFAN();
        ASSERT_NE(PlayerFANPTR, nullptr);
        EXPECT_EQ(PlayerFANPTR->Level, joining);
        EXPECT_EQ(PlayerFAN::PlayPosition, 2);
        EXPECT_EQ(PlayerFAN::PlayerNumber, 2);
        EXPECT_EQ(FANIsLive, 1);
        EXPECT_EQ(PlayMODE, 2);
        stagetest::freeHero(PlayerFANPTR, NextPlayerFANPTR);
        FANIsLive = 0;
        PlayMODE = 1;
    }
}

TEST_F(JoinIn, ThePartnersStickDecidesBothKeyLayouts)
{
    struct Case {
        const char* name;
        char joystickFlag, joystickEnable;
        void (*firstPlayer)();   // the layout the partner ends with
        void (*secondPlayer)();  // the joining player's
    };
    const Case cases[] = {
        {"the partner plays with the stick", 1, 1, initKey1PType1, initKey2PType2},
        {"a stick nobody uses yet", 0, 1, initKey1PType1, initKey2PType6},
        {"no stick", 0, 0, initKey1PType5, initKey2PType3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        initKey1PType1();
        JoystickFlag = c.joystickFlag;
        JoystickEnable = c.joystickEnable;
        addPlayerFAN();
        const Layout joined = layout();
        initKey1PType1();
        c.firstPlayer();
        c.secondPlayer();
        EXPECT_EQ(joined, layout());
        stagetest::freeHero(PlayerFANPTR, NextPlayerFANPTR);
        FANIsLive = 0;
        PlayMODE = 1;
    }
}

}  // namespace
