/*
 * Checks the order in which the engine's actor and control lists run, delete and add their
 * members. The fakes put their name in the shared Log when run and the name with a ~ when deleted,
 * so one comparison covers both the calls and their order. A fake's number tells how many runs it
 * survives: 0 finishes on the first, 1 on the second. The lists and Log are globals, so the world
 * is reset before and after each test.
 */
#include "engine/actors/process_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor_fakes.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"

using fakes::FakeControl;
using fakes::FakeEffect;
using fakes::FakeEnemy;
using fakes::FakeItem;
using fakes::Log;
using Strings = std::vector<std::string>;

namespace {

class ProcessListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::resetWorld();
    // The limits in WindowCase and the positions in the enemy tests are worked out from this view,
    // so they must change together.
    ViewX = 1000;
    ViewY = 100;
    BaseHeight = 50;
  }
  void TearDown() override { fakes::resetWorld(); }
};

TEST_F(ProcessListTest, OnlyMemberFinishingOnItsFirstRunEmptiesTheListWhichTakesNewMembers) {
  EffectList.addActor(new FakeEffect({"a", 0}));
  EffectList.processList();
  EXPECT_EQ(Log, (Strings{"a", "~a"}));
  EXPECT_EQ(EffectList.head, nullptr);
  EXPECT_EQ(EffectList.tail, nullptr);

  auto* b = new FakeEffect({"b"});
  EffectList.addActor(b);
  EXPECT_EQ(EffectList.head, b);
  EXPECT_EQ(EffectList.tail, b);
}

TEST_F(ProcessListTest, FinishingMembersAreDeletedInTheWalkAndTheOthersKeepTheirOrder) {
  ItemList.addActor(new FakeItem({"head", 0}));
  auto* middle = new FakeItem({"middle"});
  ItemList.addActor(middle);
  ItemList.addActor(new FakeItem({"gone", 0}));
  auto* last = new FakeItem({"last"});
  ItemList.addActor(last);

  ItemList.processList();
  EXPECT_EQ(Log, (Strings{"head", "~head", "middle", "gone", "~gone", "last"}));
  // Losing the first member moves head on to middle, and losing a later one joins its neighbours.
  EXPECT_EQ(ItemList.head, middle);
  EXPECT_EQ(middle->next, last);
  EXPECT_EQ(ItemList.tail, last);
}

TEST_F(ProcessListTest, TailFinishingMakesItsPredecessorTheTailAndLaterMembersFollowIt) {
  auto* first = new FakeEffect({"first"});
  EffectList.addActor(first);
  EffectList.addActor(new FakeEffect({"tail", 1}));
  EffectList.processList();
  EffectList.processList();
  EXPECT_EQ(EffectList.tail, first);
  EXPECT_EQ(first->next, nullptr);

  auto* added = new FakeEffect({"added"});
  EffectList.addActor(added);
  // A tail still pointing at the deleted member would leave the new one unreachable from first.
  EXPECT_EQ(first->next, added);
  Log.clear();
  EffectList.processList();
  EXPECT_EQ(Log, (Strings{"first", "added"}));
}

TEST_F(ProcessListTest, MembersAddedDuringTheWalkRunInTheSameWalk) {
  // A member that spawns one more member and finishes; the spawned one finishes too.
  EffectList.addActor(new FakeEffect({"spawner", 0, [] {
    // The child is appended behind other, so it runs last although its spawner ran first.
    EffectList.addActor(new FakeEffect({"child", 0}));
  }}));
  EffectList.addActor(new FakeEffect({"other"}));
  EffectList.processList();
  EXPECT_EQ(Log, (Strings{"spawner", "~spawner", "other", "child", "~child"}));
  // Only other is left, so it is both ends of the list.
  EXPECT_EQ(EffectList.head, EffectList.tail);
}

