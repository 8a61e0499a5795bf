// The electric-fence arena: how the fence throws heroes and watched enemies back, the test run,
// the four waves and the end, driven call by call with the slots freed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "enemies/drifters/diod.h"
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "engine/video/screen.h"
#include "scripts/stage2/gauntlet.h"
#include "tests/scripts/script_fixture.h"
#include "world/effects/pang_effects.h"
#include "world/effects/signs.h"

namespace {

using scripttest::ScriptFixture;

// Calls process() on a Control2Stage2 that is in no list; one call both guards the fence and moves
// the phases on. The fence tests place an actor, make one call and compare state, facing, push and
// flash. The wave test counts calls and ends a wave by clearing the alive marks of slots 11 to 14.
// The brawler test adds tick() so that its enemy really flies and lands. The fixture owns the
// controller and keeps in seen how many flashes were already reported.
class Gauntlet : public ScriptFixture {
 protected:
  void TearDown() override
  {
    // Released first, while the world that the base class takes down is still there.
    gauntlet.reset();
    ScriptFixture::TearDown();
  }
  void build(bool two = false)
  {
    enterBare(2, true, two);
    gauntlet = std::make_unique<Control2Stage2>(11, 12, 13, 14);
  }
  // The first sprites of the flashes added since the last call, in order.
  std::vector<int> newFlashes()
  {
    std::vector<int> out;
    const auto all = members<EffectElecWall>(EffectList);
    // Relies on new flashes being added at the end of the list. Without ticks the list only grows;
    // if flashes have left it since, new ones can be missed, and seen just follows the smaller
    // size.
    for (size_t i = seen; i < all.size(); ++i) out.push_back(all[i]->CurFrame);
    seen = all.size();
    return out;
  }
  static void place(Realactor& a, int x, int y)
  {
    a.X = x, a.Y = y;
    // Positions have 256 steps to a pixel, so x 650 is also stored as 166400. The tests read the
    // fence's push from these fields, which is why both forms must agree at the start.
    a.FixedX = x * 256, a.FixedY = y * 256;
  }
  // Only the alive marks go; the enemies stay in EnemyList, so the wave test can total them at the
  // end.
  static void freeSlots()
  {
    for (int slot = 11; slot <= 14; ++slot) EnemyInfo[slot].alive = 0;
  }
  std::unique_ptr<Control2Stage2> gauntlet;
  size_t seen = 0;
};

TEST_F(Gauntlet, TheFenceThrowsAHeroBackByTheSideItTouches)
{
  struct Case {
    const char* what;
    int x, d;
    bool energy;
    int state, stateTime, flip, dy, flash;  // state 1 and flash 0: untouched
  };
  // Neighbouring rows pin the borders: depth 928 is still the top and 929 is band 0, 940 is band 0
  // and 941 band 1, 968 is band 2 and 969 band 3. In band 2, x 569 is thrown and 570 is not.
  // Without energy the hero is still flashed, turned and pushed, but keeps his state and loses
  // nothing.
  const Case cases[] = {
      {"top, left half", 650, 928, true, 70, 0, 1, 2, 220},
      {"top, right half", 671, 920, true, 70, 0, 0, 2, 220},
      {"bottom", 700, 997, true, 69, 0, 0, -2, 244},
      {"band 0 left", 596, 929, true, 15, 17, 1, 0, 260},
      {"band 0 right", 744, 940, true, 15, 17, 0, 0, 228},
      {"band 1 left", 579, 941, true, 15, 17, 1, 0, 260},
      {"band 2 left", 569, 955, true, 15, 17, 1, 0, 252},
      {"band 2 right", 776, 968, true, 15, 17, 0, 0, 236},
      {"band 3 right", 763, 969, true, 15, 17, 0, 0, 236},
      {"band 4 left", 596, 996, true, 15, 17, 1, 0, 252},
      {"inside band 2", 570, 960, true, 1, 5, 0, 0, 0},
      {"inside band 4", 743, 990, true, 1, 5, 0, 0, 0},
      {"top without energy", 650, 928, false, 1, 5, 1, 2, 220},
      {"bottom without energy", 650, 1000, false, 1, 5, 1, -2, 244},
      {"side without energy", 596, 935, false, 1, 5, 1, 0, 260},
  };
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player& h = *PlayerCPUPTR;
    place(h, c.x, c.d);
    h.Energy = c.energy ? 50 : 0;
    // Starting from 0 makes the loss of 2 readable as -2.
    h.HP = 0;
    h.EnergyLossFlag = 0;
    h.CurState = 1;
    h.StateTime = 5;
    h.Flip = 0;
    gauntlet->process();
    const bool hit = c.flash != 0;
    EXPECT_EQ(h.CurState, c.state);
    EXPECT_EQ(h.StateTime, c.stateTime);
    EXPECT_EQ(h.Flip, c.flip);
    EXPECT_EQ(h.FixedY - c.d * 256, c.dy * 256);
    // A side throws the hero by his state alone; unlike an enemy, he is not shifted in x.
    EXPECT_EQ(h.FixedX, c.x * 256);
    EXPECT_EQ(h.HP, hit && c.energy ? -2 : 0);
    EXPECT_EQ(h.EnergyLossFlag, hit && c.energy ? 1 : 0);
    EXPECT_EQ(newFlashes(), hit ? std::vector<int>{c.flash} : std::vector<int>{});
  }
}

