// Two soldiers placed right of an idle hero 1 on stage 1 of the synthetic data set, one with a
// slot and one without: they land, walk up and punch; beaten by blows, the one with the slot
// reports its defeat and the other hands its respawner to ControlList. Run on whichever presenter
// the machine has (headless or the SDL window).
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "enemies/enemy_info.h"
#include "enemies/soldiers/stander1.h"
#include "engine/system/random.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "world/effects/pang_effects.h"
#include "stages/stage_modules.h"

namespace soldierfight {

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

enum class Moment { Placed, Punched, Beaten };

struct Milestones {
    int landed = 0, punchedAt = 0, beatenAt = 0, lostEarly = 0;
    fakes::EnemyDouble::Blow firstBlow{};
    char energyLoss = 0;
    ENEMYINFO slot{};  // slot 5 once both are beaten
    int respawners = 0;
    int warnedAt = 0, returnedAt = 0;  // the respawner's sparkle and its new soldier
};

// Runs the fight on a machine already booted with the game started; `at` is called on the frame
// after the soldiers are placed, on the frame of the first punch and once both are beaten. With
// `awaitReturn` it goes on until the respawner has brought its soldier back.
inline Milestones run(const std::function<void(Moment)>& at, bool awaitReturn = false)
{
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
    Milestones m;
    ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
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
            at(Moment::Placed);
        if (m.punchedAt == 0 && soldiers < 2 && m.lostEarly == 0)
            m.lostEarly = frame;
        if (m.landed == 0 && soldiers == 2 && falling == 0)
            m.landed = frame;
        if (m.punchedAt == 0 && !hero->blows.empty()) {
            m.punchedAt = frame;
            m.firstBlow = hero->blows.front();
            m.energyLoss = hero->EnergyLossFlag;
            at(Moment::Punched);
            // The heroes' blow scan would hit both as hard as this.
            for (Realactor* a = EnemyList.head; a != nullptr; a = a->next)
                a->setAttacked(20, 0, 0);
        }
        if (m.punchedAt != 0 && m.beatenAt == 0 && soldiers == 0) {
            m.beatenAt = frame;
            at(Moment::Beaten);
            m.slot = EnemyInfo[5];
            for (Enemycontrol* c = ControlList.head; c != nullptr; c = c->next)
                m.respawners += dynamic_cast<ControlStander1*>(c) != nullptr;
        }
        if (m.beatenAt != 0 && m.warnedAt == 0) {
            for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
                if (dynamic_cast<EffectItemPang*>(e) != nullptr)
                    m.warnedAt = frame;
        }
        if (m.beatenAt != 0 && m.returnedAt == 0 && soldiers > 0)
            m.returnedAt = frame;
        const bool done = m.beatenAt != 0 && (!awaitReturn || m.returnedAt != 0);
        if (frame == 3000 + (awaitReturn ? 15100 : 0) || (done && frame > m.beatenAt + 2))
            NextStage = 3;
    }));
    EXPECT_EQ((*MainProcessPTR)(), 1);
    return m;
}

// What every run of the fight must show.
inline void expectTheFight(const Milestones& m)
{
    EXPECT_EQ(m.lostEarly, 0);
    EXPECT_GT(m.landed, 0);
    ASSERT_GT(m.punchedAt, 0);
    EXPECT_EQ(m.firstBlow, (fakes::EnemyDouble::Blow{3, m.firstBlow.facing, 11}));
    EXPECT_EQ(m.energyLoss, 1);
    ASSERT_GT(m.beatenAt, 0);
    EXPECT_EQ(m.slot.alive, 0);
    EXPECT_EQ(m.slot.beaten, 1);
    EXPECT_EQ(m.respawners, 1);
}

}  // namespace soldierfight
