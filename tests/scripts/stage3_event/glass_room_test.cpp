// The glass-floor room: the start tile gives way on the first tick, landings are judged by the
// colour cycle, right landings light the tile and then its neighbours on glass, the strip to the
// goal rises after the top tile, and the room is solved only with every live hero on the ground
// in the goal strip.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/scripts/stage3_event/event_fixture.h"

namespace {

using eventtest::EventStageFixture;
using eventtest::GlassPath;

using GlassRoom = EventStageFixture;

std::tuple<int, int, int> light(int c, int r, int period) { return {GlassX(c) + 16, GlassY(r) + 12, period}; }

TEST_F(GlassRoom, TheStartTileGivesWayOnTheFirstTickAndEachRightLandingMovesTheCycleOn)
{
    enterEvent(true, false);
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(tileHeight(4, 6), GlassHeight);  // every glass tile stands at 600
    EXPECT_EQ(tileHeight(0, 0), eventtest::kLowerFloor);  // no glass there
    putInAir(1, GlassX(4) + 10, GlassY(5) + 8);
    tick();
    EXPECT_EQ(tileHeight(4, 6), BrokenGlassHeight);
    EXPECT_EQ(room()->Fresh[0], 0);
    EXPECT_EQ(room()->NextKind[0], 2);
    // The tile gave way under nobody; while the hero is above the glass it is raised again.
    tick();
    EXPECT_EQ(tileHeight(4, 6), GlassHeight);

    for (const eventtest::Tile& t : GlassPath) {
        ASSERT_TRUE(hopAll(t.c, t.r)) << t.c << "," << t.r;
        const char colour = glassType(t.c, t.r);
        EXPECT_EQ(tileHeight(t.c, t.r), GlassHeight) << t.c << "," << t.r;
        EXPECT_EQ(std::make_pair(room()->Col[0], room()->Row[0]), std::make_pair(t.c, t.r));
        EXPECT_EQ(room()->NextKind[0], colour % 3 + 1) << t.c << "," << t.r;
    }
}

// A landing on the wrong colour, on a place without glass, or on the right colour.
struct Landing {
    int c, r;
    int height;  // of the tile once judged
};
class GlassLanding : public GlassRoom, public testing::WithParamInterface<Landing> {};
INSTANTIATE_TEST_SUITE_P(Cases, GlassLanding,
                         testing::Values(Landing{5, 5, BrokenGlassHeight},  // colour 2 where 3 is due
                                         Landing{0, 1, BrokenGlassHeight},  // no glass: colour 0
                                         Landing{3, 4, GlassHeight}));      // colour 3

TEST_P(GlassLanding, OnlyTheColourDueHolds)
{
    const Landing l = GetParam();
    enterEvent(true, false);
    ASSERT_TRUE(hopAll(4, 5));  // colour 2: 3 is due next
    ASSERT_TRUE(hop(1, l.c, l.r));
    tick();
    EXPECT_EQ(tileHeight(l.c, l.r), l.height);
}

TEST_F(GlassRoom, LandingAgainOnTheSameTileLightsItWithoutJudgingIt)
{
    enterEvent(true, false);
    ASSERT_TRUE(hopAll(4, 5));
    ASSERT_EQ(room()->NextKind[0], 3);
    ASSERT_TRUE(hop(1, 4, 5));  // colour 2 again, though 3 is due
    // Lit in the landing tick itself: its count started at 1.
    EXPECT_EQ(room()->TileTicks[0], 2);
    EXPECT_EQ(newLights(), (std::vector<std::tuple<int, int, int>>{light(4, 5, 7)}));
    tick();
    EXPECT_EQ(tileHeight(4, 5), GlassHeight);
    EXPECT_EQ(room()->NextKind[0], 3);
}

// The light-ups after a right landing: the tile with period 7 on the next tick, its side
// neighbours on its 7th, its diagonal neighbours on its 10th, each only inside the grid on glass.
struct Schedule {
    int c, r;
    std::vector<std::tuple<int, int, int>> sides, diagonals;
};
class GlassLightUp : public GlassRoom, public testing::WithParamInterface<Schedule> {};
INSTANTIATE_TEST_SUITE_P(
    Tiles, GlassLightUp,
    testing::Values(Schedule{4, 5, {light(3, 5, 3), light(4, 4, 3), light(4, 6, 3), light(5, 5, 3)},
                             {light(3, 4, 3), light(3, 6, 3), light(5, 4, 3), light(5, 6, 3)}},
                    Schedule{1, 2, {light(1, 3, 3)}, {light(0, 3, 3), light(2, 1, 3), light(2, 3, 3)}},
                    Schedule{0, 3, {light(0, 4, 3), light(1, 3, 3)}, {light(1, 2, 3), light(1, 4, 3)}}));

TEST_P(GlassLightUp, TheTileThenItsSideThenItsDiagonalNeighbours)
{
    const Schedule s = GetParam();
    enterEvent(true, false);
    // Hero 1 waits on the floor under the glass, out of every landing window.
    PlayerCPUPTR->initPosition(596, 414);
    CtrRoom_St3* r = room();
    r->Col[0] = s.c;
    r->Row[0] = s.r;
    r->Fresh[0] = 1;
    r->TileTicks[0] = 1;
    r->Fresh[1] = 0;
    std::vector<std::vector<std::tuple<int, int, int>>> byTick;
    int flashes = 0;
    for (int i = 0; i < 11; ++i) {
        tick();
        byTick.push_back(newLights());
        if (i == 0) flashes = count<GlassFloor2>(EffectList);
    }
    EXPECT_EQ(byTick[0], (std::vector<std::tuple<int, int, int>>{light(s.c, s.r, 7)}));
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(byTick[6], s.sides);
    EXPECT_EQ(byTick[9], s.diagonals);
    for (int i : {1, 2, 3, 4, 5, 7, 8, 10}) EXPECT_TRUE(byTick[static_cast<size_t>(i)].empty()) << i;
    EXPECT_EQ(r->Fresh[0], 0);
}

TEST_F(GlassRoom, ALightUpShowsItsFourPicturesAndTheFlashItsSeven)
{
    GlassFloor g(GlassX(2), 0, GlassY(1), 3, 7);
    std::vector<int> frames;
    while (g.process()) frames.push_back(g.CurFrame);
    frames.push_back(g.CurFrame);
    EXPECT_EQ(frames.size(), 28u);  // 4 periods of 7
    EXPECT_EQ(frames.front(), 20);
    EXPECT_EQ(frames[7], 21);
    EXPECT_EQ(frames.back(), 23);
    GlassFloor2 f(GlassX(2), 0, GlassY(1));
    frames.clear();
    while (f.process()) frames.push_back(f.CurFrame);
    EXPECT_EQ(frames.size(), 13u);
    EXPECT_EQ(frames.front(), 30);
    EXPECT_EQ(f.CurFrame, 36);
}

TEST_F(GlassRoom, AHeroHighAboveTheFloorTakesOverItsPartnersWayHeroOneFirst)
{
    enterEvent(true, true);
    // Both wait on the floor under the glass, out of every landing window.
    PlayerCPUPTR->initPosition(596, 414);
    PlayerFANPTR->initPosition(596, 404);
    tick();
    CtrRoom_St3* r = room();
    const auto setRecords = [&] {
        r->NextKind[0] = 1;
        r->Col[0] = 2;
        r->Row[0] = 3;
        r->NextKind[1] = 3;
        r->Col[1] = 5;
        r->Row[1] = 1;
        r->Fresh[0] = r->Fresh[1] = 0;
    };
    struct Case {
        int z1, z2;
        int kind1, kind2;
    };
    for (const Case c : {Case{700, 0, 3, 3}, Case{0, 700, 1, 1}, Case{700, 700, 3, 3}, Case{640, 640, 1, 3}}) {
        setRecords();
        if (c.z1) putInAir(1, 580, 410, c.z1);
        if (c.z2) putInAir(2, 580, 404, c.z2);
        tick();
        EXPECT_EQ(std::make_pair(int(r->NextKind[0]), int(r->NextKind[1])), std::make_pair(c.kind1, c.kind2))
            << c.z1 << " " << c.z2;
        EXPECT_EQ(r->Col[0] == r->Col[1], c.kind1 == c.kind2);
        tickUntil([&] { return PlayerCPUPTR->InAir == 0 && PlayerFANPTR->InAir == 0; }, 100);
    }
}

TEST_F(GlassRoom, TheStripRisesAfterTheTopTileAndTheRoomIsSolvedWithEveryHeroOnTheGroundInIt)
{
    enterEvent(true, true);
    ASSERT_TRUE(hopAll(4, 5));
    EXPECT_EQ(getZHeight(310, 128), 1);
    room()->Col[1] = 4;
    room()->Row[1] = 0;
    tick();
    for (int x = 288; x < 336; x += 8)
        for (int y : {124, 132}) EXPECT_EQ(getZHeight(x, y), GlassHeight) << x << "," << y;

    // Hero 1 in the strip alone: not yet.
    putInAir(1, 300, 128);
    ASSERT_TRUE(tickUntil([] { return PlayerCPUPTR->InAir == 0; }, 100));
    tick(3);
    EXPECT_EQ(room()->AtGoal[0], 1);
    ASSERT_NE(room(), nullptr);
    // Hero 2 above it: not while in the air.
    putInAir(2, 320, 110, 700);
    tick();
    EXPECT_NE(room(), nullptr);
    ASSERT_TRUE(tickUntil([] { return room() == nullptr; }, 100));
    EXPECT_EQ(PlayerFANPTR->InAir, 0);
    EXPECT_EQ(NowRoom, 1);
    ASSERT_NE(scene(), nullptr);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(heroObject(n)->FixedX, 1430 * 256);
        EXPECT_EQ(heroObject(n)->FixedY, 390 * 256);
        EXPECT_EQ(heroObject(n)->Flip, 0);
    }
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(1080, 200));
    tick();
    EXPECT_EQ(NowRoom, 2);
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(1080, 200));
    EXPECT_EQ(std::make_pair(PlayerCPUPTR->X, PlayerCPUPTR->Y), std::make_pair(1430, 390));
}

}  // namespace

