// The armoured fighter of boss stage 4 tick by tick: his armour bands and guard, the end of each
// tick, the low-energy flash, the reach of his blows, his defeat and burst, and his rocket fist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bosses/boss4/rocket_punch.h"
#include "engine/actors/process_lists.h"
#include "platform/machine.h"
#include "scripts/stage6/snow_weather.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "tests/engine/actor_fakes.h"
#include "tests/fixtures/dataset/bosses/dataset_boss4.h"
#include "objects/items/pickups.h"

namespace {

using boss4test::Boss4Test;

class Ruzidozi : public Boss4Test {
protected:
    // The stage with its scenes gone, the boss in a pose and the heroes out of his reach.
    void SetUp() override
    {
        enterWith(true, true);
        EffectList.delList();
        placeHero(1, 100, 330);
        placeHero(2, 100, 340);
    }
    // The boss's shot reaches `who` and no one else.
    static void expectOnlyHit(Player* who, int hp1, int hp2)
    {
        EXPECT_EQ(PlayerCPUPTR->HP < hp1, who == PlayerCPUPTR);
        EXPECT_EQ(PlayerFANPTR->HP < hp2, who == PlayerFANPTR);
    }
};

TEST_F(Ruzidozi, TheEnergyBeforeAHitChoosesItsArmourBandReactionAndDamage)
{
    struct Case {
        int hp, damage, kind;
        int dealt, left, reaction;
    };
    const Case cases[] = {
        {401, 30, 0, 10, 391, 6},  {400, 30, 0, 15, 385, 7},  {351, 30, 0, 15, 336, 7},
        {320, 40, 0, 20, 300, 8},  // 300 left: no phase change
        {310, 40, 0, 10, 280, 9},  // the first drop below 300 takes half again
        {300, 9, 0, 9, 291, 50},   {300, 12, 0, 12, 288, 52}, {300, 15, 0, 15, 285, 54},
        {300, 5, 44, 5, 295, 50},  {300, 5, 48, 5, 295, 54},  {300, 5, 76, 5, 295, 74},
        {300, 5, 77, 5, 295, 74},  {300, 5, 79, 5, 295, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "energy " << c.hp << " damage " << c.damage << " kind " << c.kind);
        RuzidoziBoss& b = boss(300, 320, 3);
        b.HP = c.hp;
        b.phaseChangeDone = 0;
        seedGuard(false);
        // Flip 1 and an attacker facing 0: a hit from the front.
        EXPECT_EQ(b.setAttacked(static_cast<char>(c.damage), 0, static_cast<char>(c.kind)), c.dealt);
        EXPECT_EQ(b.HP, c.left);
        EXPECT_EQ(b.NextState, c.reaction);
        EXPECT_EQ(b.Flip, 1);
    }
    // From behind the open band's reactions take their second state and turn him.
    RuzidoziBoss& b = boss(300, 320, 3);
    b.HP = 300;
    seedGuard(false);
    b.setAttacked(12, 1, 0);
    EXPECT_EQ(b.NextState, 53);
    // The guard, in any band, costs exactly one point and turns him to a hit from behind.
    for (int hp : {600, 200}) {
        b.HP = hp;
        b.Flip = 1;
        seedGuard(true);
        EXPECT_EQ(b.setAttacked(40, 1, 0), 1);
        EXPECT_EQ(b.HP, hp - 1);
        EXPECT_EQ(b.NextState, 29);
        EXPECT_EQ(b.Flip, 0);
    }
}

TEST_F(Ruzidozi, MoreThanThreeOpenBandHitsEndInAVanish)
{
    for (int hits : {3, 4}) {
        SCOPED_TRACE(testing::Message() << hits << " hits");
        RuzidoziBoss& b = boss(300, 320, 3);
        b.HP = 250;
        b.hitCount = 0;
        for (int n = 0; n < hits; ++n) {
            seedGuard(false);
            b.setAttacked(5, 0, 0);
        }
        bool vanished = false;
        for (int t = 0; t < 100 && !vanished; ++t) {
            b.process();
            vanished = b.CurState == 10;
        }
        EXPECT_EQ(vanished, hits == 4);
    }
}

TEST_F(Ruzidozi, APendingStateTakesOverTheTicksMotionAndABeatenBossIsKnockedDown)
{
    // Running at a far hero: the tick's run step is dropped when a hit arrived in it.
    placeHero(1, 500, 320);
    RuzidoziBoss& b = boss(300, 320, 31);
    b.Partner = PlayerCPUPTR;
    b.process();
    const int ran = b.X - 300;
    ASSERT_GT(ran, 0);
    boss(300, 320, 31);
    b.NextState = 50;
    b.process();
    EXPECT_EQ(b.X, 300);
    EXPECT_EQ(b.CurState, 50);
    EXPECT_EQ(b.savedDx, 3 * 300) << "the run's step is kept for the reaction";

    struct Case {
        char next;
        char partnerFlip, partnerState, defeated;
        int expected;
    };
    const Case cases[] = {
        {50, 1, 1, 0, 55}, {50, 0, 1, 0, 54}, {70, 1, 1, 0, 70}, {71, 1, 1, 0, 71}, {72, 1, 1, 0, 72},
        {80, 1, 1, 0, 80}, {50, 1, 1, 1, 50}, {50, 1, 38, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pending " << int(c.next) << " partner facing " << int(c.partnerFlip)
                                        << " state " << int(c.partnerState) << " defeated " << int(c.defeated));
        RuzidoziBoss& d = boss(300, 320, 113);
        d.Flip = 1;
        d.HP = 0;
        d.defeated = c.defeated;
        d.Partner = PlayerCPUPTR;
        PlayerCPUPTR->Flip = c.partnerFlip;
        PlayerCPUPTR->CurState = c.partnerState;
        d.NextState = c.next;
        d.process();
        EXPECT_EQ(d.CurState, c.expected);
    }
}

TEST_F(Ruzidozi, TheArmourBitStandsOnlyAbove300AndALostHeightSendsHimIntoHiding)
{
    for (int hp : {301, 300}) {
        RuzidoziBoss& b = boss(300, 320, 113);
        b.HP = hp;
        b.Attribute = 1;
        b.process();
        EXPECT_EQ((b.Attribute & 0x10) != 0, hp > 300) << hp;
    }
    struct Case {
        char state;
        int z;
        int expected;
    };
    const Case cases[] = {{113, 199, 11}, {113, 451, 11}, {113, 200, 113}, {113, 450, 113},
                          {13, 199, 13},  {118, 451, 118}, {119, 199, 119}};
    for (const Case& c : cases) {
        RuzidoziBoss& b = boss(300, 320, c.state);
        b.StateTime = 5;
        b.Z = c.z;
        b.process();
        EXPECT_EQ(b.CurState, c.expected) << "state " << int(c.state) << " z " << c.z;
    }
}

// Hero 1 stands with its back 40 pixels from a cell of open ground (3333): the strike from hiding
// would come up there, far out of the lists' window. He strikes elsewhere or hides again.
TEST_F(Ruzidozi, FromHidingHeNeverComesUpWhereNoHeroCanStand)
{
    constexpr int openX = 96, openY = 320;
    changeBlockZHeight(openX, openY, ZHeightPit, 1);
    FANIsLive = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Player* h = placeHero(1, openX + 44, openY + 4);
        h->Flip = 0;
        RuzidoziBoss& b = boss(openX + 100, openY + 4, 11);
        b.Partner = PlayerCPUPTR;
        std::srand(seed);
        int comingUp = 0, longest = 0, cameUp = 0;
        for (int t = 0; t < 300 && end() == BossPass::Go; ++t) {
            h->Energy = h->MaxEnergy;
            tick();
            const bool reappearing = MegaPTR->CurState == 12 || MegaPTR->CurState == 13;
            cameUp += reappearing && comingUp == 0;
            comingUp = reappearing ? comingUp + 1 : 0;
            longest = std::max(longest, comingUp);
        }
        EXPECT_GT(cameUp, 0);
        EXPECT_LE(longest, 100) << "stuck coming up at " << MegaPTR->X << ", " << MegaPTR->Y << " height " << MegaPTR->Z;
    }
}

