// A family of enemies shown fighting in the SDL window on a private X display: they are placed
// right of an idle hero 1 on a stage of the synthetic data set, walk up and strike it, and the
// window is photographed before they come, as they come and at the first blow. Skipped where no X
// server can start.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "tests/enemies/flinching_hero.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"

namespace familywindow {

// The hero's spot; the fight gets a floor of its own there, on the stage's ground plane, or at
// kLowFloor where that plane lies below the height 200 under which enemies are lost.
constexpr int kX = 1400, kY = 1000, kLowFloor = 220;
// The frame the enemies come on, the stage faded in by then.
constexpr int kPlaceAt = 20;

// What the window showed: pixels changed beside the hero (where the enemies fight) and on its
// other side beyond their reach (where only the stage moves), between the bare stage and the enemies just placed
// and between those and the first blow.
struct Fight {
    int struckAt = 0;         // frame of the first blow on the hero
    int farthestMove = 0;     // pixels the enemies went from where they were placed
    int drawnBeside = 0, drawnElsewhere = 0;
    int movedBeside = 0, movedElsewhere = 0;
};

class FamilyWindowTest : public stagetest::StageWindowTest {
protected:
    // Enters the stage that `load` loads with its placed objects gone, lays the floor, calls
    // `place` on frame kPlaceAt and runs until the first blow or frame `limit`.
    Fight fight(char (*load)(), const std::function<void()>& place, int limit = 2000)
    {
        loadHeroGraphics(1, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        hero_ = new enemytest::FlinchingHero(kX, kY);
        PlayerCPUPTR = NextPlayerCPUPTR = hero_;
        CPUIsLive = 1;
        PlayMODE = 1;
        StartPoint = 7;  // no entry row: the hero stays where it is
        stagetest::loadAndInit(load);
        stagetest::clearPlacedObjects();
        // The floor lies at the Z map's base height, where the picture draws the ground, or higher
        // where that plane is too low for enemies; the view is taken to it, so the fighters' feet
        // stand 120 rows down the window, and the hero's view follow measures from that floor.
        const int floor = std::max(BaseHeight, kLowFloor);
        hero_->ViewOffsetY = BaseHeight - floor;
        ViewX = kX - 160;
        ViewY = kY + hero_->ViewOffsetY - 120;
        Fight f;
        xdisplay::Screenshot bare, placed, struck;
        struct Start {
            const Realactor* actor;
            int x, y;
        };
        std::vector<Start> starts;
        ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
            if (frame == 1) {
                for (int y = kY - 40; y < kY + 40; y += 8)
                    for (int x = kX - 300; x < kX + 300; x += 8)
                        changeBlockZHeight(x, y, floor, 1);
                return;
            }
            // Once the stage has faded in.
            if (frame == kPlaceAt) {
                bare = photograph();
                srand(1);
                place();
                for (const ActorProcesslist* list : {&EnemyList, &Enemy2List})
                    for (const Realactor* a = list->head; a != nullptr; a = a->next)
                        starts.push_back({a, a->X, a->Y});
                return;
            }
            if (frame < kPlaceAt)
                return;
            if (frame == kPlaceAt + 3)
                placed = photograph();
            for (const ActorProcesslist* list : {&EnemyList, &Enemy2List})
                for (const Realactor* a = list->head; a != nullptr; a = a->next)
                    for (const Start& s : starts)
                        if (s.actor == a)
                            f.farthestMove =
                                std::max({f.farthestMove, std::abs(a->X - s.x), std::abs(a->Y - s.y)});
            if (f.struckAt == 0 && frame > kPlaceAt + 3 && !hero_->blows.empty()) {
                f.struckAt = frame;
                struck = photograph();
            }
            if (f.struckAt != 0 || frame == limit)
                NextStage = 3;
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        if (f.struckAt == 0 || bare.width == 0 || placed.width != bare.width || struck.width != bare.width)
            return f;
        // The hero's feet on the screen; the band reaches from above its head to below its feet.
        const int left = kX - ViewX, top = kY + BaseHeight - floor - ViewY;
        const int sx = bare.width / 320, sy = bare.height / 200;
        auto changed = [&](const xdisplay::Screenshot& a, const xdisplay::Screenshot& b, int fromX, int toX) {
            int n = 0;
            for (int y = std::max(0, top - 80); y < std::min(200, top + 20); ++y)
                for (int x = std::max(0, fromX); x < std::min(320, toX); ++x)
                    n += a.at(x * sx, y * sy) != b.at(x * sx, y * sy);
            return n;
        };
        // The other side starts past the reach of a lunge: a striking body may be drawn well past
        // the hero's feet (a monitor's first blow carries its body 50 pixels ahead), and the
        // window may show any frame of the strike by the time it is photographed.
        constexpr int kLunge = 60;
        f.drawnBeside = changed(bare, placed, left + 20, left + 150);
        f.drawnElsewhere = changed(bare, placed, left - 150, left - kLunge);
        f.movedBeside = changed(placed, struck, left + 20, left + 150);
        f.movedElsewhere = changed(placed, struck, left - 150, left - kLunge);
        return f;
    }

    // What every family's fight must show: the enemies drawn where they were placed, going up to
    // the hero and striking it, and the picture changing there as they do.
    static void expectTheFight(const Fight& f)
    {
        ASSERT_GT(f.struckAt, 0) << "a blow reached the hero";
        EXPECT_GE(f.farthestMove, 8) << "they moved";
        EXPECT_GT(f.drawnBeside, f.drawnElsewhere + 300) << "the window shows them where they were placed";
        EXPECT_GT(f.movedBeside, f.movedElsewhere + 300) << "the window shows them moving up and striking";
    }

    void TearDown() override
    {
        // The hero is the test's: gone before the stage machine would free it as its own.
        delete hero_;
        hero_ = nullptr;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        StageWindowTest::TearDown();
    }

    enemytest::FlinchingHero* hero_ = nullptr;
};

}  // namespace familywindow
