// Stage 3's factory floor: the arrow signs ride their belts in loops (slide, tumble off, start
// again at the class's restart point), stand still under the pause while the wheels keep blinking,
// and the upper floor brings its three soldiers once, when the first hero stands up there.
#include "scripts/stage3/conveyor_arrows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "enemies/soldiers/trans1.h"
#include "heroes/items/timed_items.h"
#include "heroes/player.h"
#include "tests/scripts/script_fixture.h"
#include "objects/machines/respawner.h"
#include "world/stage_state.h"

namespace {

// Pictures as runs "frame x count".
struct Runs {
  std::string text;
  int last = -1, n = 0;
  void add(int frame)
  {
    if (frame != last) flush();
    last = frame;
    ++n;
  }
  void flush()
  {
    if (n > 0) text += (text.empty() ? "" : " ") + std::to_string(last) + "x" + std::to_string(n);
    n = 0;
  }
};

bool onRestartPoint(const ConveyArrowSt3& a)
{
  return a.FixedDrawX == a.RestartX * 256 && a.FixedDrawY == a.RestartY * 256 && a.DrawX == a.RestartX &&
         a.DrawY == a.RestartY && a.PathTicks == 0;
}

// Ticks until the arrow is put back on its restart point; the ticks taken (0: not within the
// limit), the pictures on the way in `runs`.
int untilRestart(ConveyArrowSt3& arrow, std::string* runs = nullptr, int limit = 2000)
{
  Runs seen;
  for (int i = 1; i <= limit; ++i) {
    const int x = arrow.FixedDrawX, y = arrow.FixedDrawY;
    arrow.process();
    seen.add(arrow.CurFrame);
    // Put back there in this tick, not just standing there.
    if (onRestartPoint(arrow) && (arrow.FixedDrawX != x || arrow.FixedDrawY != y)) {
      seen.flush();
      if (runs != nullptr) *runs = seen.text;
      return i;
    }
  }
  return 0;
}

class ConveyArrows : public testing::Test {
 protected:
  void SetUp() override { PauseFlag = 0; }
  void TearDown() override { PauseFlag = 0; }
};

TEST_F(ConveyArrows, Class1SlidesUpItsBeltThenTumblesOffAndStartsAgainAtItsRestartPoint)
{
  ConveyArrow1_St3 arrow(480, 953, 701, 5);  // on the restart point itself
  EXPECT_EQ(std::vector<int>({arrow.StepX, arrow.StepY, arrow.CurFrame, arrow.ArrowPhase}),
            std::vector<int>({320, -160, 11, 1}));
  // 1.25 pixels right and 0.625 up a tick along the belt.
  for (int i = 0; i < 8; ++i) arrow.process();
  EXPECT_EQ(std::vector<int>({arrow.DrawX, arrow.DrawY}), std::vector<int>({490, 696}));

  // From the restart point: 290 ticks bring it to 842, past the belt's end at 841, which the
  // 291st finds; the tumble's pictures last 7 ticks, the fifth showing as 17 from its 33rd tick;
  // the tick after the 41st puts it back on the restart point showing 11.
  ConveyArrow1_St3 fresh(480, 953, 701, 5);
  std::string runs;
  EXPECT_EQ(untilRestart(fresh, &runs), 291 + 41 + 1);
  EXPECT_EQ(runs, "11x291 12x7 13x7 14x7 15x7 16x5 17x8 11x1");
  EXPECT_EQ(std::vector<int>({fresh.CurFrame, fresh.ArrowPhase}), std::vector<int>({11, 1}));
  // ... and the loop repeats tick for tick.
  EXPECT_EQ(untilRestart(fresh, &runs), 291 + 41 + 1);
  EXPECT_EQ(runs, "11x291 12x7 13x7 14x7 15x7 16x5 17x8 11x1");
}

TEST_F(ConveyArrows, TumblingYMovesOnlyOnTicksWhoseGateBitIsClear)
{
  struct Case {
    const char* name;
    std::unique_ptr<ConveyArrowSt3> arrow;
    int gate;
    int openMoves;  // of the 20 ticks, at least
  };
  std::vector<Case> cases;
  cases.push_back({"class 1 tumble, bit 4", std::make_unique<ConveyArrow1_St3>(830, 953, 700, 5), 4, 6});
  cases.push_back({"class 2 tumble, bit 4", std::make_unique<ConveyArrow2_St3>(550, 1041, 846, 3), 4, 6});
  cases.push_back({"class 3 tumble, bit 2", std::make_unique<ConveyArrow3_St3>(1169, 1, 753, 5), 2, 6});
  cases.push_back({"class 4 drop, bit 4", std::make_unique<ConveyArrow4_St3>(1241, 1, 986, 7), 4, 6});
  cases.push_back({"class 5 climb, every tick", std::make_unique<ConveyArrow5_St3>(1314, 1, 1021, 7), 0, 20});
  cases.back().arrow->ArrowPhase = 1;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConveyArrowSt3& a = *c.arrow;
    while (a.PathTicks == 0) a.process();  // into the tumble, one tick done
    // Over three poses: y never moves on a closed gate, and does on open ones.
    int movedOpen = 0;
    for (int i = 0; i < 20; ++i) {
      const int ticks = a.PathTicks, y = a.FixedDrawY;
      a.process();
      if ((ticks & c.gate) != 0)
        EXPECT_EQ(a.FixedDrawY, y) << "tick " << ticks;
      else
        movedOpen += a.FixedDrawY != y;
    }
    EXPECT_GE(movedOpen, c.openMoves);
  }
}