TEST_F(Gauntlet, BothHeroesFlashInOrderAndAHeroAlreadyThrownIsSkipped)
{
  build(true);
  // Hero 1 stands at the bottom and hero 2 at the top, so 244 before 220 shows that the order
  // follows the heroes and not the sides.
  place(*PlayerCPUPTR, 650, 1000);
  place(*PlayerFANPTR, 650, 920);
  PlayerCPUPTR->Energy = PlayerFANPTR->Energy = 50;
  gauntlet->process();
  EXPECT_EQ(newFlashes(), (std::vector<int>{244, 220})) << "hero 1's side first";
  place(*PlayerCPUPTR, 650, 920);
  // He stands where the top would throw him, and only state 15 keeps him from a second flash and
  // push.
  PlayerCPUPTR->CurState = 15;
  PlayerFANPTR->CurState = 1;
  place(*PlayerFANPTR, 700, 960);
  gauntlet->process();
  EXPECT_EQ(newFlashes(), std::vector<int>{});
  EXPECT_EQ(PlayerCPUPTR->FixedY, 920 * 256);
}

TEST_F(Gauntlet, TheFenceThrowsWatchedEnemiesBackOnlyAFewTicksAfterTheLastThrow)
{
  build();
  // Kept in the middle, clear of the fence, so that any flash comes from the enemy.
  place(*PlayerCPUPTR, 680, 960);
  struct Case {
    const char* what;
    int x, y, z, stateTime;
    int state, flip, dx, dy, flash;
  };
  // The first two rows differ only in state time: 5 is too soon, 6 is thrown. In the last row the
  // enemy at height 871 is turned and flashed, but neither pushed nor put into state 54.
  const Case cases[] = {
      {"just thrown", 650, 920, 0, 5, 3, 0, 0, 0, 0},
      {"top", 650, 920, 0, 6, 54, 1, 0, 2, 220},
      {"bottom", 700, 999, 0, 9, 54, 0, 0, -2, 244},
      {"left", 590, 935, 0, 9, 54, 1, 2, 0, 260},
      {"right", 780, 960, 0, 9, 54, 0, -2, 0, 236},
      {"high over the side", 780, 960, 871, 9, 3, 1, 0, 0, 236},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* e = new Realactor;
    EnemyList.addActor(e);
    // The fence looks at enemies through their slots, so being in EnemyList alone would not be
    // enough.
    registerEnemyInfo(12, e);
    place(*e, c.x, c.y);
    e->Z = c.z;
    e->StateTime = c.stateTime;
    e->CurState = 3;
    e->Flip = 0;
    gauntlet->process();
    EXPECT_EQ(e->CurState, c.state);
    EXPECT_EQ(e->Flip, c.flip);
    // A throw restarts the state time at 1, which puts the enemy back under the limit shown by the
    // first row.
    EXPECT_EQ(e->StateTime, c.state == 54 ? 1 : c.stateTime);
    EXPECT_EQ(e->FixedX - c.x * 256, c.dx * 256);
    EXPECT_EQ(e->FixedY - c.y * 256, c.dy * 256);
    EXPECT_EQ(newFlashes(), c.flash != 0 ? std::vector<int>{c.flash} : std::vector<int>{});
    // Takes this enemy out of the watch, or it could flash again during the next case.
    EnemyInfo[12].alive = 0;
  }
}

