// The walking bomb: it grows on bumps and blows, a lit bomb explodes or is kicked, the blast, the
// kicked bounces, the ledges, the jump's landing, what a tread, a blow-away or thunder leave, and
// the frame guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "enemies/enemy_info.h"
#include "enemies/walk_bomb/walk_bomb.h"
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "tests/enemies/kit_fixture.h"
#include "world/effects/bursts.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"

namespace {

using enemytest::kFloor;
using enemytest::KitTest;

// Follows the bomb through its forms, from small to lit, and through the ways it ends. bomb()
// makes a fresh small one and litBomb() jumps straight to the last form, so blast and kick tests
// need not grow it first. A blow or a touch leaves a pending state that a tick makes current, and
// state 10 is the one that explodes. When the bomb ends, tick() returns false and clears the
// pointer, so such tests check EnemyInfo, the effect list or the heroes' blows and delete nothing.
class WalkBombTest : public KitTest {
 protected:
  int lastSound() { return playing(Channel); }
  static WalkBomb* bomb(int x, int slot = 1, char mayDrop = 0) { return new WalkBomb(x, 100, 0, slot, 0, mayDrop); }
  static WalkBomb* litBomb(int x, int slot = 1) {
    WalkBomb* b = bomb(x, slot);
    b->Form = WalkBomb::FormLit;
    // The box follows from Form, so it must be set again after writing Form by hand, or the bomb
    // would keep its small box. Tests that depend on the walking speed set that themselves.
    b->setBox();
    return b;
  }
  // Runs until the bomb walks again (or ends); false when it did not within the limit.
  bool untilWalking(WalkBomb*& b) {
    // A lit bomb resumes in state 1 and the other forms in 30, so both count as walking again.
    // False means that the bomb ended, leaving b null, or that 200 ticks were not enough.
    for (int i = 0; i < 200; ++i) {
      if (!tick(b)) return false;
      if (b->CurState == 30 || (b->CurState == 1 && b->Form == WalkBomb::FormLit)) return true;
    }
    return false;
  }
  template <class T>
  static int count() {
    int n = 0;
    // dynamic_cast also accepts types derived from T, so these are counted too.
    for (Effectactor* e = EffectList.head; e != nullptr; e = e->next) n += dynamic_cast<T*>(e) != nullptr;
    return n;
  }
};

TEST_F(WalkBombTest, EachBumpOrHitGrowsItToLargeAndThenLit) {
  auto& hero = heroOne(500, 100);
  WalkBomb* b = bomb(300);
  const int speedX = b->WalkSpeedX, speedY = b->WalkSpeedY;
  struct Step {
    int form, halfWidth, bodyHeight, halfDepth, speedX, speedY;
  };
  // The division comes before the multiplication and truncates at each growth: a speed of 64 would
  // become 64 / 5 * 4 = 48 and then 48 / 5 * 4 = 36. Turning lit changes neither box nor speed, so
  // the last two rows differ in Form alone.
  const Step steps[] = {{214, 10, 24, 4, speedX / 5 * 4, speedY / 5 * 4},
                        {429, 16, 36, 8, speedX / 5 * 4 / 5 * 4, speedY / 5 * 4 / 5 * 4},
                        {655, 16, 36, 8, speedX / 5 * 4 / 5 * 4, speedY / 5 * 4 / 5 * 4}};
  EXPECT_EQ(b->HalfWidth, 4);
  EXPECT_EQ(b->BodyHeight, 12);
  EXPECT_EQ(b->HalfDepth, 2);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i == 1) {
      // A bump: the hero right against it.
      hero.X = b->X + 2;
      hero.Y = b->Y;
      hero.Z = b->Z;
      ASSERT_TRUE(tick(b));
      ASSERT_EQ(hero.blows.size(), 1u);
      EXPECT_EQ(hero.blows[0], (fakes::EnemyDouble::Blow{3, 0, 0}));
      // Takes the hero out of reach, or the bomb could bump him again while it is still growing.
      hero.X = 600;
    } else {
      EXPECT_EQ(b->setAttacked(5, 0, 0), 5);
      // Blows of 5 arrive on the first and third pass and the health reads 60 both times: the bomb
      // answers them by growing, not by losing health.
      EXPECT_EQ(b->HP, 60);
      ASSERT_TRUE(tick(b));
    }
    EXPECT_EQ(b->CurState, 7);
    ASSERT_TRUE(untilWalking(b));
    const Step& s = steps[i];
    EXPECT_EQ(b->Form, s.form);
    EXPECT_EQ(b->HalfWidth, s.halfWidth);
    EXPECT_EQ(b->BodyHeight, s.bodyHeight);
    EXPECT_EQ(b->HalfDepth, s.halfDepth);
    EXPECT_EQ(b->WalkSpeedX, s.speedX);
    EXPECT_EQ(b->WalkSpeedY, s.speedY);
  }
  EXPECT_TRUE(b->lit());
  delete b;
}

