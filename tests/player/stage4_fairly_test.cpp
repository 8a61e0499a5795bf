// The measurement, run by hand, of what stage 4 from the foot of ramp B to the cave costs a lone
// hero of the third level, which the one-player playthrough brings there (one of the second lost
// some three lives a try). A game saved in stage 4 with its letter ring solved and stage 0's
// island seen (as the playthrough sees it: a fall then costs energy, not a life) is loaded with a
// full bar, nine lives and eight power gloves, and played by the playthrough's own goals from
// there, played on whatever it costs; each instance
// lingers at the title a tenth of a second longer, so that the stage meets its keys at other
// ticks. Each prints one line: the lives and energy the stretch took, the hero's level at its end,
// and whether its goals were all done before its frames ran out. Run the instances in parallel
// with gtest's sharding.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/saves/save_files.h"
#include "tests/fixtures/files/save_writer.h"
#include "tests/player/fighter.h"
#include "tests/player/game_player.h"
#include "tests/player/player_machine.h"
#include "tests/player/saved_game.h"
#include "world/stage_state.h"

namespace {

using autoplayer::LegPlan;
using autoplayer::LegRecord;

class StageFourFairly : public autoplayer::PlayerMachineTest, public ::testing::WithParamInterface<int> {
protected:
    void prepare() override
    {
        // The save's item counts start at item 30; the ring's flag is stage 4's fifth.
        constexpr int kFirstItem = 30, kRingToSolve = 5;
        // Stage 1's flag that stage 0's island scene clears.
        constexpr int kIslandSeen = 21;
        resetStageFlags();
        Stage2SAVE[41] = 0;
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15})
            Stage3SAVE[n] = 0;
        Stage4SAVE[kRingToSolve] = 0;
        Stage1SAVE[kIslandSeen] = 0;
        fixtures::SaveFile s = autoplayer::savedGame("WAV", 4);
        s.cpu = autoplayer::savedHero(3, 108, 4);
        s.cpu.lives = 9;
        s.cpu.items[playtest::kPowerGloveItem - kFirstItem] = 8;
        autoplayer::storeStageFlags(s);
        writeData(saveFileName(0, false), fixtures::save_file(s));
    }
};

TEST_P(StageFourFairly, FromRampBToTheCave)
{
    constexpr int kFrames = 40000;
    LegPlan leg{};
    // The plan is held in a local: a loop over one run of the returned plan would read it after
    // the temporary was destroyed.
    const std::vector<std::vector<LegPlan>> runs = autoplayer::playthrough(1);
    for (const LegPlan& l : runs[1])
        if (std::string(l.name) == "stage 4, the waves")
            leg = l;
    ASSERT_FALSE(leg.goals.empty());
    leg.livesItMayCost = -1;
    autoplayer::GamePlayer player(keys_, 1);
    player.startFromSave();
    player.lingerAtTitle(GetParam());
    const std::vector<LegRecord> legs = player.play({leg}, kFrames);
    ASSERT_EQ(legs.size(), 1u);
    const LegRecord& r = legs[0];
    std::printf("linger %d: lives lost %d, energy taken %d, given %d, frames %d, level %d, %s\n", GetParam(), r.livesLost,
                r.energyTaken, r.energyGiven, r.frames, r.levels[0], r.goalsDone ? "to the cave" : "short of the cave");
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Shuffles, StageFourFairly, ::testing::Range(0, 4800, 100));

}  // namespace