// Below 70 energy five colours flash white every (energy ÷ 30 + 1)-th pair of ticks.
TEST_F(Ruzidozi, LowEnergyFlashesWhiteOftenerTheLowerItGoes)
{
    struct Case {
        int hp, count;
        bool white;
    };
    const Case cases[] = {{65, 0, true},  {65, 2, false}, {65, 4, false}, {65, 6, true}, {45, 2, false},
                          {45, 4, true},  {29, 2, true},  {0, 3, true}};
    for (const Case& c : cases) {
        RuzidoziBoss& b = boss(300, 320, 113);
        b.HP = c.hp;
        b.StateCount = c.count;
        b.show();
        const uint8_t* dac = pc::video_frame().dac;
        EXPECT_EQ(dac[237 * 3] == 61, !c.white) << "energy " << c.hp << " tick " << c.count;
    }
    // At 70 the colours are left as they are.
    BossSetPal(237, 1, 2, 3);
    RuzidoziBoss& b = boss(300, 320, 113);
    b.HP = 70;
    b.show();
    EXPECT_EQ(pc::video_frame().dac[237 * 3], 1);
}

TEST_F(Ruzidozi, TheStampReachesHeroesWithin49RowsAnd79PixelsUnlessProtected)
{
    struct Case {
        int dx, dy, attribute;
        bool hit;
    };
    const Case cases[] = {{79, 49, 1, true},  {-79, -49, 1, true}, {80, 0, 1, false},
                          {0, 50, 1, false},  {0, -50, 1, false},  {10, 10, 4, false},
                          {10, 10, 5, false}, {10, 10, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " attribute " << c.attribute);
        RuzidoziBoss& b = boss(300, 300, 105);
        Player* h = placeHero(2, 300 + c.dx, 300 + c.dy);
        h->Attribute = static_cast<char>(c.attribute);
        const int before = h->HP;
        EXPECT_EQ(b.scanThunderAttack(12), c.hit);
        EXPECT_EQ(h->HP < before, c.hit);
    }
}

