#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "bosses/boss1.h"
#include "bosses/boss1_arena.h"
#include "bosses/boss1_scripts.h"
#include "bosses/boss_modules.h"
#include "bosses/boss_stage.h"
#include "enemies/enemy_info.h"
#include "engine/audio/cd_audio.h"
#include "engine/input/keyboard.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "frontend/flow/game_flow.h"
#include "heroes/hero_states.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "sound/kmx_mixer.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/engine/actor_fakes.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"

namespace {

using bosstest::BossFixture;
using bosstest::buildHeroes;

using bosstest::kEnter, bosstest::kEsc, bosstest::kF8, bosstest::kF12;

class Boss1Stage : public BossFixture {
protected:
    // Enter at every balloon until the intro hands the heroes back (the boss jumps).
    void talkThrough()
    {
        for (int t = 0; t < 6000 && ControlList.head != nullptr && dynamic_cast<BossStage1Control*>(ControlList.head);
             ++t) {
            if (t % 12 == 0)
                press(kEnter);
            else if (t % 12 == 6)
                release(kEnter);
            ASSERT_EQ(tick(), 1);
        }
        ASSERT_NE(boss(), nullptr);
    }
};

TEST_F(Boss1Stage, FromTheGateThroughTheTalkTheFightAndTheEndToStage3)
{
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two heroes" : "one hero");
        boot();
        buildHeroes(true, two);
        Stage2SAVE[41] = 1;
        enter();
        EXPECT_EQ(CDTrackNumber, 5);
        Boss1* b = boss();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->CurState, 23);
        talkThrough();
        ASSERT_EQ(end(), BossPass::Go);
        EXPECT_EQ(BossScrollFlag, 1);
        // Two minions come from their respawners.
        tick(40);
        EXPECT_EQ(enemyInfoSlot(1)->alive, 1);
        EXPECT_EQ(enemyInfoSlot(2)->alive, 1);

        // The fight under seeded random keys; the heroes are kept alive so the boss goes on.
        std::srand(7);
        std::set<int> seen;
        const uint8_t keys[] = {P1LeftKey, P1RightKey, P1UpKey, P1DownKey, P1AttackKey, P1JumpKey};
        for (int f = 0; f < 2000 && boss(); ++f) {
            uint8_t k = keys[std::rand() % 6];
            if (f % 4 == 0)
                press(k);
            ASSERT_EQ(tick(), 1);
            if (f % 4 == 2)
                release(k);
            if (CPUIsLive)
                PlayerCPUPTR->Energy = std::max(PlayerCPUPTR->Energy, 50);
            if (FANIsLive)
                PlayerFANPTR->Energy = std::max(PlayerFANPTR->Energy, 50);
            ASSERT_TRUE(isBoss1State(boss()->CurState)) << "state " << int(boss()->CurState) << " at frame " << f;
            seen.insert(boss()->CurState);
        }
        // It jumped, crushed its target, recovered and was knocked down.
        for (int s : {18, 12, 13, 54})
            EXPECT_TRUE(seen.count(s)) << s << " of " << testing::PrintToString(seen);
        ASSERT_NE(boss(), nullptr);
        boss()->HP = 0;
        // The death, the poses, the gem shower (collected here at once) and the fade.
        for (int t = 0; t < 3000 && end() == BossPass::Go; ++t) {
            for (Itemactor* i = ItemList.head; i != nullptr; i = i->next)
                i->X = CPUIsLive ? PlayerCPUPTR->X : PlayerFANPTR->X;
            tick();
        }
        ASSERT_EQ(end(), BossPass::Leave);
        EXPECT_EQ(MainProcessPTR, ProcessPTR[6]);
        EXPECT_EQ(StartPoint, 0);
        EXPECT_EQ(Stage2SAVE[41], 0);
        EXPECT_EQ(PlayerCPUPTR->Flip, 0);
        if (two) {
            EXPECT_EQ(PlayerFANPTR->Flip, 1);
        }
        EXPECT_EQ(EnemyList.head, nullptr);
        EXPECT_FALSE(pc::cdrom().playing());
        // Stage 3 loads and starts from its first entry.
        ASSERT_EQ((*MainProcessPTR)(), 1);
        ASSERT_EQ((*MainProcessPTR)(), 1);
        EXPECT_EQ(MainProcessPTR, playStage3);
        EXPECT_EQ(CurStage, 3);
        TearDown();
    }
}

TEST_F(Boss1Stage, TheQuitPromptLeadsToTheTitleAndBothHeroesOutLeadToTheGameOver)
{
    // F12 and Esc in one frame open the prompt; its own loop reads Enter, which says YES.
    boot("1000 press F12\n1000 press Esc\n1040 release F12\n1045 release Esc\n" + stagetest::stroke(1400, "Enter"));
    buildHeroes(true, false);
    enter();
    bool bothFlags = false;
    for (int t = 0; t < 2000 && end() == BossPass::Go; ++t) {
        tick();
        bothFlags = bothFlags || (PAUSEDFlag == 1 && EXITFlag == 1);
    }
    EXPECT_TRUE(bothFlags);
    ASSERT_EQ(end(), BossPass::Quit);
    EXPECT_EQ(MainProcessPTR, FrontEnd.deletePlayer);
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, initVESAMode);  // on to the title
    TearDown();

    // Enter held lets the game-over screen go on to the logo.
    boot("100 press Enter\n");
    buildHeroes(true, false);
    startSound();
    enter();
    tick(5);
    playSound(77);
    fakes::Log.clear();
    EffectList.addActor(new fakes::FakeEffect({"later list"}));
    PlayerCPUPTR->Energy = 0;
    CPUIsLive = 0;
    tick();
    ASSERT_EQ(end(), BossPass::GameOver);
    // The frame stopped after the view function: the effect list did not run.
    EXPECT_TRUE(fakes::Log.empty());
    EXPECT_EQ(MainProcessPTR, ProcessPTR[30]);
    EXPECT_EQ(WavSlot[77], -1);
    EXPECT_EQ(WavSlot[78], -1);
    for (int c = 0; c < 16; ++c)
        EXPECT_FALSE(KMXGetChannel(static_cast<uint8_t>(c))->playing) << "channel " << c;
    // The game-over screen draws over the scene with the stage's samples gone, then the logo.
    ASSERT_EQ((*MainProcessPTR)(), 1);
    EXPECT_EQ(MainProcessPTR, loadLogo);
}