namespace {

// The heroes are set down above the start tile: the first tick takes the tile away under a hero
// coming down onto it, the tile is raised again while the hero is above the glass, and the hero
// lands on it with every life: the tile lights up, and colour 2 is due.
TEST_F(GlassRoom, AHeroSetDownAboveTheStartTileLandsOnItLitThoughItGaveWay)
{
    enterEvent(true, false);
    const int lives = PlayerCPU::PlayerNumber;
    EXPECT_GT(PlayerCPUPTR->Z, GlassHeight);
    tick();
    EXPECT_EQ(tileHeight(4, 6), BrokenGlassHeight);
    ASSERT_TRUE(tickUntil([] { return PlayerCPUPTR->InAir == 0; }, 100));
    EXPECT_EQ(PlayerCPUPTR->Z, GlassHeight);
    EXPECT_EQ(tileHeight(4, 6), GlassHeight);
    EXPECT_EQ(std::make_pair(room()->Col[0], room()->Row[0]), std::make_pair(4, 6));
    tick(2);
    EXPECT_EQ(room()->NextKind[0], 2);
    EXPECT_EQ(count<GlassFloor>(EffectList), 1);
    EXPECT_EQ(PlayerCPU::PlayerNumber, lives);
    EXPECT_EQ(PlayerCPUPTR->CurState, 1);
}

}  // namespace
