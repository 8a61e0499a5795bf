// Headless, on the synthetic data set: two heroes ride an elevator on stage 1, break a rock and a
// capacitor, pass a disk saw and stand before the exit gate, which swallows them and ends the
// stage towards its target; coming back through the gate's arrival form lets them out again. The
// frames hash the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/maps/zmap.h"
#include "heroes/hero_graphics.h"
#include "platform/present/headless_presenter.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "tests/heroes/walker.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/gates.h"
#include "objects/terrain/scenery.h"

namespace {

using stagetest::FrameProbe;

constexpr int kGateX = 1500, kGateY = 1000;
// kTarget is the index in ProcessPTR of the process the stage must end on; kEntry must turn up in
// StartPoint.
constexpr char kTarget = 3, kEntry = 2;

using stagetest::WalkerCPU;
using stagetest::WalkerFAN;

// Each run lives between begin() and end(). A FrameProbe on ControlList carries the script: while
// the stage's process runs, its lambda gets the frame number, hashes the picture and then steers
// the heroes or hits the objects. Actions tied to frame numbers are what let two runs be compared
// hash by hash.
class TerrainOnStage : public stagetest::StageTest {
protected:
    // leave() and arrive() each fill only part of this. `frames` is the last frame seen in
    // leave(), but in arrive() the frame on which the heroes were let out. startPoint begins at -1
    // so that a value never stored cannot pass for an entry.
    struct Run {
        std::vector<uint64_t> hashes;
        char (*leftTo)() = nullptr;
        int startPoint = -1;
        int riseOnElevator = 0;
        int frames = 0;
        bool rockGone = false, capacitorGone = false;
        bool letOut = false;
    };

    // Boots, builds the two heroes at (x, y) and enters stage 1 without an entry row.
    void begin(int x, int y)
    {
        boot();
        loadHeroGraphics(1, 1);
        loadHeroGraphics(2, 1);
        PlayerCPU::PlayPosition = 1;
        PlayerCPU::PlayerNumber = 3;
        PlayerFAN::PlayerNumber = 3;
        cpu = new WalkerCPU(x, y);
        fan = new WalkerFAN(x + 10, y + 4);
        PlayerCPUPTR = NextPlayerCPUPTR = cpu;
        PlayerFANPTR = NextPlayerFANPTR = fan;
        CPUIsLive = FANIsLive = 1;
        PlayMODE = 2;
        initCurStateFuncPTR();
        stagetest::enterStage1At(x, y);
    }
    // Undoes begin() so that another run can boot within the same test. TearDown() is called by
    // hand here and once more by GoogleTest after the test body, so it has to bear repeated calls.
    void end()
    {
        ItemList.delList();
        delete cpu;
        delete fan;
        PlayerCPUPTR = NextPlayerCPUPTR = nullptr;
        PlayerFANPTR = NextPlayerFANPTR = nullptr;
        initCurStateFuncPTR();
        TearDown();
    }
    static void goTo(Player& hero, int x, int y)
    {
        auto* w = dynamic_cast<WalkerCPU*>(&hero);
        if (w != nullptr) {
            w->goalX = x;
            w->goalY = y;
        } else {
            // The reference cast throws std::bad_cast if the hero is neither kind of walker.
            auto& f = dynamic_cast<WalkerFAN&>(hero);
            f.goalX = x;
            f.goalY = y;
        }
    }