TEST_F(ConveyArrows, ThirdsTruncateBeforeTheyAreDoubled)
{
  // Class 1 at speed 5: the tumble's second picture moves 2 * (320 / 3) = 212, not 213; its
  // first moves y by -160 / 3 = -53 toward zero.
  ConveyArrow1_St3 arrow(842, 953, 700, 5);
  arrow.process();  // the slide finds it past its end
  int x = arrow.FixedDrawX, y = arrow.FixedDrawY;
  arrow.process();
  EXPECT_EQ(std::vector<int>({arrow.FixedDrawX - x, arrow.FixedDrawY - y}), std::vector<int>({320, -53}));
  while (arrow.PathTicks < 7) arrow.process();
  x = arrow.FixedDrawX;
  arrow.process();
  EXPECT_EQ(arrow.FixedDrawX - x, 212);
}

TEST_F(ConveyArrows, EveryClassPlacedAnywhereJoinsItsLoopAndRepeatsIt)
{
  struct Case {
    const char* name;
    std::unique_ptr<ConveyArrowSt3> arrow;
    const char* loop;  // from the tick after a restart to the next restart tick
  };
  std::vector<Case> cases;
  // Class 2 at 0.75 pixels a tick reaches 558 in 150 ticks, and its first tumbling picture is
  // 11 again; class 3 tumbles onto its belt (30.57 pixels) and slides the rest to 1602; classes
  // 4 and 5 climb back on and slide flat, then drop off in 17 ticks.
  cases.push_back({"class 2", std::make_unique<ConveyArrow2_St3>(445, 1041, 946, 3),
                   "11x157 12x6 13x6 14x6 15x6 16x4 17x7 11x1"});
  cases.push_back({"class 3", std::make_unique<ConveyArrow3_St3>(1568, 1, 1154, 5),
                   "24x7 23x7 22x7 21x7 20x7 19x7 18x322 24x1"});
  cases.push_back({"class 4", std::make_unique<ConveyArrow4_St3>(1226, 1, 986, 7), "13x6 14x63 15x5 16x4 17x8 13x1"});
  cases.push_back({"class 5", std::make_unique<ConveyArrow5_St3>(1409, 1, 1021, 7),
                   "30x4 29x4 28x4 27x4 26x4 25x4 11x4 12x4 13x4 14x61 15x5 16x4 17x8 30x1"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConveyArrowSt3& a = *c.arrow;
    ASSERT_GT(untilRestart(a), 0);
    std::string first, second;
    const int period = untilRestart(a, &first);
    EXPECT_EQ(first, c.loop);
    EXPECT_EQ(untilRestart(a, &second), period);
    EXPECT_EQ(second, first);
  }
}

TEST_F(ConveyArrows, UnderThePauseArrowsStandStillWhileTheWheelsKeepBlinking)
{
  std::vector<std::unique_ptr<ConveyArrowSt3>> arrows;
  arrows.push_back(std::make_unique<ConveyArrow1_St3>(480, 953, 702, 5));
  arrows.push_back(std::make_unique<ConveyArrow2_St3>(445, 1041, 846, 3));
  arrows.push_back(std::make_unique<ConveyArrow3_St3>(1168, 1, 754, 5));
  arrows.push_back(std::make_unique<ConveyArrow4_St3>(1151, 1, 986, 7));
  arrows.push_back(std::make_unique<ConveyArrow5_St3>(1324, 1, 1021, 7));
  BackCircle wheel(1224, 1088, 995, 3, 31, 0);
  auto state = [&] {
    std::vector<int> s;
    for (auto& a : arrows)
      s.insert(s.end(), {a->DrawX, a->DrawY, a->FixedDrawX, a->FixedDrawY, a->PathTicks, a->ArrowPhase, a->CurFrame});
    return s;
  };
  // Caught in the middle of their paths, tumbling or sliding.
  for (int i = 0; i < 170; ++i)
    for (auto& a : arrows) a->process();
  const std::vector<int> before = state();

  PauseFlag = 1;
  std::vector<int> wheelFrames;
  for (int i = 0; i < 12; ++i) {
    for (auto& a : arrows) EXPECT_EQ(a->process(), 1);
    wheel.process();
    wheelFrames.push_back(wheel.CurFrame);
  }
  EXPECT_EQ(state(), before);
  EXPECT_EQ(wheelFrames, std::vector<int>({31, 31, 31, 32, 32, 32, 31, 31, 31, 32, 32, 32}));

  PauseFlag = 0;
  for (auto& a : arrows) a->process();
  const std::vector<int> after = state();
  for (std::size_t i = 0; i < arrows.size(); ++i)
    EXPECT_NE(std::vector<int>(after.begin() + 7 * i, after.begin() + 7 * i + 4),
              std::vector<int>(before.begin() + 7 * i, before.begin() + 7 * i + 4))
        << "arrow class " << i + 1 << " moves again";
}

using UpperFloor = scripttest::ScriptFixture;

TEST_F(UpperFloor, TheFirstHeroUpThereBringsThreeSoldiersOnce)
{
  struct Case {
    const char* name;
    bool cpu, fan;
    int x1, y1, x2, y2;
    bool fires;
  };
  for (const Case& c : {Case{"hero 1 up, hero 2 below", true, true, 2100, 880, 1000, 1100, true},
                        Case{"hero 1 below, hero 2 up", true, true, 1000, 1100, 2300, 850, true},
                        Case{"both up in the same tick", true, true, 2100, 880, 2200, 860, true},
                        Case{"hero 2 alone, up", false, true, 0, 0, 2060, 889, true},
                        Case{"at the stairs' edge", true, true, 2055, 880, 1000, 1100, false},
                        Case{"on the lower floor", true, true, 2100, 890, 2200, 900, false}}) {
    SCOPED_TRACE(c.name);
    enterBare(3, c.cpu, c.fan, c.x1, c.y1, c.x2, c.y2);
    ControlList.addControl(new Control1Stage3);
    tick();
    EXPECT_EQ(count<Control1Stage3>(ControlList), c.fires ? 0 : 1);
    std::vector<int> xs;
    for (ControlTrans1* r : members<ControlTrans1>(ControlList)) {
      xs.push_back(std::get<0>(r->stored));
      // Down to depth 872, a 150-row lane, no slot; the warning comes at once.
      EXPECT_EQ(std::make_tuple(std::get<1>(r->stored), std::get<2>(r->stored), std::get<3>(r->stored),
                                std::get<8>(r->stored), std::get<9>(r->stored)),
                std::make_tuple(872, 800, 950, 0, static_cast<char>(2)));
    }
    EXPECT_EQ(xs, c.fires ? std::vector<int>({2122, 2173, 2283}) : std::vector<int>());
    // Each soldier follows its warning at once; nobody brings more.
    tick(40);
    std::vector<int> variants;
    for (Trans1* t : members<Trans1>(EnemyList)) variants.push_back(t->Variant);
    EXPECT_EQ(variants, c.fires ? std::vector<int>({2, 2, 2}) : std::vector<int>());
    EXPECT_EQ(count<ControlTrans1>(ControlList), 0);
    TearDown();
  }
}

// The whole stage as a new game enters it: the placed arrows ride their belts, stand still while
// a hero's time clock stops the world and move on after it, and the wheels never stop.
TEST_F(UpperFloor, OnTheEnteredStageTheArrowsStopWithTimeAndTheWheelsTurnOn)
{
  boot();
  stagetest::buildHeroes(true, false);
  resetStageFlags();
  StartPoint = 0;
  enter(3);
  tick();
  const std::vector<ConveyArrowSt3*> arrows = members<ConveyArrowSt3>(EffectList);
  const std::vector<BackCircle*> wheels = members<BackCircle>(EffectList);
  ASSERT_EQ(arrows.size(), 21u);
  ASSERT_EQ(wheels.size(), 10u);
  EXPECT_EQ(count<Control1Stage3>(ControlList), 1);  // the heroes start on the lower floor
  auto arrowState = [&] {
    std::vector<int> s;
    for (ConveyArrowSt3* a : arrows) s.insert(s.end(), {a->FixedDrawX, a->FixedDrawY, a->CurFrame});
    return s;
  };
  // Every wheel shows each of its two pictures within two of its periods (8 ticks at most).
  auto bothPictures = [&] {
    std::vector<std::vector<bool>> seen(wheels.size(), std::vector<bool>(2));
    for (int t = 0; t < 17; ++t) {
      tick();
      for (std::size_t i = 0; i < wheels.size(); ++i) seen[i][wheels[i]->CurFrame - wheels[i]->FirstFrame] = true;
    }
    for (const auto& w : seen) EXPECT_EQ(w, std::vector<bool>({true, true}));
  };

  std::vector<int> before = arrowState();
  bothPictures();
  std::vector<int> moving = arrowState();
  for (std::size_t i = 0; i < arrows.size(); ++i)
    EXPECT_NE(moving[3 * i], before[3 * i]) << "arrow " << i << " rides on";

  PlayerCPUPTR->ItemTimeList.addItemtime(new Timeclocktime(PlayerCPUPTR));
  tick(2);
  ASSERT_EQ(PauseFlag, 1);
  before = arrowState();
  bothPictures();
  EXPECT_EQ(arrowState(), before);

  ASSERT_TRUE([&] {
    for (int i = 0; i < 3000 && PauseFlag != 0; ++i) tick();
    return PauseFlag == 0;
  }());
  tick(2);
  moving = arrowState();
  for (std::size_t i = 0; i < arrows.size(); ++i)
    EXPECT_NE(std::vector<int>(moving.begin() + 3 * i, moving.begin() + 3 * i + 2),
              std::vector<int>(before.begin() + 3 * i, before.begin() + 3 * i + 2))
        << "arrow " << i << " rides on after the clock";
}

}  // namespace
