// Rain: the generator's phases, drops, wind and sounds, and each drop's fall and splash.
#include "scripts/stage3/rain.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/system/random.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "tests/fixtures/images/zmap_writer.h"
#include "tests/world/effects/effect_fixture.h"

namespace {

using effect_test::EffectTest;
using fixtures::effect_mark;

// The sizes have to differ, because the tests compare them with what playing returns to tell the
// rain sound from the thunder.
constexpr int kRainBytes = 2000, kStormBytes = 3000;

// Runs the generator and its drops without the game loop. The generator puts new drops into
// EffectList, and the tests read them back from there. The wind flag is a global that the
// generator writes and the drops read, so it is cleared both before and after a test.
class Rain : public EffectTest {
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        g_WindBlows = 0;
        // A fixed seed repeats the same random choices on every run, so the thunder count below
        // cannot drift out of its bounds by chance.
        srand(1);
        // A flat floor at 0, 80 cells by 40, with a block 40 high over x 200-263.
        std::vector<fixtures::ZCell> cells(80 * 40, fixtures::flat_cell(0));
        for (int y = 0; y < 40; ++y)
            for (int x = 25; x < 33; ++x)
                cells[static_cast<size_t>(y * 80 + x)] = fixtures::flat_cell(40);
        archive(5, {fixtures::zmap(80, 40, 100, cells)});
        loadZTileMap(0);
    }
    void TearDown() override
    {
        deleteZTileMap();
        g_WindBlows = 0;
        EffectTest::TearDown();
    }

    // The drops made since the last call, taken off the list.
    std::vector<EffectRainClient*> takeDrops()
    {
        // The pointers are borrowed from EffectList and must not be used once dropsOf has emptied
        // it.
        std::vector<EffectRainClient*> out;
        for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
            if (auto* d = dynamic_cast<EffectRainClient*>(e))
                out.push_back(d);
        return out;
    }
    // Empties the list first, so the count covers this one tick. It uses EXPECT because a gtest
    // ASSERT needs a function that returns void.
    int dropsOf(EffectRainServer& server)
    {
        EffectList.delList();
        EXPECT_EQ(server.process(), 1);
        return static_cast<int>(takeDrops().size());
    }
};

TEST_F(Rain, SteadyRainStartsAtOnceWithThreeDropsAndItsSound)
{
    startCard({{60, kRainBytes}, {61, kStormBytes}});
    fakes::FakeCPU cpu;
    cpu.Y = 120;
    PlayerCPUPTR = &cpu;
    CPUIsLive = 1;
    ViewX = 300;
    // The clock selects the table rows during process, so it has to be set before the tick.
    CurTimeCount = 5;
    EffectRainServer server(0);
    ASSERT_EQ(server.process(), 1);
    std::vector<EffectRainClient*> drops = takeDrops();
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(playing(0), kRainBytes);
    // Table rows i1 = 5, i2 = 10, i3 = 10 for the clock at 5 on the first tick.
    const int rows[] = {5, 10, 10};
    const char kinds[] = {0x12, 0x12, 0x22};  // row 5 is odd: the second drop is straight too
    for (size_t i = 0; i < 3; ++i) {
        // X is kept in 256ths of a pixel and starts from ViewX, while Y is in whole pixels from
        // the hero's depth: the first drop belongs at 300 + Rains[5][0] and 120 + Rains[5][1].
        EXPECT_EQ(drops[i]->X / 256, 300 + Rains[rows[i]][0]);
        EXPECT_EQ(drops[i]->Y, 120 + Rains[rows[i]][1]);
        EXPECT_EQ(drops[i]->Kind, kinds[i]);
    }
}

