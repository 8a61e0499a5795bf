// The corridor and its drops, the fight's roach waves, the intro's start and the end sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "enemies/enemy_info.h"
#include "enemies/roaches/roach.h"
#include "engine/audio/cd_audio.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"
#include "engine/system/timer.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "tests/bosses/boss3/boss3_fixture.h"
#include "tests/fixtures/dataset/bosses/dataset_boss3.h"
#include "world/effects/captions.h"
#include "world/effects/quake.h"
#include "objects/items/pickups.h"
#include "world/stage_state.h"

namespace {

using boss3test::Boss3Fixture;
using fixtures::DatasetBoss3BarrierColumn;
using fixtures::DatasetBoss3Wall;

// Adds nothing to the fixture. The tests call process() on the scripts by hand, so in them the
// view, the timers and the actors stay where they were put unless the script under test changes
// them.
class Boss3Scripts : public Boss3Fixture {};

TEST_F(Boss3Scripts, TheCorridorOpensOnlyOnceAllThreeWavesWereReleasedAndBeaten)
{
    enterStage();
    Control1Boss3* corridor = control<Control1Boss3>();
    ASSERT_NE(corridor, nullptr);
    // Clears the slots' alive marks and nothing more. The roaches themselves stay on EnemyList,
    // which these tests do not process, so the counts below add up over the waves: 2, then 2 + 3 =
    // 5, then 5 + 4 = 9.
    auto beat = [](int from, int to) {
        for (int s = from; s <= to; ++s)
            enemyInfoSlot(s)->alive = 0;
    };
    struct Step {
        int viewX;
        int roaches;  // on EnemyList afterwards
        int beatTo;   // slots 1 to this beaten afterwards
    };
    // Each view position lies one pixel past a release point (100 and 420, then 860 below). The
    // first step stands before them all, and its beatTo of 0 makes beat(1, 0) an empty loop.
    for (const Step& s : {Step{0, 0, 0}, Step{101, 2, 2}, Step{421, 5, 5}}) {
        SCOPED_TRACE(s.viewX);
        ViewX = s.viewX;
        EXPECT_EQ(corridor->process(), 1);
        EXPECT_EQ(count<Roach>(EnemyList), s.roaches);
        beat(1, s.beatTo);
        // With every roach released so far beaten, a second call must still return 1. A script
        // that looked just at the released slots would open the corridor here, after the first
        // wave.
        EXPECT_EQ(corridor->process(), 1) << "the slots of the later waves are held";
    }
    EXPECT_EQ(RightEndViewX, 928);
    ViewX = 861;
    EXPECT_EQ(corridor->process(), 1);
    EXPECT_EQ(count<Roach>(EnemyList), 9);
    beat(6, 9);
    // Read before the barrier falls, because rows 21 and 33 are compared with it afterwards.
    const unsigned short wall = zCell(DatasetBoss3BarrierColumn, 22)->Height1;
    ASSERT_EQ(wall, 0x8000 | DatasetBoss3Wall);
    // The call that finds the last slots beaten does everything at once: it returns 0 to end the
    // script, widens the view's limit, adds the next script and the GO effects, and lowers the
    // barrier.
    EXPECT_EQ(corridor->process(), 0);
    EXPECT_EQ(RightEndViewX, fixtures::DatasetBoss3Width * 16 - 328);
    EXPECT_NE(control<Control2Boss3>(), nullptr);
    EXPECT_EQ(count<Effect_GO>(EffectList), 1);
    EXPECT_EQ(count<Effect_GO_ARROW>(EffectList), 1);
    // Just the eleven cells of rows 22 to 32 drop to floor height, and they keep their 0x8000 bit.
    // The cells directly above and below must keep the wall's height, which catches a loop that
    // runs one row too far.
    for (int row = 22; row <= 32; ++row)
        EXPECT_EQ(zCell(DatasetBoss3BarrierColumn, row)->Height1, 0x8000 | BaseHeight) << row;
    EXPECT_EQ(zCell(DatasetBoss3BarrierColumn, 21)->Height1, wall);
    EXPECT_EQ(zCell(DatasetBoss3BarrierColumn, 33)->Height1, wall);
}

TEST_F(Boss3Scripts, AFightWaveDropsFourRoachesOnItsTicksAndAnItemPerLiveHero)
{
    struct Case {
        char variant;
        bool cpu, fan;
        std::vector<int> roachTicks;
        int itemTick;
    };
    // Variant 0 drops its roaches at uneven gaps of 20, 30 and 20 ticks and the items 30 ticks
    // after the last. Variant 1 starts at tick 200, keeps an even 20 and brings the items after 10
    // more.
    const Case cases[] = {
        {0, true, true, {100, 120, 150, 170}, 200},
        {0, false, true, {100, 120, 150, 170}, 200},
        {1, true, false, {200, 220, 240, 260}, 270},
        {1, true, true, {200, 220, 240, 260}, 270},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.variant) << k.cpu << k.fan);
        enterStage(k.cpu, k.fan);
        stagetest::clearPlacedObjects();
        // The wave is a local object, not an entry on ControlList, so nothing but the loop below
        // advances it.
        CreateRoach wave(k.variant);
        std::vector<int> roachTicks;
        int quakes = 0, itemsAt = -1, last = 0;
        char kept = 1;
        for (int tick = 1; tick <= 300 && kept; ++tick) {
            kept = wave.process();
            last = tick;
            const int roaches = count<Roach>(EnemyList);
            // At most one tick is noted per pass. Two roaches dropped together on tick 100 would
            // be noted as 100 and 101, and so fail the comparison.
            if (roaches > static_cast<int>(roachTicks.size()))
                roachTicks.push_back(tick);
            quakes = count<EffectQuake>(EffectList);
            if (itemsAt < 0 && ItemList.head != nullptr)
                itemsAt = tick;
        }
        // The tick on which process() returned 0. A wave that never ended would leave 300 here,
        // the loop's bound.
        EXPECT_EQ(last, 281);
        EXPECT_EQ(roachTicks, k.roachTicks);
        EXPECT_EQ(itemsAt, k.itemTick);
        EXPECT_EQ(quakes, 29) << "a shake every ten ticks";
        int hero1Items = 0, hero2Items = 0;
        for (Itemactor* i = ItemList.head; i != nullptr; i = i->next) {
            const bool right = k.variant ? dynamic_cast<ItemEnergy3*>(i) != nullptr : dynamic_cast<ItemEnergy1*>(i) != nullptr;
            EXPECT_TRUE(right);
            // The items' x depends on the variant, 1346 or 1326 for hero 1. An item at any other x
            // is counted as hero 2's.
            const int hero1X = k.variant ? 1326 : 1346;
            (i->X == hero1X ? hero1Items : hero2Items) += 1;
        }
        EXPECT_EQ(hero1Items, k.cpu ? 1 : 0);
        EXPECT_EQ(hero2Items, k.fan ? 1 : 0);
        // Each pass enters the stage anew, so it has to tear the last one down itself. The
        // framework calls TearDown once more after the test body, so it must bear being called
        // again.
        TearDown();
    }
}

