// Headless, on the synthetic data set: a new run through stage 0 with its gate already open, the
// hero led before the gate, swallowed and let out of stage 1's arrival gate; stage 1 stands as its
// rows say, and the first key used opens its lift and raises the two cells. The frames hash the
// same on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "platform/present/headless_presenter.h"
#include "tests/stages/placement/census.h"
#include "tests/stages/stage_fixture.h"
#include "tests/heroes/walker.h"
#include "objects/keys/key_process.h"
#include "stages/stage_modules.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/gates.h"

namespace {

using stagetest::FrameProbe;
using stagetest::WalkerCPU;

class PlacementStory : public stagetest::StageTest {
protected:
    struct Run {
        std::vector<uint64_t> hashes;
        char (*afterStage0)() = nullptr;
        int startPoint = -1;
        census::ListCensus stage1;
        int arrivalGates = 0;
        bool letOut = false;
        int lifts = 0;
        int cell62 = 0, cell63 = 0;
    };

    Run play()
    {
        Run run;
        auto* hero = bootWithHeroOne<WalkerCPU>(0, 0);
        initCurStateFuncPTR();
        // The gate to stage 1 stands open, so no scene holds the hero before it.
        Stage1SAVE[28] = 0;
        StartPoint = 0;
        stagetest::loadAndInit(loadStage0);
        ControlList.addControl(new FrameProbe([&](int frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            if (frame == 300) {
                hero->X = hero->goalX = 3040;
                hero->Y = hero->goalY = 940;
                hero->InAir = 0;  // the double never lands by itself
            }
            if (frame == 1500)
                NextStage = 30;  // the gate never took the hero
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        run.afterStage0 = MainProcessPTR;
        run.startPoint = StartPoint;
        if (MainProcessPTR == loadStage1) {
            stagetest::loadAndInit(loadStage1);
            run.stage1 = census::live();
            const std::vector<StageGate*> arrivals = census::arrivalGates();
            StageGate* arrival = arrivals.empty() ? nullptr : arrivals.back();
            run.arrivalGates += static_cast<int>(arrivals.size());
            ControlList.addControl(new FrameProbe([&, hero, arrival](int frame) {
                run.hashes.push_back(pc::frame_hash(pc::video_frame()));
                if (!run.letOut && arrival != nullptr && arrival->DoorState == 1 && CPUCurStateFuncPTR[1] == CPU_Stand)
                    run.letOut = true;
                if (frame == 200) {
                    KeyProcess(55);
                    run.lifts += census::countOf<Elevator>(EffectList, [](const Elevator& e) { return e.X == 448 && e.Y == 1080; });
                    run.cell62 = zCell(62, 135)->Height2;
                    run.cell63 = zCell(63, 135)->Height1;
                }
                if (frame == 260)
                    NextStage = 30;
                (void)hero;
            }));
            EXPECT_EQ((*MainProcessPTR)(), 1);
        }
        ItemList.delList();
        delete hero;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        initCurStateFuncPTR();
        TearDown();
        return run;
    }
};

TEST_F(PlacementStory, ThroughStage0sOpenGateIntoStage1WhoseFirstKeyRaisesTheLift)
{
    const Run first = play();
    EXPECT_EQ(first.afterStage0, loadStage1);
    EXPECT_EQ(first.startPoint, 0);
    EXPECT_EQ(first.arrivalGates, 1);
    EXPECT_TRUE(first.letOut);
    // Stage 1 of a new game.
    const auto has = [&](const char* list, const char* runs) {
        for (auto& [l, r] : first.stage1)
            if (l == list)
                return r.find(runs) != std::string::npos;
        return false;
    };
    EXPECT_TRUE(has("EffectList", "Effect_READY StageGate KeyPlace Backobj*30 StageGate ConveyerController Backobj ControlEvent2 Jail OldMan"));
    EXPECT_TRUE(has("ItemList", "ItemTimeWatch1 ItemPowerGlove1 ItemDrink ItemBonus KeyOldman ItemEnergy3"));
    EXPECT_EQ(first.lifts, 1);
    EXPECT_EQ(first.cell62, 404);
    EXPECT_EQ(first.cell63, 0x8194);

    const Run second = play();
    EXPECT_EQ(second.hashes, first.hashes);
    EXPECT_EQ(second.stage1, first.stage1);
}

}  // namespace
