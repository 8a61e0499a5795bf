// Stage 3's ambush in the SDL window on a private X display: the hero steps into the yard, the
// view pans up to the held squads and the condenser, and the first page is written out where the
// talk stands.
#include <gtest/gtest.h>

#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/stage3/stage3_scenes.h"
#include "tests/fixtures/art/talk_font.h"
#include "tests/stages/stage_window.h"
#include "world/stage_state.h"

namespace {

class Stage3Window : public stagetest::StageWindowFixture {
protected:
    template <class Done>
    bool until(Done done, int limit)
    {
        for (int t = 0; t < limit; ++t) {
            if (done()) return true;
            PlayerCPUPTR->Energy = PlayerCPUPTR->MaxEnergy;
            if (tick(1) != 1) return done();
        }
        return done();
    }
};

using xdisplay::changed_in;

TEST_F(Stage3Window, TheAmbushPansToTheSquadsAndWritesItsFirstPageInTheWindow)
{
    initKey1PType1();
    stagetest::buildHeroes(true, false);
    resetStageFlags();
    StartPoint = 7;
    enter(3);
    tick(1);
    ControlEvent3_1* ambush = nullptr;
    for (Effectactor* e = EffectList.head; e != nullptr && ambush == nullptr; e = e->next)
        ambush = dynamic_cast<ControlEvent3_1*>(e);
    ASSERT_NE(ambush, nullptr);
    PlayerCPUPTR->initPosition(1300, 900);
    ViewX = 1140;
    ViewY = 340;
    tick(2);
    const xdisplay::Screenshot yard = photograph();
    ASSERT_TRUE(until([&] { return ambush->Phase == ControlEvent3_1::EV31_TALK1 && ambush->ViewReady == 1; }, 2000));
    const xdisplay::Screenshot panned = photograph();
    ASSERT_TRUE(until([&] { return ambush->CurFrame >= 12; }, 400));
    tick(1);
    const xdisplay::Screenshot page = photograph();
    // The view has moved up to the squads: the picture is another one.
    EXPECT_GT(changed_in(yard, panned, 0, 0, 320, 200), 1000);
    // The first page's balloon rising from its place (170, 155) on the window.
    EXPECT_GT(changed_in(panned, page, 160, 155 - fixtures::TalkBalloonHeight, 320, 200), 0);
    NextStage = 6;
    tick(1);
}

}  // namespace
