// Boss stage 3 from its entry to stage 4: the corridor's three waves beaten, the walk to the
// machine and the talk, a seeded fight, the three coolers broken and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "enemies/enemy_info.h"
#include "enemies/roaches/roach.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/files/frames.h"
#include "engine/maps/zmap.h"
#include "engine/video/screen.h"
#include "heroes/player.h"
#include "scripts/kit/script_slots.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/key_steering.h"
#include "world/stage_state.h"
#include "world/stage_table.h"
#include "objects/terrain/breakables.h"

namespace {

using boss3test::Boss3Fixture;

using bosstest::kEnter, bosstest::kF4;

class Boss3Run : public Boss3Fixture {
protected:
    // The live heroes moved to x in the corridor, hero 2 a little behind and nearer.
    static void moveHeroes(int x)
    {
        for (int n = 1; n <= 2; ++n)
            if (heroByIndex(n) != nullptr && (n == 1 ? CPUIsLive : FANIsLive))
                place(n, x - 20 * (n - 1), 240 + 10 * (n - 1));
    }
    static void keepAlive()
    {
        for (Player* h : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)})
            if (h)
                h->Energy = std::max(h->Energy, 50);
    }
    // Ticks until `done` holds (false after `most` ticks); every 25 ticks the landed roaches of
    // the slots take a blow that knocks them down for good.
    bool until(const std::function<bool()>& done, int most, bool beatRoaches = false)
    {
        for (int n = 0; n < most; ++n) {
            if (done())
                return true;
            if (end() != BossPass::Go)
                return false;
            // A knocked-down roach dies on its landed ticks; a new blow would start the fall again,
            // so each landed roach is struck once in a while only.
            if (beatRoaches)
                for (int s = 1; s <= 9; ++s)
                    if (ENEMYINFO* slot = enemyInfoSlot(s);
                        slot->alive && slot->actor && slot->actor->CurState != 8 && ++sinceBlow_[s] > 150) {
                        slot->actor->setAttacked(70, 0, 0);
                        sinceBlow_[s] = 0;
                    }
            keepAlive();
            tick();
        }
        return done();
    }
    int sinceBlow_[10] = {151, 151, 151, 151, 151, 151, 151, 151, 151, 151};

    // Hero 1's player fighting roaches by its keys, a frame at a time.
    struct KeyFighter {
        stagetest::KeySteering steering{1};
        bool attacking = false;
        ~KeyFighter()
        {
            if (attacking)
                release(P1AttackKey);
        }
        // The keys for the next frame: towards the nearest roach of slots 1 to `last` that has
        // landed in the view, beside it facing it, and the attack key struck there.
        void frame(int last)
        {
            // A level-1 hero's jab takes 2 of a roach's 60: the roaches in reach are worn down to
            // a few blows, so the fight stays short.
            constexpr int Weak = 6;
            const Player& hero = *PlayerCPUPTR;
            const Realactor* target = nullptr;
            for (int s = 1; s <= last; ++s) {
                const ENEMYINFO* slot = enemyInfoSlot(s);
                const Realactor* roach = slot->alive ? slot->actor : nullptr;
                if (roach == nullptr || roach->Z > 320 || roach->Y + BaseHeight - roach->Z < ViewY)
                    continue;
                slot->actor->HP = std::min<int>(slot->actor->HP, Weak);
                if (target == nullptr || std::abs(roach->X - hero.X) < std::abs(target->X - hero.X))
                    target = roach;
            }
            bool strike = false;
            if (target != nullptr) {
                const int side = target->X < hero.X ? 1 : -1;
                strike = steering.toward(hero, target->X + side * 30, target->Y, 3) && (hero.Flip == 1) == (side == 1);
                if (!strike && std::abs(target->X + side * 30 - hero.X) <= 3 && std::abs(target->Y - hero.Y) <= 3)
                    steering.toward(hero, target->X, hero.Y, 3);  // turn to it
            } else {
                steering.letGo();
            }
            // The key goes down and up again for every blow.
            if (strike || attacking) {
                attacking = !attacking;
                attacking ? press(P1AttackKey) : release(P1AttackKey);
            }
        }
    };
    // Hero 1's player beats the roaches of slots 1 to `last` by its keys: true once they are
    // beaten, false after `most` ticks.
    bool beatByKeys(int last, int most)
    {
        KeyFighter player1;
        for (int n = 0; n < most && !slotsBeaten(1, last); ++n) {
            if (end() != BossPass::Go)
                return false;
            player1.frame(last);
            keepAlive();
            tick();
        }
        return slotsBeaten(1, last);
    }

    static bool slotsBeaten(int from, int to)
    {
        for (int s = from; s <= to; ++s)
            if (enemyInfoSlot(s)->alive)
                return false;
        return true;
    }
};

