// Two heroes' pilots on boss 3's machine floor, bare of foes: the hero a goal ahead of its
// partner waits by it, except on a walk past a crowd that keeps the thunder (stage 3's band),
// where the partner left behind is held among the foes and the one ahead goes on its way.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "platform/pc.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"

namespace {

// North of the beams' rows; the view free to scroll from the floor's west end.
constexpr int kMachineFloorWestEnd = 1276, kMachineFloorRow = 150;

class WalkAhead : public boss3test::Boss3Fixture {};

TEST_F(WalkAhead, OnTheBandsWalkTheHeroAheadGoesOnRatherThanBackToItsPartner)
{
    constexpr int kPartnerX = 1420, kHeroX = 1500, kGoalX = 1620, kFrames = 150;
    for (const bool band : {false, true}) {
        SCOPED_TRACE(band ? "a walk past keeping the thunder" : "a walk past");
        enterStage(true, true);
        ControlList.delList();
        EnemyList.delList();
        ItemList.delList();
        LeftEndViewX = kMachineFloorWestEnd;
        RightEndViewX = _MapXSize * 16 - 328;
        ViewX = 1320;
        place(1, kHeroX, kMachineFloorRow);
        place(2, kPartnerX, kMachineFloorRow);
        const Player* h = heroByIndex(1);
        for (int t = 0; t < 200 && h->CurState != 1; ++t)
            tick();
        autoplayer::KeyClock clock;
        autoplayer::HeroPilot pilot(clock, 1);
        const autoplayer::Goal onward = band ? autoplayer::walkPastKeepingThunder(kGoalX, kMachineFloorRow, "west along the band")
                                             : autoplayer::walkPast(kGoalX, kMachineFloorRow, "on past the foes");
        pilot.typesWords(false);
        pilot.begin({onward});
        pilot.partner(heroByIndex(2), true);
        for (int f = 0; f < kFrames; ++f) {
            pilot.frame();
            clock.charge(2'000'000);
            clock.poll();
            pc_inb(0x64);
            tick();
        }
        if (band)
            EXPECT_GT(h->X, kHeroX + 60) << "it went on east";
        else
            EXPECT_LT(h->X, kHeroX - 20) << "it came back west to wait by its partner";
        TearDown();
    }
}

}  // namespace
