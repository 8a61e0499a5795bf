// The laser machine: the boss's schedule and breaks, the server's choices, the ports' timing and
// the beams' hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/engine/actor_fakes.h"

namespace {

using boss3test::Boss3Fixture;

// Runs the laser machine one tick at a time by calling process() directly and reading the boss's,
// server's and ports' fields between calls. The tests go from the outside in: first the boss's
// schedule, which gives the server a style and a number of volleys, then single ports and beam
// segments, and last a whole shot through a server and the effect list. Each test has to enter the
// stage before it touches heroes, ports or lists. Tests that depend on chance reseed std::rand, so
// that they know a draw before the code makes it.
class LaserMachine : public Boss3Fixture {
protected:
    // The boss switched on (and the talk over when `fighting`), the heroes far left of the wall.
    Boss3& switchedOn(bool fighting)
    {
        enterStage();
        place(1, 100, 250);
        Boss3* b = boss();
        EXPECT_NE(b, nullptr);
        g_TalkingStart = 1;
        b->process();
        // Set only after the switch-on tick, so the caller's next process() is the first one to
        // see the talk over.
        g_TalkingEnd = fighting ? 1 : 0;
        return *b;
    }
    static Cooler* cooler(Boss3& b, int i) { return i == 0 ? b.CoolerA : i == 1 ? b.CoolerB : b.CoolerC; }
};

TEST_F(LaserMachine, EveryBreakOrderGives15Then40VolleysTwoWavesAndTheEnd)
{
    // Has to start sorted: next_permutation returns false once it wraps round to this order, so
    // the loop covers all six break orders.
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        Boss3& b = switchedOn(false);
        const int volleys[3] = {15, 40, 0};
        const char lamp[3] = {2, 2, 3};
        for (int k = 0; k < 3; ++k) {
            cooler(b, order[static_cast<size_t>(k)])->Broken = 1;
            // The direct call leaves the boss in place even when it answers 0, so its lamp can
            // still be read after the third break.
            const char kept = b.process();
            // One roach creator after the first break and two after the second; the third break
            // adds none.
            EXPECT_EQ(count<CreateRoach>(ControlList), std::min(k + 1, 2));
            EXPECT_EQ(b.Alert->Mode, lamp[k]);
            if (k < 2) {
                ASSERT_EQ(kept, 1);
                EXPECT_EQ(b.Server->Volleys, volleys[k]);
                EXPECT_EQ(b.Server->Style, 7);
                EXPECT_EQ(count<ControlEndBoss3>(ControlList), 0);
            } else {
                EXPECT_EQ(kept, 0) << "the list removes the boss";
                EXPECT_EQ(count<ControlEndBoss3>(ControlList), 1);
            }
        }
        // The next order needs a fresh stage, and gtest itself calls TearDown only once the whole
        // body has ended.
        TearDown();
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(LaserMachine, ABlowingEventTakesOverAnAimedBurstAndHoldsOffTheSchedule)
{
    Boss3& b = switchedOn(true);
    b.CoolerA->Broken = 1;
    b.process();
    ASSERT_EQ(b.Server->Style, 7);
    ASSERT_EQ(b.Server->Volleys, 15);
    b.process();  // all living coolers calm: the calm timer starts
    EXPECT_EQ(b.CalmMask, 1);
    // Only cooler B is set blowing by hand; the tick passes it on to C, the other unbroken one,
    // and gives both 400 ticks.
    b.CoolerB->Blowing = 1;
    b.process();
    EXPECT_EQ(b.Server->Style, 5);
    EXPECT_EQ(b.Server->Volleys, 2) << "nobody stands under the wall, so no volley went off yet";
    EXPECT_EQ(b.CoolerB->BlowTime, 400);
    EXPECT_EQ(b.CoolerC->Blowing, 1);
    EXPECT_EQ(b.CoolerC->BlowTime, 400);
    // A new style is refused with 0 while volleys remain, here 2, and accepted with 1 once they
    // are down to 0.
    EXPECT_EQ(b.Server->SetStyle(6), 0);
    EXPECT_EQ(b.Server->Style, 5);
    b.Server->Volleys = 0;
    EXPECT_EQ(b.Server->SetStyle(6), 1);
}

TEST_F(LaserMachine, TheSwitchOnSpinsTheCoolersButTheFirstSeriesWaitsFor200TicksOfFight)
{
    Boss3& b = switchedOn(false);
    EXPECT_EQ(b.Started, 1);
    EXPECT_EQ(g_TalkingStart, 0);
    EXPECT_EQ(b.Alert->Mode, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cooler(b, i)->Active, 1);
    // These 500 ticks must not count towards the wait: after the talk ends, 200 more still bring
    // no volley and the 201st orders 10.
    for (int n = 0; n < 500; ++n)
        b.process();
    EXPECT_EQ(b.Server->Volleys, 0) << "no lasers while the talk goes on";
    g_TalkingEnd = 1;
    for (int n = 0; n < 200; ++n)
        b.process();
    EXPECT_EQ(b.Server->Volleys, 0);
    b.process();
    EXPECT_EQ(b.Server->Volleys, 10);
    EXPECT_EQ(b.Server->Style, 6);
}

TEST_F(LaserMachine, ABackPortSeesTheHeroUnderEachOfItsBeams)
{
    enterStage(true, true);
    LaserPortClient& port = *boss()->Server->BackPorts[4];
    const int c = port.X, y = port.Y;
    const int hw = PlayerCPUPTR->HalfWidth;
    // The middle beam is touched from 0 to 22 and its neighbours end at -58 and begin at 80, so 58
    // lies free on each side. A wider hero could touch two beams at once and blur the expected
    // answers.
    ASSERT_LT(2 * hw, 58) << "the cases assume a hero narrower than the beams' spacing";
    struct Case {
        bool byLeft;  // the offset places the hero's left edge, else its right edge
        int offset, row;
        char answer;
    };
    // Each pair of offsets straddles one border. A left edge at -59 still touches beam 1 and at
    // -58 no longer does; a right edge at -79 touches it and at -80 does not. The outer beams
    // answer from row 16 on, the middle one from row 1.
    const Case cases[] = {
        {true, -59, 16, 1},  {true, -58, 16, 0},  {false, -79, 16, 1}, {false, -80, 16, 0},
        {true, -59, 15, 0},  {true, 21, 1, 2},    {true, 22, 1, 0},    {false, 1, 1, 2},
        {false, 0, 1, 0},    {true, 0, 0, 0},     {true, 101, 16, 3},  {true, 102, 16, 0},
        {false, 81, 16, 3},  {false, 80, 16, 0},  {true, 101, 15, 0},
    };
    FANIsLive = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.byLeft ? "left " : "right ") << k.offset << " row " << k.row);
        // X is the hero's middle, so half the width is added or taken away to put the chosen edge
        // exactly at c + offset.
        place(1, k.byLeft ? c + k.offset + hw : c + k.offset - hw, y + k.row);
        EXPECT_EQ(port.IsPlayerCatched(), k.answer);
    }
    // With both heroes in play each question draws which one it looks at: hero 1 three times in five.
    FANIsLive = 1;
    place(1, c + 10, y + 20);
    place(2, 100, 250);
    int hero1 = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        const bool first = g_random(5) < 3;
        // Seeded again so that the port's own draw repeats the one just predicted. Hero 1 stands
        // under the middle beam, answer 2, and hero 2 far off, answer 0, so the answer shows who
        // was drawn.
        std::srand(static_cast<unsigned>(seed));
        EXPECT_EQ(port.IsPlayerCatched(), first ? 2 : 0);
        hero1 += first;
    }
    // Three in five of 200 seeds is about 120; the wide limits only make sure that both outcomes
    // really came up.
    EXPECT_GT(hero1, 90);
    EXPECT_LT(hero1, 150);
}

