// Save files of the game for the test player's runs: the heroes a save holds, and the stage flags
// as the game holds them now, back to back as a save lays them out.
#pragma once

#include <cstring>
#include <utility>

#include "tests/fixtures/files/save_writer.h"
#include "world/stage_state.h"

namespace autoplayer {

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

// A hero of `level` with `energy` and four lives, saved in stage `stage`.
inline fixtures::SaveHero savedHero(int level, int energy, int stage)
{
    fixtures::SaveHero hero;
    hero.level = level;
    hero.energy = energy;
    hero.lives = 4;
    hero.stage = stage;
    return hero;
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

// Hero 1 at the first level with 30 energy and four lives in stage `stage`, and every stage's
// flags as they stand now.
inline fixtures::SaveFile savedGame(const char (&name)[4], int stage)
{
    fixtures::SaveFile s;
    std::memcpy(s.name, name, sizeof name);
    s.cpu = savedHero(1, 30, stage);
    storeStageFlags(s);
    return s;
}

// One hero, at the first level, in stage 3 with every stage's flags as a new game has them but
// boss 1's, who is beaten.
inline fixtures::SaveFile savedInStage3()
{
    resetStageFlags();
    Stage2SAVE[41] = 0;
    return savedGame("MID", 3);
}

// One hero, at the first level, in stage 4 with stage 3's story done and stage 4's waves, ledge
// talk and cave door passed.
inline fixtures::SaveFile savedInStage4(const char (&name)[4])
{
    resetStageFlags();
    Stage2SAVE[41] = 0;
    for (int n : {8, 9, 10, 11, 12, 13, 14, 15})
        Stage3SAVE[n] = 0;
    for (int n : {9, 10, 12, 13})
        Stage4SAVE[n] = 0;
    return savedGame(name, 4);
}

// A game played on past boss 2 into stage `stage`: bosses 1, 2 and 3 beaten, stage 3's ambush,
// rescue, door, event and key talk done, stage 4's waves, ledge talk and cave door passed, the
// warps of stages 1 to 3 open; one hero or two, each as `hero`. The stage flags are set so and
// left for the caller to add to before it stores them (storeStageFlags).
template <size_t N>
inline fixtures::SaveFile savedPastBoss2(const char (&name)[N], int heroes, const fixtures::SaveHero& hero)
{
    static_assert(N <= sizeof(fixtures::SaveFile::name));
    fixtures::SaveFile s;
    std::memcpy(s.name, name, N);
    storeHeroes(s, heroes, hero);
    for (int stage : {1, 2, 3})
        s.warp[stage] = 1;
    resetStageFlags();
    Stage2SAVE[41] = 0;
    for (int flag : {6, 7, 8, 9, 11, 12, 14})
        Stage3SAVE[flag] = 0;
    for (int flag : {9, 10, 11, 12, 13})
        Stage4SAVE[flag] = 0;
    return s;
}

}  // namespace autoplayer
