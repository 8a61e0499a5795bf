// A scene goal with a spot, met on the bare stage 0: a scene that keeps a lone hero waiting long
// is waited for where its trigger lies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/fixtures/dataset/stages/dataset_scripts.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/hero_pilot.h"

namespace {

class SceneSpot : public autoplayer::AloneOnStage {};

TEST_F(SceneSpot, AHeroTheSceneKeepsWaitingGoesToItsSpotAndNotBefore)
{
    // The arena's closing scene starts only with a hero in its middle rows: a lanes fight that
    // ended on the arena's south edge left the hero waiting there, and the scene waiting for it,
    // till the leg ran out of frames. No scene comes on the bare stage.
    const int x = (fixtures::DatasetArenaX0 + fixtures::DatasetArenaX1) / 2;
    const int y = (fixtures::DatasetArenaY0 + fixtures::DatasetArenaY1) / 2;
    const int edge = fixtures::DatasetArenaY1 - 4;
    // Well short of the wait the hero stands where the fight left it; some while after, it stands
    // at the spot.
    constexpr int kStillWaiting = 900, kThere = 3000;
    standAt(0, x + 40, edge, {autoplayer::sceneOrAt(x, y, "the back wall broken")});
    for (int f = 0; f < kStillWaiting; ++f)
        step();
    EXPECT_EQ(hero()->Y, edge) << "it went before the scene kept it waiting long";
    for (int f = kStillWaiting; f < kThere; ++f)
        step();
    EXPECT_LE(std::abs(hero()->X - x), 6);
    EXPECT_LE(std::abs(hero()->Y - y), 6);
}

}  // namespace
