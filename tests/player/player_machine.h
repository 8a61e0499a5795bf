// A test that plays the program as its driver runs it: the data set written, the title order and
// the disc in place, the program started at its logo with the test player's key clock as the
// machine's keyboard; shut down again after the test.
#pragma once

#include "frontend/flow/game_flow.h"
#include "tests/frontend/program_fixture.h"
#include "tests/player/key_clock.h"

namespace autoplayer {

// The frames a leg of the tests' plays may take before it counts as lost.
constexpr int kLegFrames = 40000;

class PlayerMachineTest : public programtest::ProgramTest<KeyClock> {
protected:
    KeyClock& keys_ = clock_;
};

}  // namespace autoplayer