TEST_F(WalkBombTest, LitBombExplodesOnALightBlowOrATouchAndIsKickedByAHeavyOne) {
  auto& hero = heroOne(600, 100);
  // A light blow: four ticks of shaking, then the blast.
  WalkBomb* b = litBomb(300, 2);
  b->setAttacked(6, 0, 0);
  int shaking = 0;
  for (int i = 0; i < 20 && b != nullptr; ++i) {
    tick(b);
    // Counts the ticks after which it is already in 10 but still frozen; the blast has to wait
    // until HitStop has run out.
    if (b != nullptr && b->CurState == 10 && b->HitStop > 0) ++shaking;
  }
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(shaking, 4);
  EXPECT_EQ(EnemyInfo[2].beaten, 1);

  struct Kick {
    unsigned char damage, kind;
    char facing;
    int dir;
  };
  // Damage 6 above set the bomb off, so 7 is the lowest that kicks it; kinds 40 and 43 kick even
  // at damage 1. 200 turns into -56 where char is signed, so that row holds only if the damage is
  // compared as unsigned.
  for (const Kick& k : {Kick{7, 0, 0, 1}, Kick{1, 40, 1, -1}, Kick{1, 43, 0, 1}, Kick{200, 0, 1, -1}}) {
    SCOPED_TRACE(testing::Message() << int(k.damage) << " kind " << int(k.kind));
    WalkBomb* kicked = litBomb(300);
    kicked->WalkSpeedX = 32;  // 3 pixels a tick
    kicked->setAttacked(static_cast<char>(k.damage), k.facing, static_cast<char>(k.kind));
    ASSERT_EQ(kicked->NextState, 9);
    // Makes the pending kick current by hand, so all four ticks are spent in flight: 4 * 3 = 12
    // pixels in the direction of the blow.
    kicked->CurState = kicked->NextState;
    kicked->NextState = 0;
    ASSERT_TRUE(tick(kicked, 4));
    EXPECT_EQ(kicked->CurState, 9);
    EXPECT_EQ(kicked->X - 300, 12 * k.dir);
    delete kicked;
  }

  // A touch: no bump damage, the blast next tick.
  WalkBomb* t = litBomb(300, 3);
  hero.X = 302;
  hero.Z = kFloor;
  // The first tick notices the touch without hurting the hero; the second is the blast, with 13
  // instead of the 3 of an ordinary bump.
  ASSERT_TRUE(tick(t));
  EXPECT_TRUE(hero.blows.empty());
  EXPECT_FALSE(tick(t));
  ASSERT_EQ(hero.blows.size(), 1u);
  EXPECT_EQ(hero.blows[0], (fakes::EnemyDouble::Blow{13, 0, 0}));
}

TEST_F(WalkBombTest, BlastHitsHeroesAndSceneryInItsBoxFreesTheSlotAndBangs) {
  startCard({{17, 1017}});
  // The two heroes mark the edge of the blast: 49 pixels away and 24 rows off is still hit, while
  // 50 pixels away in the bomb's own row is spared.
  auto& near = heroOne(300 - 49, 124);
  auto& far = heroTwo(300 + 50, 100);
  auto* scenery = new fakes::BackDouble(320, 95, kFloor + 10);
  BackList.addActor(scenery);
  WalkBomb* b = litBomb(300, 4);
  b->Flip = 1;
  // Entered with no freeze pending, so the blast happens in this very tick.
  b->CurState = 10;
  EXPECT_FALSE(tick(b));
  ASSERT_EQ(near.blows.size(), 1u);
  EXPECT_EQ(near.blows[0], (fakes::EnemyDouble::Blow{13, 1, 0}));
  EXPECT_TRUE(far.blows.empty());
  ASSERT_EQ(scenery->blows.size(), 1u);
  EXPECT_EQ(scenery->blows[0], (fakes::EnemyDouble::Blow{13, 1, 0}));
  EXPECT_EQ(EnemyInfo[4].alive, 0);
  EXPECT_EQ(EnemyInfo[4].beaten, 1);
  EXPECT_EQ(lastSound(), 1017);
  bool explosion = false;
  for (Effectactor* e = EffectList.head; e != nullptr; e = e->next)
    if (auto* p = dynamic_cast<EffectItemPang*>(e)) explosion |= p->FirstFrame == 461;
  EXPECT_TRUE(explosion);
  EXPECT_EQ(count<EffectEnemyDie>(), 0);  // its own blast, not the common burst
}

