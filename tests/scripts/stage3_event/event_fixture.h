// Stage 3's event stage under test: the real stage entered as its door leaves it (entry point 0),
// with the heroes the test asks for, and the ways a test moves a hero over the glass as a jump
// would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_states.h"
#include "scripts/stage3_event/event_stage.h"
#include "scripts/stage3_event/glass_room.h"
#include "scripts/stage3_event/meeting_room.h"
#include "tests/scripts/stage3/scene_fixture.h"
#include "play/stage_module.h"
#include "world/stage_state.h"

namespace eventtest {

class EventStageFixture : public stage3test::SceneFixture {
public:
    using SceneFixture::tickUntil;
    // The event stage with hero 1 and/or hero 2; `oldMan`: the old man of stage 1 was freed.
    void enterEvent(bool cpu, bool fan, bool oldMan = false)
    {
        boot();
        if (withSound) startSound();
        initKey1PType1();
        stagetest::buildHeroes(cpu, fan);
        initCurStateFuncPTR();
        resetStageFlags();
        Stage1SAVE[14] = oldMan ? 0 : 1;
        StartPoint = 0;
        enter(stage3EventModule());
    }
    // Enter held for each tick until `done` holds (for helpers outside the fixture).
    template <class Done>
    bool pressUntilPublic(Done done, int limit = 8000)
    {
        return pressUntil(done, limit);
    }
    void TearDown() override
    {
        resetStageFlags();
        SceneFixture::TearDown();
    }

public:
    // New light-ups of the last tick, in the order they were made: (x, draw y, period).
    static std::vector<std::tuple<int, int, int>> newLights()
    {
        std::vector<std::tuple<int, int, int>> found;
        for (auto* g : members<GlassFloor>(EffectList))
            if (g->StateCount == 1) found.emplace_back(g->X, g->DrawY, g->Period);
        return found;
    }
    static Player* heroObject(int n) { return n == 1 ? static_cast<Player*>(PlayerCPUPTR) : PlayerFANPTR; }
    static CtrRoom_St3* room()
    {
        auto found = members<CtrRoom_St3>(ControlList);
        return found.empty() ? nullptr : found.front();
    }
    static Event3control1* scene()
    {
        auto found = members<Event3control1>(EffectList);
        return found.empty() ? nullptr : found.front();
    }
public:
    // The height of tile (c, r) as the Z map holds it.
    static int tileHeight(int c, int r) { return getZHeight(GlassX(c) + 16, GlassY(r) + 8); }

    // Hero n in the air at height z over the point (x, y), falling.
    static void putInAir(int n, int x, int y, int z = 640)
    {
        Player* p = heroObject(n);
        p->X = x;
        p->Y = y;
        p->FixedX = x * 256;
        p->FixedY = y * 256;
        p->Z = z;
        p->MoveX = p->MoveY = 0;
        p->CurState = 7;
        p->InAir = 1;
        p->FallCount = 0;
        p->ActCount = 0;
    }
    // Hero n jumps onto tile (c, r): in the air above it, then ticks until it stands there.
    bool hop(int n, int c, int r, int z = 640)
    {
        putInAir(n, GlassX(c) + (n == 1 ? 10 : 22), GlassY(r) + 8, z);
        return tickUntil([&] { return heroObject(n)->InAir == 0; }, 100);
    }
    // The glass-floor room solved at once (every live hero dropped onto the goal ledge), the
    // meeting room faded in and its scene started.
    bool enterMeetingRoom(bool cpu, bool fan, bool oldMan)
    {
        enterEvent(cpu, fan, oldMan);
        if (cpu) putInAir(1, 300, 108);
        if (fan) putInAir(2, 320, 108);
        if (!tickUntil([] { return scene() != nullptr; }, 100)) return false;
        tick();
        return NowRoom == 2;
    }
    // Both live heroes onto (c, r) together, then the tile's light-up runs out.
    bool hopAll(int c, int r)
    {
        for (int n = 1; n <= 2; ++n)
            if (heroObject(n) != nullptr && (n == 1 ? CPUIsLive : FANIsLive))
                putInAir(n, GlassX(c) + (n == 1 ? 10 : 22), GlassY(r) + 8);
        const bool landed = tickUntil([&] {
            for (int n = 1; n <= 2; ++n)
                if ((n == 1 ? CPUIsLive : FANIsLive) && heroObject(n)->InAir != 0) return false;
            return true;
        }, 100);
        tick(12);
        return landed;
    }
};

// One way over the glass in the colour cycle 2, 3, 1, ... from the start tile, ending on (4, 0).
// The height of the floor under the glass.
constexpr int kLowerFloor = 560;

struct Tile {
    int c, r;
};
constexpr Tile GlassPath[] = {{4, 5}, {3, 4}, {3, 3}, {2, 3}, {1, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {4, 0}};

}  // namespace eventtest
