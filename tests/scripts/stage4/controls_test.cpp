// Stage 4's control scripts: the heroes' Gcpus, the pits, the first wave and its follow-ups, the
// two statue waves and the cave-in.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/drifters/banana.h"
#include "enemies/gcpu/gcpu.h"
#include "enemies/motors/motor.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "scripts/stage4/stage4_controls.h"
#include "tests/scripts/script_fixture.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"
#include "objects/keys/key_items.h"
#include "objects/terrain/scenery.h"

namespace {

using scripttest::ScriptFixture;

class Stage4Controls : public ScriptFixture {
 protected:
  // Marks a slot as finished by writing only the two EnemyInfo fields. No enemy object is touched,
  // so a test decides by itself when a wave sees a slot as gone and whether it counts as beaten.
  static void end(int slot, char beaten)
  {
    EnemyInfo[slot].alive = 0;
    EnemyInfo[slot].beaten = beaten;
  }
};

// The table walks both sides of every limit. The two pits span x 160 to 255 and 328 to 423 with
// both ends included, z must be below 490, and attribute 4 spares the hero. The view counts too:
// viewX 400 or viewY 1850 stops the death, while 399 with 1851 still allows it.
TEST_F(Stage4Controls, AHeroLowInAPitDiesWithItsWholeDeathEntry)
{
  struct Case {
    int x, z;
    char attribute;
    int viewX, viewY;
    bool dies;
  } cases[] = {
      {159, 400, 0, 0, 1900, false},  {160, 400, 0, 0, 1900, true},  {255, 400, 0, 0, 1900, true},
      {256, 400, 0, 0, 1900, false},  {327, 400, 0, 0, 1900, false}, {328, 400, 0, 0, 1900, true},
      {423, 400, 0, 0, 1900, true},   {424, 400, 0, 0, 1900, false}, {200, 489, 0, 0, 1900, true},
      {200, 490, 0, 0, 1900, false},  {200, 400, 4, 0, 1900, false}, {200, 400, 0, 400, 1900, false},
      {200, 400, 0, 399, 1851, true}, {200, 400, 0, 0, 1850, false},
  };
  enterBare(4, true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " z " << c.z << " attr " << int(c.attribute) << " view "
                                    << c.viewX << "," << c.viewY);
    Player& p = *PlayerCPUPTR;
    // Every field is set anew for each case because a death leaves its own values in the same
    // hero. Energy 50, BoundPower 0 and InAir 1 all differ from what a death must leave, so a
    // field the pit script forgot to write would show.
    p.X = c.x, p.Z = c.z, p.Attribute = c.attribute;
    p.CurState = 1, p.Energy = 50, p.BoundPower = 0, p.InAir = 1;
    ViewX = c.viewX, ViewY = c.viewY;
    Control2Stage4 pits;
    EXPECT_EQ(pits.process(), 1);
    EXPECT_EQ(p.CurState == 55, c.dies);
    if (!c.dies) continue;
    // Not hittable while it bounces, and on fresh bounce values.
    EXPECT_EQ(p.Attribute, 4);
    EXPECT_EQ(p.Energy, 0);
    EXPECT_EQ(p.BoundPower, 8);
    EXPECT_EQ(p.InAir, 0);
  }
}