TEST_F(WalkBombTest, KickedBombQuakesOnEveryBounceExplodesOutsideTheWindowAndIsLostBelowTheView) {
  WalkBomb* b = litBomb(300);
  b->WalkSpeedX = 10;
  b->setAttacked(9, 0, 0);
  int bounces = 0;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(tick(b));
    // A bounce is a tick that ends on the floor with the flight counter back at 0. The first tick
    // is left out because the bomb starts on the floor.
    if (b->FlightTicks == 0 && b->Z == b->FloorHeight && i > 0) ++bounces;
  }
  EXPECT_GE(bounces, 2);
  EXPECT_EQ(count<EffectQuake>(), bounces);
  EXPECT_EQ(b->BouncePower, 9);  // on level ground every bounce is as high
  delete b;

  ViewX = 0;
  WalkBomb* out = litBomb(490);
  // With the view at 0, x 490 is outside the window. Two ticks take the bomb from the pending kick
  // to 10, and the third explodes it.
  out->NextState = 9;
  ASSERT_TRUE(tick(out));
  ASSERT_TRUE(tick(out));
  EXPECT_EQ(out->CurState, 10);
  EXPECT_FALSE(tick(out));

  // Moving the view brings x 500 inside the window, so this bomb flies on and drops out of the
  // world instead of exploding.
  ViewX = 300;
  WalkBomb* lost = litBomb(500, 5);
  lost->WalkSpeedX = 10;
  lost->setAttacked(9, 0, 0);  // away toward the ground below the world
  for (int i = 0; i < 200 && lost != nullptr; ++i) tick(lost);
  EXPECT_EQ(lost, nullptr);
  EXPECT_EQ(EnemyInfo[5].alive, 0);
  // The slot is freed as after a blast, but a bomb that is lost does not count as beaten.
  EXPECT_EQ(EnemyInfo[5].beaten, 0);
}

TEST_F(WalkBombTest, WalksDownLedgesOnlyWhenAllowedAndNeverBumpsAJumpingHero) {
  heroOne(180, 100);
  for (char mayDrop : {0, 1}) {
    SCOPED_TRACE(int(mayDrop));
    // The same seed for both runs, so that mayDrop is what makes the difference between them.
    srand(1);
    WalkBomb* b = bomb(60, 1, mayDrop);
    int maxX = 0;
    bool fell = false;
    for (int i = 0; i < 600 && !fell; ++i) {
      ASSERT_TRUE(tick(b));
      maxX = std::max(maxX, b->X);
      fell = b->CurState == 3;
    }
    EXPECT_EQ(fell, mayDrop == 1);
    if (mayDrop == 0) {
      // Its rear foot edge has to stay short of the drop at 104, although its middle may reach
      // beyond that.
      EXPECT_LT(maxX - b->FootHalfWidth, 104);
    }
    delete b;
  }
  fakes::resetWorld();
  auto& jumping = heroOne(302, 100);
  // The hero is 2 pixels away, as close as in the bump of the growth test, so it is his state 8
  // that spares him and leaves the bomb walking.
  jumping.CurState = 8;
  WalkBomb* b = bomb(300);
  ASSERT_TRUE(tick(b));
  EXPECT_TRUE(jumping.blows.empty());
  EXPECT_EQ(b->CurState, 30);
  delete b;
}