// A blow reads its hot spot the given number of parts before the frame's last; a frame without
// that part has none, and the hero in front is not hit.
TEST_F(Ruzidozi, ABlowWhoseFrameLacksThePartAskedForHitsNothing)
{
    using fixtures::DatasetBoss4HotDx;
    for (int n : {0, 4, 6, 50}) {
        RuzidoziBoss& b = boss(300, 320, 25);
        b.Flip = 0;
        b.CurFrame = 1565;
        b.Partner = PlayerFANPTR;
        Player* h = placeHero(2, 300 + DatasetBoss4HotDx + 5 * (4 - std::min(n, 4)), 320);
        h->Attribute = 1;
        const int before = h->HP;
        EXPECT_EQ(b.scanAttack(10, 0, n, 0, 0, 8), n <= 5) << n;
        EXPECT_EQ(h->HP < before, n <= 5) << n;
    }
}

TEST_F(Ruzidozi, TheDefeatEndsAtTheTalksSpotFacingLeftAndTheBurstLeavesAnItemPerLiveHero)
{
    for (bool both : {false, true}) {
        FANIsLive = both;
        RuzidoziBoss& b = boss(150, 300, 118);
        b.Flip = 0;
        b.HP = 0;
        for (int t = 0; t < 400 && b.CurState != 113; ++t)
            b.process();
        ASSERT_EQ(b.CurState, 113);
        EXPECT_EQ(b.X, 378);
        EXPECT_EQ(b.Y, 319);
        EXPECT_EQ(b.Flip, 1);
        EXPECT_EQ(b.defeated, 1);

        ItemList.delList();
        b.NextState = 120;
        int ticks = 0;
        while (b.process() && ticks < 400)
            ++ticks;
        EXPECT_EQ(ticks, 226);
        int items = 0;
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            items += dynamic_cast<ItemEnergy2*>(i) != nullptr;
        EXPECT_EQ(items, both ? 2 : 1);
    }
}