// A back port alone, armed as the server arms it; its ticks are counted from the arming tick.
class Port : public LaserMachine {
protected:
    static void arm(LaserPortClient& p, int delay, char kind)
    {
        p.Delay = delay;
        p.Ready = 0;
        p.Kind = kind;
    }
};

TEST_F(Port, AnArmedPortOpensOneTickAfterItsDelayRunsOut)
{
    enterStage();
    for (int delay : {1, 12, 24, 108}) {
        SCOPED_TRACE(delay);
        LaserPortClient p(3, 1, 1, 1, 3);
        arm(p, delay, 1);
        int opened = -1;
        // Tick 0 is the first process() after arming, so a delay of 1 opens on tick 2. If the port
        // never opens, -1 remains and the check fails; the longest delay, 108, fits well within
        // 200.
        for (int tick = 0; tick < 200 && opened < 0; ++tick) {
            p.process();
            if (p.CurFrame != 25)
                opened = tick;
        }
        EXPECT_EQ(opened, delay + 1);
    }
}

TEST_F(Port, AnUnpairedBackPortClosesThirtyTicksAfterOpeningFiresNothingAndComesBackReady)
{
    enterStage();
    // Emptied first, so that the null head checked at the end proves the port itself added
    // nothing.
    EffectList.delList();
    LaserPortClient p(3, 1, 1, 1, 3);
    arm(p, 1, 1);
    int openAt = -1, closeAt = -1, readyAt = -1;
    for (int tick = 0; tick < 200 && readyAt < 0; ++tick) {
        p.process();
        if (openAt < 0 && p.State == 1)
            openAt = tick;
        if (closeAt < 0 && p.State == 4)
            closeAt = tick;
        if (closeAt >= 0 && p.Ready == 1)
            readyAt = tick;
    }
    ASSERT_GE(openAt, 0);
    EXPECT_EQ(closeAt - openAt, 30);
    EXPECT_EQ(p.OpenKind, 0);
    EXPECT_EQ(EffectList.head, nullptr) << "no sparkle, no beam";
    EXPECT_EQ(readyAt - closeAt, 6 + 30) << "the closing picture's seven steps, the first on the closing tick, then the cool-down";
    EXPECT_EQ(p.State, 0);
}

