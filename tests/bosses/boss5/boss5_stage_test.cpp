/*
 * Takes the final boss stage through its whole life: loading, the intro with its talk and
 * dissolve, the fight, the end scene and the ending. Control passes by MainProcessPTR, which each
 * step's way out sets to the next step, so the tests read it to see where the program would go.
 * Back1PTR and Back2PTR hold two pictures, and OckBackX and OckBackY give the order in which the
 * dissolve copies the second into the first. These buffers outlive the intro and the fight and are
 * freed by a confirmed quit, the end scene's way out or the delete step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/input/keyboard.h"
#include "engine/system/run_settings.h"
#include "frontend/cheats/cheat_input.h"
#include "frontend/flow/logo_and_ending.h"
#include "tests/bosses/boss5/boss5_fixture.h"
#include "tests/fixtures/files/archive_writer.h"
#include "tests/fixtures/images/fli_writer.h"
#include "play/stage_services.h"
#include "world/stage_table.h"

namespace {

using boss5test::Boss5Test;
using boss5test::kEnter;
using boss5test::kF12;

class Boss5Stage : public Boss5Test {};

TEST_F(Boss5Stage, LoadsThePicturesAndTheOrderAndOpensWithTheIdleBossAndTheHeroesHeld)
{
    enterWith(true, true);
    EXPECT_EQ(processState(15), loadBossOckStage);
    EXPECT_EQ(MainProcessPTR, prePlayBossOckStage);
    EXPECT_EQ(CDTrackNumber, 16);
    EXPECT_EQ(EndFlag, 0);
    EXPECT_EQ(BaseHeight, fixtures::DatasetBoss5Base);
    // The first buffer starts as the still picture and the second as the arena; the dissolve later
    // turns the first into the second.
    EXPECT_EQ(back1(), picture(fixtures::dataset_boss5_still));
    EXPECT_EQ(std::vector<unsigned char>(Back2PTR, Back2PTR + OckPixels), picture(fixtures::dataset_boss5_arena));
    const fixtures::TitleOrder order = fixtures::ock_order();
    EXPECT_TRUE(std::equal(order.x.begin(), order.x.end(), OckBackX));
    EXPECT_TRUE(std::equal(order.y.begin(), order.y.end(), OckBackY));

    beginIntro();
    ASSERT_NE(BossOckPTR, nullptr);
    EXPECT_EQ(EnemyList.head, BossOckPTR);
    const Ocking& b = *BossOckPTR;
    EXPECT_EQ(b.X, 323);
    EXPECT_EQ(b.Y, 169);
    EXPECT_EQ(b.Z, 364);
    EXPECT_EQ(b.HP, 300);
    EXPECT_EQ(b.CurState, 17);
    EXPECT_EQ(b.Flip, 1);
    EXPECT_EQ(b.Partner, PlayerCPUPTR);
    EXPECT_EQ(b.barShown, 0);
    // Slot 1 of each hero's state table is swapped for an event stand, which is how the heroes are
    // held during the intro. The dissolve test checks that the ordinary stands come back.
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
}

TEST_F(Boss5Stage, TheDissolveCopiesFiveHundredPixelsATickInTheFilesOrderAndEndsTheIntroAfter128Ticks)
{
    enterWith(true, false);
    beginIntro();
    ASSERT_NE(intro(), nullptr);
    // Step 14 is where the talk is over, so setting it with a zero counter starts the dissolve
    // from the first entry of the order.
    intro()->step = 14;
    intro()->counter = 0;
    ASSERT_EQ(introTick(64), 64);
    int wrong = 0;
    for (int i = 0; i < OckPixels; ++i) {
        const int at = OckBackY[i] * OckPictureWidth + OckBackX[i];
        // A pixel is wrong if it matches the arena before its turn or still differs after it. This
        // works only if the two pictures differ at every pixel. After 64 ticks of 500 pixels,
        // entries 0 to 31999 must match and the rest must not.
        wrong += (Back1PTR[at] == Back2PTR[at]) != (i < OckPixels / 2);
    }
    EXPECT_EQ(wrong, 0) << "after 64 ticks exactly the first half of the order is copied";
    // These 63 make 127 ticks in all, with the last 500 pixels still to copy; the single tick
    // after them ends the intro and also runs its way out.
    ASSERT_EQ(introTick(63), 63);
    EXPECT_EQ(introEnd(), OckPass::Go);
    introTick(1);
    EXPECT_EQ(introEnd(), OckPass::Done);
    EXPECT_EQ(std::memcmp(Back1PTR, Back2PTR, OckPixels), 0);
    EXPECT_EQ(intro(), nullptr);
    EXPECT_EQ(BossOckPTR->NextState, 2) << "the fight opens with the missile volley";
    EXPECT_EQ(BossOckPTR->barShown, 1);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand) << "the table of the hero out of play is given back too";
    EXPECT_EQ(MainProcessPTR, playBossOckStage);
}

TEST_F(Boss5Stage, AMissingOrImproperOrderFileEndsTheProgramWithItsMessage)
{
    enterWith(true, false);
    const fixtures::Bytes good = fixtures::title_order_file(fixtures::ock_order());
    fixtures::Bytes shortFile(good.begin(), good.end() - 1);
    fixtures::Bytes wideX = good;
    // Values are two bytes, low byte first: 0x40, 0x01 is 0x0140, or 320, one past the last
    // column, 319.
    wideX[0] = 0x40;  // x 320
    wideX[1] = 0x01;
    fixtures::Bytes negativeY = good;
    // All the x values come first, two bytes each, so the y values begin at twice OckPixels; 10
    // bytes further is the sixth y, and 0xFFFF read as a signed value is -1.
    negativeY[static_cast<size_t>(OckPixels) * 2 + 10] = 0xFF;  // y -1
    negativeY[static_cast<size_t>(OckPixels) * 2 + 11] = 0xFF;
    struct Case {
        const char* name;
        bool present;
        fixtures::Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"missing", false, {}, "Cannot Find ockxy.dat File!"},
        {"one byte short", true, shortFile, "ockxy.dat is not a proper data file!"},
        {"x 320", true, wideX, "ockxy.dat is not a proper data file!"},
        {"y -1", true, negativeY, "ockxy.dat is not a proper data file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case, so that "missing" really finds no file and no case reads the
        // bytes of the one before.
        std::filesystem::remove(orderFile());
        if (c.present) {
            ASSERT_TRUE(fixtures::archive_save(orderFile().string(), c.bytes));
        }
        // The loader ends the process, so it runs in a child process, where gtest checks exit code
        // 1 and matches the message on its error output.
        EXPECT_EXIT(loadOckOrder(), ::testing::ExitedWithCode(1), c.message);
    }
    ASSERT_TRUE(fixtures::archive_save(orderFile().string(), good));
}

TEST_F(Boss5Stage, AQuitConfirmedInTheIntroLeavesForTheTitleWithEverythingFreed)
{
    enterWith(true, false, "1000 press Esc\n1040 release Esc\n" + stagetest::stroke(1400, "Enter"));
    beginIntro();
    introTick(3000);
    ASSERT_EQ(introEnd(), OckPass::Quit);
    EXPECT_EQ(MainProcessPTR, FrontEnd.deletePlayer) << "not the fight step";
    EXPECT_EQ(BossOckPTR, nullptr);
    EXPECT_EQ(ControlList.head, nullptr);
    EXPECT_EQ(EnemyList.head, nullptr);
    // The casts let pointers to different element types share one loop. TearDown runs the delete
    // step again, so that step must accept them already null.
    for (const void* p : {static_cast<const void*>(Back1PTR), static_cast<const void*>(Back2PTR),
                          static_cast<const void*>(OckBackX), static_cast<const void*>(OckBackY)})
        EXPECT_EQ(p, nullptr);
}

TEST_F(Boss5Stage, LettersTypedInTheIntrosPauseAreNoCheatAndTheDeleteStepFreesAllWithoutSound)
{
    enterWith(true, false);
    beginIntro();
    introTick(2);
    press(kF12);
    introTick(1);
    release(kF12);
    introTick(1);
    ASSERT_EQ(PAUSEDFlag, 1);
    // Emptied first, so that a count of 0 afterwards speaks for the letters typed during the pause
    // alone.
    initCheatBuffer();
    const int counterBefore = intro()->counter;
    for (uint8_t letter : {34, 18, 30, 19}) {  // G E A R
        press(letter);
        introTick(1);
        release(letter);
        introTick(1);
    }
    EXPECT_EQ(CheatBufferCount, 0);
    EXPECT_EQ(intro()->counter, counterBefore) << "the intro's script stands still while paused";
    press(kF12);
    introTick(1);
    release(kF12);
    EXPECT_EQ(PAUSEDFlag, 0);

    ASSERT_EQ(SoundFlag, 0);
    deleteStage();
    deleteBossOckStage();
    EXPECT_EQ(Back1PTR, nullptr);
    EXPECT_EQ(Back2PTR, nullptr);
    EXPECT_EQ(OckBackX, nullptr);
    EXPECT_EQ(OckBackY, nullptr);
}

// From the shaft's hand-over through the intro's talk and dissolve, a seeded fight, the defeat and
// the end scene to the ending, which ends the program.
TEST_F(Boss5Stage, PlaysFromTheIntroThroughTheFightAndTheEndSceneToTheEnding)
{
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "two heroes" : "hero 1 alone");
        enterWith(true, both);
        beginIntro();
        ASSERT_TRUE(talkThroughIntro());
        // The dissolve needs 128 passes; 200 is only a ceiling, as introTick stops at the pass
        // that ends the intro.
        introTick(200);
        ASSERT_EQ(introEnd(), OckPass::Done);
        ASSERT_EQ(MainProcessPTR, playBossOckStage);
        EXPECT_EQ(std::memcmp(Back1PTR, Back2PTR, OckPixels), 0);

        beginFight();
        ASSERT_NE(script<BadakControl>(), nullptr);
        std::set<int> seen;
        const int played = seededFightFrames(3000, 5, seen);
        EXPECT_EQ(played, 3000);
        for (int state : {2, 5, 6, 7, 8})
            EXPECT_TRUE(seen.count(state)) << "state " << state;
        EXPECT_GE(seen.size(), 9u);
        std::string states;
        for (int s : seen)
            states += std::to_string(s) + " ";
        // Puts the visited states into the test report, which helps when a change in behaviour
        // sends the seeded fight another way.
        RecordProperty(both ? "states2" : "states1", states);
        ASSERT_EQ(fightEnd(), BossPass::Go);
        Ocking& b = *BossOckPTR;
        // Leaves the boss 3 of his 300 energy so that his defeat falls within the 4000 passes
        // below.
        b.phase = 1;
        b.HP = 3;
        for (int n = 0; n < 4000 && fightEnd() == BossPass::Go; ++n) {
            fightTick();
            // Lifts each hero back to at least 50 energy after every pass, so that a hero's defeat
            // does not end the fight first.
            keepHeroesAlive();
        }
        ASSERT_EQ(fightEnd(), BossPass::Leave);
        EXPECT_EQ(MainProcessPTR, playBossOckStageEnd);
        ASSERT_NE(Back1PTR, nullptr) << "the fight's way out frees nothing";

        beginOckEnd();
        // The dissolve had overwritten this buffer with the arena, so a match shows that the end
        // scene brought the still picture back.
        EXPECT_EQ(back1(), picture(fixtures::dataset_boss5_still)) << "the still picture again";
        EXPECT_EQ(PlayerCPUPTR->X, 125);
        EXPECT_EQ(PlayerCPUPTR->Y, 169);
        OckPass pass = OckPass::Go;
        for (int n = 0; n < 20000 && pass == OckPass::Go; ++n) {
            // Even passes press Enter and odd ones let it go, so the talk gets separate strokes
            // and not one long hold.
            n % 2 ? release(kEnter) : press(kEnter);
            pass = ockEndPass();
        }
        release(kEnter);
        ASSERT_EQ(pass, OckPass::Done);
        // Written before the ending steps run and removed after them, so the data directory is
        // left as it was for the next round.
        ASSERT_TRUE(fixtures::archive_save((stagetest::datasetDir() / "ZINDLE.DA6").string(), fixtures::fli_demo(4).file));
        EXPECT_EQ(endOckEnd(), 1);
        EXPECT_EQ(MainProcessPTR, playEnding);
        EXPECT_EQ(Back1PTR, nullptr);
        EXPECT_EQ(BossOckPTR, nullptr);
        // A step returns 1 to go on to the one in MainProcessPTR; the 0 from showEnding is what
        // stops the program.
        ASSERT_EQ(playEnding(), 1);
        EXPECT_EQ(MainProcessPTR, showEnding);
        EXPECT_EQ(showEnding(), 0) << "the program ends";
        std::filesystem::remove(stagetest::datasetDir() / "ZINDLE.DA6");
        // Called by hand so that the second round boots afresh; gtest calls it once more after the
        // test, so it must bear being run twice.
        TearDown();
    }
}

}  // namespace
