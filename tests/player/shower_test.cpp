// A lone hero and a gem shower on stage 4's open ground: its 17 gems lie about 700 ticks and each
// pick-up holds the hero 34, so only an order of pick-ups that wastes few steps takes them all.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/actors/process_lists.h"
#include "engine/maps/zmap.h"
#include "objects/items/gems.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/fighter.h"

namespace {

// Where the shower's own gem lies from the hero.
struct Spot {
    const char* what;
    int dx, dy;
};

void PrintTo(const Spot& s, std::ostream* os) { *os << s.what; }

class Shower : public autoplayer::AloneOnStage, public ::testing::WithParamInterface<Spot> {
protected:
    // Flat open ground (height 300 for 240 pixels either way and 64 rows either side).
    static constexpr int kX = 1256, kY = 264;
};

TEST_P(Shower, ALoneHeroGathersAlmostAllOfItsWorth)
{
    // The rain's gems are worth 28 in all. Nearest first, the hero took 23: it went down the
    // rows and back up for the ones it had passed, and those that fell first broke meanwhile.
    constexpr int kAtLeast = 26, kFrames = 2000;
    const Spot& spot = GetParam();
    standAt(4, kX, kY, {}, 2);
    playtest::Fighter gatherer(1);
    ItemList.addActor(new Gem(kX + spot.dx, kY + spot.dy, getZHeight(kX, kY), 10));
    const int before = hero()->Gems;
    bool lying = true;
    for (int f = 0; f < kFrames && lying; ++f) {
        gatherer.gather(true);
        tick();
        lying = false;
        for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            lying = lying || dynamic_cast<const Gem*>(i) != nullptr;
    }
    gatherer.letGo();
    EXPECT_FALSE(lying);
    EXPECT_GE(hero()->Gems - before, kAtLeast);
}

INSTANTIATE_TEST_SUITE_P(Spots, Shower,
                         ::testing::Values(Spot{"AheadNorth", 30, -8}, Spot{"FurtherAheadSouth", 60, 4},
                                           Spot{"BehindSouth", -40, 12}),
                         [](const ::testing::TestParamInfo<Spot>& i) { return std::string(i.param.what); });

}  // namespace
