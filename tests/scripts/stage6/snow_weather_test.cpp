// Stage 6's snowfall and footprints, driven call by call on the bare stage with real heroes: when
// bands are made and where, how they fall by the weather, and the prints behind each hero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "scripts/stage6/snow_weather.h"
#include "tests/scripts/script_fixture.h"

namespace {

using scripttest::ScriptFixture;

// The tests share one bare stage and drive the weather controller, single bands or the print
// controllers by calling process() directly. The effect list itself is not run, so bands and
// prints made by a controller stay where they were created and can be measured. Weather, save
// flags, view and hero state are globals, so each test sets the ones it depends on.
class SnowWeather : public ScriptFixture {
 protected:
  void SetUp() override
  {
    enterBare(6, true, true, 400, 1100, 440, 1130);
    EffectList.delList();
    ViewX = 240;
    ViewY = 800;  // far enough above the heroes that a new band starts above height 300
  }
  // Runs the controller n ticks and gives back the bands it made, in order.
  static std::vector<Snow_St6*> spawn(Snow_Control& control, int n)
  {
    for (int i = 0; i < n; ++i) control.process();
    return members<Snow_St6>(EffectList);
  }
};

TEST_F(SnowWeather, BandsComeEveryPeriodRoundTheFourQuadrantsNearerBandsBigger)
{
  struct Case {
    char weather;
    int period;
  };
  for (Case c : {Case{1, 30}, Case{2, 5}, Case{3, 5}}) {
    SCOPED_TRACE(static_cast<int>(c.weather));
    EffectList.delList();
    Stage6SAVE[14] = 1;  // no change of weather
    Snow_Control control(0);
    EXPECT_EQ(WeatherByControl, 0);
    EXPECT_TRUE(spawn(control, 100).empty()) << "no snow at first";
    // The weather has to be set after construction, because a new controller puts it back to 0.
    WeatherByControl = c.weather;
    control.counter = 0;
    srand(7);
    std::vector<Snow_St6*> bands = spawn(control, 1);
    EXPECT_EQ(bands.size(), 1u) << "a band at counter 0";
    bands = spawn(control, c.period - 1);
    EXPECT_EQ(bands.size(), 1u);
    // The calls since the reset add up to 1 + (period - 1) + 7 * period = 8 * period, giving bands
    // at counters 0 to 7 * period. With period 30 the counter passes 200, where the weather could
    // turn if Stage6SAVE[14] were 0.
    bands = spawn(control, 7 * c.period);
    ASSERT_EQ(bands.size(), 8u);
    // With ViewX 240 and the heroes on rows 1100 and 1130 the reference point is (400, 1115).
    const int refX = ViewX + 160, refY = (1100 + 1130) / 2;
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      const Snow_St6& b = *bands[i];
      const int q = i % 4;
      // Up-left, down-right, down-left, up-right.
      EXPECT_EQ(q == 0 || q == 2 ? b.X <= refX : b.X >= refX, true);
      EXPECT_EQ(q == 0 || q == 3 ? b.Y <= refY : b.Y >= refY, true);
      EXPECT_EQ((refX - b.X) % 6, 0);
      EXPECT_LT(std::abs(b.X - refX), 300);
      EXPECT_LT(std::abs(b.Y - refY), 50);
      // For reference row 1115, rows from 1131 give size 2, rows 1108 to 1130 size 1, and rows up
      // to 1107 size 0.
      EXPECT_EQ(b.Size, b.Y > refY + 15 ? 2 : b.Y > refY - 8 ? 1 : 0);
      EXPECT_EQ(b.Height, BaseHeight + b.Y - ViewY + 50 + (getZHeight(b.X, b.Y) >> 4));
    }
  }
}

TEST_F(SnowWeather, WithOneHeroTheReferenceRowIsItsOwn)
{
  CPUIsLive = 0;
  Snow_Control control(0);
  WeatherByControl = 2;
  Stage6SAVE[14] = 1;
  // Twenty calls at period 5 give four bands, one for each quadrant.
  for (Snow_St6* b : spawn(control, 20)) EXPECT_LT(std::abs(b->Y - 1130), 50);
}

TEST_F(SnowWeather, TheWeatherTurnsAtRandomOnlyOnMultiplesOf200OnceTheFirstPileIsDown)
{
  for (char pileStands : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(pileStands));
    Stage6SAVE[14] = pileStands;
    Snow_Control control(0);
    WeatherByControl = 1;
    srand(3);
    int changes = 0;
    for (int i = 0; i < 40000; ++i) {
      const char before = WeatherByControl;
      // Read before process(), which advances the counter.
      const int counter = control.counter;
      control.process();
      if (WeatherByControl != before) {
        ++changes;
        EXPECT_EQ(counter % 200, 0);
        // Counter 200 gives weather 3, 400 gives 2 and 600 gives 1. A turn to the weather already
        // in force is not counted as a change.
        EXPECT_EQ(WeatherByControl, counter % 3 + 1);
      }
      // Keeps bands from piling up over the 40000 calls.
      if (i % 1000 == 0) EffectList.delList();
    }
    if (pileStands)
      EXPECT_EQ(changes, 0);
    else
      EXPECT_GT(changes, 0);
  }
}