TEST_F(Gauntlet, RunsItsTestFlashesAndFourWavesWithTheViewHeldThenLeavesTheDiodes)
{
  build();
  place(*PlayerCPUPTR, 680, 960);
  for (int i = 0; i < 50; ++i) gauntlet->process();
  EXPECT_EQ(newFlashes(), std::vector<int>{}) << "idle until the scene starts it";
  gauntlet->Phase = Control2Stage2::GAUNTLET_TEST;
  while (gauntlet->Phase == Control2Stage2::GAUNTLET_TEST) gauntlet->process();
  EXPECT_EQ(newFlashes(), (std::vector<int>{220, 228, 236, 244, 252, 260}));

  // Each wave: the clock to its warnings and its enemies; later waves count only while every
  // watched slot is done.
  struct Wave {
    int warnAt, sendAt;
  };
  // The first wave's clock starts at 1: the test run counts once more after handing over.
  const Wave waves[] = {{124, 150}, {175, 201}, {175, 201}, {175, 201}};
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE(w);
    const char phase = gauntlet->Phase;
    if (w > 0) {
      // With the slots still alive the clock must not move, so these 30 calls add nothing to the
      // count that starts after freeSlots().
      for (int i = 0; i < 30; ++i) gauntlet->process();
      EXPECT_EQ(gauntlet->Clock, 0) << "the last wave still fights";
      freeSlots();
    }
    int warnedAt = 0;
    int calls = 0;
    while (gauntlet->Phase == phase && calls < 400) {
      const int before = count<EffectItemPang>(EffectList);
      // Moved away before the call, so the view can only be right afterwards if this very call set
      // it.
      ViewX = ViewY = 0;
      gauntlet->process();
      ++calls;
      EXPECT_EQ(std::make_pair(ViewX, ViewY), std::make_pair(510, 340));
      // Four warnings must appear in one call, one for each watched slot.
      if (count<EffectItemPang>(EffectList) == before + 4) warnedAt = calls;
    }
    EXPECT_EQ(warnedAt, waves[w].warnAt);
    EXPECT_EQ(calls, waves[w].sendAt);
    for (int slot = 11; slot <= 14; ++slot) EXPECT_NE(steer(slot), nullptr) << slot;
  }
  EXPECT_NE(steerAs<Disc1>(11), nullptr);
  EXPECT_NE(steerAs<Stander1>(12), nullptr);
  EXPECT_NE(steerAs<Stander1>(13), nullptr);
  EXPECT_NE(steerAs<Trans1>(14), nullptr);
  // These are totals over the four waves: 5 + 6 + 5 makes 16, four enemies a wave.
  EXPECT_EQ(count<Disc1>(EnemyList), 5);
  EXPECT_EQ(count<Stander1>(EnemyList), 6);
  EXPECT_EQ(count<Trans1>(EnemyList), 5);

  ASSERT_EQ(gauntlet->Phase, Control2Stage2::GAUNTLET_LAST);
  // Set by hand so that the clearing at the end can be seen.
  Stage2SAVE[40] = 1;
  freeSlots();
  gauntlet->process();
  EXPECT_EQ(gauntlet->Phase, Control2Stage2::GAUNTLET_END);
  for (ElectricBar* bar : gauntlet->Bars) EXPECT_EQ(bar->Command, ElectricBar::BAR_SINKING);
  EXPECT_EQ(gauntlet->Shadow->Done, 1);
  ViewX = ViewY = 0;
  // The end takes two calls: the one before sent the bars and the shadow away, and this one
  // returns 0 and no longer holds the view.
  EXPECT_EQ(gauntlet->process(), 0);
  EXPECT_EQ(ViewX, 0) << "the view is free again";
  EXPECT_EQ(Stage2SAVE[40], 0);
  std::vector<std::pair<ControlDiod::Stored, int>> diodes;
  for (auto* d : members<ControlDiod>(ControlList)) diodes.emplace_back(d->stored, d->counter);
  // The starting counts are 10 apart, so the four do not come due together.
  EXPECT_EQ(diodes, (std::vector<std::pair<ControlDiod::Stored, int>>{{{638, 938, 0, 0, 0}, 14475},
                                                                       {{699, 938, 0, 0, 1}, 14485},
                                                                       {{623, 977, 0, 0, 2}, 14495},
                                                                       {{716, 977, 0, 0, 3}, 14505}}));
}