TEST_F(Boss3Run, FromTheCorridorThroughTheTalkAndTheFightToStage4)
{
    enterStage(true, true);
    Stage3SAVE[6] = 1;
    EXPECT_EQ(CDTrackNumber, 10);
    EXPECT_EQ(RightEndViewX, 928);

    // The second wave's first roach drops onto the middle rock, whose top lies far above the
    // lists' window: the heroes break that rock first.
    BigRock* rock = nullptr;
    for (Backactor* a = BackList.head; a != nullptr; a = a->next)
        if (auto* r = dynamic_cast<BigRock*>(a); r && r->X == 568)
            rock = r;
    ASSERT_NE(rock, nullptr);
    for (int n = 0; n < 100 && listed(BackList, rock); ++n) {
        rock->setAttacked(10, 0, 0);
        tick(10);
    }
    ASSERT_FALSE(listed(BackList, rock));

    // The corridor: each wave is released as the view comes near and beaten.
    struct Wave {
        int x, viewX, lastSlot;
    };
    for (const Wave& w : {Wave{360, 100, 2}, Wave{700, 420, 5}, Wave{1100, 860, 9}}) {
        SCOPED_TRACE(w.viewX);
        moveHeroes(w.x);
        ASSERT_TRUE(until([&] { return ViewX > w.viewX; }, 200))
            << "view " << ViewX << ", " << ViewY << " hero " << PlayerCPUPTR->X << ", " << PlayerCPUPTR->Y << " state "
            << int(PlayerCPUPTR->CurState) << " end " << int(end());
        ASSERT_TRUE(until([&] { return count<Roach>(EnemyList) > 0; }, 10));
        ASSERT_TRUE(until([&] { return slotsBeaten(1, w.lastSlot); }, 3000, true)) << [] {
            std::string s;
            for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
                s += std::to_string(a->X) + "," + std::to_string(a->Y) + "," + std::to_string(a->Z) + " st " +
                     std::to_string(int(a->CurState)) + " hp " + std::to_string(a->HP) + "; ";
            return s + " view " + std::to_string(ViewX);
        }();
        if (w.lastSlot < 9) {
            EXPECT_NE(control<Control1Boss3>(), nullptr) << "the later waves hold the corridor";
        }
    }
    ASSERT_TRUE(until([] { return control<Control2Boss3>() != nullptr; }, 5));
    EXPECT_GT(RightEndViewX, 1416);

    // Past the fallen barrier the heroes are walked to their marks and the camera pans.
    moveHeroes(1440);
    Boss3* b = boss();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(until([] { return control<Control2Boss3>()->counter == 3; }, 1500));
    EXPECT_EQ(ViewX, 1416);
    EXPECT_EQ(ViewY, 70);
    EXPECT_EQ(LeftEndViewX, 1276);
    EXPECT_NEAR(PlayerCPUPTR->X, 1502, 3);
    EXPECT_NEAR(PlayerFANPTR->Y, 212, 3);

    // The talk, turned with Enter: the machine wakes in its middle, the lasers wait for its end.
    int startedAt = -1, n = 0;
    for (; n < 5000 && g_TalkingEnd == 0; ++n) {
        if (startedAt < 0 && b->Started)
            startedAt = n;
        EXPECT_EQ(b->Server->Volleys, 0);
        if (n % 2 == 0)
            press(kEnter);
        else
            release(kEnter);
        keepAlive();
        tick();
    }
    release(kEnter);
    ASSERT_EQ(g_TalkingEnd, 1);
    ASSERT_GE(startedAt, 0);
    EXPECT_GT(n - startedAt, 100) << "switched on well before the talk ended";
    EXPECT_EQ(control<Control2Boss3>(), nullptr);
    EXPECT_EQ(ViewFlag, 1);

    // The fight under seeded keys: the lasers fire and the coolers run.
    std::srand(7);
    const uint8_t keys[] = {P1LeftKey, P1RightKey, P1UpKey, P1DownKey, P1AttackKey, P1JumpKey};
    int volleysSeen = 0, beams = 0;
    for (int f = 0; f < 2000; ++f) {
        const uint8_t k = keys[std::rand() % 6];
        if (f % 4 == 0)
            press(k);
        ASSERT_EQ(tick(), 1);
        if (f % 4 == 2)
            release(k);
        keepAlive();
        volleysSeen = std::max(volleysSeen, b->Server->Volleys);
        beams = std::max(beams, count<Laser>(EffectList));
    }
    for (uint8_t k : keys)
        release(k);
    EXPECT_GE(volleysSeen, 10) << "the aimed series";
    EXPECT_GT(beams, 0);
    EXPECT_EQ(b->CoolerA->State == 2 || b->CoolerA->State == 3, true);

    // The coolers broken one by one; the first two bring roach waves.
    for (Cooler* c : {b->CoolerA, b->CoolerB}) {
        ASSERT_TRUE(listed(BackList, c)) << "still standing after the fight";
        c->setAttacked(static_cast<char>(250), 0, 0);
        ASSERT_TRUE(until([] { return control<CreateRoach>() != nullptr; }, 10));
        ASSERT_TRUE(until([] { return control<CreateRoach>() == nullptr; }, 400));
    }
    ASSERT_TRUE(listed(BackList, b->CoolerC));
    b->CoolerC->setAttacked(static_cast<char>(250), 0, 0);
    ASSERT_TRUE(until([] { return control<ControlEndBoss3>() != nullptr; }, 10));
    EXPECT_EQ(boss(), nullptr);
    int ticks = 0;
    while (end() == BossPass::Go && ticks < 1000) {
        keepAlive();
        tick();
        ++ticks;
    }
    ASSERT_EQ(end(), BossPass::Leave);
    EXPECT_NEAR(ticks, 292, 3);
    EXPECT_EQ(MainProcessPTR, ProcessPTR[7]);
    EXPECT_EQ(StartPoint, 3);
    EXPECT_EQ(Stage3SAVE[6], 0);
}

