// A game from the first stage to the title's return, headless and in process: the test calls each
// screen state itself and keeps the trace, the pictures' hashes, the mixer's channels and the CD
// drive's requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_effects.h"
#include "frontend/flow/game_flow.h"
#include "frontend/flow/stage_services.h"
#include "platform/present/headless_presenter.h"
#include "sound/kmx_mixer.h"
#include "tests/engine/actor_fakes.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"

namespace {

using stagetest::FrameProbe;
using stagetest::stroke;

// Hero 1 walking right two pixels a frame; the camera follows it as it would a real hero.
class WalkingCPU : public fakes::FakeCPU {
public:
    char process() override
    {
        X += 2;
        return 1;
    }
};

// Stage 1's frames run from about 460 ms, stage 2's from about 4.7 s. F12 after well over 200
// frames, the extra-life word typed into the pause, F12 again; in stage 2, Esc and Enter (YES).
std::string gameScript()
{
    std::string script = stroke(4000, "F12");
    int t = 4000;
    for (const char* letter : {"R", "E", "B", "O", "O", "T", "S"})
        script += stroke(t += 50, letter);
    return script + stroke(4500, "F12") + stroke(6500, "Esc") + stroke(6600, "Enter");
}

struct GameRun {
    std::vector<std::string> trace;
    std::vector<uint64_t> hashes;  // the picture after every frame
    int stage1Frames = 0, stage2Frames = 0;
    int firstViewX = 0, lastViewX = 0, widestViewX = 0;
    bool stageSampleOnChannel = false, channelsSilentAfterQuit = true;
    std::vector<std::pair<int, int>> cd;
};

class GameRunTest : public stagetest::StageTest {
protected:
    GameRun play()
    {
        boot(gameScript());
        startSound();
        std::memset(WarpStage, 0, sizeof WarpStage);
        WarpPosition = 0;
        PlayerCPU::PlayPosition = 1;
        PlayerCPUPTR = NextPlayerCPUPTR = new WalkingCPU;
        CPUIsLive = 1;
        PlayerCPU::PlayerNumber = 3;
        PlayMODE = 1;
        StartPoint = 0;
        pc::cdrom().clear_requests();

        const std::map<char (*)(), std::string> names = {
            {loadStage1, "loadStage1"}, {initStage1, "initStage1"},     {playStage1, "playStage1"},
            {loadStage2, "loadStage2"}, {initStage2, "initStage2"},     {playStage2, "playStage2"},
            {deletePlayer, "deletePlayer"}, {initVESAMode, "initVESAMode"}, {loadTitle, "loadTitle"},
        };
        GameRun run;
        MainProcessPTR = loadStage1;
        while (run.trace.size() < 12) {
            auto name = names.find(MainProcessPTR);
            run.trace.push_back(name == names.end() ? "?" : name->second);
            if (MainProcessPTR == loadTitle || name == names.end())
                break;
            if (MainProcessPTR == playStage1)
                ControlList.addControl(new FrameProbe([&run](int frame) { stage1Frame(run, frame); }));
            if (MainProcessPTR == playStage2)
                ControlList.addControl(new FrameProbe([&run](int frame) {
                    run.stage2Frames = frame;
                    run.hashes.push_back(pc::frame_hash(pc::video_frame()));
                }));
            if ((*MainProcessPTR)() != 1)
                break;
        }
        for (uint8_t c = 0; c < 16; ++c)
            run.channelsSilentAfterQuit = run.channelsSilentAfterQuit && !KMXGetChannel(c)->playing;
        run.cd = stagetest::cdAudioCommands();
        return run;
    }

    static void stage1Frame(GameRun& run, int frame)
    {
        run.stage1Frames = frame;
        run.hashes.push_back(pc::frame_hash(pc::video_frame()));
        if (frame == 1)
            run.firstViewX = ViewX;
        run.widestViewX = std::max(run.widestViewX, ViewX);
        if (frame == 100) {
            // One of the stage's own samples, as the stage's objects play them.
            playChSound(46, 1);
            const KMXChannel* channel = KMXGetChannel(1);
            run.stageSampleOnChannel = channel->playing && WavSlot[46] >= 0;
        }
        // Well after the pause: the way to stage 2 opens.
        if (uint64_t ms = pc::now_ns() / 1000000; ms > 4600 && NextStage == 0) {
            run.lastViewX = ViewX;
            NextStage = 4;
        }
    }
};

TEST_F(GameRunTest, FromStageOneThroughStageTwoToTheQuitAndBackToTheVesaScreen)
{
    const GameRun run = play();
    EXPECT_EQ(run.trace, (std::vector<std::string>{"loadStage1", "initStage1", "playStage1", "loadStage2",
                                                   "initStage2", "playStage2", "deletePlayer", "initVESAMode",
                                                   "loadTitle"}));
    EXPECT_GE(run.stage1Frames, 200);
    EXPECT_GT(run.stage2Frames, 30);
    // The view followed the walk and stopped at the map's edge at the latest.
    EXPECT_GT(run.lastViewX, run.firstViewX + 200);
    EXPECT_LE(run.widestViewX, fixtures::DatasetStageWidth * 16 - 324);
    // REBOOTS typed while paused: one life more. Leaving for stage 2 opens stage 1's warp position.
    EXPECT_EQ(PlayerCPU::PlayerNumber, 4);
    EXPECT_EQ(WarpStage[1].Unlocked, 1);
    EXPECT_EQ(WarpPosition, 0);
    EXPECT_EQ(PlayerCPUPTR, nullptr);
    EXPECT_TRUE(run.stageSampleOnChannel);
    EXPECT_TRUE(run.channelsSilentAfterQuit);
    EXPECT_EQ(pc::video_frame().mode, 0x101);

    // Stage 1's track 3 from its start, restarted at its length and stopped on the way out; then
    // stage 2's track 4, stopped at the quit.
    ASSERT_GE(run.cd.size(), 4u);
    EXPECT_EQ(run.cd.front(), (std::pair{131, 3}));
    EXPECT_EQ(run.cd.back(), (std::pair{133, 0}));
    std::vector<std::pair<int, int>> plays;
    for (const auto& request : run.cd)
        if (request.first == 132 && (plays.empty() || plays.back() != request))
            plays.push_back(request);
    EXPECT_EQ(plays, (std::vector<std::pair<int, int>>{{132, 3}, {132, 4}}));
    int stage1Plays = 0;
    for (const auto& request : run.cd)
        stage1Plays += request == std::pair{132, 3};
    EXPECT_GE(stage1Plays, 4);  // more than three seconds of a one-second track

    TearDown();
    const GameRun again = play();
    EXPECT_EQ(again.trace, run.trace);
    EXPECT_EQ(again.cd, run.cd);
    ASSERT_EQ(again.hashes.size(), run.hashes.size());
    EXPECT_TRUE(again.hashes == run.hashes) << "the same input gives the same pictures";
    EXPECT_NE(run.hashes.front(), run.hashes[run.stage1Frames - 1]) << "the walk shows";
}

}  // namespace