TEST_F(Stage4Controls, EachLiveHeroKeepsAGcpuAwakeOnlyInTheViewBand)
{
  enterBare(4, true, true);
  // Hero 2 is switched off before the keeper is built, so its constructor finds only hero 1 live
  // and leaves GcpuFAN null.
  FANIsLive = 0;
  auto keeper = std::make_unique<Control1Stage4>();
  ASSERT_NE(keeper->GcpuCPU, nullptr);
  EXPECT_EQ(keeper->GcpuCPU->StateCount, 160);
  EXPECT_EQ(keeper->GcpuCPU->Interval, 250);
  EXPECT_EQ(keeper->GcpuFAN, nullptr);
  // Hero 2 joins: its Gcpu comes the next tick, starting at 255.
  FANIsLive = 1;
  keeper->process();
  ASSERT_NE(keeper->GcpuFAN, nullptr);
  EXPECT_EQ(keeper->GcpuFAN->StateCount, 255);
  EXPECT_EQ(keeper->GcpuFAN->HeroNo, 2);
  EXPECT_EQ(count<Gcpu>(EnemyList), 2);
  // Both limits of the band are exclusive: 1170 and 1720 put the Gcpus to sleep, 1171 and 1719
  // keep them awake.
  for (auto [viewY, active] : {std::pair{1170, 0}, {1171, 1}, {1719, 1}, {1720, 0}}) {
    ViewY = viewY;
    keeper->process();
    EXPECT_EQ(keeper->GcpuCPU->Active, active) << viewY;
    EXPECT_EQ(keeper->GcpuFAN->Active, active) << viewY;
  }
  // Hero 2 leaves: its Gcpu removes itself and is never written again (ASan watches).
  FANIsLive = 0;
  lookAt(PlayerCPUPTR->X, PlayerCPUPTR->Y + PlayerCPUPTR->ViewOffsetY);
  // The list pass runs before the keeper's own tick, so the Gcpu is already gone while the keeper
  // still holds its pointer. The keeper has to clear that pointer without writing through it, and
  // can then make a new Gcpu when hero 2 is live again.
  EnemyList.processList();
  EXPECT_EQ(count<Gcpu>(EnemyList), 1);
  keeper->process();
  EXPECT_EQ(keeper->GcpuFAN, nullptr);
  FANIsLive = 1;
  keeper->process();
  EXPECT_EQ(count<Gcpu>(EnemyList), 2);
}

TEST_F(Stage4Controls, TheFirstWaveFollowsUpOnItsMotorAndItsSecondStanderThenEnds)
{
  // Both orders are played, since each follow-up hangs on its own slot and the wave may end only
  // after the second one.
  for (bool motorFirst : {true, false}) {
    SCOPED_TRACE(motorFirst);
    enterBare(4, true, false);
    Control4Stage4 wave;
    ViewX = 420, ViewY = 700;
    wave.process();
    EXPECT_EQ(wave.Phase, 0);
    ViewX = 421;
    wave.process();
    ASSERT_EQ(wave.Phase, 1);
    EXPECT_EQ(aliveInRange(1, 6), 6) << "reserved while their respawners count";
    std::vector<ControlStander1::Stored> standers;
    for (auto* r : members<ControlStander1>(ControlList)) standers.push_back(r->stored);
    EXPECT_EQ(standers, (std::vector<ControlStander1::Stored>{{557, 1342, 54, 32, 40, 1, 3, 1},
                                                              {578, 1272, 96, 48, 40, 1, 4, 1},
                                                              {406, 1248, 40, 20, 40, 1, 5, 1}}));
    // The respawners hand their slots on: each enemy registers where the wave watches.
    for (int i = 0; i < 80; ++i) ControlList.processList();
    EXPECT_NE(steerAs<Trans1>(1), nullptr);
    EXPECT_NE(steerAs<Stander1>(4), nullptr);
    EXPECT_NE(steerAs<Motor>(6), nullptr);
    // With no respawner left over from the opening, the counts below can come only from the
    // follow-ups.
    const int trans = count<ControlTrans1>(ControlList), motors = count<ControlMotor>(ControlList);
    ASSERT_EQ(trans + motors, 0);
    // Slot 6 brings two ControlTrans1 and slot 4 brings two ControlMotor. After the first of them
    // process() still returns 1; after the other it returns 0, whichever came first.
    end(motorFirst ? 6 : 4, 1);
    EXPECT_EQ(wave.process(), 1);
    EXPECT_EQ(count<ControlTrans1>(ControlList), motorFirst ? 2 : 0);
    EXPECT_EQ(count<ControlMotor>(ControlList), motorFirst ? 0 : 2);
    end(motorFirst ? 4 : 6, 1);
    EXPECT_EQ(wave.process(), 0);
    for (auto* r : members<ControlMotor>(ControlList)) EXPECT_EQ(std::get<7>(r->stored), 6) << "both in s + 5";
    for (auto* r : members<ControlTrans1>(ControlList)) EXPECT_EQ(std::get<8>(r->stored), 0);
    // Called by hand so that the next pass enters a fresh stage. The framework calls it once more
    // after the test body, so it must stand being run twice.
    TearDown();
  }
}