TEST_F(Boss3Scripts, ADropLandsOnTheFloorAndFallsAgainOnlyOnAMultipleOfItsPeriod)
{
    enterStage();
    std::srand(5);
    WaterDrop drop(308, 258, 83);
    int falls = 0;
    char state = drop.State;
    for (int tick = 0; tick < 3000; ++tick) {
        // Taken before process(), which may change the count on the very tick the drop starts to
        // fall.
        const int t = drop.StateCount;
        drop.process();
        if (state == 1 && drop.State != 1) {
            EXPECT_EQ(drop.Height, BaseHeight);
        }
        if (state == 0 && drop.State == 1) {
            EXPECT_EQ(drop.Height, BaseHeight) << "landed";
        }
        // State 2 is the wait between falls, 0 the fall and 1 the time after landing. A new fall
        // begins back at height 500, on a count such as 83 or 166.
        if (state == 2 && drop.State == 0) {
            EXPECT_EQ(t % 83, 0);
            EXPECT_EQ(drop.Height, 500);
            ++falls;
        }
        state = drop.State;
    }
    EXPECT_GT(falls, 3);
    ViewX = 1201;
    EXPECT_EQ(drop.process(), 0) << "gone once the view has passed the corridor";
}

TEST_F(Boss3Scripts, TheIntroChangesTrackOnlyWithCDMusic)
{
    for (bool cd : {false, true}) {
        SCOPED_TRACE(cd);
        enterStage();
        CDMusicFlag = cd ? 1 : 0;
        Control2Boss3 intro;
        ViewX = 1200;
        intro.process();
        EXPECT_EQ(intro.counter, 0) << "waits for the view to reach the machine";
        // Marker values: with CD music the intro must overwrite the time and Boss3Mcount, and
        // without it both must come through untouched.
        CurTimeCount = OldTimeCount = 77;
        Boss3Mcount = 1234;
        ViewX = 1201;
        PlayerCPUPTR->InAir = 0;
        intro.process();
        EXPECT_EQ(intro.counter, 1);
        EXPECT_EQ(EventCPUx, 1502);
        EXPECT_EQ(EventFANy, 212);
        EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent);
        EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkEvent) << "both tables, the hero out of play too";
        EXPECT_EQ(PlayerCPUPTR->CurState, 1);
        EXPECT_EQ(CDTrackNumber, cd ? 11 : 10);
        EXPECT_EQ(Boss3Mcount, cd ? 0xFFFFFF : 1234);
        EXPECT_EQ(CurTimeCount, cd ? 0 : 77);
        // The flag is a global, so it is put back for the tests that follow.
        CDMusicFlag = 0;
        TearDown();
    }
}

