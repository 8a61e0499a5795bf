// A second player joining a one-player game: the level the joining hero gets from its partner's,
// and the key layouts both players end up with.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/input/joystick.h"
#include "engine/input/keyboard.h"
#include "frontend/flow/stage_services.h"
#include "heroes/hero_states.h"
#include "heroes/items/item_select_screen.h"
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

// One side of a join-in: the call, and the joining hero's object and globals.
struct Side {
    void (*join)();
    Player* (*joined)();
    char& isLive;
    char& playPosition;
    int& lives;
};

const Side kFANJoins = {addPlayerFAN, [] { return static_cast<Player*>(PlayerFANPTR); }, FANIsLive,
                        PlayerFAN::PlayPosition, PlayerFAN::PlayerNumber};
const Side kCPUJoins = {addPlayerCPU, [] { return static_cast<Player*>(PlayerCPUPTR); }, CPUIsLive,
                        PlayerCPU::PlayPosition, PlayerCPU::PlayerNumber};

// Back to the partner alone, as before the join.
void leave(const Side& side)
{
    if (side.join == addPlayerFAN)
        stagetest::freeHero(PlayerFANPTR, NextPlayerFANPTR);
    else
        stagetest::freeHero(PlayerCPUPTR, NextPlayerCPUPTR);
    side.isLive = 0;
    PlayMODE = 1;
}

// The joining hero's level for each partner level, and what every join gives it besides: the
// partner's special keys, the second status side, two lives, and the two-player mode.
void expectLevelsBelowThePartners(const Side& side, Player& partner)
{
    const std::pair<char, char> levels[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {97, 5}, {0, 1}};
    for (const auto& [partnerLevel, joining] : levels) {
        SCOPED_TRACE(testing::Message() << "partner at level " << int(partnerLevel));
        partner.Level = partnerLevel;
        side.join();
        Player* hero = side.joined();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->Level, joining);
        EXPECT_EQ(hero->ItemScreen->getNumberKey(51), partner.ItemScreen->getNumberKey(51));
        EXPECT_EQ(side.playPosition, 2);
        EXPECT_EQ(side.lives, 2);
        EXPECT_EQ(side.isLive, 1);
        EXPECT_EQ(PlayMODE, 2);
        leave(side);
    }
}

struct LayoutCase {
    const char* name;
    char joystickFlag, joystickEnable;
    void (*partnerKeys)();  // the layout the partner ends with
    void (*joiningKeys)();  // the joining player's
};

// Joins with each case's stick and compares both players' layouts with the ones the case names.
void expectLayouts(const Side& side, std::initializer_list<LayoutCase> cases)
{
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        initKey1PType1();
        JoystickFlag = c.joystickFlag;
        JoystickEnable = c.joystickEnable;
        side.join();
        const Layout joined = layout();
        initKey1PType1();
        c.partnerKeys();
        c.joiningKeys();
        EXPECT_EQ(joined, layout());
        leave(side);
    }
}

TEST_F(JoinIn, TheJoiningHeroIsALevelBelowItsPartnerFromLevelThreeOn)
{
    expectLevelsBelowThePartners(kFANJoins, *PlayerCPUPTR);
}

TEST_F(JoinIn, ThePartnersStickDecidesBothKeyLayouts)
{
    expectLayouts(kFANJoins, {
                                 {"the partner plays with the stick", 1, 1, initKey1PType1, initKey2PType2},
                                 {"a stick nobody uses yet", 0, 1, initKey1PType1, initKey2PType6},
                                 {"no stick", 0, 0, initKey1PType5, initKey2PType3},
                             });
}

// Hero 1 joining hero 2 is the same join with the sides swapped: its level from hero 2's, the
// special keys hero 2 holds, and the stick of player 2 deciding the layouts.
TEST_F(JoinIn, HeroOneJoinsHeroTwoTheSameWayWithTheSidesSwapped)
{
    stagetest::freeHero(PlayerCPUPTR, NextPlayerCPUPTR);
    CPUIsLive = 0;
    stagetest::buildHeroes(false, true);
    PlayerFANPTR->ItemScreen->addKey(51, 2);

    FANCurStateFuncPTR[1] = FAN_StandEvent2;
    addPlayerCPU();
    EXPECT_EQ(PlayerCPUPTR, nullptr) << "nobody joins while a scene holds hero 2";
    EXPECT_EQ(CPUIsLive, 0);
    FANCurStateFuncPTR[1] = FAN_Stand;

    expectLevelsBelowThePartners(kCPUJoins, *PlayerFANPTR);
    expectLayouts(kCPUJoins, {
                                 {"the partner plays with the stick", 2, 1, initKey1PType1, initKey1PType2},
                                 {"a stick nobody uses yet", 0, 1, initKey1PType1, initKey1PType6},
                                 {"no stick", 0, 0, initKey2PType5, initKey1PType3},
                             });
}

}  // namespace
