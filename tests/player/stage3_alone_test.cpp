// A lone hero without the words in stage 3, met on the bare stage.
#include <gtest/gtest.h>

#include "enemies/bolts/bolt1.h"
#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "platform/pc.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/hero_pilot.h"

namespace {

class Stage3Alone : public autoplayer::AloneOnStage {};

TEST_F(Stage3Alone, ALeaderBelowTheLedgeIsGoneDownToAndBeaten)
{
    // The ledge north of the band, its floor at 560, and a squad's leader knocked off it onto the
    // band right below the hero: no blow reaches it from above.
    constexpr int kSlot = 45, kFrames = 1500;
    const struct {
        int heroX, leaderX;
        bool words;
        const char* what;
    } cases[] = {
        // The band's slope there at 428: too deep to step off where the hero stands, the band
        // rises east to within a safe drop of the ledge.
        {1658, 1656, false, "too deep below: round by the band's rise"},
        // The band there at 479, a drop a hero lives through: stepped off, with or without the
        // words (two heroes under them stood over it until the leg ran out of frames).
        {1757, 1759, false, "a drop below, without the words"},
        {1757, 1759, true, "a drop below, with the words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const autoplayer::Leg leg = {autoplayer::beat(kSlot, kSlot, "the leader")};
        standAt(3, c.heroX, 870, leg);
        // A pilot and a clock of the case's own: nothing the case before left in them plays on.
        autoplayer::KeyClock keys;
        autoplayer::HeroPilot by{keys, 1};
        by.begin(leg);
        by.typesWords(c.words);
        EnemyList.addActor(new Bolt1(c.leaderX, 872, 0, 0, 0, 0, kSlot));
        const ENEMYINFO* leader = enemyInfoSlot(kSlot);
        ASSERT_TRUE(leader && leader->alive);
        // Deeper than a step the hero walks down.
        ASSERT_GT(hero()->FloorHeight - leader->actor->FloorHeight, 32) << "the leader stands below the ledge";
        for (int f = 0; f < kFrames && leader->alive; ++f)
            step(by, keys);
        EXPECT_FALSE(leader->alive) << "the hero at " << hero()->X << ", " << hero()->Y << " floor " << hero()->FloorHeight;
        // The next case boots the machine again.
        TearDown();
    }
}

TEST_F(Stage3Alone, AWalkLeavesBeAFoeNoBlowOfItsReaches)
{
    // On the ramp up from the door's floor, a bolt at the ramp's north edge, 16 rows off the hero's
    // row and a step higher: it punches the air over the hero, and the hero, kept off the edge, got
    // no nearer to it, for as long as the leg lasted. The walk goes on up the ramp.
    constexpr int kSlot = 44, kFrames = 3000, kTopX = 1560, kFoot = 1036;
    standAt(3, 1311, 1025, {autoplayer::walkTo(kTopX, kFoot, "up the ramp", 3)}, 2);
    EnemyList.addActor(new Bolt1(1326, 1009, 0, 0, 0, 0, kSlot));
    for (int f = 0; f < kFrames && pilot.goal(); ++f)
        step();
    EXPECT_EQ(pilot.goal(), nullptr) << "the hero at " << hero()->X << ", " << hero()->Y;
}

TEST_F(Stage3Alone, AHuntForALevelGoesOnOnlyWhileTheHeroIsShortOfIt)
{
    // On the yard with a bolt in reach: a hero short of level 3 turns on it, one at level 3 walks
    // on at once.
    constexpr int kSlot = 44, kFrames = 300;
    for (const int level : {2, 3}) {
        SCOPED_TRACE(level);
        const autoplayer::Leg leg = {autoplayer::huntUpTo(3, "for level 3"), autoplayer::walkTo(1300, 900, "on west")};
        standAt(3, 1400, 900, leg, level);
        EnemyList.addActor(new Bolt1(1460, 900, 0, 0, 0, 0, kSlot));
        for (int f = 0; f < kFrames; ++f)
            step();
        const autoplayer::Goal* now = pilot.goal();
        const bool hunting = now && now->kind == autoplayer::Goal::Hunt;
        EXPECT_EQ(hunting, level < 3);
        TearDown();
    }
}

TEST_F(Stage3Alone, AnItemBarOpenedByAHeldJumpIsClosedAndTheDashRunsOn)
{
    // On the yard, the jump key held (the hero jumps, lands, and stands with it down past the
    // bar's count) opens the item bar under the hero, as the jumps of a walk's hops and the
    // thunder's presses add up to. With the bar open the hero only walks, and each jump it
    // presses turns the bar. The dash after it did not open it: it closes it, and runs. (The
    // stand the bar closes into has counted past a run's start: the run starts after the stand's
    // idle show, some 900 frames on.)
    constexpr int kMostHeldFrames = 200, kFrames = 1500, kGoalX = 1250;
    constexpr char kBarStand = 75, kBarWalk = 76, kRun = 18;
    standAt(3, 1400, 900, {autoplayer::dashPast(kGoalX, 900, "west across the yard at a run")}, 2);
    const uint8_t jump = autoplayer::boundKeys(1).jump;
    clock.press(jump);
    for (int f = 0; f < kMostHeldFrames && hero()->CurState != kBarStand && hero()->CurState != kBarWalk; ++f) {
        clock.charge(2'000'000);
        clock.poll();
        pc_inb(0x64);
        tick();
    }
    clock.release(jump);
    ASSERT_TRUE(hero()->CurState == kBarStand || hero()->CurState == kBarWalk) << "state " << int(hero()->CurState);
    bool ran = false;
    for (int f = 0; f < kFrames && pilot.goal(); ++f) {
        step();
        ran = ran || hero()->CurState == kRun;
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(pilot.goal(), nullptr) << "the hero at " << hero()->X << ", " << hero()->Y << " in state "
                                     << int(hero()->CurState);
}

TEST_F(Stage3Alone, AHeroAfterALeaderBelowTheLedgeCutsNoCornerOverItsDrop)
{
    // On the ledge west of the yard's gate, its floor at 575: north of row 880 it ends a few
    // pixels east of the hero, over ground far below that no fall comes back up from, where a
    // squad's leader was knocked down. The hero going after it keeps to the ledge, with the
    // words and without them: its walk south-east cut the corner off the edge, life after life.
    constexpr int kSlot = 45, kFrames = 1500;
    constexpr char kDeadFall = 61;
    for (const bool words : {false, true}) {
        SCOPED_TRACE(words ? "with the words" : "without them");
        const autoplayer::Leg leg = {autoplayer::beat(kSlot, kSlot, "the leader")};
        standAt(3, 1039, 869, leg, 2);
        autoplayer::KeyClock keys;
        autoplayer::HeroPilot by{keys, 1};
        by.begin(leg);
        by.typesWords(words);
        EnemyList.addActor(new Bolt1(1207, 872, 0, 0, 0, 0, kSlot));
        bool fell = false;
        for (int f = 0; f < kFrames && !fell; ++f) {
            step(by, keys);
            fell = hero()->CurState == kDeadFall || hero()->FloorHeight < 500;
        }
        EXPECT_FALSE(fell) << "the hero at " << hero()->X << ", " << hero()->Y;
        TearDown();
    }
}

}  // namespace
