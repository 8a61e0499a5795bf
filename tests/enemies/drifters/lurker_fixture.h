// Ground for the stage-4 lurker and banana tests: the kit's floor and heroes, plus enemy frame
// sets 6 and 7 with the hot spot of the kit's frames and the move bytes their flights read.
#pragma once

#include <vector>

#include "engine/files/frames.h"
#include "tests/enemies/kit_fixture.h"

namespace enemytest {

class LurkerTest : public KitTest {
 protected:
  static constexpr int kStrikeStep = 3;  // x step of every strike frame
  void SetUp() override {
    KitTest::SetUp();
    std::vector<fixtures::Frame> six(190);
    for (int f = 0; f < 190; ++f) {
      six[static_cast<size_t>(f)].parts = {{0, 0, 0}, {1, kHotDx, kHotDy}};
      if (f >= 137) six[static_cast<size_t>(f)].moveX = kStrikeStep;
    }
    std::vector<fixtures::Frame> seven(331);
    for (int f = 0; f < 331; ++f) {
      fixtures::Frame& fr = seven[static_cast<size_t>(f)];
      fr.parts = {{0, 0, 0}};
      // The banana's flight: 2 pixels a frame forward, up 4 a frame for six frames, down again.
      if (f >= 16 && f <= 38) fr.moveX = 2;
      if (f >= 16 && f <= 21) fr.moveY = -4;
      if (f >= 22 && f <= 27) fr.moveY = 4;
    }
    archive(3, {fixtures::mfm_frame_set(six), fixtures::mfm_frame_set(seven)});
    loadMFMFrames2(0, &Enemy6FrameInfo, &Enemy6Frame);
    loadMFMFrames2(1, &Enemy7FrameInfo, &Enemy7Frame);
  }
  void TearDown() override {
    freeEnemy6Frames();
    freeEnemy7Frames();
    KitTest::TearDown();
  }
  int lastSound() { return playing(Channel); }
};

}  // namespace enemytest