TEST_F(ProcessListTest, DelListDeletesEveryMemberThroughItsVirtualDestructor) {
  EffectList.addActor(new FakeEffect({"a"}));
  EffectList.addActor(new FakeEffect({"b"}));
  EffectList.addActor(new FakeEffect({"c"}));
  EffectList.delList();
  EXPECT_EQ(Log, (Strings{"~a", "~b", "~c"}));
  EXPECT_EQ(EffectList.head, nullptr);
  EXPECT_EQ(EffectList.tail, nullptr);
}

TEST_F(ProcessListTest, ControlListRunsDeletesAndClearsItsEntriesTheSameWay) {
  ControlList.addControl(new FakeControl({"script", -1, [] {
    // The script's name is logged before this step runs, so the size is 1 on its first run only.
    // The script is also the tail at that moment: a walk that fetched the next member before
    // running this one would miss the respawner.
    if (fakes::Log.size() == 1) ControlList.addControl(new FakeControl({"respawner", 0}));
  }}));
  ControlList.processList();
  EXPECT_EQ(Log, (Strings{"script", "respawner", "~respawner"}));
  ASSERT_NE(ControlList.head, nullptr);
  EXPECT_EQ(ControlList.head, ControlList.tail);
  ControlList.delList();
  EXPECT_EQ(Log.back(), "~script");
  EXPECT_EQ(ControlList.head, nullptr);
  EXPECT_EQ(ControlList.tail, nullptr);
}

// The view is at (1000, 100) and BaseHeight 50: x must lie in 821..1499 and the screen row
// y + 50 - z in 21..399.
struct WindowCase {
  int x, y, z;
  bool runs;
};

TEST_F(ProcessListTest, EnemyListsRunOnlyTheActorsInsideTheActivityWindow) {
  // The pairs sit on either side of each limit. For the row, 0 + 50 - 30 = 20 is out and 0 + 50 -
  // 29 = 21 is in; 400 + 50 - 51 = 399 is in and 400 + 50 - 50 = 400 is out.
  const WindowCase cases[] = {
      {820, 100, 0, false}, {821, 100, 0, true},   {1499, 100, 0, true}, {1500, 100, 0, false},
      {1000, 0, 30, false}, {1000, 0, 29, true},   {1000, 349, 0, true}, {1000, 350, 0, false},
      {1000, 400, 51, true}, {1000, 400, 50, false},
  };
  for (const WindowCase& c : cases) {
    // Finishes on its first run, so an emptied list also shows that it ran.
    auto* enemy = new FakeEnemy({"enemy", 0});
    enemy->X = c.x;
    enemy->Y = c.y;
    enemy->Z = c.z;
    Enemy2List.addActor(enemy);
    // Drops the deletion entry that the previous round's delList may have left.
    Log.clear();
    Enemy2List.processList();
    SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " z " << c.z);
    EXPECT_EQ(!Log.empty(), c.runs);
    // An actor outside the window keeps its place: neither run nor deleted.
    EXPECT_EQ(Enemy2List.head == nullptr, c.runs);
    // Removes an enemy that stayed outside, so the next case starts with an empty list.
    Enemy2List.delList();
  }
}

TEST_F(ProcessListTest, AnActorOutsideTheWindowKeepsItsPlaceBetweenRunningOnes) {
  auto* near = new FakeEnemy({"near", 0});
  near->X = 1000;
  auto* far = new FakeEnemy({"far", 0});
  far->X = 5000;
  auto* nearToo = new FakeEnemy({"nearToo"});
  nearToo->X = 1100;
  EnemyList.addActor(near);
  EnemyList.addActor(far);
  EnemyList.addActor(nearToo);
  EnemyList.processList();
  EXPECT_EQ(Log, (Strings{"near", "~near", "nearToo"}));
  // The skipped actor becomes the head once near is deleted, and its link to nearToo is unchanged.
  EXPECT_EQ(EnemyList.head, far);
  EXPECT_EQ(far->next, nearToo);
  EXPECT_EQ(EnemyList.tail, nearToo);
}

}  // namespace
