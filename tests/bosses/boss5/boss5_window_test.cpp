// The final boss stage seen in the SDL window on a private X display: the intro's still picture
// dissolves into the arena frame after frame.
#include <gtest/gtest.h>

#include <set>

#include "bosses/boss5/boss5_stage.h"
#include "bosses/boss5/ock_scripts.h"
#include "engine/actors/enemy_control.h"
#include "tests/stages/stage_window.h"
#include "play/stage_services.h"

namespace {

using FinalBossWindow = stagetest::StageWindowTest;

TEST_F(FinalBossWindow, TheIntrosStillPictureDissolvesIntoTheArenaInTheWindow)
{
    stagetest::buildHeroes(true, false);
    stagetest::loadAndInit(loadBossOckStage);
    beginOckIntro();
    OckStageControl* intro = nullptr;
    // The script's control is picked out of the list by its type, because the test moves its step
    // and counter by hand further down.
    for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
        if (auto* s = dynamic_cast<OckStageControl*>(c))
            intro = s;
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(ockIntroPass(), OckPass::Go);
    const xdisplay::Screenshot before = photograph();
    // The script jumps to step 14 with its counter at zero, so the loop plays only the end of the
    // intro; `before` must be taken ahead of this jump.
    intro->step = 14;
    intro->counter = 0;
    OckPass pass = OckPass::Go;
    // The cap of 200 passes turns an intro that never reports Done into a failed assertion instead
    // of a hang.
    for (int n = 0; n < 200 && pass == OckPass::Go; ++n)
        pass = ockIntroPass();
    ASSERT_EQ(pass, OckPass::Done);
    const xdisplay::Screenshot after = photograph();
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(after.width, before.width);
    std::set<uint32_t> colours(after.rgb.begin(), after.rgb.end());
    EXPECT_GT(colours.size(), 3u) << "the window shows the arena, not a blank screen";
    // The threshold is a quarter of the whole screenshot: at 320 by 200 that would be 16000
    // changed pixels.
    EXPECT_GT(xdisplay::changed_in(before, after, 0, 0, 320, 200), before.width * before.height / 4)
        << "the picture behind the actors has changed";
    deleteStage();
    deleteBossOckStage();
}

}  // namespace
