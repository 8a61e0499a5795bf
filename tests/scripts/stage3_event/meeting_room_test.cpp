// The meeting-room scene: its pages with one or two heroes and with or without the old man, the
// condenser's walk between exact points, the characters leaving through one point in their
// order, the wall and the wave; a character gone early holds nothing up; the hologram blinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "scripts/kit/script_slots.h"
#include "scripts/stage3/e3_puppets.h"
#include "tests/scripts/stage3_event/event_fixture.h"

namespace {

using eventtest::EventStageFixture;
using MeetingRoom = EventStageFixture;

constexpr int CapSlot = 1, MotorSlot = 2, DiskSlot = 3, BoltSlot = 4, CondenserSlot = 5, OldManSlot = 6, Bolt2Slot = 7;

struct SceneRecord {
    // The talk pages shown, by phase.
    std::map<int, std::vector<int>> pages;
    // Where the condenser stood when each walk sub-step of phase 5 passed.
    std::vector<std::pair<int, int>> condenserStops;
    // The characters in the order they were sent on from the door point.
    std::vector<int> leaving;
};

// Enter held through the whole scene until it has ended.
bool playScene(EventStageFixture& f, SceneRecord& run, const std::function<void(Event3control1&)>& each = {})
{
    char lastPhase = 0, lastPage = -1;
    std::set<int> sent;
    auto watch = [&] {
        Event3control1* s = MeetingRoom::scene();
        if (s == nullptr) return true;
        if (each) each(*s);
        // A page that only acts (it shows nothing) turns in the tick it starts.
        const TalkPager* pager = s->pagerOf(s->Phase);
        if (pager != nullptr && (s->Phase != lastPhase || s->Page != lastPage) && !pager->finished(s->Page) &&
            pager->pages[static_cast<size_t>(s->Page)].last != 0)
            run.pages[s->Phase].push_back(s->Page);
        if (s->Phase == Event3control1::E3C_CONDWALK && lastPhase == s->Phase && lastPage == 1 && s->Page == 2)
            if (const Realactor* c = steer(CondenserSlot)) run.condenserStops.emplace_back(c->X, c->Y);
        if (s->Phase == Event3control1::E3C_TALK2 && lastPhase == Event3control1::E3C_CONDWALK)
            if (const Realactor* c = steer(CondenserSlot)) run.condenserStops.emplace_back(c->X, c->Y);
        if (s->Phase == Event3control1::E3C_LEAVE || s->Phase == Event3control1::E3C_WAITGONE)
            for (int slot : {MotorSlot, DiskSlot, BoltSlot, OldManSlot})
                if (auto* p = steerAs<E3Puppet>(slot); p && p->TargetX == 1000 && sent.insert(slot).second)
                    run.leaving.push_back(slot);
        lastPhase = s->Phase;
        lastPage = s->Page;
        return false;
    };
    return f.pressUntilPublic(watch);
}

// Sends a character walking out of the view to the left, where it removes itself.
bool walkOff(EventStageFixture& f, int slot, char walkState)
{
    auto* p = steerAs<E3Puppet>(slot);
    if (p == nullptr) return false;
    p->TargetX = 800;
    p->TargetY = p->Y;
    p->NextState = walkState;
    return f.tickUntil([slot] { return !slotAlive(slot); }, 600);
}

std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

struct Cast {
    bool two, oldMan;
};
class MeetingScene : public MeetingRoom, public testing::WithParamInterface<Cast> {};
INSTANTIATE_TEST_SUITE_P(Casts, MeetingScene,
                         testing::Values(Cast{true, true}, Cast{true, false}, Cast{false, true}, Cast{false, false}));

TEST_P(MeetingScene, PagesWalksTheWayOutAndTheWall)
{
    const Cast c = GetParam();
    ASSERT_TRUE(enterMeetingRoom(true, c.two, c.oldMan));
    EXPECT_EQ(slotAlive(OldManSlot), c.oldMan);
    EXPECT_EQ(count<HoloMap>(EffectList), 1);
    SceneRecord run;
    ASSERT_TRUE(playScene(*this, run));

    EXPECT_EQ(run.pages[Event3control1::E3C_TALK1], range(0, 1));
    EXPECT_EQ(run.pages[Event3control1::E3C_TALK2], range(0, 0));
    std::vector<int> t2 = c.oldMan ? range(0, 10) : std::vector<int>{0, 1, 2, 7, 8, 9, 10};
    EXPECT_EQ(run.pages[Event3control1::E3C_TALK3], t2);
    EXPECT_EQ(run.pages.count(Event3control1::E3C_OLDMAN), c.oldMan ? 1u : 0u);
    EXPECT_EQ(run.pages.count(Event3control1::E3C_NOOLDMAN), c.oldMan ? 0u : 1u);
    std::vector<int> t4 = range(0, 34);
    if (!c.two) t4.erase(t4.begin() + 5);
    EXPECT_EQ(run.pages[Event3control1::E3C_TALK4], t4);
    EXPECT_EQ(run.pages[Event3control1::E3C_TALK5], (c.two ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1, 2, 3, 5}));

    EXPECT_EQ(run.condenserStops, (std::vector<std::pair<int, int>>{{1220, 330}, {1276, 345}}));
    std::vector<int> order = {MotorSlot, BoltSlot, DiskSlot};
    if (c.oldMan) order.insert(order.begin(), OldManSlot);
    EXPECT_EQ(run.leaving, order);

    for (int slot : {CapSlot, MotorSlot, DiskSlot, BoltSlot, CondenserSlot, OldManSlot, Bolt2Slot}) EXPECT_FALSE(slotAlive(slot) && steerAs<E3Puppet>(slot)) << slot;
    for (int y = 328; y <= 392; y += 8) EXPECT_EQ(getZHeight(1076, y), 999) << y;
    EXPECT_EQ(count<Control2EventStage3>(ControlList), 1);
    EXPECT_FALSE(hero(1).held());
}

TEST_F(MeetingRoom, ACharacterGoneBeforeItsWalkHoldsNothingUp)
{
    ASSERT_TRUE(enterMeetingRoom(true, true, true));
    ASSERT_TRUE(tickUntil([] { return scene()->Phase == Event3control1::E3C_TALK1; }, 600));
    ASSERT_TRUE(walkOff(*this, CondenserSlot, 16));
    SceneRecord run;
    bool diskLost = false;
    ASSERT_TRUE(playScene(*this, run, [&](Event3control1& s) {
        if (s.Phase == Event3control1::E3C_TALK4 && s.Page == 3 && !diskLost) {
            diskLost = walkOff(*this, DiskSlot, 34);
        }
    }));
    EXPECT_TRUE(diskLost);
    EXPECT_TRUE(run.condenserStops.empty());
    EXPECT_EQ(count<Control2EventStage3>(ControlList), 1);
}

TEST_F(MeetingRoom, TheHologramBlinksTwoOnOneOffTwoOnOneOff)
{
    enterEvent(true, false);
    HoloMap holo(90, 345, 107);
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(drawn([&] { holo.show(); }));
        ASSERT_EQ(holo.process(), 1);
    }
    const std::vector<uint8_t> blank = drawn([] {});
    EXPECT_NE(pictures[0], blank);
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], blank);
    EXPECT_NE(pictures[3], blank);
    EXPECT_NE(pictures[3], pictures[0]);
    EXPECT_EQ(pictures[4], pictures[3]);
    EXPECT_EQ(pictures[5], blank);
}

}  // namespace
