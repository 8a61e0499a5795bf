// The bolt commander: its schedule on the low byte of its clock and the leader's distance to its
// hero, the orders that only usable slots take, the summon beside the leader on its own floor,
// the ambush that stands the squad up, the pause, and its end with its leader.
#include "scripts/stage3/bolt_commander.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/bolts/bolt1.h"
#include "enemies/enemy_info.h"
#include "scripts/kit/script_slots.h"
#include "tests/enemies/bolts/bolts_fixture.h"

namespace {

using Commander = ControlSummonBoltCommander;
using enemytest::HeroOne;

class BoltCommander : public bolttest::BoltsTest {
protected:
    // A squad at (x, 150): leader in slot 1, followers in 2 to 5; its hero one the leader's target.
    std::unique_ptr<Commander> squad(int x = 300)
    {
        if (one_ == nullptr) heroOne(x - 150, 150);
        auto c = std::make_unique<Commander>(x, 150, 1, 2, 3, 4, 5);
        leader()->Partner = one_.get();
        return c;
    }
    static Bolt1* leader() { return steerAs<Bolt1>(1); }
    // Runs the commander and the lists as the frame does, `n` times.
    static void frames(Commander& c, int n)
    {
        for (int i = 0; i < n; ++i) {
            c.process();
            ControlList.processList();
            EnemyList.processList();
        }
    }
};

TEST_F(BoltCommander, TheScheduleDecidesOnTheClocksLowByteAndTheLeadersDistanceToItsHero)
{
    struct Case {
        const char* name;
        int c, d, e;
        int phase;
        bool walks;
    };
    const Case cases[] = {
        {"c 0: ambush", 256, 0, 0, Commander::CMD_AMBUSH, false},
        {"c 100, far band", 100, 150, 10, Commander::CMD_FAR, false},
        {"c 100, far band but off in depth", 100, 150, 40, Commander::CMD_WATCH, false},
        {"c 100, too near", 100, 100, 10, Commander::CMD_WALK, true},
        {"c 100, too far", 356, 200, 0, Commander::CMD_WALK, true},
        {"c 200, close band", 200, 55, 39, Commander::CMD_CLOSE, false},
        {"c 200, close band but off in depth", 200, 55, 60, Commander::CMD_WATCH, false},
        {"c 200, outside the band", 200, 150, 10, Commander::CMD_WALK, true},
        {"c 150: no decision", 150, 150, 10, Commander::CMD_WATCH, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = squad();
        one_->X = leader()->X - k.d;
        one_->Y = leader()->Y + k.e;
        c->counter = k.c;
        leader()->NextState = 0;
        c->process();
        EXPECT_EQ(c->Phase, k.phase);
        EXPECT_EQ(c->PhaseTicks, k.phase == Commander::CMD_WATCH ? 1 : 0);
        EXPECT_EQ(c->counter, k.c + 1);
        EXPECT_EQ(leader()->NextState, k.walks ? 30 : 0);
        if (k.walks) {
            EXPECT_EQ(std::vector<int>({leader()->HomeX, leader()->HomeY, c->TargetX}),
                      std::vector<int>({one_->X, one_->Y, one_->X}));
        }
        c.reset();
        fakes::resetWorld();
        one_.reset();
    }
}

TEST_F(BoltCommander, ALeaderWithoutACurrentLiveHeroIsNeverSentWalking)
{
    auto c = squad();
    one_->X = leader()->X - 250;
    one_->Y = leader()->Y;
    CPUIsLive = 0;  // a hero out of play: the distance bands still count, the walk does not
    c->counter = 100;
    c->process();
    EXPECT_EQ(c->Phase, Commander::CMD_WATCH);
    EXPECT_EQ(leader()->NextState, 0);

    CPUIsLive = 1;
    HeroOne replaced(leader()->X - 150, leader()->Y, 300);  // a partner that is no longer hero one
    leader()->Partner = &replaced;
    c->counter = 100;
    c->process();
    EXPECT_EQ(c->Phase, Commander::CMD_WATCH);
    leader()->Partner = nullptr;
    c->counter = 200;
    c->process();
    EXPECT_EQ(c->Phase, Commander::CMD_WATCH);
    EXPECT_EQ(leader()->NextState, 0);
}

TEST_F(BoltCommander, OrdersGoOnlyToUsableSlotsOutsideTheHitStates)
{
    auto c = squad();
    Bolt1* bolt = leader();
    struct Case {
        char state;
        bool takes;
    };
    // A bolt getting up (181 to 185) is still down: an order there would cut its stand-up short
    // and leave it untouchable (the stand-up's end is what makes it hittable again) while it
    // stands and strikes.
    for (const Case& k : {Case{1, true}, Case{49, true}, Case{50, false}, Case{80, false}, Case{81, false}, Case{82, true},
                          Case{95, true}, Case{static_cast<char>(181), false}, Case{static_cast<char>(182), false},
                          Case{static_cast<char>(185), false}}) {
        SCOPED_TRACE(int(k.state));
        bolt->CurState = k.state;
        bolt->NextState = 0;
        EXPECT_EQ(Commander::changeBoltState(91, 1), k.takes ? 1 : 0);
        EXPECT_EQ(bolt->NextState, k.takes ? 91 : 0);
        bolt->NextState = 0;
        Commander::makeWalk(10, 20, 1);
        EXPECT_EQ(bolt->NextState, k.state < 50 ? 30 : 0);
        bolt->Flip = 0;
        Commander::changeFlip(1, 1);
        EXPECT_EQ(bolt->Flip, k.state == 80 ? 0 : 1);
    }
    EXPECT_EQ(Commander::changeBoltState(91, 9), 0);  // an empty slot
    EXPECT_EQ(Commander::changeBoltState(91, 0), 0);

    bolt->CurState = 1;
    HeroOne other(0, 0, 300);
    auto* follower = new SummonBolt(320, 150, 192, 90, 1, 0, 2);
    EnemyList.addActor(follower);
    follower->Partner = nullptr;
    EnemyInfo[2].alive = 2;  // only a slot that reads exactly 1 gets the target
    c->setCurEnemy(2);
    EXPECT_EQ(follower->Partner, nullptr);
    EnemyInfo[2].alive = 1;
    bolt->Partner = &other;
    c->setCurEnemy(2);
    EXPECT_EQ(follower->Partner, &other);
}

TEST_F(BoltCommander, TheAmbushSummonsBesideTheLeaderOnItsFloorAndStandsTheSquadUp)
{
    auto c = squad(330);  // the fourth point lies over the drop at x 400
    leader()->Flip = 1;
    c->counter = 0;
    frames(*c, 3);  // the phase starts, then its tick 1 summons
    EXPECT_EQ(c->Phase, Commander::CMD_AMBUSH);
    std::vector<std::vector<int>> summoned;
    for (Enemycontrol* e = ControlList.head; e != nullptr; e = e->next)
        if (auto* r = dynamic_cast<ControlSummonBolt*>(e))
            summoned.push_back({std::get<0>(r->stored), std::get<1>(r->stored), std::get<6>(r->stored)});
    EXPECT_EQ(summoned, (std::vector<std::vector<int>>{{345, 140, 2}, {380, 140, 3}, {365, 160, 4}}));
    frames(*c, 29);
    EXPECT_EQ(c->PhaseTicks, 31);
    ASSERT_EQ(aliveInRange(2, 5), 3);
    for (int slot = 2; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(steer(slot)->CurState, 16);
        EXPECT_EQ(steer(slot)->Flip, 1);
    }
    EXPECT_EQ(leader()->CurState, 16);
    frames(*c, 240);
    EXPECT_EQ(c->Phase, Commander::CMD_AMBUSH);
    frames(*c, 1);
    EXPECT_EQ(c->Phase, Commander::CMD_WATCH);
}

TEST_F(BoltCommander, CloseOrdersHopTheLeaderAndSendTheFollowersAfterItsHero)
{
    auto c = squad();
    one_->X = leader()->X - 55;
    one_->Y = leader()->Y;
    c->counter = 200;
    frames(*c, 1);
    ASSERT_EQ(c->Phase, Commander::CMD_CLOSE);
    frames(*c, 21);
    EXPECT_EQ(leader()->CurState, 93);
    frames(*c, 10);
    EXPECT_EQ(c->CloseOrdersGiven, 1);
    ASSERT_EQ(aliveInRange(2, 5), 4);
    for (int slot = 2; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(steer(slot)->Partner, one_.get());
        EXPECT_EQ(steer(slot)->CurState, 91);
    }
}

TEST_F(BoltCommander, FarAndCloseOrdersGiveEachItsOwnStateAndEndAfterTheirOwnTime)
{
    struct Case {
        const char* name;
        int c, d;
        int phase;
        char order;
        int limit;  // the phase ends once its ticks pass this
    };
    const Case cases[] = {
        {"far: the followers rush", 100, 150, Commander::CMD_FAR, 92, 300},
        {"close: the followers lay mines", 200, 55, Commander::CMD_CLOSE, 91, 200},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = squad();
        one_->X = leader()->X - k.d;
        one_->Y = leader()->Y;
        c->counter = k.c;
        frames(*c, 1);
        ASSERT_EQ(c->Phase, k.phase);
        frames(*c, 31);
        EXPECT_EQ((k.phase == Commander::CMD_FAR ? c->FarOrdersGiven : c->CloseOrdersGiven), 1);
        ASSERT_EQ(aliveInRange(2, 5), 4);
        for (int slot = 2; slot <= 5; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(steer(slot)->CurState, k.order);
            EXPECT_EQ(steer(slot)->Partner, one_.get());
        }
        frames(*c, k.limit + 1 - 31);
        EXPECT_EQ(c->Phase, k.phase);
        frames(*c, 1);
        EXPECT_EQ(c->Phase, Commander::CMD_WATCH);
        c.reset();
        fakes::resetWorld();
        one_.reset();
    }
}

TEST_F(BoltCommander, ThePauseStopsTheClockAndTheLeadersEndEndsTheCommanderButNotTheFollowers)
{
    auto c = squad();
    c->counter = 0;
    frames(*c, 3);
    const int clock = c->counter, ticks = c->PhaseTicks;
    PauseFlag = 1;
    c->process();
    EXPECT_EQ(std::vector<int>({c->counter, c->PhaseTicks}), std::vector<int>({clock, ticks}));
    PauseFlag = 0;
    frames(*c, 30);
    ASSERT_EQ(aliveInRange(2, 5), 4);
    reportEnemyInfo(1, 1);
    EXPECT_EQ(c->process(), 0);
    EXPECT_EQ(aliveInRange(2, 5), 4);
}

}  // namespace