TEST_F(WalkBombTest, ATreadGrowsItOrSetsItOffAndABlowAwayOrThunderHoldsItStillThenWalks) {
  heroOne(900, 100);
  struct Case {
    char state;
    int form;
    int ticks;  // until the next state
    char next;
    int nextForm;
  };
  // A tread holds a small bomb for 20 ticks and sends it on to 5 with its form unchanged; a large
  // one comes out of the same 20 ticks already lit, and a lit one goes to the blast after a single
  // tick. States 74 and 75 last 101 ticks and leave the form alone.
  const Case cases[] = {
      {73, WalkBomb::FormSmall, 20, 5, WalkBomb::FormSmall},
      {73, WalkBomb::FormLarge, 20, 1, WalkBomb::FormLit},
      {73, WalkBomb::FormLit, 1, 10, WalkBomb::FormLit},
      {74, WalkBomb::FormMedium, 101, 30, WalkBomb::FormMedium},
      {75, WalkBomb::FormSmall, 101, 30, WalkBomb::FormSmall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.state) << " form " << c.form);
    std::set<std::pair<int, int>> accels;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      srand(seed);
      WalkBomb* b = bomb(300);
      b->Form = c.form;
      b->setBox();
      b->CurState = c.state;
      b->AccelX = b->AccelY = 70;
      int ticks = 0;
      while (b->CurState == c.state && ticks < 300) {
        ASSERT_TRUE(tick(b));
        ++ticks;
        if (c.state != 73) {
          EXPECT_EQ(b->X, 300) << "it stands where it is";
        }
      }
      EXPECT_EQ(ticks, c.ticks);
      EXPECT_EQ(b->CurState, c.next);
      EXPECT_EQ(b->Form, c.nextForm);
      if (c.next == 1) {
        EXPECT_EQ(b->OldState, 30);
      }
      accels.insert({b->AccelX, b->AccelY});
      delete b;
      // The loop over the seeds is there for the chance in 74 and 75; for a tread one run is
      // enough.
      if (c.state == 73) break;
    }
    // Each of its steering indexes is stopped or kept, by chance and independently.
    if (c.state != 73) {
      // 35 is the stopped index and 70 the one set above. Finding all four pairs within 40 seeds
      // shows that x and y are drawn separately; one shared draw would give just {35, 35} and {70,
      // 70}.
      EXPECT_EQ(accels, (std::set<std::pair<int, int>>{{35, 35}, {35, 70}, {70, 35}, {70, 70}}));
    }
  }
}

TEST_F(WalkBombTest, AJumpEndsInItsLandingOnTheFloorOrFallsOnFromHigherUp) {
  heroOne(300, 160);  // its aim: it hardly moves in x, and the hero is out of its reach
  for (int above : {0, 30}) {
    SCOPED_TRACE(above);
    WalkBomb* b = bomb(300);
    b->CurState = 2;
    b->AccelX = b->AccelY = 35;
    b->Z = kFloor + above;
    std::vector<char> states;
    for (int i = 0; i < 200 && b->CurState != 30; ++i) {
      if (states.empty() || states.back() != b->CurState) {
        states.push_back(b->CurState);
        // Seen before the first tick of the fall, so these are the values the jump handed over:
        // the index to start falling from, and 4 as the state to continue with after touching
        // down.
        if (b->CurState == 3) {
          EXPECT_EQ(b->FallIndex, 5);
          EXPECT_EQ(b->OldState, 4);
        }
      }
      ASSERT_TRUE(tick(b));
    }
    // The loop stops on reaching 30, so that state is not in the list. On the floor the jump goes
    // straight into its landing; 30 pixels up a fall comes between them.
    EXPECT_EQ(states, above == 0 ? (std::vector<char>{2, 4}) : (std::vector<char>{2, 3, 4}));
    EXPECT_EQ(b->CurState, 30);
    EXPECT_EQ(b->Z, kFloor);
    EXPECT_EQ(b->InAir, 0);
    delete b;
  }
}

TEST_F(WalkBombTest, WithoutASlotItsExplosionHandsOverARespawnerWithItsArguments) {
  // Slot 0 makes the bomb carry its own respawner. The other arguments are mostly different from
  // one another, so a mix-up in their order would show in the stored tuple.
  WalkBomb* b = new WalkBomb(300, 100, 7, 0, 3, 1);
  b->CurState = 10;
  EXPECT_FALSE(tick(b));
  ASSERT_NE(ControlList.head, nullptr);
  auto* r = dynamic_cast<ControlWalkBomb*>(ControlList.head);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->stored, (std::tuple<int, int, int, int, char, char>{300, 100, 7, 0, 3, 1}));
}

TEST_F(WalkBombTest, AFrameOutsideItsSetEndsTheProgramWithItsState) {
  WalkBomb* b = bomb(300);
  b->CurFrame = 970;
  // show() runs in a child process here, so the exit does not end the test run and the bomb in
  // this process still has to be deleted.
  EXPECT_EXIT(b->show(), ::testing::ExitedWithCode(1), "CurFrame = 970\nCurState = 30\nCommonCount = 0");
  delete b;
}

}  // namespace