TEST_F(LaserMachine, ABeamSegmentHitsWhatItsDiagonalCrossesBelowItsHeight)
{
    enterStage();
    stagetest::clearPlacedObjects();
    CPUIsLive = FANIsLive = 0;
    struct Case {
        char dir;
        int x, y, z;  // the target; the segment stands at x 1000 on beam row 300
        bool hit;
    };
    const int floor = BaseHeight;
    // With the target level in x, a straight segment reaches 14 rows either way, 286 to 314. At 5
    // to the right its window has slid towards larger y: 312 is hit, 288 is not. Left slants the
    // other way, and the last two cases set the height limit at 12 above the floor.
    const Case cases[] = {
        {Laser::Straight, 1000, 300, floor, true},      {Laser::Straight, 1000, 314, floor, true},
        {Laser::Straight, 1000, 315, floor, false},     {Laser::Straight, 1000, 286, floor, true},
        {Laser::Straight, 1000, 285, floor, false},     {Laser::Straight, 1005, 312, floor, true},
        {Laser::Straight, 1005, 288, floor, false},     {Laser::Left, 1005, 312, floor, false},
        {Laser::Left, 1005, 288, floor, true},          {Laser::Left, 1005, 309, floor, true},
        {Laser::Left, 1005, 310, floor, false},         {Laser::Right, 1005, 288, floor, false},
        {Laser::Right, 1005, 312, floor, true},         {Laser::Straight, 1016, 300, floor, false},
        {Laser::Straight, 1000, 300, floor + 12, true}, {Laser::Straight, 1000, 300, floor + 13, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.dir) << " at " << k.x << ", " << k.y << " z " << k.z);
        auto* roach = new fakes::EnemyDouble(k.x, k.y, k.z);
        // The borders in the table hold for this target size only; changing either half size moves
        // them.
        roach->HalfWidth = 10;
        roach->HalfDepth = 5;
        EnemyList.addActor(roach);
        Laser segment(1000, 287, 13, k.dir, 1);
        ASSERT_EQ(segment.BeamRow, 300);
        segment.scanAttack();
        ASSERT_EQ(roach->blows.size(), k.hit ? 1u : 0u);
        if (k.hit) {
            EXPECT_EQ(roach->blows[0].power, 2);
            EXPECT_EQ(roach->blows[0].kind, 48);
        }
        // Leaves the next case a single target; the blows have to be read before this.
        EnemyList.delList();
    }
    // Heroes take 10 from the beam, and only while hittable.
    PlayerCPU* real = PlayerCPUPTR;
    auto hero = std::make_unique<fakes::CPUDouble>(1000, 300, floor);
    PlayerCPUPTR = hero.get();
    CPUIsLive = 1;
    Laser segment(1000, 287, 13, Laser::Straight, 1);
    segment.scanAttack();
    hero->Attribute = 4;
    segment.scanAttack();
    // Put back before the ASSERT below, which leaves the function on failure and would otherwise
    // let the global point at a destroyed double.
    PlayerCPUPTR = real;
    ASSERT_EQ(hero->blows.size(), 1u);
    EXPECT_EQ(hero->blows[0].power, 10);
    EXPECT_EQ(hero->blows[0].kind, 0);
}

