// Two heroes' pilots on the bare stage 3, held in one view.
#include <gtest/gtest.h>

#include "enemies/bolts/bolt1.h"
#include "enemies/enemy_info.h"
#include "engine/actors/process_lists.h"
#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "platform/pc.h"
#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"
#include "tests/stages/stage_fixture.h"

namespace {

class Stage3Pair : public stagetest::StageFixture {};

TEST_F(Stage3Pair, TheHeroWithTheLongerWayToTheFoeMakesWayForItsPartner)
{
    // A squad's leader knocked west along the yard stands there, out of the picture. Hero 2 at
    // the yard's east end has a straight way to it, west; hero 1 on the band below has the long
    // way, east to the foot of the ramp over the band's north edge and back west up it. The view
    // holds each at its edge (hero 2 at the west one, hero 1 at the east one), each walking on
    // away from the other: two heroes stood so until the leg ran out of frames.
    constexpr int kSlot = 45, kFrames = 4000, kViewX = 1552, kViewY = 370;
    for (const bool words : {false, true}) {
        SCOPED_TRACE(words ? "with the words, turning on foes for their gems" : "without the words");
        boot();
        // Keys of their own for each player: the arrows for one, letters for the other.
        initKey1PType3();
        initKey2PType4();
        stagetest::buildHeroes(true, true, 2);
        StartPoint = 7;
        enter(3);
        stagetest::clearPlacedObjects();
        initCurStateFuncPTR();
        PlayerCPUPTR->initPosition(1842, 898);
        PlayerFANPTR->initPosition(1586, 922);
        ViewX = kViewX;
        ViewY = kViewY;
        for (int t = 0; t < 200 && (PlayerCPUPTR->CurState != 1 || PlayerFANPTR->CurState != 1); ++t)
            tick();
        const autoplayer::Leg leg = {autoplayer::beat(kSlot, kSlot, "the leader")};
        autoplayer::KeyClock clock;
        autoplayer::HeroPilot one{clock, 1}, two{clock, 2};
        for (autoplayer::HeroPilot* p : {&one, &two}) {
            p->begin(leg);
            p->typesWords(words);
            p->turnsForGems(words);
        }
        EnemyList.addActor(new Bolt1(1426, 876, 192, 90, 40, 3, kSlot));
        const ENEMYINFO* leader = enemyInfoSlot(kSlot);
        ASSERT_TRUE(leader && leader->alive);
        for (int f = 0; f < kFrames && leader->alive; ++f) {
            one.partner(PlayerFANPTR, false);
            two.partner(PlayerCPUPTR, false);
            one.frame();
            two.frame();
            clock.charge(2'000'000);
            clock.poll();
            pc_inb(0x64);
            tick();
        }
        EXPECT_FALSE(leader->alive) << "hero 1 at " << PlayerCPUPTR->X << ", " << PlayerCPUPTR->Y << ", hero 2 at "
                                    << PlayerFANPTR->X << ", " << PlayerFANPTR->Y;
        // The next case boots the machine again.
        TearDown();
    }
}

}  // namespace