TEST_F(Ruzidozi, HeTurnsOnlyBeyondTenPixelsRunsBeyond200AndStopsRunningCloseBy)
{
    // The stand turns towards a target more than 10 pixels to a side.
    struct Turn {
        int dx;
        char flip;
    };
    for (const Turn& c : {Turn{-10, 0}, Turn{-11, 1}, Turn{10, 1}, Turn{11, 0}}) {
        RuzidoziBoss& b = boss(300, 320, 1);
        b.Flip = c.dx < 0 ? 0 : 1;
        b.Partner = placeHero(1, 300 + c.dx, 320);
        std::srand(1);
        b.process();
        EXPECT_EQ(b.Flip, c.flip) << "target " << c.dx;
    }
    // The walk becomes a run when the target is more than 200 pixels away.
    for (int dx : {200, 201}) {
        RuzidoziBoss& b = boss(150, 300, 30);
        b.Partner = placeHero(1, 150 + dx, 300);
        std::srand(3);
        b.process();
        EXPECT_EQ(b.CurState == 31, dx > 200) << dx;
    }
    // The run stops only with the target between 11 and 69 pixels away.
    for (int dx : {10, 11, 69, 70}) {
        RuzidoziBoss& b = boss(300, 320, 31);
        b.Partner = placeHero(1, 300 - dx, 320);
        b.process();
        EXPECT_EQ(b.CurState == 1, dx > 10 && dx < 70) << dx;
    }
}

TEST_F(Ruzidozi, AtAPosesEndHeTargetsTheNearerHeroHero1OnATie)
{
    struct Case {
        int dx1, dx2;
        int expected;
    };
    for (const Case& c : {Case{-50, 50, 1}, Case{50, -50, 1}, Case{-50, 49, 2}, Case{-20, 90, 1}}) {
        RuzidoziBoss& b = boss(300, 320, 2);
        b.StateTime = 40;
        b.Partner = nullptr;
        placeHero(1, 300 + c.dx1, 320);
        placeHero(2, 300 + c.dx2, 330);
        b.process();
        EXPECT_EQ(b.CurState, 1);
        EXPECT_EQ(b.Partner, c.expected == 1 ? static_cast<Realactor*>(PlayerCPUPTR) : PlayerFANPTR)
            << c.dx1 << " " << c.dx2;
    }
}

// His steps leave prints in the snow: two in each walk and run cycle, 2 rows nearer and farther.
TEST_F(Ruzidozi, HisWalkAndRunLeavePrintsInTheSnow)
{
    struct Case {
        char state;
        int count;  // StateCount at the tick
        int row;    // 0: no print
    };
    const Case cases[] = {{30, 5, -2}, {30, 17, 2}, {30, 6, 0}, {31, 3, -2}, {31, 11, 2}, {31, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " tick " << c.count);
        EffectList.delList();
        RuzidoziBoss& b = boss(300, 320, c.state);
        b.Partner = placeHero(1, 450, 320);
        b.StateCount = c.count;
        const int x = b.X, y = b.Y, z = b.Z;
        std::srand(1);
        b.process();
        auto* print = dynamic_cast<Snow_StepPrints*>(EffectList.head);
        ASSERT_EQ(print != nullptr, c.row != 0);
        if (print != nullptr) {
            EXPECT_EQ(print->X, x);
            EXPECT_EQ(print->Y, y - 8);
            EXPECT_EQ(print->DrawRow, BaseHeight + y + c.row - z - 2);
        }
    }
}