// A brawler of the last wave walked into the west fence is thrown back by it: its flight carries
// it back over the arena's floor, where it lands and can be fought, rather than up and out of the
// held view, where it would hang frozen and the wave would never end.
TEST_F(Gauntlet, ABrawlerThrownBackFromASideFenceLandsInTheArena)
{
  enterBare(2, true, false, 680, 960);
  raiseFloor({544, 920, 792, 1000}, 620);
  gauntlet = std::make_unique<Control2Stage2>(11, 12, 13, 14);
  gauntlet->Phase = Control2Stage2::GAUNTLET_LAST;
  auto* brawler = new Trans1(650, 960, 900, 1200, 2, 1, 40, 2, 14, 0, 0, 0);
  EnemyList.addActor(brawler);
  // Slot 14 counts as alive from here on, which keeps the last phase from ending while the brawler
  // is tested.
  reserve(14);
  // The controller is in no list, so tick() does not reach it and each step has to call both.
  for (int i = 0; i < 60; ++i) gauntlet->process(), tick();
  ASSERT_EQ(brawler->Z, 620) << "it has dropped in onto the arena's floor";
  place(*brawler, 590, 940);  // just over the west side's line in band 0
  brawler->CurState = 1;
  // Just past the limit of 5, so the fence may throw him at the first call.
  brawler->StateTime = 6;
  int highest = 0, thrown = 0;
  for (int i = 0; i < 120; ++i) {
    gauntlet->process();
    tick();
    highest = std::max(highest, brawler->Z);
    // Counts steps with a flash, not flashes; he may touch the fence more than once, so only a
    // first throw is required.
    thrown += !newFlashes().empty();
  }
  EXPECT_GE(thrown, 1);
  EXPECT_EQ(brawler->InAir, 0);
  EXPECT_EQ(brawler->Z, 620);
  EXPECT_GE(brawler->X, gauntlet->Band[0].left) << "back inside the fence";
  EXPECT_LT(highest, 700);
}

TEST_F(Gauntlet, APostRisesCracklesAndSinksAway)
{
  build();
  ElectricBar bar(624, 929, 426);
  for (int i = 0; i < 44; ++i) bar.process();
  EXPECT_EQ(bar.State, ElectricBar::BAR_LIVE);
  bar.process();
  EXPECT_EQ(bar.CurFrame, 2640);
  bar.Command = ElectricBar::BAR_SINKING;
  // Starts at 1 for the call just below. The last call, which no longer returns 1, is not counted,
  // so the post is gone on the 48th.
  int calls = 1;
  bar.process();
  EXPECT_EQ(bar.CurFrame, 2641);
  while (bar.process() == 1) ++calls;
  EXPECT_EQ(calls, 47);
}

}  // namespace