// One aimed shot through the real lists: the pair arms, opens, links, charges, fires its seven
// segments one after the other, and both ports close and come back ready. Run under the
// sanitizers, no port reads its sparkle or a segment after the list has deleted it.
TEST_F(LaserMachine, AnAimedShotRunsFromArmingToReadyWithSevenSegments)
{
    enterStage();
    stagetest::clearPlacedObjects();
    LaserPortServer server(1);
    LaserPortClient& back = *server.BackPorts[4];
    LaserPortClient& front = *server.FrontPorts[4];
    // Under back port 4's straight beam, high enough to pass over it.
    place(1, back.X + 10, back.Y + 60);
    // The aim goes by x and row, so the hero still draws the shot, while at this height the
    // segments do not reach him.
    PlayerCPUPTR->Z = BaseHeight + 100;
    server.Volleys = 1;
    server.Style = 7;
    // A seed whose first draw asks for a straight beam.
    unsigned seed = 1;
    for (;; ++seed) {
        std::srand(seed);
        if (g_random(3) + 2 == 3)
            break;
    }
    // Repeats the draw found above for the server, so nothing between here and the first
    // server.process() may call the random generator.
    std::srand(seed);
    bool states[40] = {};
    int segments = 0, mostAtOnce = 0;
    Laser* last = nullptr;
    for (int tick = 0; tick < 400; ++tick) {
        server.process();
        EffectList.processList();
        states[static_cast<int>(back.State)] = true;
        // A segment stays in Beam for several ticks, so it is counted only when the pointer
        // differs from the last one seen.
        if (back.Beam != nullptr && back.Beam != last) {
            last = back.Beam;
            ++segments;
        }
        mostAtOnce = std::max(mostAtOnce, count<Laser>(EffectList));
        // The first ticks are let pass so that the loop cannot end before the pair is under way;
        // after that it stops once no port is active.
        if (tick > 5 && !server.IsClientActivated())
            break;
    }
    EXPECT_EQ(server.Volleys, 0);
    for (int s : {3, 1, 20, 21, 22, 23, 24, 25, 26, 29, 30, 4, 2})
        EXPECT_TRUE(states[s]) << "state " << s;
    EXPECT_FALSE(states[10] || states[11]) << "a straight shot does not turn";
    EXPECT_EQ(segments, 7);
    EXPECT_GE(mostAtOnce, 2) << "segments follow one another down";
    EXPECT_EQ(back.Ready, 1);
    EXPECT_EQ(back.Linked, 0);
    EXPECT_EQ(front.Ready, 1);
    EXPECT_EQ(front.Linked, 0);
    EXPECT_EQ(count<Laser>(EffectList) + count<EnergyGain>(EffectList), 0);
}

}  // namespace