// Here the scripts run right after the palette step, before the enemies; the other boss stages
// run them after the effects.
TEST_F(Boss3Run, TheScriptsRunBeforeTheEnemies)
{
    enterStage(true, false);
    tick(5);
    fakes::Log.clear();
    ControlList.addControl(new fakes::FakeControl({"script"}));
    EnemyList.addActor(new fakes::FakeEnemy({"enemy"}));
    EffectList.addActor(new fakes::FakeEffect({"effect"}));
    tick();
    const auto at = [](const char* name) { return std::find(fakes::Log.begin(), fakes::Log.end(), name); };
    ASSERT_NE(at("script"), fakes::Log.end());
    EXPECT_LT(at("script"), at("enemy"));
    EXPECT_LT(at("enemy"), at("effect"));
}

// A player who walks the corridor past its rocks without breaking them and beats each wave with
// the attack key: the second wave's first roach lands on top of the middle rock, out of
// everyone's reach, and the way still opens once the others are beaten.
TEST_F(Boss3Run, TheCorridorClearsWithItsRocksStanding)
{
    enterStage(true, false);
    Stage3SAVE[6] = 1;
    int rocks = 0;
    for (Backactor* a = BackList.head; a != nullptr; a = a->next)
        rocks += dynamic_cast<BigRock*>(a) != nullptr;
    ASSERT_EQ(rocks, 3);
    initKey1PType1();
    place(1, 60, 244);
    struct Wave {
        int viewX, lastSlot;
    };
    for (const Wave& w : {Wave{100, 2}, Wave{420, 5}, Wave{860, 9}}) {
        SCOPED_TRACE(w.viewX);
        press(P1RightKey);
        const bool reached = until([&] { return ViewX > w.viewX; }, 600);
        release(P1RightKey);
        ASSERT_TRUE(reached) << "hero at " << PlayerCPUPTR->X << ", " << PlayerCPUPTR->Y;
        ASSERT_TRUE(beatByKeys(w.lastSlot, 3000)) << "hero at " << PlayerCPUPTR->X << ", " << PlayerCPUPTR->Y;
    }
    EXPECT_TRUE(until([] { return control<Control2Boss3>() != nullptr; }, 5));
    rocks = 0;
    for (Backactor* a = BackList.head; a != nullptr; a = a->next)
        rocks += dynamic_cast<BigRock*>(a) != nullptr;
    EXPECT_EQ(rocks, 3) << "no rock was broken on the way";
}