TEST_F(SnowWeather, ABandFallsByTheWeatherAndGoesBelowHeight300OrFarAboveTheView)
{
  struct Case {
    char weather, size;
    int frame, dx, dHeightIn6;
  };
  // The slowest fall is 2 in six calls, so one call alone could not tell the cases apart.
  const Case cases[] = {
      {0, 0, 11, 0, 0},   {1, 0, 11, 0, -2}, {1, 1, 12, 0, -3},   {1, 2, 13, 0, -6},
      {2, 0, 14, -6, -6}, {2, 2, 16, -18, -18}, {3, 1, 18, 12, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.weather) << "/" << static_cast<int>(c.size));
    WeatherByControl = c.weather;
    Snow_St6 band(500, 1100, c.size);
    const int height = band.Height, phase = band.Phase[0];
    for (int i = 0; i < 6; ++i) EXPECT_EQ(band.process(), 1);
    EXPECT_EQ(band.CurFrame, c.frame);
    EXPECT_EQ(band.X, 500 + c.dx);
    EXPECT_EQ(band.Height, height + c.dHeightIn6);
    EXPECT_EQ(band.Phase[0], c.weather == 0 ? phase : (phase + 6) % 200) << "a still band does not sway";
  }
  WeatherByControl = 2;
  Snow_St6 low(500, 1100, 0);
  // At one unit a call the band reaches 300 and is kept, then 299 and is dropped.
  low.Height = 301;
  EXPECT_EQ(low.process(), 1);
  EXPECT_EQ(low.process(), 0) << "below 300";
  Snow_St6 high(500, 1100, 0);
  high.Height = 600;
  EXPECT_EQ(high.process(), 1);
  ViewY = high.Y + BaseHeight - high.Height + 599;  // the view went down, the band's top row now lies 599 rows above it
  EXPECT_EQ(high.process(), 0);
}

TEST_F(SnowWeather, EachHeroLeavesPrintsAtItsOwnTicksOfEachStepState)
{
  struct Case {
    int hero;
    char state;
    int period, first, second;
  };
  const Case cases[] = {
      {1, 2, 30, 6, 22},  {1, 76, 30, 6, 22},  {1, 3, 30, 6, 20},  {1, 18, 23, 11, 0},
      {2, 2, 44, 14, 35}, {2, 76, 44, 14, 35}, {2, 3, 44, 13, 35}, {2, 18, 32, 9, 27},
      {1, 1, 30, -1, -1}, {2, 10, 44, -1, -1},
  };
  Snow_StepPrints_Control one(1), two(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hero << "/" << static_cast<int>(c.state));
    Player& p = *hero(c.hero).object;
    Player& other = *hero(3 - c.hero).object;
    // State 1 leaves no prints, so whatever the two controllers make comes from the hero under
    // test.
    other.CurState = 1;
    p.CurState = c.state;
    p.Z = 20;
    p.Flip = 1;
    std::vector<std::pair<int, int>> prints;  // (tick, draw row)
    // Two full periods show that the print ticks repeat as ActCount runs on.
    for (int t = 0; t < 2 * c.period; ++t) {
      p.ActCount = t;
      EffectList.delList();
      one.process();
      two.process();
      for (Snow_StepPrints* s : members<Snow_StepPrints>(EffectList)) {
        EXPECT_EQ(s->X, p.X);
        EXPECT_EQ(s->Y, p.Y - 8);
        EXPECT_EQ(s->Flip, 1);
        prints.push_back({t, s->DrawRow});
      }
    }
    std::vector<std::pair<int, int>> expected;
    if (c.first >= 0) {
      for (int k = 0; k < 2; ++k) {
        const int a = k * c.period + c.first, b = k * c.period + c.second;
        const std::pair<int, int> firstPrint{a, p.Y + 2 - 20 + BaseHeight - 2};
        const std::pair<int, int> secondPrint{b, p.Y - 2 - 20 + BaseHeight - 2};
        // Prints are collected in tick order. Hero 1 in state 18 has its second print at tick 0
        // and its first at 11, so the pair is swapped.
        if (a < b) {
          expected.push_back(firstPrint);
          expected.push_back(secondPrint);
        } else {
          expected.push_back(secondPrint);
          expected.push_back(firstPrint);
        }
      }
    }
    EXPECT_EQ(prints, expected);
    p.CurState = 1;
  }
  CPUIsLive = 0;
  PlayerCPUPTR->CurState = 2;
  // State 2 at tick 6 would give hero 1 a print, so only CPUIsLive can hold it back.
  PlayerCPUPTR->ActCount = 6;
  EffectList.delList();
  one.process();
  EXPECT_EQ(EffectList.head, nullptr) << "a hero out of play leaves none";
}

TEST_F(SnowWeather, APrintFadesOver140TicksAndGroundWithWarp60TakesNone)
{
  // The second argument sets the draw row (1200 - 2), the fourth the ground row (1100 - 8).
  Snow_StepPrints print(500, 1200, 1, 1100);
  EXPECT_EQ(print.Y, 1092);
  EXPECT_EQ(print.DrawRow, 1198);
  std::vector<int> frames;
  int ticks = 0;
  // The limit ends the loop if the print never expires.
  while (print.process() == 1 && ticks < 1000) {
    frames.push_back(print.CurFrame);
    ++ticks;
  }
  ASSERT_EQ(ticks, 140);
  EXPECT_EQ(frames[0], 21);
  EXPECT_EQ(frames[99], 21);
  EXPECT_EQ(frames[100], 23);
  EXPECT_EQ(frames[119], 23);
  EXPECT_EQ(frames[120], 25);
  EXPECT_EQ(frames[139], 25);

  // The attribute sits above the two low bits. The cell is looked up by ground row 1100, not draw
  // row 1200, and must be marked before the print is built.
  zCell(500 / 8, 1100 / 8)->Attr = 60 << 2;
  Snow_StepPrints none(500, 1200, 0, 1100);
  EXPECT_EQ(none.CurFrame, 0);
  EXPECT_EQ(none.process(), 0);
}

}  // namespace
