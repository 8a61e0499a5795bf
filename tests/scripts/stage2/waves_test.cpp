// Stage 2's fixed waves: the jump shoes' guards and the lower hall's three brawlers.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/motors/condens.h"
#include "enemies/soldiers/trans1.h"
#include "engine/video/screen.h"
#include "scripts/stage2/stage2_waves.h"
#include "tests/scripts/script_fixture.h"
#include "objects/items/pickups.h"
#include "objects/items/weapons.h"
#include "objects/machines/respawner.h"

namespace {

using scripttest::ScriptFixture;

class Stage2Waves : public ScriptFixture {
 protected:
  // Ends a guard by writing its slot directly: alive 0 frees the slot, and beaten tells a defeat
  // (1) from a loss (0).
  static void end(int slot, char beaten)
  {
    EnemyInfo[slot].alive = 0;
    EnemyInfo[slot].beaten = beaten;
  }
};

TEST_F(Stage2Waves, TheShoesComeOnceBothGuardsAreGoneEvenIfOneWasLost)
{
  // The second pass loses the second guard instead of beating it, and every expectation stays the
  // same.
  for (char secondBeaten : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(secondBeaten));
    enterBare(2, true, false);
    Stage2SAVE[8] = 1;
    Control1Stage2 wave(4, 5);
    ASSERT_NE(steerAs<Condens>(4), nullptr);
    ASSERT_NE(steerAs<Condens>(5), nullptr);
    EXPECT_EQ(steer(5)->X, 310);
    // Leaving the list to the test, the guards end by hand.
    EnemyList.delList();
    // Both slots are set to 1 again, so only the calls to end() below decide what the wave sees.
    EnemyInfo[4].alive = EnemyInfo[5].alive = 1;
    end(4, 1);
    EXPECT_EQ(wave.process(), 1);
    EXPECT_EQ(count<ItemJumpShoes>(ItemList), 0);
    end(5, secondBeaten);
    EXPECT_EQ(wave.process(), 0);
    EXPECT_EQ(count<ItemJumpShoes>(ItemList), 1);
    EXPECT_EQ(count<ControlCondens>(ControlList), 2);
    EXPECT_EQ(Stage2SAVE[8], 0);
    // Clears the world for the next pass; the framework calls it once more after the body.
    TearDown();
  }
}

TEST_F(Stage2Waves, TheLowerHallRewardsOnlyAWaveBeatenWholeAndEndsEitherWay)
{
  for (char thirdBeaten : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(thirdBeaten));
    enterBare(2, true, false);
    Control3Stage2 wave(1, 2, 3);
    struct View {
      int x, y;
      bool opens;
    };
    // One wave meets all three views, so the opening one comes last. The first two each miss on a
    // single axis: x must pass 430 and y must pass 1160.
    for (View v : {View{430, 1200, false}, View{500, 1160, false}, View{431, 1161, true}}) {
      ViewX = v.x, ViewY = v.y;
      wave.process();
      EXPECT_EQ(wave.Phase == Control3Stage2::WAVE3S2_FIGHT, v.opens) << v.x << "," << v.y;
    }
    // The ninth stored value is the slot, here 1, 2 and 3 as given to the constructor.
    std::vector<ControlTrans1::Stored> sent;
    for (auto* r : members<ControlTrans1>(ControlList)) {
      sent.push_back(r->stored);
      EXPECT_EQ(r->counter, RespawnWarningCount);
    }
    EXPECT_EQ(sent, (std::vector<ControlTrans1::Stored>{{704, 1330, 1200, 1500, 1, 1, 40, 2, 1, 0},
                                                        {734, 1350, 1200, 1500, 2, 1, 40, 2, 2, 0},
                                                        {722, 1378, 1200, 1500, 1, 2, 40, 2, 3, 0}}));
    EXPECT_EQ(aliveSum({1, 2, 3}), 3) << "reserved while their respawners count";
    end(1, 1);
    end(2, 1);
    EXPECT_EQ(wave.process(), 1);
    end(3, thirdBeaten);
    EXPECT_EQ(wave.process(), 0);
    // The flag doubles as the expected count: 1 means one of each item, 0 means none.
    EXPECT_EQ(count<ItemEnergy3>(ItemList), thirdBeaten);
    EXPECT_EQ(count<ItemMine1>(ItemList), thirdBeaten);
    TearDown();
  }
}

}  // namespace
