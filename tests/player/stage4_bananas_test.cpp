// Stage 4's bananas met by a lone hero without the words on the statue waves' ground: no blow
// beats one, and each that slides into the hero's feet, or is walked into, trips it (4 energy and
// a long while on the ground, where the others gather for it to get up among them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "enemies/drifters/banana.h"
#include "engine/actors/process_lists.h"
#include "tests/fixtures/dataset/stages/dataset_stage4.h"
#include "tests/player/alone_on_stage.h"
#include "tests/player/fighter.h"

namespace {

// The hero's state while a trip throws it down.
constexpr char kSlip = 19;
// The game's random numbers are drawn from each of these in turn: the bananas set off, stop and
// turn by them.
constexpr unsigned kSeeds[] = {1, 2, 3, 4};

class StageFourBananas : public autoplayer::AloneOnStage {
protected:
    // Three bananas set down waiting round the hero, the game's random numbers drawn from `seed`;
    // the trips over the next `frames` frames of the hero's pilot.
    int tripsAmongBananas(int frames, unsigned seed)
    {
        for (const auto& [dx, dy] : {std::pair{-60, -10}, {70, 12}, {-20, 40}})
            Enemy2List.addActor(new Banana(hero()->X + dx, hero()->Y + dy));
        srand(seed);
        return trips(frames);
    }
    // The trips over the next `frames` frames of the hero's pilot.
    int trips(int frames)
    {
        int count = 0;
        char was = hero()->CurState;
        for (int f = 0; f < frames; ++f) {
            step();
            count += hero()->CurState == kSlip && was != kSlip;
            was = hero()->CurState;
        }
        return count;
    }
};

class StageFourBananasWaited : public StageFourBananas, public ::testing::WithParamInterface<unsigned> {};

TEST_P(StageFourBananasWaited, AHeroWaitingAmongThemStepsOffTheirRows)
{
    // They set off at the hero by turns, each a pixel a frame across and a quarter of one in
    // depth: a hero that jumps one comes down on another, or on it where it stops, and one that
    // stands is slid into. Jumping them, the hero was tripped two to four times in each wait.
    constexpr int kFrames = 2000, kMostTrips = 1;
    const fixtures::FloorRect& ground = fixtures::DatasetSt4StatueWaves;
    standAt(4, 760, (ground.y0 + ground.y1) / 2, {autoplayer::wait(kFrames, "among the bananas")}, 2);
    EXPECT_LE(tripsAmongBananas(kFrames, GetParam()), kMostTrips);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StageFourBananasWaited, ::testing::ValuesIn(kSeeds));

TEST_F(StageFourBananas, AHeroDoneWithTheRockStillStepsOffTheirRows)
{
    // The big rock broken (its last stage by a charged blow, gloved), then a wait among them as
    // above. The charge's count outlived the rock, and with it the hero kept to the stand: it
    // neither stepped off their rows nor jumped them for the rest of the stage (9 trips here).
    constexpr int kRockFrames = 3000, kFrames = 2000, kMostTrips = 1;
    const int x = fixtures::DatasetSt4BigRockX + 80, y = fixtures::DatasetSt4BigRockY + 8;
    // The stage's rock stays (and the ground it raises); its foes, items and scripts go.
    standAt(4, x, y,
            {autoplayer::breakRock(fixtures::DatasetSt4BigRockX, fixtures::DatasetSt4BigRockY, "the big rock"),
             autoplayer::wait(kFrames, "among the bananas")},
            2, true);
    hero()->ItemScreen->addItem(playtest::kPowerGloveItem, 8);
    for (int f = 0; f < kRockFrames && pilot.goalsDone() == 0; ++f)
        step();
    ASSERT_EQ(pilot.goalsDone(), 1u) << pilot.log();
    EXPECT_LE(tripsAmongBananas(kFrames, kSeeds[0]), kMostTrips) << pilot.log();
}

TEST_F(StageFourBananas, AHeroKnockedRoundTheRockGoesRoundItToStrike)
{
    // The rock is struck from its east side. A hero knocked round to its south or west side,
    // heading straight for that spot, walked into the ground the rock raises, and stayed there
    // for the rest of the stage (30,000 frames in a fair play of it).
    constexpr int kRockFrames = 3000;
    constexpr std::pair<int, int> kKnockedTo[] = {{-9, 24}, {-60, 10}, {-20, -16}};
    for (const auto& [dx, dy] : kKnockedTo) {
        SCOPED_TRACE(::testing::Message() << "knocked to " << dx << ", " << dy);
        standAt(4, fixtures::DatasetSt4BigRockX + dx, fixtures::DatasetSt4BigRockY + dy,
                {autoplayer::breakRock(fixtures::DatasetSt4BigRockX, fixtures::DatasetSt4BigRockY, "the big rock")}, 2, true);
        hero()->ItemScreen->addItem(playtest::kPowerGloveItem, 8);
        for (int f = 0; f < kRockFrames && pilot.goalsDone() == 0; ++f)
            step();
        EXPECT_EQ(pilot.goalsDone(), 1u) << "the hero at " << hero()->X << ", " << hero()->Y;
        TearDown();
    }
}

TEST_F(StageFourBananas, AHeroBackInPlayOnAWaitingOneStepsOffItFirst)
{
    // A hero back in play blinks a while, and no banana trips it meanwhile; one that waits with
    // its feet in the hero's trips it the first frame after, whatever is left of its wait. Counted
    // as one that waits out its time and sets off first, it was let be till then.
    constexpr int kBlinkFrames = 40, kFrames = 300;
    const fixtures::FloorRect& ground = fixtures::DatasetSt4StatueWaves;
    standAt(4, 760, (ground.y0 + ground.y1) / 2, {autoplayer::wait(kFrames, "by the banana")}, 2);
    Enemy2List.addActor(new Banana(hero()->X, hero()->Y));
    hero()->BlinkTime = kBlinkFrames;
    EXPECT_EQ(trips(kFrames), 0) << pilot.log();
}

}  // namespace
