// The data set's disc with the stage's own track and the level-up jingles made long. The data
// set's tracks last a second, and the stage loop starts its track again each time it runs out, on
// the tick counter the jingle's wait reads too. Real stage tracks outlast the jingle by far, and
// a real jingle lasts its seven seconds: these tracks last ten.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/cd_audio.h"
#include "engine/system/run_settings.h"
#include "platform/devices/cdrom.h"
#include "tests/fixtures/files/disc_writer.h"
#include "tests/fixtures/dataset/stages/game_dataset.h"

namespace hero_test {

class LongStageTrackDisc {
 public:
  ~LongStageTrackDisc() { std::filesystem::remove_all(dir_); }

  // Puts the disc in the drive in place of the data set's and starts the CD music on it.
  void insert()
  {
    std::filesystem::create_directories(dir_);
    std::vector<fixtures::DiscTrack> tracks = fixtures::dataset_disc_tracks();
    for (int track : {static_cast<int>(CDTrackNumber), 8, 9}) tracks[static_cast<size_t>(track - 1)].sectors = 75 * 10;
    const std::string sheet = fixtures::disc_save(dir_.string(), "LONG", tracks);
    cdRelease();
    ASSERT_TRUE(pc::cdrom().insert(sheet));
    startCDAudio();
    ASSERT_EQ(CDMusicFlag, 1);
  }

 private:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("zindle-long-track-" + std::to_string(::getpid()));
};

}  // namespace hero_test
