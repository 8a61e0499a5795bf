// Headless, on the synthetic data set: two soldiers placed right of an idle hero 1 on stage 1,
// one with a slot and one without, land, walk up and punch; beaten by blows, the one with the
// slot reports its defeat and the other hands its respawner to ControlList.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "enemies/enemy_info.h"
#include "enemies/stander1.h"
#include "engine/random.h"
#include "engine/zmap.h"
#include "heroes/hero_graphics.h"
#include "platform/present/headless_presenter.h"
#include "tests/engine/actor_fakes.h"
#include "tests/world/stage_fixture.h"
#include "world/stage_modules.h"

namespace {

using stagetest::FrameProbe;

constexpr int kStartX = 1400, kStartY = 1000, kFloor = 220;

// Hero 1 standing still on the floor, recording the blows it takes.
class IdleHero : public fakes::CPUDouble {
public:
    IdleHero() : fakes::CPUDouble(kStartX, kStartY) { HalfDepth = 6; }
    char process() override
    {
        Z = FloorHeight = getZHeight(X, Y);
        return 1;
    }
};

class SoldiersOnStage : public stagetest::StageTest {};

TEST_F(SoldiersOnStage, TwoSoldiersLandWalkUpPunchAndAreBeaten)
{
    boot();
    loadHeroGraphics(1, 1);
    PlayerCPU::PlayPosition = 1;
    PlayerCPU::PlayerNumber = 3;
    auto* hero = new IdleHero;
    PlayerCPUPTR = NextPlayerCPUPTR = hero;
    // The hero is the test's: gone before the stage machine would free it as its own.
    struct Release {
        IdleHero* hero;
        ~Release()
        {
            delete hero;
            PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        }
    } release{hero};
    CPUIsLive = 1;
    PlayMODE = 1;
    stagetest::enterStage1At(kStartX, kStartY);
    srand(1);
    int landed = 0, punchedAt = 0, beatenAt = 0, lostEarly = 0;
    uint64_t emptyHash = 0, withSoldiers = 0;
    // What the stage shows once both are beaten (leaving the stage clears both).
    ENEMYINFO slot{};
    int respawners = 0;
    ControlList.addControl(new FrameProbe([&](int frame) {
        if (frame == 1) {
            // The synthetic stage's floor lies at 0, below the world's floors, where an enemy is
            // lost at once: the fight gets a floor at 220.
            for (int y = kStartY - 40; y < kStartY + 40; y += 8)
                for (int x = kStartX - 100; x < kStartX + 400; x += 8)
                    changeBlockZHeight(x, y, kFloor, 1);
            // Placed once the stage's view is set, as the placement does at the stage's start.
            EnemyList.addActor(new Stander1(kStartX + 200, kStartY, 128, 64, 40, 0, 5, 0));
            EnemyList.addActor(new Stander1(kStartX + 200, kStartY + 2, 128, 64, 40, 0, 0, 0));
            return;
        }
        int soldiers = 0, falling = 0;
        for (Realactor* a = EnemyList.head; a != nullptr; a = a->next) {
            ++soldiers;
            falling += a->CurState == 13;
        }
        if (frame == 2)
            withSoldiers = pc::frame_hash(pc::video_frame());
        if (punchedAt == 0 && soldiers < 2 && lostEarly == 0)
            lostEarly = frame;
        if (landed == 0 && soldiers == 2 && falling == 0)
            landed = frame;
        if (punchedAt == 0 && !hero->blows.empty()) {
            punchedAt = frame;
            // The heroes' blow scan would hit both as hard as this.
            for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
                a->setAttacked(20, 0, 0);
        }
        if (punchedAt != 0 && beatenAt == 0 && soldiers == 0) {
            beatenAt = frame;
            emptyHash = pc::frame_hash(pc::video_frame());
            slot = EnemyInfo[5];
            for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
                respawners += dynamic_cast<ControlStander1*>(c) != nullptr;
        }
        if (frame == 3000 || (beatenAt != 0 && frame > beatenAt + 2))
            NextStage = 3;
    }));
    EXPECT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(lostEarly, 0);
    EXPECT_GT(landed, 0);
    ASSERT_GT(punchedAt, 0);
    EXPECT_EQ(hero->blows.front(), (fakes::EnemyDouble::Blow{3, hero->blows.front().facing, 11}));
    EXPECT_EQ(hero->EnergyLossFlag, 1);
    ASSERT_GT(beatenAt, 0);
    EXPECT_EQ(slot.alive, 0);
    EXPECT_EQ(slot.beaten, 1);
    EXPECT_EQ(respawners, 1);
    EXPECT_NE(withSoldiers, emptyHash);
}

}  // namespace
