// Headless, on the synthetic data set: stage 1 holds two conveyor machines (one with a hatch), a
// capacitor emitter on a slope, twenty pieces of trash among walls and a pit, two enemies placed
// without a slot that die and come back through their own respawners, and one respawner started
// with slot 7. A hero walks and runs through the trash. Every run hashes the same frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_info.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "platform/present/headless_presenter.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "objects/machines/conveyor.h"
#include "objects/machines/respawner.h"
#include "objects/machines/rolling_capacitor.h"
#include "objects/machines/trash.h"
#include "stages/stage_modules.h"

namespace {

using stagetest::FrameProbe;

constexpr int kMachineTicks = 5000;
constexpr int kMachineStartX = 1400, kMachineStartY = 1000;
constexpr int kField = 300;  // floor height of the trash field and the machines' ground

int Builds = 0;  // enemies built, respawned ones included

// A test enemy: it dies after `life` frames; placed without a slot it keeps a respawner of its
// own, started at 14000 so that it returns within the run, and hands it over when it dies.
class StoryEnemy : public Enemy {
public:
    struct Mapping;
    StoryEnemy(int x, int y, int life, int slot);
    char process() override
    {
        if (++StateCount < Life)
            return 1;
        if (Respawner != nullptr) {
            ControlList.addControl(Respawner);
            Respawner = nullptr;
        }
        return 0;
    }
    void show() override {}
    int Life;
};
struct StoryEnemy::Mapping : CountLastMapping<StoryEnemy, int, int, int, int> {};

StoryEnemy::StoryEnemy(int x, int y, int life, int slot) : Life(life)
{
    X = x;
    Y = y;
    Z = FloorHeight = getZHeight(x, y);
    ++Builds;
    if (slot != 0)
        registerEnemyInfo(slot, this);
    else
        Respawner = new ::Respawner<Mapping>(x, y, life, 0, 14000);
}

// A chip from the hatch that rolls away and is gone after a while.
class StoryChip : public Realactor {
public:
    StoryChip(int x, int y)
    {
        X = x;
        Y = y;
    }
    char process() override { return ++StateCount < 120 ? (X -= 1, 1) : 0; }
    void show() override {}
};
int Chips = 0;
Realactor* makeChip(int, int x, int y, int, int, int, int, int, int)
{
    ++Chips;
    return new StoryChip(x, y);
}

// Hero 1 walks right through the trash, then runs back, drifting in depth.
class Walker : public fakes::CPUDouble {
public:
    Walker() : fakes::CPUDouble(kMachineStartX, kMachineStartY) {}
    char process() override
    {
        const int phase = (StateCount++ / 200) % 2;
        CurState = phase == 0 ? 2 : 18;
        Flip = static_cast<char>(phase);
        MoveY = (StateCount / 25) % 2 ? 256 : -256;
        X += phase == 0 ? 1 : -2;
        Y += MoveY / 256;
        Z = FloorHeight = getZHeight(X, Y);
        return 1;
    }
};

void setFloor(int x0, int x1, int y0, int y1, int height)
{
    for (int col = x0 / 8; col < x1 / 8; ++col)
        for (int row = y0 / 8; row < y1 / 8; ++row)
            if (ZTILEATTR* c = zCell(col, row))
                c->Height1 = static_cast<unsigned short>(0x8000 | height);
}

class MachinesOnStage : public stagetest::StageTest {
protected:
    struct Run {
        std::vector<uint64_t> hashes;
        int builds = 0, chips = 0, slot7 = 0, beltCode = 0, capacitors = 0, trashLeft = 0;
    };

    Run play()
    {
        Run run;
        Builds = Chips = 0;
        auto* hero = bootWithHeroOne<Walker>();
        stagetest::enterStage1At(kMachineStartX, kMachineStartY);
        const ConveyerChipFactory gameMaker = ConveyerChipMaker;
        ConveyerChipMaker = makeChip;
        // The trash field, a wall across it, a pit at its left end, and the capacitor's slope.
        setFloor(1100, 1900, 940, 1100, kField);
        setFloor(1700, 1716, 940, 1100, kField + 200);
        setFloor(1100, 1160, 940, 1100, 0);
        for (int x = 1500; x < 1800; x += 8)
            setFloor(x, x + 8, 1040, 1064, 600 + (x - 1500) / 8 * 3);
        setFloor(1400, 1500, 1040, 1064, 550);
        EffectList.addActor(new ConveyerController(1350, 960, 1290, 1000, kField, 3, 1, 1290, 1000, 3));
        EffectList.addActor(new ConveyerController(1500, 960, 1440, 1000, kField, 2, 0, 1440, 1000, 3));
        ItemList.addActor(new CreateRollingCondenser(1760, 1050, 96, 590, 300));
        for (int n = 0; n < 20; ++n)
            EffectList.addActor(new Trash1(1170 + n * 27, 960 + (n * 37) % 120, n % 4, static_cast<char>(n % 2)));
        EnemyList.addActor(new StoryEnemy(1450, 1080, 300, 0));
        EnemyList.addActor(new StoryEnemy(1550, 1090, 700, 0));
        ControlList.addControl(new Respawner<StoryEnemy::Mapping>(1500, 1020, 100000, 7, 14900));
        ControlList.addControl(new FrameProbe([&](int frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            if (EnemyInfo[7].actor != nullptr)
                run.slot7 = 1;
            run.beltCode = std::max(run.beltCode, static_cast<int>(static_cast<unsigned char>(getAttrConvey(1298, 1000))));
            for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
                run.capacitors += dynamic_cast<RollingCondenser*>(i) != nullptr;
            if (frame == kMachineTicks) {
                for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
                    run.trashLeft += dynamic_cast<Trash1*>(e) != nullptr;
                NextStage = 3;
            }
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        run.builds = Builds;
        run.chips = Chips;
        ConveyerChipMaker = gameMaker;
        endWithHeroOne(hero);
        return run;
    }
};

TEST_F(MachinesOnStage, MachinesTrashCapacitorsAndRespawnsRunTheSameEveryTime)
{
    const Run first = play();
    ASSERT_EQ(first.hashes.size(), static_cast<size_t>(kMachineTicks));
    EXPECT_GE(first.builds, 3 + 2);  // both placed enemies came back at least once
    EXPECT_GT(first.chips, 0);
    EXPECT_EQ(first.slot7, 1);
    EXPECT_NE(first.beltCode, 0);
    EXPECT_GT(first.capacitors, 0);
    EXPECT_GT(first.trashLeft, 0);
    const Run second = play();
    EXPECT_EQ(second.hashes, first.hashes);
    EXPECT_EQ(second.builds, first.builds);
    EXPECT_EQ(second.chips, first.chips);
}

}  // namespace