// A roach punched down by the player whose knock-down frames lift it, the first 4 pixels and the
// one of its fall tick 2 more: still in the air on that tick it drops from there, and the drop's
// landing ends the flight, so it lies its count and dies instead of dropping again for ever.
TEST_F(Boss3Run, ARoachPunchedDownWhoseFallTickFrameLiftsItStillDies)
{
    enterStage(true, false);
    initKey1PType1();
    place(1, 100, 244);
    tick(2);
    constexpr int KnockedFrame = 291, FallTick = 22;
    FRAMEHEADER* frames = Enemy1FrameInfo;
    frames[KnockedFrame].moveY = -4;
    frames[KnockedFrame + FallTick].moveY = -2;
    EnemyList.addActor(new Roach(150, 244, 300, 1, 1, 1, 0));
    const ENEMYINFO* slot = enemyInfoSlot(1);
    {
        KeyFighter player1;
        for (int n = 0; n < 600 && slot->actor->CurState != 52; ++n) {
            player1.frame(1);
            keepAlive();
            tick();
        }
    }
    ASSERT_EQ(slot->actor->CurState, 52) << "a blow knocks it down";
    ASSERT_LE(slot->actor->HP, 0) << "beaten by it";
    // Its flight, the drop from the fall tick and its count lying down.
    for (int n = 0; n < 150 && slot->alive; ++n)
        tick();
    EXPECT_FALSE(slot->alive) << "still in state " << int(slot->actor->CurState);
}

// The second wave with the rocks standing: its first roach (slot 3) lands on top of the middle
// rock, out of every hero's reach, and after a while counts as lost and leaves play; slot 4's roach,
// still in the air far above the view, is not lost: it comes down, fights on and is beaten. The
// wave counts the one loss and the corridor goes on to its third wave.
TEST_F(Boss3Run, OnlyARoachStrandedOutOfReachIsLost)
{
    enterStage(true, false);
    Stage3SAVE[6] = 1;
    initKey1PType1();
    place(1, 60, 244);
    auto walkOn = [&](int viewX) {
        press(P1RightKey);
        const bool reached = until([&] { return ViewX > viewX; }, 600);
        release(P1RightKey);
        return reached;
    };
    ASSERT_TRUE(walkOn(100));
    ASSERT_TRUE(until([&] { return slotsBeaten(1, 2); }, 3000, true));
    ASSERT_TRUE(walkOn(420));
    Realactor* thrown = enemyInfoSlot(4)->actor;
    ASSERT_NE(thrown, nullptr);
    ASSERT_EQ(thrown->CurState, 8) << "still dropping in";
    const int floor = getZHeight(thrown->X, thrown->Y);
    thrown->Z = floor + 700;  // thrown far above the view
    ASSERT_LE(thrown->Y + BaseHeight - thrown->Z, ViewY - 80);

    const Realactor* stranded = enemyInfoSlot(3)->actor;
    int lostAt = -1;
    for (int n = 0; n < 600; ++n) {
        keepAlive();
        tick();
        if (lostAt < 0 && enemyInfoSlot(3)->alive == 0)
            lostAt = n;
        ASSERT_EQ(enemyInfoSlot(4)->alive, 1) << "tick " << n;
        ASSERT_TRUE(listed(EnemyList, thrown));
    }
    EXPECT_GT(lostAt, 100) << "the stranded roach is given time to come down";
    EXPECT_EQ(enemyInfoSlot(3)->beaten, 0);
    EXPECT_EQ(enemyInfoSlot(3)->actor, nullptr);
    EXPECT_FALSE(listed(EnemyList, stranded)) << "the lost roach is out of play";

    thrown->Z = floor + 100;  // back within the view
    ASSERT_TRUE(until([&] { return slotsBeaten(3, 5); }, 3000, true));
    EXPECT_EQ(enemyInfoSlot(4)->beaten, 1) << "the thrown roach fought on and was beaten";
    EXPECT_EQ(enemyInfoSlot(5)->beaten, 1);
    EXPECT_EQ(enemyInfoSlot(3)->beaten, 0);
    ASSERT_NE(control<Control1Boss3>(), nullptr) << "the third wave is still to come";
    ASSERT_TRUE(walkOn(860));
    ASSERT_TRUE(until([&] { return slotsBeaten(6, 9); }, 3000, true));
    EXPECT_TRUE(until([] { return control<Control2Boss3>() != nullptr; }, 5));
}

TEST_F(Boss3Run, F4LetsASecondPlayerJoinHere)
{
    enterStage(true, false);
    tick(5);
    ASSERT_EQ(FANIsLive, 0);
    press(kF4);
    tick();
    release(kF4);
    tick(3);
    EXPECT_EQ(FANIsLive, 1);
    EXPECT_EQ(PlayMODE, 2);
}

}  // namespace
