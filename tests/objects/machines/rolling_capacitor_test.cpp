/*
 * Rolls a capacitor over floors shaped for each case and checks its speed, state changes, sounds,
 * drawing and blows, and the timing of the emitter that releases it. floorBy builds the floor from
 * a function of x, capacitor places one on ItemList with a given speed, and tick steps that list.
 * The states seen here are 25 stopped, 26 rolling, 27 blinking out, 28 falling and 29 bouncing.
 * The table tests reset the world for each case, and the fall test carries its last case on into
 * the bounce.
 */
#include "objects/machines/rolling_capacitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/objects/machines/machine_fixture.h"
#include "world/effects/pang_effects.h"

namespace {

using machine_test::MachineTest;

constexpr int kRow = 200;
constexpr int kRollFloor = 700;  // well above the lowest height 590

class CapacitorTest : public MachineTest {
protected:
    // A map 1600 pixels wide whose floor height at each x is floor(x).
    void floorBy(const std::function<int(int)>& floor)
    {
        // The floor is sampled once per 8-pixel cell, so the steps in these tests sit on multiples
        // of 8: 1000 starts cell 125 and 1296 starts cell 162.
        loadMap(200, 60, [&](int col, int) { return fixtures::flat_cell(static_cast<uint16_t>(floor(col * 8))); });
    }
    RollingCondenser* capacitor(int x, int speed = 0, int slope = 96)
    {
        auto* c = new RollingCondenser(x, kRow, kRow, slope, 590);
        // Set before the first tick, so that tick already rolls at the test's speed; negative is
        // leftward.
        c->Speed = speed;
        ItemList.addActor(c);
        return c;
    }
    static void tick() { ItemList.processList(); }
    // The number of mixer channels playing the sample of the given length.
    static int playingSample(int bytes)
    {
        // A sample is recognised by its length alone, which is why the tests load 57 and 58 with
        // different lengths, 100 and 200.
        int n = 0;
        for (int c = 4; c < 16; ++c)
            n += playing(c) == bytes;
        return n;
    }
};

TEST_F(CapacitorTest, EmitterFlashesAndReleasesOnItsPeriod)
{
    floorBy([](int) { return kRollFloor; });
    for (int period : {300, 250}) {
        SCOPED_TRACE(period);
        fakes::resetWorld();
        ItemList.addActor(new CreateRollingCondenser(1200, kRow, 96, 590, period));
        std::vector<int> flashes, releases;
        // The extra 50 ticks take in the third release, which for a period of 300 falls on tick
        // 625.
        for (int t = 0; t < 2 * period + 50; ++t) {
            int pangs = static_cast<int>(membersOf<EffectItemPang>(EffectList).size());
            int caps = static_cast<int>(itemsOf<RollingCondenser>().size());
            tick();
            if (static_cast<int>(membersOf<EffectItemPang>(EffectList).size()) > pangs)
                flashes.push_back(t);
            if (static_cast<int>(itemsOf<RollingCondenser>().size()) > caps)
                releases.push_back(t);
            // Old flashes are cleared after each tick, so that one ending cannot hide a new one in
            // the count.
            EffectList.delList();
        }
        EXPECT_EQ(flashes, (std::vector<int>{0, period, 2 * period}));
        EXPECT_EQ(releases, (std::vector<int>{25, period + 25, 2 * period + 25}));
    }
}

TEST_F(CapacitorTest, RollsDownTheSlopeFasterAndFaster)
{
    // The floor falls one pixel every cell to the left.
    floorBy([](int x) { return kRollFloor + x / 8 - 100; });
    RollingCondenser* c = capacitor(1000);
    std::vector<int> xs{c->FixedX};
    for (int i = 0; i < 3; ++i) {
        for (int t = 0; t < 20; ++t)
            tick();
        xs.push_back(c->FixedX);
    }
    EXPECT_EQ(c->Flip, 1);
    EXPECT_LT(xs[1], xs[0]);
    // Leftward distances are negative, so a smaller value than the one before means more ground
    // covered in the same 20 ticks.
    EXPECT_LT(xs[2] - xs[1], xs[1] - xs[0]);
    EXPECT_LT(xs[3] - xs[2], xs[2] - xs[1]);
}

TEST_F(CapacitorTest, PushedBackHardItReversesWithHalfItsSpeed)
{
    // One pixel higher to the left of x = 1000.
    floorBy([](int x) { return x < 1000 ? kRollFloor + 1 : kRollFloor; });
    struct Case {
        int slope;
        bool reverses;
    } cases[] = {{96, true}, {5, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slope);
        fakes::resetWorld();
        // It starts in cell 1000 to 1007, the last low one before the step up on its left. Slope
        // 96 turns the speed of -100 into 50, while slope 5 lets it roll on at -99.
        RollingCondenser* c = capacitor(1004, -100, k.slope);
        c->Momentum = -30;
        tick();
        if (k.reverses) {
            EXPECT_EQ(c->Flip, 0);
            EXPECT_EQ(c->Speed, 50);
            EXPECT_EQ(c->Momentum, 19);  // -30 eased by friction - 4, then turned round
        } else {
            EXPECT_EQ(c->Flip, 1);
            EXPECT_EQ(c->Speed, -99);
        }
    }
}

// The threshold depends on the direction: it lies between 29 and 31 leftward and between 39 and 41
// rightward. Below it the first tick sets the speed to 0, and after the second the capacitor is
// stopped.
TEST_F(CapacitorTest, KeepsItsSpeedOnlyBeyondItsThreshold)
{
    floorBy([](int) { return kRollFloor; });
    struct Case {
        char flip;
        int speed;
        bool kept;
    } cases[] = {{1, -31, true}, {1, -29, false}, {0, 41, true}, {0, 39, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        fakes::resetWorld();
        RollingCondenser* c = capacitor(1000, k.speed);
        c->Flip = k.flip;
        tick();
        EXPECT_EQ(c->Speed != 0, k.kept);
        tick();
        EXPECT_EQ(c->CurState, k.kept ? 26 : 25) << "on flat ground it then stops";
    }
}

TEST_F(CapacitorTest, DropStartsAFallAndAHardLandingBouncesWithAClang)
{
    startCard({{57, 100}, {58, 200}});
    ViewX = 1200;
    ViewY = 100;
    struct Case {
        int drop;
        bool falls;
    } cases[] = {{5, false}, {6, true}, {20, true}};
    // The order of the cases matters: the 20-pixel drop must stay last, because its falling
    // capacitor is the one followed to the landing below.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.drop);
        fakes::resetWorld();
        floorBy([&](int x) { return x < 1296 ? kRollFloor - k.drop : kRollFloor; });
        RollingCondenser* c = capacitor(1300, -600);
        tick();
        EXPECT_EQ(c->CurState == 28, k.falls);
    }
    // Runs on through both loops and bounds them, so a capacitor stuck falling or bouncing fails
    // the test instead of hanging it.
    int ticks = 0;
    auto* c = itemsOf<RollingCondenser>().front();
    while (c->CurState == 28 && ticks++ < 20)
        tick();
    EXPECT_EQ(c->CurState, 29);
    EXPECT_EQ(playingSample(200), 1);
    // The bounce: up by the landing speed, 2 less each tick, then it falls again from rest.
    int speed = c->FallSpeed, z = c->Z;
    ASSERT_GE(speed, 4);
    while (c->CurState == 29 && ticks++ < 60) {
        tick();
        EXPECT_EQ(c->Z, z + speed);
        z = c->Z;
        speed -= 2;
    }
    // speed was already lowered for a tick that did not come, so adding 2 gives the last step
    // made. Landing at 4, the steps 4, 2, 0 leave -2, and -2 + 2 = 0 shows the rise was used up.
    EXPECT_LT(speed + 2, 1);
    EXPECT_EQ(c->CurState, 28);
    EXPECT_EQ(c->FallSpeed, 0);
}

TEST_F(CapacitorTest, NoSoundOutsideTheSlopeArea)
{
    startCard({{57, 100}, {58, 200}});
    floorBy([](int x) { return x < 1296 ? kRollFloor - 20 : kRollFloor; });
    // Each view differs in one coordinate from the audible one at 1200, 100. The silent views go
    // first, so no channel is still playing a sound from the audible run when silence is checked.
    for (auto [viewX, viewY] : {std::pair{1100, 100}, std::pair{1200, 690}}) {
        ViewX = viewX;
        ViewY = viewY;
        fakes::resetWorld();
        capacitor(1300, -40);
        for (int t = 0; t < 30; ++t)
            tick();
        EXPECT_EQ(playingSample(100) + playingSample(200), 0);
    }
    ViewX = 1200;
    ViewY = 100;
    fakes::resetWorld();
    capacitor(1300, -40);
    tick();
    EXPECT_EQ(playingSample(100), 1) << "the rolling sound on the first frame";
}

TEST_F(CapacitorTest, StopsLingersBlinksOutAndIsDeleted)
{
    floorBy([](int) { return kRollFloor; });
    ViewX = 950;
    // 200 - 700 + 300 - 100 = -300, which puts the capacitor's row of -200 a hundred rows below
    // the top of the view.
    ViewY = kRow - kRollFloor + machine_test::kBase - 100;  // its drawing rows in the window
    RollingCondenser* c = capacitor(1000);
    tick();
    ASSERT_EQ(c->CurState, 25);
    int stopped = 0, vanishing = 0, drawn = 0;
    // The list is tested first because c is its only item: once the list is empty, c must not be
    // read.
    while (ItemList.head != nullptr && stopped + vanishing < 300) {
        if (c->CurState == 25)
            ++stopped;
        if (c->CurState == 27) {
            ++vanishing;
            clearScreen();
            c->show();
            drawn += touched() > 0;
        }
        tick();
    }
    EXPECT_EQ(ItemList.head, nullptr);
    EXPECT_EQ(stopped, 101);
    EXPECT_EQ(vanishing, 101);
    // It is drawn on every other tick, the first included, so 101 ticks give 51 drawings.
    EXPECT_EQ(drawn, 51);
}

TEST_F(CapacitorTest, BelowItsLowestHeightItIsDeletedAtOnce)
{
    // One below the limit of 590 that capacitor passes in.
    floorBy([](int) { return 589; });
    capacitor(1000, -100);
    tick();
    EXPECT_EQ(ItemList.head, nullptr);
}

// Hero 1 comes first and takes the blow alone; hero 2, standing on the same spot, is hit only when
// hero 1 is out.
TEST_F(CapacitorTest, OnlyARollingCapacitorHurtsAndOneHeroAFrame)
{
    floorBy([](int) { return kRollFloor; });
    struct Case {
        const char* name;
        bool cpuLive, fanLive;
        char state;
        size_t cpuBlows, fanBlows;
    } cases[] = {{"both in reach", true, true, 26, 1, 0},
                 {"hero 1 out", false, true, 26, 0, 1},
                 {"falling", true, true, 28, 0, 0},
                 {"stopped", true, true, 25, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fakes::resetWorld();
        auto& cpuHero = addCPU(1000, kRow, kRollFloor);
        auto& fanHero = addFAN(1000, kRow, kRollFloor);
        CPUIsLive = k.cpuLive;
        RollingCondenser* c = capacitor(1005, -200);
        // Forced after placing, so a falling or stopped capacitor overlaps the heroes just as the
        // rolling one does.
        c->CurState = k.state;
        tick();
        EXPECT_EQ(cpuHero.blows.size(), k.cpuBlows);
        EXPECT_EQ(fanHero.blows.size(), k.fanBlows);
        for (const auto& b : cpuHero.blows)
            EXPECT_EQ(b, (fakes::EnemyDouble::Blow{6, 1, 0}));
    }
}

}  // namespace