// Under talk steps 3 to 9 a siren sounds on channel 3, started again whenever the channel falls
// silent.
TEST_F(Boss3Scripts, TheSirenSoundsOnChannel3OnlyUnderTheMiddleOfTheTalk)
{
    enterStage(true, false, true);
    const uint8_t* siren = sampleOf(84);
    // Without this check a missing sample would be null, and a silent channel would then pass for
    // the siren.
    ASSERT_NE(siren, nullptr);
    Control2Boss3 intro;
    // Puts the intro straight into its talk, past the walk and the camera's pan.
    intro.counter = 3;
    for (int step : {2, 3, 9, 10}) {
        // Silences what the step before started. Otherwise the siren of step 9 could still be
        // playing at step 10 and hide that the intro no longer starts it.
        SBChStop(3);
        intro.TalkStep = static_cast<char>(step);
        intro.process();
        EXPECT_EQ(playingOn(3), step >= 3 && step <= 9 ? siren : nullptr) << "talk step " << step;
    }
}

TEST_F(Boss3Scripts, TheEndWaitsForALevelUpReddensInTwentyFiveStepsAndLeadsToStage4)
{
    enterStage(true, true);
    stagetest::clearPlacedObjects();
    Stage3SAVE[6] = 1;
    // Colour 1 is 40 levels of green and blue away from its red, colour 2 only 20.
    const unsigned char start[6] = {10, 60, 60, 10, 30, 30};
    for (int i = 0; i < 6; ++i)
        Palette[3 + i] = start[i];
    ControlEndBoss3 end;
    // State 63 is the level-up. While hero 2 is in it the end script holds its counter at 0,
    // though hero 1 already loses his Attribute.
    PlayerFANPTR->CurState = 63;
    for (int tick = 0; tick < 50; ++tick)
        ASSERT_EQ(end.process(), 1);
    EXPECT_EQ(end.counter, 0);
    EXPECT_EQ(Palette[4], 60) << "no reddening while the level-up runs";
    EXPECT_EQ(PlayerCPUPTR->Attribute, 0);
    PlayerFANPTR->CurState = 1;
    for (int tick = 0; tick < 200; ++tick)
        ASSERT_EQ(end.process(), 1);
    // After 25 steps colour 1 has gone from 60 to 35, still above its red. Colour 2 would reach 30
    // - 25 = 5 but stops at its red of 10, after 20 steps.
    const unsigned char reddened[6] = {10, 35, 35, 10, 10, 10};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Palette[3 + i], reddened[i]) << i;
    // Starts at the 200 calls already made since the level-up ended. The call that returns 0 is
    // not counted, so 291 means that the 292nd call ends the script.
    int ticks = 200;
    while (end.process() != 0 && ticks < 400)
        ++ticks;
    EXPECT_EQ(ticks, 291);
    EXPECT_EQ(NextStage, 7);
    EXPECT_EQ(StartPoint, 3);
    EXPECT_EQ(Stage3SAVE[6], 0);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    EXPECT_EQ(PlayerCPUPTR->NextState, 72);
    EXPECT_EQ(PlayerFANPTR->NextState, 72);
}

}  // namespace