TEST_F(Rain, ALightShowerThickensIntoRainThatAlternatesWithAWindyStorm)
{
    startCard({{60, kRainBytes}, {61, kStormBytes}});
    EffectRainServer server(1);
    struct Change {
        int tick, phase;
    };
    std::vector<Change> changes;
    std::vector<int> windOn, windOff;
    int firstSound = 0, showerDrops = 0;
    char phase = server.Phase;
    for (int tick = 1; tick <= 2300; ++tick) {
        // Read before the tick, because process may change the phase while the drops of that tick
        // still follow the old one: tick 1786 enters the storm but makes 3 drops, not 4.
        const char before = server.Phase;
        const int drops = dropsOf(server);
        if (before <= 1) {
            showerDrops += drops;
        } else {
            EXPECT_EQ(drops, before == 2 ? 3 : 4) << "tick " << tick;
        }
        if (tick == 1) {
            EXPECT_EQ(drops, 1);
        }
        if (firstSound == 0 && playing(0) != 0)
            firstSound = tick;
        if (server.Phase != phase) {
            changes.push_back({tick, server.Phase});
            phase = server.Phase;
        }
        // Equal sizes mean that no gust is open, so only the tick on which the wind rises is
        // recorded and not every tick it blows.
        if (g_WindBlows != 0 && (windOn.size() == windOff.size()))
            windOn.push_back(tick);
        if (g_WindBlows == 0 && windOn.size() > windOff.size())
            windOff.push_back(tick);
    }
    ASSERT_EQ(changes.size(), 4u);
    // 50 shrinks of the period every 8 ticks from the first, 49 every 20, then 411 ticks of rain
    // and 501 of storm.
    const Change expected[] = {{394, 1}, {1375, 2}, {1786, 3}, {2287, 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].tick, expected[i].tick);
        EXPECT_EQ(changes[i].phase, expected[i].phase);
    }
    EXPECT_EQ(firstSound, 1376);  // no sound before the steady rain
    // The wind rises 11 ticks ahead of the storm phase at 1786 and drops on the very tick that
    // ends it.
    EXPECT_EQ(windOn, std::vector<int>{1775});
    EXPECT_EQ(windOff, std::vector<int>{2287});
    EXPECT_GT(showerDrops, 20);
}

TEST_F(Rain, TheStormAddsItsThunderOnChannel3WhenTheRainSoundRestarts)
{
    startCard({{60, kRainBytes}, {61, kStormBytes}});
    EffectRainServer server(0);
    // Set by hand to skip the long climb to the storm. The 80 ticks of this test stay well within
    // the 501 that the phase lasts.
    server.Phase = 3;
    server.Speed = 1536;
    int thunders = 0;
    for (int restart = 0; restart < 40; ++restart) {
        // A free channel 0 is what makes the generator start its sounds again. Channel 3 is
        // stopped too, so that an earlier thunder is not counted twice.
        SBCHSTOP(0);
        SBCHSTOP(3);
        dropsOf(server);
        EXPECT_EQ(playing(0), kRainBytes);
        thunders += playing(3) == kStormBytes;
        dropsOf(server);  // channel 0 busy: no new sounds
    }
    // One restart in four on average adds the thunder.
    EXPECT_GT(thunders, 3);
    // With 40 restarts about 10 thunders are expected, and 4 to 19 pass.
    EXPECT_LT(thunders, 20);
}

TEST_F(Rain, TheGeneratorFollowsTheFirstLiveHeroAndOtherwiseStaysPut)
{
    fakes::FakeCPU cpu;
    fakes::FakeFAN fan;
    cpu.Y = 120;
    fan.Y = 150;
    PlayerCPUPTR = &cpu;
    PlayerFANPTR = &fan;
    EffectRainServer server(0);
    ViewX = 40;
    dropsOf(server);
    EXPECT_EQ(server.X, 0);  // none live yet: the origin
    EXPECT_EQ(server.Y, 0);
    FANIsLive = 1;
    dropsOf(server);
    EXPECT_EQ(server.Y, 150);
    CPUIsLive = 1;
    dropsOf(server);
    EXPECT_EQ(server.Y, 120);
    // With no hero live the last place holds: neither the view at 90 nor the hero's new Y of 10
    // reaches the generator, which keeps 40 and 120.
    CPUIsLive = FANIsLive = 0;
    ViewX = 90;
    cpu.Y = 10;
    dropsOf(server);
    EXPECT_EQ(server.X, 40);
    EXPECT_EQ(server.Y, 120);
}

