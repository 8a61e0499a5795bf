// Ground for tests that start the game: a fresh machine and data directory, and a tear-down that
// gives back what start-up holds for the whole run (the hero pools, the drawing buffer, the card,
// the hooks, the CD drive), so that the next test in the same process starts from nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/cd_audio.h"
#include "engine/actors/hero_pools.h"
#include "engine/video/screen.h"
#include "frontend/flow/startup.h"
#include "tests/engine/machine_fixture.h"

namespace frontendtest {

class StartUpTest : public enginetest::MachineTest {
protected:
    void TearDown() override
    {
        // A test that stopped between start-up and shutdown.
        if (ScreenMemoryBuffer)
            stopGame();
        cdRelease();
        freeHeroPools();
        MachineTest::TearDown();
    }

    // The game's start-up, without a frame-rate argument.
    void startGame(char (*firstState)())
    {
        char name[] = "zindle";
        char* argv[] = {name, nullptr};
        startUp(1, argv, firstState);
    }
    // Shutdown; what it printed.
    std::string stopGame()
    {
        ::testing::internal::CaptureStdout();
        shutDown();
        return ::testing::internal::GetCapturedStdout();
    }
};

}  // namespace frontendtest
