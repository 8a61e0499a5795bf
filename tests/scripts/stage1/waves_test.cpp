// The fixed waves of stages 0 and 1 on the real frame loop: their enemies in their slots, what
// they leave when the slots are done, the tracers' reward, and the two-part wave of stage 0.
#include <gtest/gtest.h>

#include <tuple>

#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/tracer1.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "scripts/stage1/stage1_waves.h"
#include "tests/scripts/script_fixture.h"
#include "world/effects/bursts.h"
#include "objects/items/gems.h"
#include "objects/items/pickups.h"
#include "objects/machines/respawner.h"

namespace {

using scripttest::ScriptFixture;

class Waves : public ScriptFixture {
 protected:
  // The stored arguments of every respawner R in ControlList, with its count.
  template <class R>
  static std::vector<std::pair<typename R::Stored, int>> respawners()
  {
    std::vector<std::pair<typename R::Stored, int>> out;
    for (R* r : members<R>(ControlList)) out.emplace_back(r->stored, r->counter);
    return out;
  }
  // A member of the list at x, or null.
  template <class T, class List>
  static T* at(const List& list, int x)
  {
    for (T* t : members<T>(list))
      if (t->X == x) return t;
    return nullptr;
  }
};

TEST_F(Waves, TheTracersRewardNeedsBothBeatenAndComesOnceAGame)
{
  enum End { Beaten, Lost };
  struct Case {
    const char* what;
    End a, b;
    char byte6;
    bool reward;
  };
  const Case cases[] = {
      {"both beaten", Beaten, Beaten, 1, true},
      {"one lost", Beaten, Lost, 1, false},
      {"already given", Beaten, Beaten, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enterBare(1, true, false, 840, 1100);
    Stage1SAVE[6] = c.byte6;
    ControlList.addControl(new Control2Stage1(7, 8));
    ASSERT_NE(steerAs<Tracer1>(7), nullptr);
    ASSERT_NE(steerAs<Tracer1>(8), nullptr);
    ASSERT_TRUE(c.a == Beaten ? defeat(7) : lose(7));
    ASSERT_TRUE(c.b == Beaten ? defeat(8) : lose(8));
    tick();
    EXPECT_EQ(count<Control2Stage1>(ControlList), 0);
    EXPECT_EQ(at<EffectItem>(EffectList, 867) != nullptr, c.reward);
    EXPECT_EQ(at<Gem>(ItemList, 874) != nullptr, c.reward);
    EXPECT_EQ(Stage1SAVE[6], c.reward ? 0 : c.byte6);
    // The respawners come in every case, the first with its own speeds.
    using Stored = ControlTracer1::Stored;
    const auto started = respawners<ControlTracer1>();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].first, Stored(917, 988, 128, 128, 40, 0, 0));
    EXPECT_EQ(started[1].first, Stored(776, 1004, 150, 64, 40, 0, 0));
    EXPECT_LE(started[0].second, 1) << "the full delay";
    TearDown();
  }
}

TEST_F(Waves, SingleWavesLeaveTheirItemAndRespawnersBeatenOrLost)
{
  enterBare(1, true, false, 840, 1100);
  raiseFloor({1600, 1040, 2000, 1200});
  lookAt(900, 1100);
  ControlList.addControl(new Control1Stage1(2));
  ControlList.addControl(new Control6Stage1(3));
  ASSERT_NE(steerAs<Trans1>(2), nullptr);
  ASSERT_NE(steerAs<Disc1>(3), nullptr);
  ASSERT_TRUE(lose(2));
  ASSERT_TRUE(defeat(3));
  tick();
  EXPECT_NE(at<ItemEnergy1>(ItemList, 768), nullptr);
  const auto trans = respawners<ControlTrans1>();
  ASSERT_EQ(trans.size(), 1u);
  EXPECT_EQ(trans[0].first, ControlTrans1::Stored(765, 1124, 1050, 1180, 1, 1, 40, 0, 0, 0));
  const auto discs = respawners<ControlDisc1>();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].first, ControlDisc1::Stored(916, 1127, 128, 64, 40, 1, 0));
  EXPECT_GT(discs[0].second, RespawnWarningCount) << "the warning at once";
  EXPECT_EQ(count<Control1Stage1>(ControlList) + count<Control6Stage1>(ControlList), 0);

  // Stage 0's disc thrower hands over to two soldiers in the next slots.
  lookAt(1830, 1116);
  ControlList.addControl(new Control3Stage1(29, 30, 31));
  ASSERT_TRUE(lose(29));
  tick(27);
  EXPECT_NE(steerAs<Stander1>(30), nullptr);
  EXPECT_NE(steerAs<Stander1>(31), nullptr);
}

TEST_F(Waves, StageZerosSecondWaveComesWhenTwoOfThreeAreDoneAndEndsOnlyAfterItsBrawlers)
{
  enterBare(0, true, false, 2300, 1130);
  raiseFloor({2080, 1040, 2600, 1220});
  PlayerCPUPTR->initPosition(2300, 1130);
  lookAt(2300, 1130 + PlayerCPUPTR->ViewOffsetY);
  ControlList.addControl(new Control4Stage1(32, 33, 34, 35, 36, 37));
  auto* wave = members<Control4Stage1>(ControlList).front();
  ASSERT_TRUE(lose(32));
  tick();
  EXPECT_EQ(wave->Phase, Control4Stage1::WAVE4_FIRST);
  ASSERT_TRUE(defeat(33));
  tick();
  ASSERT_TRUE(listed(ControlList, wave));
  EXPECT_EQ(wave->Phase, Control4Stage1::WAVE4_SECOND);
  EXPECT_EQ(aliveSum({35, 36, 37}), 3) << "reserved before the brawlers exist";
  EXPECT_EQ(steer(35), nullptr);
  // The reserved slots hold the second phase open through the respawners' 26 ticks.
  for (int i = 0; i < 24; ++i) {
    tick();
    ASSERT_TRUE(listed(ControlList, wave)) << "tick " << i;
  }
  tick(3);
  // A respawner started with a slot builds its enemy in that slot.
  for (int slot : {35, 36, 37}) EXPECT_NE(steerAs<Trans1>(slot), nullptr) << slot;
  ASSERT_TRUE(listed(ControlList, wave));
  for (int slot : {35, 36, 37}) ASSERT_TRUE(defeat(slot)) << slot;
  tick();
  EXPECT_FALSE(listed(ControlList, wave));
  EXPECT_EQ(count<ControlStander1>(ControlList), 2);
  EXPECT_EQ(respawners<ControlTrans1>().size(), 1u);
  EXPECT_NE(at<ItemDrink>(ItemList, 2420), nullptr);
  EXPECT_NE(at<ItemEnergy1>(ItemList, 2325), nullptr);
  EXPECT_NE(at<ItemEnergy1>(ItemList, 2305), nullptr);
}

}  // namespace
