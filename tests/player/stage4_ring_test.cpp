// Stage 4's letter ring walked by a lone hero without the words, on the bare stage with only the
// ring's own script: each of its three switches wakes a lurker bound to the hero, which no blow
// hurts, and which rises behind it and pounces.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actors/process_lists.h"
#include "scripts/stage4/letter_ring.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/game_player.h"
#include "world/stage_state.h"

namespace {

class LetterRing : public autoplayer::AloneOnStage {};

TEST_F(LetterRing, ALoneHeroStepsOffTheRowsOfItsLurkersAndSpellsTheWordUnhurt)
{
    // A risen lurker pounces on a hero within 30 rows of where it rose, and strikes one on its
    // rows: 8 energy a blow. It wakes rising where the hero has sunk the pad, and its pounce
    // caught the hero as it jumped out; walking the switches and the word's spots as they came,
    // a hero of the second level took three or four blows on the ring.
    constexpr int kRingFrames = 3500;
    const fixtures::FloorRamp& ramp = fixtures::DatasetSt4RingRamp;
    standAt(4, ramp.x1 + 16, (ramp.y0 + ramp.y1) / 2, autoplayer::theLetterRing(), 2);
    ControlList.addControl(new Control5Stage4);
    Stage4SAVE[5] = 1;
    int lost = 0, energy = hero()->Energy;
    for (int f = 0; f < kRingFrames && Stage4SAVE[5] != 0; ++f) {
        step();
        lost += std::max(0, energy - hero()->Energy);
        energy = hero()->Energy;
    }
    EXPECT_EQ(Stage4SAVE[5], 0) << "the ring's word is spelt\n" << pilot.log();
    EXPECT_EQ(lost, 0) << pilot.log();
}

}  // namespace