TEST_F(Ruzidozi, TheStandNeverPicksABlowAtATargetTwelveRowsOff)
{
    std::srand(11);
    int moved = 0;
    for (int t = 0; t < 20000; ++t) {
        RuzidoziBoss& b = boss(300, 320, 1);
        b.Partner = placeHero(1, 360, 332);
        b.process();
        ASSERT_TRUE(b.CurState != 101 && b.CurState != 105 && b.CurState != 25) << int(b.CurState);
        moved += b.CurState != 1;
    }
    EXPECT_GT(moved, 0) << "he does choose other things";
}

TEST_F(Ruzidozi, AWalkJumpsAStepWithLevelGroundBeyondButStopsAtOneBeforeAPit)
{
    using namespace fixtures;
    struct Case {
        int y;
        bool jumps;
    };
    for (const Case& c : {Case{(DatasetBoss4StepTop + DatasetBoss4StepBottom) / 2, true},
                          Case{(DatasetBoss4PitStepTop + DatasetBoss4PitStepBottom) / 2, false}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.y);
        RuzidoziBoss& b = boss(DatasetBoss4StepX - 40, c.y, 30);
        b.Partner = placeHero(1, DatasetBoss4StepX + 100, c.y);
        b.savedDx = b.WalkSpeedX;
        b.savedDy = b.WalkSpeedY;
        std::srand(5);
        int stillTicks = 0, lastX = b.X;
        for (int t = 0; t < 80 && b.CurState == 30; ++t) {
            b.process();
            stillTicks = b.X == lastX ? stillTicks + 1 : 0;
            lastX = b.X;
        }
        EXPECT_EQ(b.CurState == 20, c.jumps);
        if (c.jumps) {
            // The jump carries him on with the walk's speed and he stands where he comes down.
            const int from = b.X;
            int ticks = 0;
            while (b.CurState == 20 && ticks++ < 60)
                b.process();
            EXPECT_EQ(b.CurState, 1);
            EXPECT_GT(ticks, 18);
            EXPECT_GT(b.X, from);
            EXPECT_EQ(b.InAir, 0);
            EXPECT_GE(b.Z, getZHeight(b.X, b.Y)) << "he comes down on the floor, not into it";
        }
        if (!c.jumps) {
            EXPECT_EQ(b.CurState, 30);
            EXPECT_GT(stillTicks, 20) << "he stands still at the step";
        }
    }
}

// Six fists a volley, 34 ticks apart.
TEST_F(Ruzidozi, AVolleyCutShortKeepsItsCountAndTheNextFiresTheRest)
{
    RuzidoziBoss& b = boss(300, 320, 28);
    b.volleyCount = 0;
    // Fists fired by the boss until he leaves the volley or `most` ticks have passed.
    auto fire = [&](int most) {
        int fired = 0;
        for (int t = 0; t < most && b.CurState == 28; ++t) {
            fired += b.StateTime == 12;
            b.process();
        }
        return fired;
    };
    EXPECT_EQ(fire(3 * 34), 3);
    EXPECT_EQ(b.volleyCount, 3);
    b.NextState = 50;
    b.process();
    ASSERT_EQ(b.CurState, 50);
    EXPECT_EQ(b.volleyCount, 3);

    boss(300, 320, 28);
    EXPECT_EQ(fire(1000), 3);
    EXPECT_EQ(b.CurState, 1);
    EXPECT_EQ(b.volleyCount, 0);
}