TEST_F(Boss1Stage, F8RevivesOnlyInATwoPlayerGameWhileThePartnerHasLives)
{
    struct Case {
        bool two;
        int partnerLives;
        bool revived;
    };
    for (Case c : {Case{false, 3, false}, Case{true, 0, false}, Case{true, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.two << " " << c.partnerLives);
        boot();
        buildHeroes(true, true);
        PlayMODE = c.two ? 2 : 1;
        enter();
        tick(3);
        CPUIsLive = 0;
        PlayerFAN::PlayerNumber = c.partnerLives;
        press(kF8);
        tick();
        release(kF8);
        EXPECT_EQ(CPUIsLive == 1, c.revived);
        EXPECT_EQ(checkKey(kF8), 0);  // consumed in every case
        TearDown();
    }
}

TEST_F(Boss1Stage, LoadAndDeleteStepsFillAndFreeTheStagesSamples)
{
    boot();
    buildHeroes(true, false);
    startSound();
    WavSlot[77] = WavSlot[78] = -1;
    enter();
    EXPECT_GE(WavSlot[77], 0);
    EXPECT_GE(WavSlot[78], 0);
    const int first = WavSlot[77];
    registerEnemyInfo(5, boss());
    deleteBoss1Stage();
    EXPECT_EQ(WavSlot[77], -1);
    EXPECT_EQ(WavSlot[78], -1);
    EXPECT_EQ(enemyInfoSlot(5)->alive, 0);
    // The library's slot is free again: the next sample takes it.
    enter();
    EXPECT_EQ(WavSlot[77], first);
    deleteBoss1Stage();
    TearDown();

    boot();
    buildHeroes(true, false);
    WavSlot[77] = WavSlot[78] = -1;
    enter();  // without sound nothing is loaded
    EXPECT_EQ(WavSlot[77], -1);
    EXPECT_EQ(WavSlot[78], -1);
}

TEST_F(Boss1Stage, BossSetPalWritesOneDacEntry)
{
    boot();
    BossSetPal(200, 10, 20, 30);
    pc_outb(0x3C7, 200);
    EXPECT_EQ(pc_inb(0x3C9), 10);
    EXPECT_EQ(pc_inb(0x3C9), 20);
    EXPECT_EQ(pc_inb(0x3C9), 30);
}

}  // namespace

namespace {

using bosstest::BossFixture;

class Boss1Music : public BossFixture {};

// Seek and play of the stage's track, counted from the drive's requests.
int plays(int track)
{
    int n = 0;
    for (auto [command, t] : stagetest::cdAudioCommands())
        n += command == 132 && t == track;
    return n;
}

TEST_F(Boss1Music, TheTrackStartsAgainOnTheFirstFrameAfterItsLengthAlsoOnADiscEndingWithIt)
{
    for (bool shortDisc : {false, true}) {
        SCOPED_TRACE(shortDisc);
        boot();
        if (shortDisc) {
            // Tracks 1 to 5 only: track 5's length runs to the lead-out.
            std::vector<fixtures::DiscTrack> tracks = fixtures::dataset_disc_tracks();
            tracks.resize(5);
            cdRelease();
            ASSERT_TRUE(pc::cdrom().insert(fixtures::disc_save(stagetest::datasetDir().string(), "SHORT", tracks)));
            startCDAudio();
            ASSERT_EQ(CdData.HighestTrack, 5);
        }
        bosstest::buildHeroes(true, false);
        enter();
        EXPECT_EQ(CDTrackNumber, 5);  // the init step takes the track from the stage's row
        ASSERT_EQ(cdTrackTicks(5), 60);
        std::vector<int> ticks;
        ControlList.addControl(new stagetest::FrameProbe([&](int) { ticks.push_back(CurTimeCount); }));
        tick(1);
        const int before = plays(5);
        EXPECT_GE(before, 1);
        tick(70);
        EXPECT_EQ(plays(5), before + 1);
        bool restarted = false;
        for (size_t i = 1; i < ticks.size(); ++i)
            if (ticks[i] < ticks[i - 1]) {
                restarted = true;
                EXPECT_EQ(ticks[i - 1], 60);
            }
        EXPECT_TRUE(restarted);
        TearDown();
    }
}

TEST_F(Boss1Music, F4LetsASecondPlayerJoinOnlyWhereTheRowAllowsIt)
{
    for (bool join : {false, true}) {
        SCOPED_TRACE(join);
        boot();
        bosstest::buildHeroes(true, false);
        BossStageRow row = bossStageRow(1);
        row.joinKey = join;  // as the boss-3 row
        enter(row);
        // Without the intro, which holds the heroes (no one joins a scene).
        ControlList.delList();
        initCurStateFuncPTR();
        tick(3);
        press(0x3E);
        tick();
        release(0x3E);
        EXPECT_EQ(PlayMODE, join ? 2 : 1);
        EXPECT_EQ(checkKey(0x3E), 0);
        TearDown();
    }
}

}  // namespace
