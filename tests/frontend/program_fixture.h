// A test that runs the program as its driver does: the data set the build writes, the title order
// and the disc in place, the program started at its first screen state with the test's own clock
// as the machine's timer and keyboard; shut down again after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/actors/hero_pools.h"
#include "engine/files/frames.h"
#include "engine/files/sprites.h"
#include "frontend/flow/stage_services.h"
#include "frontend/flow/logo_and_ending.h"
#include "frontend/flow/startup.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "platform/devices/opl3.h"
#include "platform/devices/sound_blaster.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "play/stage_services.h"
#include "tests/engine/machine_fixture.h"
#include "tests/fixtures/art/title_order.h"
#include "tests/fixtures/dataset/bosses/dataset_boss5.h"
#include "tests/fixtures/dataset/stages/dataset_journey.h"
#include "tests/fixtures/files/data_cache.h"
#include "tests/frontend/screen_reads.h"

namespace programtest {

template <class Clock>
class ProgramTest : public enginetest::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        pc::reset_machine(&clock_);
        // The PC the program builds: its Sound Blaster and OPL3 besides the board.
        pc::sound_blaster_install(pc::sound_blaster_options_from_environment());
        pc::opl3_install();
        const std::string sheet = fixtures::copy_cached("program", data_.string(), [](const std::string& into) {
            const std::string written = fixtures::dataset_save_all(into);
            return written.empty() ? std::string() : std::filesystem::path(written).filename().string();
        });
        ASSERT_FALSE(sheet.empty());
        writeData("titlexy.dat", fixtures::title_order_file(fixtures::title_order()));
        ASSERT_TRUE(fixtures::dataset_save_ock_order(data_.string()));
        prepare();
        ASSERT_TRUE(pc::cdrom().insert(sheet));
        // No setup program and no outside commands: nothing is run from here.
        ::setenv("ZINDLE_PROGRAM_DIR", data_.c_str(), 1);
        // The scenes' walk marks are the program's from its start: a scene that holds the heroes
        // before it writes their marks walks them toward what the last scene left, and a test
        // after another in the same process would play on from the other's last scene.
        EventCPUx = EventCPUy = EventFANx = EventFANy = 0;
        char name[] = "zindle";
        char* argv[] = {name, nullptr};
        startUp(1, argv, firstState());
        started_ = true;
    }
    void TearDown() override
    {
        if (started_) {
            // A test that stops the program on its way out of a stage (a game lost, its game-over
            // scene not yet run) leaves the stage's frame sets and banks loaded; the next test's new
            // game sets their pointers to null and would lose them. Freed as that scene frees them.
            deleteStage();
            ::testing::internal::CaptureStdout();
            shutDown();
            ::testing::internal::GetCapturedStdout();
        }
        // A game the program ended in (the ending after the final boss) still holds its heroes and
        // their item pictures, which the program leaves to its exit: freed as a quit frees them.
        constexpr int kItemBank = 4;
        freeSprite(kItemBank);
        freeItemFrames();
        freeHeroes();
        freeHeroPools();
        // The quit freed the heroes; their flags are the next game's to set.
        CPUIsLive = FANIsLive = 0;
        ::unsetenv("ZINDLE_PROGRAM_DIR");
        pc::reset_machine(nullptr);
        MachineTest::TearDown();
    }
    // The screen state the program starts at.
    virtual char (*firstState())() { return loadLogo; }
    // Files of the test's own written beside the data before the program starts.
    virtual void prepare() {}

    Clock clock_;
    bool started_ = false;
};

}  // namespace programtest
