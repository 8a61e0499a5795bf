// Headless, on the synthetic data set: hero 1 on stage 3's conveyor strip is drawn over its
// shadow, carried along with the view following until the view stops at the map's end, and
// carried on out of the view into state 62. The frames hash the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/files/frames.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "platform/present/headless_presenter.h"
#include "tests/fixtures/art/play_look.h"
#include "tests/stages/stage_fixture.h"
#include "stages/stage_modules.h"

namespace {

using stagetest::FrameProbe;

// Where the hero is put on the strip, and where the view stops (the tile map's width less 324).
constexpr int StartX = fixtures::DatasetStripX + 300, StartY = fixtures::DatasetStripY + 8;
constexpr int ViewStop = fixtures::DatasetStageWidth * 16 - 324;
constexpr int StoryLastFrame = 700;

class HeroOnStage : public stagetest::StageTest {
 protected:
  // What one frame of the loop left for drawing: the hero and the view after the hero's step.
  struct Shot {
    int x, y, z, floor, stateCount, viewX, viewY;
    char state;
  };
  struct Run {
    std::vector<uint64_t> hashes;
    std::vector<Shot> shots;
    int leftAt = -1;         // first frame in state 62
    bool drawn = false;      // body and shadow where the second frame said
  };

  unsigned char window(int x, int y) { return VirtualBuffer[y * SCREEN_STRIDE + x]; }

  Run play()
  {
    Run run;
    boot();
    stagetest::buildHeroes(true, false);
    // A way in without a gate to walk out of, so that no gate steers the hero.
    StartPoint = 3;
    stagetest::loadAndInit(loadStage3);
    PlayerCPU* hero = PlayerCPUPTR;
    // The stage put the hero at that way's start point; the test moves it onto the strip.
    EXPECT_EQ(hero->X, 1097);
    EXPECT_EQ(hero->Y, 1048);
    hero->initPosition(StartX, StartY);
    hero->InAir = 0;  // only the stand state of the keys' movement settles a hero
    ViewX = StartX - 160;
    ViewY = StartY + hero->ViewOffsetY - 100;
    ControlList.addControl(new FrameProbe([&](int frame) {
      const PlayerCPU& h = *PlayerCPUPTR;
      run.hashes.push_back(pc::frame_hash(pc::video_frame()));
      // The buffer holds the previous frame's picture: check it against what that frame left.
      if (frame == 3) {
        const Shot& s = run.shots.back();
        const int feet = BaseHeight + s.y - s.z - s.viewY;
        const int shadowRow = BaseHeight + s.y - s.floor - 2 - s.viewY;
        const int head = window(s.x - s.viewX - 2, feet - 38);
        run.drawn = head >= fixtures::look::CPUHead && head <= fixtures::look::CPUHead + 3 &&  // the hero's head
                    window(s.x - s.viewX, shadowRow + 3) == 1 + ((247 + (s.stateCount & 1)) & 1);
      }
      run.shots.push_back({h.X, h.Y, h.Z, h.FloorHeight, h.StateCount, ViewX, ViewY, h.CurState});
      if (run.leftAt < 0 && h.CurState == 62) run.leftAt = frame;
      if (frame == StoryLastFrame || (run.leftAt > 0 && frame == run.leftAt + 5)) NextStage = 3;
    }));
    EXPECT_EQ((*MainProcessPTR)(), 1);
    TearDown();
    return run;
  }
};

TEST_F(HeroOnStage, AHeroOnAConveyorIsCarriedOutOfTheViewTheSameWayEveryRun)
{
    const Run first = play();
    ASSERT_GT(first.shots.size(), 10u);
    EXPECT_TRUE(first.drawn) << "the hero stands over its shadow";
    // Carried 3 pixels a tick from the first step (the stage's first picture runs one); the
    // view follows.
    EXPECT_EQ(first.shots[0].x, StartX + 6);
    EXPECT_EQ(first.shots[9].x, first.shots[0].x + 27);
    EXPECT_GT(first.shots[100].viewX, first.shots[0].viewX + 200);
    // The view stops at the map's end; the hero is carried on, out of it, into state 62.
    ASSERT_GT(first.leftAt, 0);
    const Shot& left = first.shots[static_cast<size_t>(first.leftAt - 1)];
    EXPECT_EQ(left.viewX, ViewStop);
    EXPECT_GT(left.x, ViewStop + 370);
    EXPECT_LE(left.x, ViewStop + 373);
    EXPECT_EQ(left.state, 62);
    EXPECT_NE(first.shots[static_cast<size_t>(first.leftAt - 2)].state, 62);

    const Run second = play();
    EXPECT_EQ(second.hashes, first.hashes);
}

// Every level of both heroes loads into the fixed pools with a frame for every number the
// states show, and each level looks different.
TEST_F(HeroOnStage, EveryLevelsGraphicsFitThePoolsAndShowTheLevel)
{
    boot();
    std::vector<uint64_t> looks;
    for (int index : {1, 2})
        for (char level : {char{1}, char{2}, char{3}, char{4}, char{5}, SpecialLevel}) {
            SCOPED_TRACE(testing::Message() << "hero " << index << " level " << int(level));
            loadHeroGraphics(index, level);
            EXPECT_EQ(frameCount(index == 1 ? static_cast<const void*>(Player1FrameInfo) : Player2FrameInfo),
                      index == 1 ? 3228 : 3035);
            std::fill_n(VirtualBuffer - VIRTUAL_BUFFER_OFFSET, SCREEN_BUFFER_SIZE, 0);
            ViewX = ViewY = 0;
            (index == 1 ? showPlayer1Frame : showPlayer2Frame)(160, 120, 0);
            uint64_t h = 1469598103934665603ull;
            for (int y = 60; y < 130; ++y)
                for (int x = 140; x < 180; ++x) h = (h ^ window(x, y)) * 1099511628211ull;
            looks.push_back(h);
        }
    std::sort(looks.begin(), looks.end());
    EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end());
}

}  // namespace
