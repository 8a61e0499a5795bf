// The island motor: hovering, held by the pause but still taking the state its script writes,
// spinning up, turning and flying to its landing point, then flying out of the view, where it
// marks its slot beaten and goes; unregistered it leaves the slot table alone.
#include "enemies/events/e1_motor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemies/enemy_info.h"
#include "engine/maps/tile_map.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/world/effects/effect_fixture.h"

namespace {

constexpr int kMotorFloor = 100;

class Motor : public effect_test::EffectTest {
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        archive(5, {fixtures::zmap(200, 150, 100, std::vector<fixtures::ZCell>(200 * 150, fixtures::flat_cell(kMotorFloor)))});
        loadZTileMap(0);
        savedMapYSize_ = MapYSize;
        MapYSize = 75;
        ViewX = 1300;
        ViewY = 1000;
        PauseFlag = 0;
        clearEnemyInfo();
    }
    void TearDown() override
    {
        clearEnemyInfo();
        PauseFlag = 0;
        deleteZTileMap();
        MapYSize = savedMapYSize_;
        EffectTest::TearDown();
    }
    // Frames until the motor's state is `state` (at most `limit`).
    static int until(E1_MOTOR& m, char state, int limit = 1000)
    {
        int frames = 0;
        while (m.CurState != state && frames < limit) {
            m.process();
            ++frames;
        }
        return frames;
    }
    unsigned short savedMapYSize_ = 0;
};

TEST_F(Motor, HeldByThePauseItStillTakesItsNextStateThenFliesToItsLandingPoint)
{
    auto* m = new E1_MOTOR(1400, 1100, 45);
    EXPECT_EQ(EnemyInfo[45].actor, m);
    EXPECT_EQ(EnemyInfo[45].alive, 1);
    EXPECT_EQ(m->Z, kMotorFloor);
    m->process();
    EXPECT_EQ(m->Attribute, 4 | 16);

    PauseFlag = 1;
    const int frame = m->CurFrame, z = m->Z;
    m->NextState = 2;
    for (int i = 0; i < 10; ++i)
        m->process();
    EXPECT_EQ(m->CurState, 2);
    EXPECT_EQ(std::vector<int>({m->CurFrame, m->Z, m->StateTime}), std::vector<int>({frame, z, 0}));

    PauseFlag = 0;
    EXPECT_EQ(until(*m, 5), 108);  // spins up until t > 106
    EXPECT_GT(m->Z, kMotorFloor);       // and rose once its frames passed 832
    EXPECT_EQ(m->OldState, 2);
    EXPECT_EQ(until(*m, 1), 24);
    EXPECT_EQ(m->OldState, 5);
    const int flight = until(*m, 3);
    EXPECT_EQ(std::vector<int>({m->X, m->Y, m->Flip}), std::vector<int>({1485, 1135, 0}));
    EXPECT_EQ(flight, 44);  // 85 pixels at 2 a frame, 35 rows at 1, and the frame that sees it there
    delete m;
    EXPECT_EQ(EnemyInfo[45].alive, 0);
}

TEST_F(Motor, FlyingOffItLeavesTheViewMarksItsSlotBeatenAndGoes)
{
    for (int slot : {45, 0}) {
        SCOPED_TRACE(slot);
        clearEnemyInfo();
        auto* m = new E1_MOTOR(1400, 1100, slot);
        std::vector<char> before(reinterpret_cast<char*>(EnemyInfo), reinterpret_cast<char*>(EnemyInfo + EnemyInfoSlots));
        m->NextState = 6;
        int frames = 0;
        while (m->process() != 0 && frames < 1000)
            ++frames;
        EXPECT_LT(m->Y - m->Z + BaseHeight, ViewY - 40);
        EXPECT_LT(frames, 100);
        if (slot != 0) {
            EXPECT_EQ(std::vector<int>({EnemyInfo[45].alive, EnemyInfo[45].beaten}), std::vector<int>({0, 1}));
            EXPECT_EQ(EnemyInfo[45].actor, nullptr);
        } else {
            EXPECT_EQ(std::memcmp(before.data(), EnemyInfo, before.size()), 0);
        }
        delete m;
    }
}

TEST_F(Motor, ItsShadowShrinksAndMovesInWithItsHeightAndGoesAbove110)
{
    using fixtures::effect_mark;
    E1_MOTOR m(1400, 1100, 0);
    m.StateCount = 2;
    struct Case {
        int height;
        int sprite;  // -1: none
        int dx;      // facing right
    };
    const Case cases[] = {{0, 247, -13}, {9, 247, -13},  {10, 249, -12}, {29, 249, -12}, {30, 251, -11},
                          {69, 253, -10}, {89, 255, -9}, {109, 257, -8},  {110, -1, 0}};
    for (const Case& c : cases) {
        for (char flip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.height << " " << int(flip));
            m.Z = kMotorFloor + c.height;
            m.Flip = flip;
            clearScreen();
            m.show();
            if (c.sprite < 0) {
                EXPECT_EQ(touched(), 0);
                continue;
            }
            const int x = 1400 + c.dx - (flip != 0 ? 4 : 0) - ViewX;
            EXPECT_TRUE(spriteAt(x, 1100 - kMotorFloor + BaseHeight - 2 - ViewY, effect_mark(c.sprite)));
        }
    }
}

}  // namespace