TEST_F(Ruzidozi, HeNeverReappearsOverGroundBelow300AndAFallFarBelowTheViewHidesHim)
{
    using namespace fixtures;
    // The hero faces right: 40 behind lies the pit, 110 behind level snow.
    Player* h = placeHero(1, DatasetBoss4PitX + 40, (DatasetBoss4PitStepTop + DatasetBoss4PitStepBottom) / 2);
    h->Flip = 0;
    std::srand(2);
    int near = 0, far = 0;
    for (int t = 0; t < 3000; ++t) {
        RuzidoziBoss& b = boss(300, 320, 11);
        b.HP = 200;
        b.Partner = h;
        b.StateTime = 10 * (t % 40);
        b.process();
        if (b.CurState == 12)
            ++near;
        if (b.CurState == 13) {
            ++far;
            EXPECT_EQ(b.X, h->X - 110);
            EXPECT_GE(getZHeight(b.X, b.Y), 300);
        }
    }
    EXPECT_EQ(near, 0);
    EXPECT_GT(far, 0);

    // Falling into the pit: hidden once his feet are more than 230 rows below the view's top.
    for (int below : {230, 231}) {
        RuzidoziBoss& b = boss(DatasetBoss4PitX + 30, (DatasetBoss4PitStepTop + DatasetBoss4PitStepBottom) / 2, 21);
        b.Z = DatasetBoss4PitHeight + 60;
        b.fallSpeed = 1;
        ViewY = BaseHeight + b.Y - (b.Z - 1) - below;
        b.process();
        EXPECT_EQ(b.CurState, below > 230 ? 11 : 21) << below;
    }
}

TEST_F(Ruzidozi, ThrownLaunchedOrSteppedOnHeLiesOrReelsThenGetsUpOrIsDefeated)
{
    struct Case {
        char start;
        int hp;
        std::vector<char> states;  // the states he passes through, the last one he ends in
    };
    const Case cases[] = {
        {70, 200, {70, 21, 107, 30}},
        {70, 0, {70, 21, 107, 118}},
        {79, 200, {79, 106, 1}},
        {79, 0, {79, 106, 118}},
        {73, 200, {73, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.start) << " energy " << c.hp);
        RuzidoziBoss& b = boss(300, 320, c.start);
        b.Partner = PlayerCPUPTR;
        b.HP = c.hp;
        b.hitCount = 0;
        std::vector<char> seen{c.start};
        for (int t = 0; t < 400 && seen.back() != c.states.back(); ++t) {
            b.process();
            if (b.CurState != seen.back())
                seen.push_back(b.CurState);
        }
        EXPECT_EQ(seen, c.states);
        EXPECT_EQ(b.Z, b.FloorHeight);
    }
}

TEST_F(Ruzidozi, ThrownHeStrikesTheEnemiesAndTheOtherHeroInHisWay)
{
    RuzidoziBoss& b = boss(300, 320, 70);
    b.Partner = PlayerCPUPTR;
    b.Attribute = 0;
    auto* other = new fakes::EnemyDouble(b.X, b.Y, b.Z - 10);
    other->Attribute = 1;
    other->HP = 20;
    EnemyList.addActor(other);
    Player* fan = placeHero(2, b.X, b.Y);
    fan->Z = b.Z - 10;
    const int fanHp = fan->HP;
    b.process();
    EXPECT_EQ(other->NextState, 74);
    EXPECT_EQ(other->HP, 18);
    EXPECT_EQ(fan->NextState, 73);
    EXPECT_LT(fan->HP, fanHp);
}

TEST_F(Ruzidozi, OnlyTheOpenBandLetsAHeroHoldHimAndAHoldEndsWithABlowOnTheHolder)
{
    for (int hp : {301, 300}) {
        SCOPED_TRACE(testing::Message() << "energy " << hp);
        RuzidoziBoss& b = boss(300, 320, 3);
        b.HP = hp;
        b.process();
        Player* h = placeHero(1, b.X - b.HalfWidth - 5, b.Y);
        h->Z = b.Z;
        h->Flip = 0;
        ASSERT_EQ(h->scanCatch(), hp <= 300 ? 1 : 0);
    }
    RuzidoziBoss& b = *MegaPTR;
    Player* h = PlayerCPUPTR;
    const int before = h->HP;
    int held = 0;
    for (int t = 0; t < 100; ++t) {
        b.process();
        if (b.CurState != 80)
            break;
        ++held;
        ASSERT_TRUE(held > 44 || h->HP == before) << held;
    }
    EXPECT_GT(held, 44);
    EXPECT_EQ(b.CurState, 1);
    EXPECT_EQ(h->HP, before - 10);

    // A hold forced on him above 300 ends at once, with the same blow.
    boss(300, 320, 3);
    b.HP = 350;
    b.NextState = 80;
    b.process();
    const int hp = h->HP;
    b.process();
    EXPECT_EQ(b.CurState, 29);
    EXPECT_EQ(h->HP, hp - 10);
}

