// The test player going for what lies about on boss 3's machine floor, with no foe there: the gem
// gatherer that takes a walk's frames over from the walk, the fighter left with a thing lying
// west of where a hero can walk once the view has scrolled back to the floor's west end, and a
// pick whose thing lies beyond the strike's reach from the pick's spot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "platform/pc.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/player/fighter.h"
#include "tests/player/hero_pilot.h"
#include "tests/player/key_clock.h"

namespace {

// The machine floor's west end, where the view scrolls no further back, and the row the tests
// walk on (north of the beams' rows; nothing on the floor is live).
constexpr int kWestEnd = 1276, kFloorRow = 150;

class ThingsLying : public boss3test::Boss3Fixture {
protected:
    // The machine floor bare, hero 1 alone and standing at (x, kFloorRow) once its entrance is
    // over, the view at `viewX` and free to scroll from the west end as far east as the map goes.
    void bareFloor(int x, int viewX)
    {
        enterStage();
        ControlList.delList();
        EnemyList.delList();
        ItemList.delList();
        LeftEndViewX = kWestEnd;
        RightEndViewX = _MapXSize * 16 - 328;
        ViewX = viewX;
        place(1, x, kFloorRow);
        const Player* h = heroByIndex(1);
        for (int t = 0; t < 200 && h->CurState != 1; ++t)
            tick();
        ASSERT_EQ(h->CurState, 1);
    }
    // Whether a thing `what` accepts lies on the item list.
    template <class What>
    static bool lies(What what)
    {
        for (const Itemactor* i = ItemList.head; i != nullptr; i = i->next)
            if (what(*i))
                return true;
        return false;
    }
};

// The pilot's keys typed as the autoplay's clock types them: at the next whole millisecond.
void typeOut(autoplayer::KeyClock& clock)
{
    clock.charge(2'000'000);
    clock.poll();
    pc_inb(0x64);
}

TEST_F(ThingsLying, AShowerAheadOfAWalkIsGatheredWithTheWalksKeyStillDown)
{
    // The hero walks east holding its right key; a shower's own gem lies ahead. The gatherer
    // presses right as the walk's keys are let go: the key must stay down, or the hero stands
    // by the shower while the gatherer counts right as held.
    constexpr int kHeroX = 1420, kGemX = 1480, kWalkFrames = 6, kGatherFrames = 120;
    bareFloor(kHeroX, 1320);
    autoplayer::KeyClock clock;
    autoplayer::HeroPilot pilot(clock, 1);
    pilot.begin({autoplayer::walkTo(kHeroX + 300, kFloorRow, "east along the floor")});
    const auto step = [&] {
        pilot.frame();
        typeOut(clock);
        tick();
    };
    for (int f = 0; f < kWalkFrames; ++f)
        step();
    const Player* h = heroByIndex(1);
    ASSERT_GT(h->X, kHeroX) << "the walk goes east";
    ItemList.addActor(new Gem(kGemX, kFloorRow, 0, 10));
    // Its pick-up starts the rain, and the gem leaves the floor.
    const auto showerGem = [](const Itemactor& i) {
        const auto* g = dynamic_cast<const Gem*>(&i);
        return g && g->Value == playtest::kShowerGemValue && playtest::gemLying(*g);
    };
    int f = 0;
    for (; f < kGatherFrames && lies(showerGem); ++f)
        step();
    EXPECT_LT(f, kGatherFrames) << "the shower's gem still lies; the hero stands at " << h->X << ", " << h->Y;
}

TEST_F(ThingsLying, AThingPastTheWestEndIsLeftOnceTheViewHasStoodThere)
{
    // A glove lies west of where a hero can walk with the view at the floor's west end; the
    // view starts further east, where the pan to the machine leaves it. The walk west for it
    // brings the view back to the west end: from then on the glove is left for good and the
    // hero goes its way east, rather than turn west for it each time the view scrolls east.
    constexpr int kHeroX = 1500, kWayX = 1700, kTicks = 600;
    bareFloor(kHeroX, 1416);
    ItemList.addActor(new ItemPowerGlove1(kWestEnd + 10, kFloorRow, 0, 1, nullptr));
    playtest::Fighter fighter(1);
    fighter.way = playtest::Foe{kWayX, kFloorRow, 0};
    const Player* h = heroByIndex(1);
    int t = 0;
    for (; t < kTicks && std::abs(h->X - kWayX) > 4; ++t) {
        fighter.play(std::nullopt);
        tick();
    }
    EXPECT_LT(t, kTicks) << "the hero at " << h->X << ", " << h->Y << ", the view at " << ViewX;
    EXPECT_TRUE(lies([](const Itemactor& i) { return dynamic_cast<const ItemPowerGlove1*>(&i) != nullptr; }));
}

TEST_F(ThingsLying, AThingBeyondAStrikesReachOfItsSpotIsLeftLyingAfterAWhile)
{
    // A pick is struck from a little west of its spot. A thing lying a few pixels east of the
    // spot, and as far south (a foe's bomb beside a key disk the walk there had already taken),
    // counts as lying there but is out of the strike's reach: the hero leaves it after a while
    // and goes its way, rather than strike the air by it for the rest of the leg.
    constexpr int kHeroX = 1420, kSpotX = 1500, kOff = 8, kFrames = 1500;
    bareFloor(kHeroX, 1320);
    ItemList.addActor(ItemBomb::pickUp(kSpotX + kOff, kFloorRow + kOff, 1, nullptr));
    autoplayer::KeyClock clock;
    autoplayer::HeroPilot pilot(clock, 1);
    pilot.begin({autoplayer::pick(kSpotX, kFloorRow, "the thing by the spot"),
                 autoplayer::walkTo(kHeroX, kFloorRow, "back west")});
    int f = 0;
    for (; f < kFrames && pilot.goalsDone() < 1; ++f) {
        pilot.frame();
        typeOut(clock);
        tick();
    }
    const Player* h = heroByIndex(1);
    EXPECT_LT(f, kFrames) << "the hero still strikes at " << h->X << ", " << h->Y << "\n" << pilot.log();
    EXPECT_NE(pilot.log().find("left lying"), std::string::npos) << pilot.log();
}

}  // namespace
