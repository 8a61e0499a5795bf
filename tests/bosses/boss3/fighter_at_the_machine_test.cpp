// The test player on the machine's floor with nothing to fight: what lies about it fetches, but
// not a thing west of where a hero can walk while the view stands at the floor's west end, which
// it would walk at for ever against the view's edge.
#include <gtest/gtest.h>

#include "bosses/boss_stage.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "objects/items/pickups.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/bosses/fighter_fetch.h"

namespace {

using boss3test::Boss3Fixture;

class FighterAtTheMachine : public Boss3Fixture {};

TEST_F(FighterAtTheMachine, FetchesWhatItCanWalkToAndLeavesWhatLiesPastTheViewsEnd)
{
    constexpr int kWestEnd = 1276, kHeroX = 1450, kRow = 200;
    const struct {
        int x;
        bool taken;
    } cases[] = {
        {kWestEnd + 10, false},
        {kWestEnd + 80, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        enterStage();
        ControlList.delList();
        EnemyList.delList();
        ItemList.delList();
        // The view held at the machine floor's west end, as the fight there holds it.
        LeftEndViewX = RightEndViewX = ViewX = kWestEnd;
        place(1, kHeroX, kRow);
        ItemList.addActor(new ItemDrink(c.x, kRow, 0, -80, nullptr));
        const Player* h = heroByIndex(1);
        EXPECT_EQ(bosstest::fighterTakes<ItemDrink>(1, 300, [this] { tick(); }), c.taken)
            << "the hero at " << h->X << ", " << h->Y;
        if (!c.taken)
            EXPECT_GT(h->X, kHeroX - 20) << "the hero walked at the view's edge";
        TearDown();
    }
}

}  // namespace