// ---- the rocket fist ----

TEST_F(Ruzidozi, AFistFlies6PixelsATickThroughOpenAirUntilItLeavesTheView)
{
    // A cell of the height that means open air on the fist's way (the field has none: the boss
    // could reappear over it and never come back).
    constexpr int openX = 96, openY = 320;
    changeBlockZHeight(openX, openY, ZHeightPit, 1);
    ViewX = 60;
    HQ_RocketPunch fist(openX + 34, openY, 0, 1);
    int x = fist.X;
    int ticks = 0;
    while (fist.process()) {
        ASSERT_EQ(fist.CurState, 21) << "nothing stops it, not even the cell of height 3333";
        ASSERT_EQ(fist.X, x - 6);
        x = fist.X;
        ASSERT_LT(++ticks, 100);
    }
    EXPECT_LT(x, ViewX - 30);
    EXPECT_GE(x + 6, ViewX - 30);
}

TEST_F(Ruzidozi, AFistStrikesAWallAndFallsOffBackwardsFor46Ticks)
{
    using namespace fixtures;
    HQ_RocketPunch fist(DatasetBoss4WallX - 30, 300, 0, 0);
    ViewX = fist.X - 160;
    while (fist.CurState == 21) {
        fist.process();
        ASSERT_LE(fist.X, DatasetBoss4WallX);
    }
    EXPECT_EQ(fist.X, DatasetBoss4WallX - 6) << "it stops short of the wall";
    int falling = 1;
    int x = fist.X;
    while (fist.process()) {
        ++falling;
        EXPECT_LE(fist.X, x) << "it drifts back the way it came";
        x = fist.X;
        ASSERT_LT(falling, 100);
    }
    EXPECT_EQ(falling, 46);
}

TEST_F(Ruzidozi, AFistHitsTheFirstHeroInItsDepthBandAndPassesTheProtected)
{
    struct Case {
        int depthShort;  // rows between the end of hero 1's depth band and the fist's row
        int attribute;
        bool overlap;    // hero 2 stands on hero 1
        int hit;         // 0 none, else the hero
    };
    const Case cases[] = {{-5, 1, true, 1}, {1, 1, false, 1}, {2, 1, false, 0}, {-5, 4, false, 0},
                          {-5, 0, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "short " << c.depthShort << " attribute " << c.attribute);
        Player* one = placeHero(1, 300, 320);
        one->Attribute = static_cast<char>(c.attribute);
        Player* two = placeHero(2, c.overlap ? 300 : 100, c.overlap ? 320 : 200);
        two->Attribute = 1;
        const int hp1 = one->HP, hp2 = two->HP;
        HQ_RocketPunch fist(310, one->Y + one->HalfDepth + c.depthShort, 0, 1);
        EXPECT_EQ(fist.scanAttack(), c.hit != 0);
        expectOnlyHit(c.hit == 1 ? one : c.hit == 2 ? two : nullptr, hp1, hp2);
    }
}

TEST_F(Ruzidozi, AFistAtAHerosFeetIsNeverPickedUpNorHoldsTheEnd)
{
    Player* h = placeHero(1, 300, 320);
    auto* fist = new HQ_RocketPunch(305, 320, 0, 1);
    ItemList.addActor(fist);
    h->Flip = 0;
    h->scanItem();
    EXPECT_EQ(ItemList.head, fist);
    EXPECT_EQ(fist->CurState, 21);
    EXPECT_EQ(ControlItemRemain(), 0);
}

}  // namespace