TEST_F(Rain, DropsStartAboveTheWindowOrAboveTheFloorTheyAreMadeOver)
{
    ViewY = 30;
    // Height 0 asks for a start 20 above the window's top edge. A given height is kept if it
    // clears the floor, as 30 does over 0; under the block's top of 40 it becomes 40 + 10 = 50.
    EffectRainClient fromAbove(100, 120, 0, 1280, 0x11);
    EXPECT_EQ(120 - fromAbove.Height + BaseHeight, ViewY - 20);
    EffectRainClient overBlock(220, 120, 30, 1280, 0x11);
    EXPECT_EQ(overBlock.Height, 50);
    EffectRainClient overFloor(100, 120, 30, 1280, 0x11);
    EXPECT_EQ(overFloor.Height, 30);

    struct Kind {
        char kind;
        int stepX, stepZ, sprite;
    };
    const Kind kinds[] = {{0x11, 1536, 1792, 44}, {0x12, 1536, 1792, 45}, {0x21, 1792, 1536, 46},
                          {0x22, 1792, 1792, 47}, {0x31, 4608, 1536, 48}, {0x32, 4608, 1792, 49}};
    for (const Kind& k : kinds) {
        EffectRainClient d(100, 120, 90, 1280, k.kind);
        EXPECT_EQ(d.StepX, k.stepX) << int(k.kind);
        EXPECT_EQ(d.StepZ, k.stepZ) << int(k.kind);
        EXPECT_EQ(d.CurFrame, k.sprite) << int(k.kind);
    }
}

TEST_F(Rain, ADropFallsDriftingLeftAndSplashesOnTheFloor)
{
    ViewY = 60;
    EffectList.addActor(new EffectRainClient(100, 120, 30, 1280, 0x11));
    auto* d = static_cast<EffectRainClient*>(EffectList.head);
    EffectList.processList();  // 30 - 7 = 23
    EXPECT_EQ(d->Height, 23);
    EXPECT_EQ(d->X, 100 * 256 - 1536);
    clearScreen();
    d->show();
    EXPECT_TRUE(spriteAt(d->X / 256, 120 - 23 + BaseHeight - ViewY, effect_mark(44)));
    EffectList.processList();  // 16
    EffectList.processList();  // 9: 1 above the floor, still falling
    ASSERT_EQ(EffectList.head, d);
    // Read before the next tick, because that tick takes the drop off the list. Three steps of
    // 1536 / 256 = 6 have brought it from 100 to 82, so the splash belongs at 78.
    const int x = d->X / 256;
    EffectList.processList();  // 2: splash, with the count of ticks fallen (3) odd
    auto* splash = dynamic_cast<EffectRainDrop*>(EffectList.head);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->X, x - 4);
    EXPECT_EQ(splash->Y, 125);
    EXPECT_EQ(splash->Height, 2);
    EXPECT_EQ(splash->Kind, 1);
    std::vector<int> sprites;
    while (EffectList.head != nullptr) {
        clearScreen();
        splash->show();
        EXPECT_TRUE(spriteAt(x - 4, 125 - 2 + BaseHeight - ViewY, effect_mark(splash->CurFrame)));
        sprites.push_back(splash->CurFrame);
        EffectList.processList();
    }
    EXPECT_EQ(sprites, (std::vector<int>{53, 53, 54, 54, 55, 55, 56, 56}));

    EffectRainDrop plain(0, 0, 0, 0);
    std::vector<int> plainSprites;
    // Here the frame is noted after each tick, and the call that returns 0 adds none; the loop
    // above notes it before the tick. Both give two ticks to a frame.
    while (plain.process() != 0)
        plainSprites.push_back(plain.CurFrame);
    EXPECT_EQ(plainSprites, (std::vector<int>{50, 50, 51, 51, 52, 52}));
}

TEST_F(Rain, InTheWindADropSlantsAtOnceAndMostThreeTicksLater)
{
    g_WindBlows = 1;
    // Without wind this kind has sprite 45 and step 1536. The height of 200 leaves room for six
    // ticks of falling, so no splash cuts the run short.
    EffectRainClient d(100, 120, 200, 1280, 0x12);
    std::vector<int> sprites, steps;
    for (int t = 0; t < 6; ++t) {
        ASSERT_EQ(d.process(), 1);
        sprites.push_back(d.CurFrame);
        steps.push_back(d.StepX);
    }
    EXPECT_EQ(sprites, (std::vector<int>{47, 47, 47, 49, 49, 49}));
    EXPECT_EQ(steps, (std::vector<int>{1792, 1792, 1792, 2304, 2304, 2304}));
}

TEST_F(Rain, DropsThatLeaveTheViewGoWithoutASplash)
{
    ViewX = 200;
    EffectList.addActor(new EffectRainClient(149, 120, 90, 1280, 0x11));  // left of ViewX - 50
    ViewY = -200;
    EffectList.addActor(new EffectRainClient(300, 120, 100, 1280, 0x11));  // below the window
    EffectList.processList();
    // Both drops start far above the floor, so landing is not what removes them, and a splash
    // would still be on the list.
    EXPECT_EQ(EffectList.head, nullptr);
}

}  // namespace
