// A scene that starts while a player has the item bar open puts the bar away: the hero stands
// again and its player can fight, jump and open the bar as before.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "scripts/stage7/stage7_scenes.h"
#include "tests/scripts/script_fixture.h"
#include "world/stage_state.h"

namespace {

using scripttest::ScriptFixture;

constexpr char StandItem = 75, WalkItem = 76, Attack1 = 100;

struct Keys {
  uint8_t item, right, attack;
};
Keys keysOf(int n)
{
  return n == 1 ? Keys{P1ItemKey, P1RightKey, P1AttackKey} : Keys{P2ItemKey, P2RightKey, P2AttackKey};
}

class BarInScene : public ScriptFixture {
 protected:
  // Both heroes on the floor, each with its own keys.
  void enterBoth()
  {
    enterBare(1, true, true, 400, 1100, 440, 1160);
    initKey2PType4();
    tick(3);
  }
  // Hero n's player opens the bar, and walks with it open when `walking`.
  void openBar(int n, bool walking)
  {
    const Keys k = keysOf(n);
    press(k.item);
    tick();
    release(k.item);
    tick();
    if (walking) {
      press(k.right);
      tick(2);
    }
  }
  // Ticks until hero n is in `state`; false when it is not within `limit` ticks.
  bool reaches(int n, char state, int limit = 10)
  {
    for (int i = 0; i < limit; ++i) {
      if (hero(n).object->CurState == state) return true;
      tick();
    }
    return hero(n).object->CurState == state;
  }
};

TEST_F(BarInScene, TheBarTakenAwayInEitherBarStateGivesTheHeroBackToItsPlayer)
{
  struct Case {
    int hero;
    bool walking;
  };
  for (const Case c : {Case{1, false}, Case{1, true}, Case{2, false}, Case{2, true}}) {
    SCOPED_TRACE(testing::Message() << "hero " << c.hero << (c.walking ? " walking" : " standing"));
    enterBoth();
    const ScriptHero h = hero(c.hero);
    const Keys k = keysOf(c.hero);
    openBar(c.hero, c.walking);
    ASSERT_EQ(h.object->CurState, c.walking ? WalkItem : StandItem);
    ASSERT_EQ(*h.itemFlag, 1);

    *h.itemFlag = 0;  // as a scene's freeze does
    if (c.walking) release(k.right);
    ASSERT_TRUE(reaches(c.hero, 1));
    press(k.attack);
    EXPECT_TRUE(reaches(c.hero, Attack1)) << "the player fights again";
    release(k.attack);
    tick(40);

    // The bar opens and closes again as ever.
    openBar(c.hero, false);
    EXPECT_EQ(h.object->CurState, StandItem);
    press(k.item);
    tick();
    release(k.item);
    EXPECT_TRUE(reaches(c.hero, 1, 40));
    EXPECT_EQ(*h.itemFlag, 0);
    TearDown();
  }
}

// The arrival at stage 7 freezes the heroes without touching their states: hero 1 with its bar
// open still walks to its mark and the talk comes.
TEST_F(BarInScene, TheArrivalAtStageSevenReachesItsTalkWithHeroOnesBarOpen)
{
  enterBare(7, true, false, 1700, 898);
  resetStageFlags();
  ViewX = 1650;
  ViewY = 300;
  tick();
  openBar(1, false);
  ASSERT_EQ(PlayerCPUPTR->CurState, StandItem);
  ViewX = 1650;
  ViewY = 300;
  auto* scene = new Control1Stage7;
  ControlList.addControl(scene);
  bool talked = false;
  for (int i = 0; i < 800 && !talked; ++i) {
    tick();
    talked = listed(ControlList, scene) && scene->State >= Control1Stage7::ARRIVE_SECOND;
  }
  EXPECT_TRUE(talked);
}

}  // namespace
