// The test player on the snowfield after the fight: what it picks up lying about, it fetches from
// the ground it stands on, never from down in the pit, which no hero climbs out of and where the
// end scene would wait for it for ever.
#include <gtest/gtest.h>

#include "bosses/boss4/ruzidozi_boss.h"
#include "engine/actors/process_lists.h"
#include "objects/items/pickups.h"
#include "tests/bosses/boss4/boss4_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss4.h"
#include "tests/bosses/fighter_fetch.h"

namespace {

using boss4test::Boss4Test;

class FighterByThePit : public Boss4Test {};

TEST_F(FighterByThePit, FetchesWhatLiesOnItsGroundAndLeavesWhatLiesInThePit)
{
    using namespace fixtures;
    constexpr int pitY = (DatasetBoss4PitStepTop + DatasetBoss4PitStepBottom) / 2;
    constexpr int pitX = (DatasetBoss4PitX + DatasetBoss4PitEndX) / 2;
    const struct {
        int x, y;
        bool taken;
    } cases[] = {
        {pitX, pitY, false},
        {pitX - 100, pitY + 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        enterWith(true, false);
        EffectList.delList();
        ItemList.delList();
        // The boss beaten, in the pose he keeps through the end's talk.
        boss(100, 330, 113);
        Player* h = placeHero(1, pitX, DatasetBoss4PitStepBottom + 30);
        ASSERT_EQ(h->Z, DatasetBoss4Ground);
        h->Energy = h->MaxEnergy / 2;
        ItemList.addActor(new ItemEnergy2(c.x, c.y, 0, nullptr));
        EXPECT_EQ(bosstest::fighterTakes<ItemEnergy2>(1, 400, [this] { tick(); }), c.taken)
            << "the hero at " << h->X << ", " << h->Y;
        EXPECT_GT(h->Z, 370) << "the hero at " << h->X << ", " << h->Y;
        TearDown();
    }
}

}  // namespace