    Run leave()
    {
        Run run;
        begin(1330, 1070);
        // Read only once begin() has entered the stage; the heights of both lifts and the measured
        // rise count from it.
        const int floor = getZHeight(1330, 1070);
        auto* lift = new Elevator(1320, 1060, 1060, floor, floor + 40, 29, 1);
        EffectList.addActor(lift);
        EffectList.addActor(new Elevator2(1200, 1120, 1120, floor, floor + 20, 44, 2));
        auto* rock = new Rock(1420, 1140, 1140 + 100 - 53, 4, 11, 0, nullptr, 0);
        BackList.addActor(rock);
        auto* capacitor = new ExpCondenser(1360, 1180, 1336, 1180 + 100 - 40, 38, 12, 0, 1, 40, 0, nullptr);
        BackList.addActor(capacitor);
        EffectList.addActor(new DiskSaw(1460, 1060, 1060 + 100, 40, 30, 2, 0));
        EffectList.addActor(new StageGate(kGateX, kGateY, kGateY + 100 - 84, 1, nullptr, kTarget, kEntry, 0, 10, 0));
        EffectList.addActor(new Backobj(1250, 1000, 1040, 68, 0));
        ControlList.addControl(new FrameProbe([&, rock, capacitor](int frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            run.frames = frame;
            if (frame == 1) {
                cpu->riding = fan->riding = true;
            } else if (frame == 30) {
                run.riseOnElevator = cpu->Z - floor;
                cpu->riding = fan->riding = false;
                goTo(*cpu, 1420, 1150);
                goTo(*fan, 1360, 1190);
            } else if (frame == 100) {
                // With the second hits 20 frames later the rock takes 60 + 40 = 100 and the
                // capacitor 30 + 30 = 60, after which both must be gone.
                rock->setAttacked(60, 0, 0);
                capacitor->setAttacked(30, 0, 0);
            } else if (frame == 120) {
                rock->setAttacked(40, 0, 0);
                capacitor->setAttacked(30, 0, 0);
            } else if (frame == 260) {
                // An object is gone when the ground at its place is as high as at x 1300 on the
                // same row; this is checked 140 frames after the last hit.
                run.rockGone = getZHeight(1420, 1150) == getZHeight(1300, 1150);
                run.capacitorGone = getZHeight(1360, 1190) == getZHeight(1300, 1190);
                goTo(*cpu, kGateX + 20, kGateY + 10);
                goTo(*fan, kGateX + 30, kGateY + 12);
            } else if (frame == 2000) {
                // `frames` has then reached 2000, so the test's EXPECT_LT fails instead of the
                // stage running on without end.
                NextStage = 4;  // the gate never let them in
            }
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        // Both globals are copied before end() tears the world down.
        run.leftTo = MainProcessPTR;
        run.startPoint = StartPoint;
        end();
        return run;
    }

    Run arrive()
    {
        Run run;
        begin(kGateX + 20, kGateY - 5);
        // begin() placed fan at 1530, 999. Position and goal are moved together, so that it has no
        // goal left elsewhere to walk to.
        fan->X = fan->goalX = kGateX + 28;
        fan->Y = fan->goalY = kGateY - 5;
        auto* gate = new StageGate(kGateX, kGateY, kGateY + 100 - 84, 6, nullptr, kTarget, kEntry, 1, 10, 0);
        EffectList.addActor(gate);
        ControlList.addControl(new FrameProbe([&, gate](int frame) {
            run.hashes.push_back(pc::frame_hash(pc::video_frame()));
            // Taken on the first frame where all of this holds at once. Starting at y 995, cpu
            // must get beyond 1007, so a hero still in the gate does not count.
            if (!run.letOut && gate->DoorState == 1 && CPUCurStateFuncPTR[1] == CPU_Stand &&
                FANCurStateFuncPTR[2] == FAN_Walk && cpu->Y > kGateY + 7) {
                run.letOut = true;
                run.frames = frame;
            }
            // The run ends here whether or not the heroes came out, so a failure cannot hang the
            // test.
            if (frame == 300)
                NextStage = 4;
        }));
        EXPECT_EQ((*MainProcessPTR)(), 1);
        end();
        return run;
    }

    WalkerCPU* cpu = nullptr;
    WalkerFAN* fan = nullptr;
};

TEST_F(TerrainOnStage, TheHeroesRideBreakAndLeaveThroughTheGateTheSameWayEveryRun)
{
    const Run first = leave();
    // By frame 30 the lift has risen 30 of its 40 pixels, so it is measured while still under way.
    EXPECT_EQ(first.riseOnElevator, 30);
    EXPECT_TRUE(first.rockGone);
    EXPECT_TRUE(first.capacitorGone);
    EXPECT_LT(first.frames, 2000);
    EXPECT_EQ(first.leftTo, ProcessPTR[static_cast<int>(kTarget)]);
    EXPECT_EQ(first.startPoint, kEntry);
    const Run second = leave();
    EXPECT_EQ(second.hashes, first.hashes);

    const Run back = arrive();
    EXPECT_TRUE(back.letOut);
    const Run again = arrive();
    EXPECT_EQ(again.hashes, back.hashes);
}

}  // namespace
