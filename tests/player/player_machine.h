// A test that plays the program as its driver runs it: the data set written, the title order and
// the disc in place, the program started at its logo with the test player's key clock as the
// machine's keyboard; shut down again after the test.
#pragma once

#include <cstring>
#include <utility>

#include "frontend/flow/game_flow.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/frontend/program_fixture.h"
#include "tests/player/key_clock.h"
#include "world/stage_state.h"

namespace autoplayer {

class PlayerMachineTest : public programtest::ProgramTest<KeyClock> {
protected:
    KeyClock& keys_ = clock_;
};

// The save's heroes: hero 1 alone, or both heroes (player 1 on hero 1), each as `hero`.
inline void storeHeroes(fixtures::SaveFile& s, int heroes, const fixtures::SaveHero& hero)
{
    s.cpu = hero;
    if (heroes < 2)
        return;
    s.fan = hero;
    s.cpu.playPosition = 1;
    s.fan.playPosition = 2;
}

// The stage flags as they stand now into a save's flag block, Stage1SAVE to Stage7SAVE back to back.
inline void storeStageFlags(fixtures::SaveFile& s)
{
    uint8_t* at = s.flags;
    for (const auto& [flags, size] : {std::pair<const char*, size_t>{Stage1SAVE, sizeof Stage1SAVE},
                                      {Stage2SAVE, sizeof Stage2SAVE}, {Stage3SAVE, sizeof Stage3SAVE},
                                      {Stage4SAVE, sizeof Stage4SAVE}, {Stage5SAVE, sizeof Stage5SAVE},
                                      {Stage6SAVE, sizeof Stage6SAVE}, {Stage7SAVE, sizeof Stage7SAVE}}) {
        std::memcpy(at, flags, size);
        at += size;
    }
}

}  // namespace autoplayer