// The two waves get the same events side by side: the first slot of each range, 7 and 11, ends
// with the same beaten flag. Control6Stage4 breaks its statue for 0 and 1 alike, Control7Stage4
// only for 1, and the Stage4SAVE entry drops to 0 only together with the break.
TEST_F(Stage4Controls, OneStatueOpensWhenItsTrans1IsGoneTheOtherOnlyWhenItWasBeaten)
{
  for (char beaten : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(beaten));
    enterBare(4, true, false);
    Stage4SAVE[9] = Stage4SAVE[10] = 1;
    Control6Stage4 six(7, 10);
    Control7Stage4 seven(11, 13);
    ViewX = 300, ViewY = 399;
    six.process();
    seven.process();
    ASSERT_EQ(six.Phase, 1);
    ASSERT_EQ(seven.Phase, 1);
    // Slots 7 to 10 and 11 to 13 make four and three reserved places, seven in all.
    EXPECT_EQ(aliveInRange(7, 10) + aliveInRange(11, 13), 7);
    end(7, beaten);
    end(11, beaten);
    end(9, 1);
    EXPECT_EQ(six.process(), 1);
    EXPECT_EQ(seven.process(), 1);
    EXPECT_EQ(six.TheStatue->Break, 1);
    EXPECT_EQ(Stage4SAVE[9], 0);
    EXPECT_EQ(seven.TheStatue->Break, beaten);
    EXPECT_EQ(Stage4SAVE[10], beaten ? 0 : 1);
    // A banana where the Motor of slot 9 fell, once.
    six.process();
    auto bananas = members<Banana>(Enemy2List);
    ASSERT_EQ(bananas.size(), 1u);
    EXPECT_EQ(bananas[0]->X, 793);
    TearDown();
  }
}

TEST_F(Stage4Controls, TheCaveInShakesTenTimesDropsFivePairsOfRocksAndTakesAThirdOnce)
{
  enterBare(4, true, true);
  // HP starts at 0, so what it holds at the end is just the loss the cave-in books there. A third
  // is taken in whole numbers: 100 / 3 gives -33 and 50 / 3 gives -16.
  PlayerCPUPTR->Energy = 100, PlayerCPUPTR->HP = 0;
  PlayerFANPTR->Energy = 50, PlayerFANPTR->HP = 0;
  EffectList.delList();
  ControlCaveStage4 cave;
  // The first 91 ticks return 1 and the 92nd returns 0, and only that last one takes the third.
  // EffectList itself is never processed here, so all the quakes and rocks stay in it to be
  // counted afterwards.
  for (int i = 0; i < 91; ++i) ASSERT_EQ(cave.process(), 1);
  EXPECT_EQ(PlayerCPUPTR->HP, 0);
  EXPECT_EQ(cave.process(), 0);
  EXPECT_EQ(PlayerCPUPTR->HP, -33);
  EXPECT_EQ(PlayerFANPTR->HP, -16);
  EXPECT_EQ(count<EffectQuake>(EffectList), 10);
  std::vector<std::pair<int, int>> rocks;
  for (auto* r : members<EffectItemPang>(EffectList)) rocks.emplace_back(r->X, r->Row);
  EXPECT_EQ(rocks, (std::vector<std::pair<int, int>>{{760, 100}, {780, 115}, {738, 150}, {770, 110}, {778, 126},
                                                     {778, 114}, {730, 130}, {780, 104}, {728, 108}, {770, 138}}));
}

TEST_F(Stage4Controls, TheCardDropsOnceAHeroPassesX1240)
{
  // Hero 1 stands exactly on 1240, which is not yet past the line, and hero 2 one step beyond it
  // at 1241. Hero 2's position counts only while FANIsLive is set.
  enterBare(4, true, true, 1240, 1100, 1241, 1100);
  Stage4SAVE[1] = 1;
  Control3Stage4 card;
  FANIsLive = 0;
  EXPECT_EQ(card.process(), 1);
  FANIsLive = 1;
  EXPECT_EQ(card.process(), 0) << "hero 2 counts while hero 1 stands short of the line";
  EXPECT_EQ(Stage4SAVE[1], 0);
  EXPECT_EQ(count<TelephoneCard>(ItemList), 1);
}

}  // namespace
