// A save file of the game as it stands: hero 1 at the first level with 30 energy and four lives in
// stage `stage`, and every stage's flags as the game holds them now, back to back as a save lays
// them out.
#pragma once

#include <cstring>
#include <utility>

#include "tests/fixtures/files/save_writer.h"
#include "world/stage_state.h"

namespace autoplayer {

inline fixtures::SaveFile savedGame(const char (&name)[4], int stage)
{
    fixtures::SaveFile s;
    std::memcpy(s.name, name, sizeof name);
    s.cpu.level = 1;
    s.cpu.energy = 30;
    s.cpu.lives = 4;
    s.cpu.stage = stage;
    uint8_t* at = s.flags;
    for (const auto& [flags, size] : {std::pair<const char*, size_t>{Stage1SAVE, sizeof Stage1SAVE},
                                      {Stage2SAVE, sizeof Stage2SAVE}, {Stage3SAVE, sizeof Stage3SAVE},
                                      {Stage4SAVE, sizeof Stage4SAVE}, {Stage5SAVE, sizeof Stage5SAVE},
                                      {Stage6SAVE, sizeof Stage6SAVE}, {Stage7SAVE, sizeof Stage7SAVE}}) {
        std::memcpy(at, flags, size);
        at += size;
    }
    return s;
}

}  // namespace autoplayer
