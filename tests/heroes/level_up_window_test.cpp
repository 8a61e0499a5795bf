// The level-up show in the SDL window on a private X display, with its jingle played through a
// real SDL audio device: SDL's disk driver, which writes what the device is fed to a file. Hero 1
// reaches its gem target on stage 3's course with the CD music on; the caption, the gems and the
// bursts appear round the hero while the stage stands still, the jingle's track reaches the
// device, and the next level's hero stands once the jingle has been stopped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/cd_audio.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "platform/devices/cdrom.h"
#include "platform/present/sdl_presenter.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"
#include "tests/heroes/long_stage_track.h"
#include "tests/stages/stage_window.h"
#include "stages/stage_modules.h"

namespace {

constexpr int StartX = 300, StartY = fixtures::DatasetCourseY + 40;
constexpr int JingleTrack = 8;

class LevelUpWindow : public stagetest::StageWindowTest {
 protected:
  void SetUp() override
  {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound_.c_str(), 1);
    StageWindowTest::SetUp();
  }
  void TearDown() override
  {
    StageWindowTest::TearDown();
    MusicVolume = 0;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(sound_);
  }

  // Stereo frames the device was fed that carry `track`'s tone (the data set's disc tells its
  // tracks apart by their samples: left = track * 256 + sector, right = -left), at the drive's
  // volume.
  int framesOfTrack(int track) const
  {
    std::vector<int16_t> samples;
    if (FILE* f = std::fopen(sound_.c_str(), "rb")) {
      int16_t chunk[4096];
      size_t n;
      while ((n = std::fread(chunk, sizeof chunk[0], 4096, f)) > 0) samples.insert(samples.end(), chunk, chunk + n);
      std::fclose(f);
    }
    const int volume = pc::cdrom().volume();
    const int low = track * 256 * volume / 255, high = (track * 256 + 255) * volume / 255;
    int frames = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
      frames += samples[i] != 0 && samples[i] >= low && samples[i] <= high && samples[i + 1] == -samples[i];
    return frames;
  }

  hero_test::LongStageTrackDisc disc_;
  std::string sound_ = (std::filesystem::temp_directory_path() / ("zindle-level-up-sound-" + std::to_string(getpid()))).string();
};

TEST_F(LevelUpWindow, TheShowIsSeenAndTheJingleReachesTheAudioDevice)
{
  ASSERT_TRUE(pc::sdl_has_audio_device(*presenter_)) << "SDL's disk audio driver did not open";
  stagetest::buildHeroes(true, false);
  StartPoint = 3;  // a way in without a gate to walk out of
  stagetest::loadAndInit(loadStage3);
  MusicVolume = 192;  // the loudest the options allow: the drive plays at full volume
  disc_.insert();
  initCurStateFuncPTR();
  PlayerCPUPTR->initPosition(StartX, StartY);
  ViewX = StartX - 160;
  ViewY = StartY + PlayerCPUPTR->ViewOffsetY - 100;
  const int jingleBefore = framesOfTrack(JingleTrack);

  xdisplay::Screenshot atStart, inShow;
  int showFrame = 0, standFrame = 0, screenX = 0, screenY = 0;
  uint64_t showUs = 0, standUs = 0;
  bool pausedThroughout = true;
  ControlList.addControl(new stagetest::FrameProbe([&](int frame) {
    const PlayerCPU& hero = *PlayerCPUPTR;
    if (frame == 30) PlayerCPUPTR->Gems = PlayerCPUPTR->NextLevelGem;
    if (showFrame == 0 && hero.CurState == 63) {
      showFrame = frame;
      showUs = pc_time_us();
      atStart = photograph();
      screenX = hero.X - ViewX;
      screenY = hero.Y + BaseHeight - hero.Z - ViewY;
    }
    if (showFrame != 0 && standFrame == 0) {
      pausedThroughout = pausedThroughout && (hero.CurState != 63 || PauseFlag == 1);
      if (frame == showFrame + 90) inShow = photograph();
      if (hero.Level == 2 && hero.CurState == 1) {
        standFrame = frame;
        standUs = pc_time_us();
      }
    }
    if ((standFrame != 0 && frame == standFrame + 10) || frame == 1500) NextStage = 3;
  }));
  ASSERT_EQ((*MainProcessPTR)(), 1);

  ASSERT_GT(showFrame, 0) << "the show never began";
  ASSERT_GT(standFrame, 0) << "the next level's hero never stood";
  EXPECT_TRUE(pausedThroughout);
  // The show holds its last pose until the seven-second jingle has been stopped.
  EXPECT_GT((standUs - showUs) / 1e6, 7.0);
  ASSERT_GT(inShow.width, 0);
  // The caption above the hero and the bursts round it, on a stage that stands still.
  EXPECT_GT(xdisplay::changed_in(atStart, inShow, screenX - 80, screenY - 100, screenX + 80, screenY + 30), 500)
      << "the window shows the show";
  // The device was fed the jingle's track for most of its seven seconds.
  EXPECT_GT(framesOfTrack(JingleTrack) - jingleBefore, 44100 * 5) << "the jingle reached the audio device";
}

}  // namespace
