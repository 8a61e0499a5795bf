// Knock-downs and throws that are still in the air on their fall tick drop from there; the drop's
// landing is the flight's landing, so a body whose fall-tick frame lifts it comes to rest, lies
// its count and dies or gets up, instead of dropping again on that tick for ever.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/keys/key2.h"
#include "enemies/monitor/monitor.h"
#include "enemies/roaches/roach.h"
#include "engine/files/frames.h"
#include "engine/maps/zmap.h"
#include "tests/enemies/kit_fixture.h"

namespace {

using enemytest::KitTest;

constexpr char Dead = 81;

struct FlightCase {
  const char* name;
  std::function<Enemy*()> make;
  bool secondSet;  // the class draws from frame set 2
  char state;
  int firstFrame, fallTick;
  char dropState;
  bool beaten;
};

class FallTickLanding : public KitTest, public testing::WithParamInterface<FlightCase> {
 protected:
  void TearDown() override
  {
    freeEnemy2Frames();
    KitTest::TearDown();
  }
  // The flight's first frame lifts the body 4 pixels, so it is still up on its fall tick, whose
  // frame lifts it 2 more.
  void liftFrames(const FlightCase& c)
  {
    std::vector<fixtures::Frame> frames(enemytest::kFrames);
    for (fixtures::Frame& f : frames) f.parts = {{0, 0, 0}, {1, enemytest::kHotDx, enemytest::kHotDy}};
    frames[static_cast<size_t>(c.firstFrame)].moveY = -4;
    frames[static_cast<size_t>(c.firstFrame + c.fallTick)].moveY = -2;
    archive(3, {fixtures::mfm_frame_set(frames)});
    if (c.secondSet) {
      freeEnemy2Frames();
      loadMFMFrames2(0, &Enemy2FrameInfo, &Enemy2Frame);
    } else {
      freeEnemy1Frames();
      loadMFMFrames2(0, &Enemy1FrameInfo, &Enemy1Frame);
    }
  }
};

TEST_P(FallTickLanding, ComesToRestAndDiesOrGetsUp)
{
  const FlightCase& c = GetParam();
  heroOne(100, 300);
  liftFrames(c);
  Enemy* e = c.make();
  e->Flip = 0;
  e->Z = e->FloorHeight = getZHeight(e->X, e->Y);
  e->CurState = c.state;
  e->StateTime = 0;
  if (c.beaten) e->HP = 0;
  bool dropped = false;
  int ticks = 0;
  for (; ticks < 250 && e != nullptr && (e->CurState == c.state || e->CurState == c.dropState); ++ticks) {
    ASSERT_TRUE(tick(e));
    dropped = dropped || e->CurState == c.dropState;
  }
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(dropped) << "the fall tick found it in the air";
  EXPECT_LT(ticks, 250) << "still in state " << int(e->CurState);
  if (c.beaten)
    EXPECT_EQ(e->CurState, Dead);
  else
    EXPECT_NE(e->CurState, Dead);
  delete e;
}

Enemy* key2() { return new Key2(320, 100, 0, 7, 0); }
Enemy* roach() { return new Roach(320, 100, 0, 1, 1, 4, 0); }
Enemy* monitor() { return new Monitor(320, 100, 0, 1); }

// The drop states: the key's and the monitor's fall (2, 6), the roach's drop (8).
INSTANTIATE_TEST_SUITE_P(
    Enemies, FallTickLanding,
    testing::Values(FlightCase{"KeyKnockedDown", key2, false, 54, 703, 21, 2, false},
                    FlightCase{"KeyKnockedDownBeaten", key2, false, 54, 703, 21, 2, true},
                    FlightCase{"KeyThrownBack", key2, false, 70, 929, 18, 2, true},
                    FlightCase{"KeyThrownUp", key2, false, 79, 1133, 30, 2, false},
                    FlightCase{"RoachKnockedDown", roach, false, 52, 291, 22, 8, false},
                    FlightCase{"RoachThrownBack", roach, false, 70, 483, 15, 8, true},
                    FlightCase{"RoachThrownUp", roach, false, 79, 850, 35, 8, false},
                    FlightCase{"MonitorKnockedDown", monitor, true, 52, 591, 10, 6, true},
                    FlightCase{"MonitorThrownBack", monitor, true, 70, 854, 16, 6, false},
                    FlightCase{"MonitorThrownUp", monitor, true, 79, 1039, 27, 6, true}),
    [](const testing::TestParamInfo<FlightCase>& p) { return std::string(p.param.name); });

}  // namespace
