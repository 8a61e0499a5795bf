// How a hero reads the ground: the step allowance, falls and landings, placement, the camera.
#include <gtest/gtest.h>

#include "tests/heroes/hero_fixture.h"

namespace {

// Adds nothing to HeroWorld; the tests shape the ground with height or write the probes directly,
// then ask the hero what it may do.
class HeroTerrain : public hero_test::HeroWorld {};

TEST_F(HeroTerrain, AStepUpOfSixIsAllowedOnTheGroundAndNoneInTheAir)
{
    PlayerCPU* hero = makeCPU(92, 100);
    hero->initPosition(92, 100);
    hero->Z = 40;
    hero->MoveX = 4 * 256;  // the right foot steps from x 100 into the cell from 104
    struct {
      // Against Z 40, ground 46 is exactly 6 up and passes only on the ground; 47 fails both ways.
      unsigned short ground;
      char onGround, inAir;
    } cases[] = {{40, 1, 1}, {46, 1, 0}, {47, 0, 0}};
    for (const auto& c : cases) {
        height(104, 100, c.ground);
        EXPECT_EQ(hero->canGoLTRT(), c.onGround) << c.ground;
        EXPECT_EQ(hero->canGoLTRTinAIR(), c.inAir) << c.ground;
        // The right-hand probe is stored even when the step is refused.
        EXPECT_EQ(hero->FloorProbe[2], c.ground);
        EXPECT_EQ(hero->canGoUPDN(), 1) << "the step is sideways only";
    }
    // Depth steps probe the next row, diagonal ones both.
    height(104, 100, 0);
    height(92, 104, 47);
    hero->MoveX = 0;
    hero->MoveY = 4 * 256;
    EXPECT_EQ(hero->canGoUPDN(), 0);
    // A diagonal step fails if either direction is blocked, even with no sideways movement.
    EXPECT_EQ(hero->canGoDIAGONAL(), 0);
    EXPECT_EQ(hero->canGoLTRT(), 1);
}

TEST_F(HeroTerrain, FallsAndLandingsFollowTheStoredProbes)
{
    PlayerCPU* hero = makeCPU(0, 0);
    // A fall needs all three probes below Z - 6: with Z 40 that is under 34. Standing needs one at
    // or above Z and lifts the hero to the highest, here 52 from 50.
    struct {
      unsigned short l, c, r;
      int z;
      char fall, stand;
      int zAfter;
    } cases[] = {
        {33, 33, 33, 40, 1, 0, 40},
        {34, 33, 33, 40, 0, 0, 40},  // 34 is not below 40 - 6
        {48, 52, 49, 50, 0, 1, 52},
        {48, 49, 47, 50, 0, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "," << c.c << "," << c.r << " z " << c.z);
        hero->FloorProbe[0] = c.l;
        hero->FloorProbe[1] = c.c;
        hero->FloorProbe[2] = c.r;
        // Both start equal, so the checks after show that they move together.
        hero->Z = hero->FloorHeight = c.z;
        EXPECT_EQ(hero->canFall(), c.fall);
        EXPECT_EQ(hero->canStandGround(), c.stand);
        EXPECT_EQ(hero->Z, c.zAfter);
        EXPECT_EQ(hero->FloorHeight, c.zAfter);
    }
}

TEST_F(HeroTerrain, PlacementPutsTheHeroOnTheGroundStandingWithTimersEnded)
{
    PlayerFAN* hero = makeFAN(0, 0);
    height(64, 40, 24);
    // Every field is spoiled first so that placement has something to reset.
    hero->CurState = 72;
    hero->NextState = 13;
    hero->BlinkTime = 30;
    hero->GodTime = 500;
    hero->JumpShoesTime = 5;
    hero->initPosition(64, 40);
    EXPECT_EQ(hero->CurState, 1);
    EXPECT_EQ(hero->NextState, 0);
    EXPECT_EQ(hero->BlinkTime, 0);
    EXPECT_EQ(hero->Z, 24);
    EXPECT_EQ(hero->FloorHeight, 24);
    EXPECT_EQ(hero->ViewOffsetY, BaseHeight - 24);
    EXPECT_EQ(hero->FixedY, 40 * 256);
    EXPECT_EQ(hero->SafeX, 64);
    EXPECT_EQ(hero->GodTime, 0);
    EXPECT_EQ(hero->JumpShoesTime, 0);
    // Placement leaves the hero marked as in the air even though Z equals the floor.
    EXPECT_EQ(hero->InAir, 1);
}

TEST_F(HeroTerrain, TheViewFollowsTheHeroFurtherOutFaster)
{
    PlayerCPU* hero = makeCPU(0, 0);
    struct {
      int screenX, screenY;
      int dx, dy;
    } cases[] = {
        {100, 100, 0, 0}, {220, 100, 0, 0}, {85, 100, -2, 0}, {300, 100, 4, 0},
        {39, 100, -4, 0}, {160, 84, 0, -1}, {160, 29, 0, -4}, {160, 161, 0, 1}, {160, 191, 0, 4},
    };
    for (const auto& c : cases) {
        // Reset for each row, since the call moves the view.
        ViewX = 1000;
        ViewY = 50;
        hero->X = ViewX + c.screenX;
        hero->ViewOffsetY = 20;
        // Solves screen y = Y + ViewOffsetY - ViewY for Y: row 84 gives 50 + 84 - 20 = 114.
        hero->Y = ViewY + c.screenY - hero->ViewOffsetY;
        hero->processViewXY();
        EXPECT_EQ(ViewX - 1000, c.dx) << c.screenX;
        EXPECT_EQ(ViewY - 50, c.dy) << c.screenY;
    }
}

}  // namespace
