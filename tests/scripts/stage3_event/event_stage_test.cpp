// The event stage as a stage: what its load step reads, the camera of its two rooms, its ways
// out (won, game over), and whole runs from stage 3's door through the glass, the meeting room
// and the final wave back into stage 3.
#include <gtest/gtest.h>

#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/audio/sound_effects.h"
#include "engine/maps/zmap.h"
#include "frontend/flow/game_over.h"
#include "scripts/kit/script_slots.h"
#include "scripts/stage3/stage3_door.h"
#include "tests/fixtures/dataset/stages/dataset_stage3_event.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/scripts/stage3_event/event_fixture.h"
#include "stages/stage_modules.h"
#include "world/stage_table.h"

namespace {

using eventtest::EventStageFixture;
using EventStage = EventStageFixture;

TEST_F(EventStage, TheLoadReadsItsOwnEntriesAndTheGlassSoundOnlyWithSound)
{
    for (bool sound : {false, true}) {
        withSound = sound;
        WavSlot[98] = -7;
        enterEvent(true, false);
        EXPECT_EQ(BaseHeight, fixtures::DatasetEventBase);
        EXPECT_EQ(getZHeight(1200, 350), fixtures::DatasetEventMeetingRoom.height);
        EXPECT_EQ(frameCount(Enemy6FrameInfo), fixtures::DatasetEventPuppetFrames);
        EXPECT_EQ(frameCount(FontFrameInfo), fixtures::DatasetEventFontFrames);
        EXPECT_EQ(fixtures::Bytes(Palette, Palette + 768), fixtures::dataset_archive(1)[21]);
        if (sound)
            EXPECT_GE(WavSlot[98], 0);
        else
            EXPECT_EQ(WavSlot[98], -7);
        TearDown();
    }
}

TEST_F(EventStage, TheHeroesStartAtTheGlassAndTheViewStaysLeftOfTheMeetingRoom)
{
    enterEvent(true, true);
    EXPECT_EQ(std::make_pair(PlayerCPUPTR->X, PlayerCPUPTR->Y), std::make_pair(300, 388));
    EXPECT_EQ(std::make_pair(PlayerFANPTR->X, PlayerFANPTR->Y), std::make_pair(300, 388));
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(145, 200));
    EXPECT_EQ(std::make_pair(NowRoom, EventOVERFlag), std::make_pair(char(0), char(0)));
    EXPECT_EQ(count<CtrRoom_St3>(ControlList), 1);
    // Both heroes at the room's right end: the camera would follow them further.
    PlayerCPUPTR->initPosition(596, 414);
    PlayerFANPTR->initPosition(596, 404);
    tick(30);
    EXPECT_EQ(ViewX, 277);
}

TEST_F(EventStage, TheEndOfTheWaveLeavesForStageThreeAtItsThirdEntry)
{
    enterEvent(true, true);
    PlayerCPUPTR->Flip = 1;
    PlayerFANPTR->Flip = 0;
    Stage3SAVE[11] = 1;
    tick();
    EventOVERFlag = 1;
    tick();
    EXPECT_EQ(end(), StagePass::Leave);
    EXPECT_EQ(MainProcessPTR, &loadStage3);
    EXPECT_EQ(StartPoint, 3);
    EXPECT_EQ(Stage3SAVE[11], 0);
    EXPECT_EQ(std::make_pair(PlayerCPUPTR->Flip, PlayerFANPTR->Flip), std::make_pair(char(0), char(1)));
}

// Game over in the event stage frees the glass sound once: a second visit gets the same sample
// number back, and a sample that failed to load frees nobody else's.
TEST_F(EventStage, GameOverFreesTheGlassSoundOnce)
{
    withSound = true;
    enterEvent(true, false);
    const int loaded = WavSlot[98];
    ASSERT_GE(loaded, 0);
    tick();
    CPUIsLive = 0;
    tick();
    ASSERT_EQ(end(), StagePass::GameOver);
    EXPECT_EQ(MainProcessPTR, &gameOver);
    EXPECT_EQ(WavSlot[98], -1);
    deleteStage();

    CPUIsLive = 1;
    enter(stage3EventModule());
    EXPECT_EQ(WavSlot[98], loaded);
    WavSlot[98] = -1;  // as if the load had failed
    tick();
    CPUIsLive = 0;
    tick();
    ASSERT_EQ(end(), StagePass::GameOver);
    EXPECT_EQ(WavSlot[98], -1);
    deleteStage();
    CPUIsLive = 1;
    enter(stage3EventModule());
    EXPECT_NE(WavSlot[98], loaded);  // the first sample is still held
    WavSlot[98] = loaded;
}

// The heroes' energy is topped up every tick: the run is about the wave's end, not a fight
// the scripted heroes could lose.
class KeepHeroesUp : public Enemycontrol {
public:
    char process() override
    {
        for (Player* p : {static_cast<Player*>(PlayerCPUPTR), static_cast<Player*>(PlayerFANPTR)})
            if (p != nullptr) {
                p->Energy = p->MaxEnergy;
                p->HP = 0;  // no damage pending
            }
        return 1;
    }
};

struct Party {
    bool two, oldMan;
};
class EventStageRun : public EventStage, public testing::WithParamInterface<Party> {};
INSTANTIATE_TEST_SUITE_P(Parties, EventStageRun,
                         testing::Values(Party{true, true}, Party{true, false}, Party{false, true}, Party{false, false}));

TEST_P(EventStageRun, FromTheDoorOverTheGlassThroughTheSceneAndTheWaveBackToStageThree)
{
    const Party p = GetParam();
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, p.two);
    initCurStateFuncPTR();
    resetStageFlags();
    Stage1SAVE[14] = p.oldMan ? 0 : 1;
    StartPoint = 0;
    enter(3);
    // The door has let a hero through.
    ChangeStageToEvent = 1;
    tick();
    ASSERT_EQ(end(), StagePass::Leave);
    ASSERT_EQ(MainProcessPTR, ProcessPTR[11]);
    EXPECT_EQ(StartPoint, 0);

    enter(stage3EventModule());
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(145, 200));
    for (const eventtest::Tile& t : eventtest::GlassPath) ASSERT_TRUE(hopAll(t.c, t.r)) << t.c << "," << t.r;
    putInAir(1, 300, 128);
    if (p.two) putInAir(2, 320, 128);
    ASSERT_TRUE(tickUntil([] { return NowRoom == 2; }, 100));
    EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(1080, 200));

    ASSERT_TRUE(pressUntil([] { return scene() == nullptr; }, 8000));
    ASSERT_EQ(count<Control2EventStage3>(ControlList), 1);
    ControlList.addControl(new KeepHeroesUp);
    for (int slot : {1, 6, 11, 12, 15, 16}) ASSERT_TRUE(defeat(slot, 4000) || lose(slot)) << slot;
    int ticks = 0;
    while (end() == StagePass::Go && ticks < 400) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 202);
    EXPECT_EQ(end(), StagePass::Leave);
    EXPECT_EQ(MainProcessPTR, &loadStage3);
    EXPECT_EQ(StartPoint, 3);
    EXPECT_EQ(Stage3SAVE[11], 0);

    // Stage 3 now builds its return scene instead of the closed door.
    enter(3);
    EXPECT_EQ(count<ControlEvent3_3>(EffectList), 1);
    EXPECT_EQ(count<ControlEvent3OpenDoor>(EffectList), 0);
}

}  // namespace
