// The respawners of the snowman and the two keys: each brings its enemy back with the arguments
// it was made with, a snowman always hidden.
#include <gtest/gtest.h>

#include "enemies/keys/enter.h"
#include "enemies/keys/key2.h"
#include "enemies/snow/snow.h"
#include "engine/actors/process_lists.h"
#include "tests/enemies/snow/snow_keys_fixture.h"

namespace {

class SnowKeysRespawners : public snowtest::SnowKeysTest {
 protected:
  void SetUp() override {
    SnowKeysTest::SetUp();
    flatFloor();
    heroOne(700, 100);
  }
  // Ends `e` as beaten; runs its respawner from the warning on and returns what it brought.
  template <class E>
  E* comeBack(E* e) {
    e->HP = 0;
    e->CurState = 81;
    e->StateTime = 200;
    while (e->process() != 0) {
    }
    delete e;
    auto* control = ControlList.head;
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return nullptr;
    for (int i = 0; i < RespawnFiringCount + 40 && ControlList.head != nullptr; ++i) ControlList.processList();
    return dynamic_cast<E*>(EnemyList.head);
  }
};

TEST_F(SnowKeysRespawners, EachComesBackAsItWasMadeASnowmanHidden) {
  Snow* snow = comeBack(new Snow(320, 100, 128, 80, 40, 3, 0, 1, 1));
  ASSERT_NE(snow, nullptr);
  EXPECT_EQ(snow->CurState, 101);  // a frozen one too comes back hidden
  EXPECT_EQ(snow->Flip, 1);
  EXPECT_EQ(snow->WalkSpeedX, 128);
  EXPECT_NE(snow->Respawner, nullptr);
  EnemyList.delList();

  Key2* key = comeBack(new Key2(330, 100, 0, 0, 2));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Look, 2);
  EXPECT_EQ(key->LookBase, 2480);
  EXPECT_EQ(key->X, 330);
  EnemyList.delList();

  Enter* enter = comeBack(new Enter(340, 100, 110, 70, 40, 3, 0));
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->X, 340);
  EXPECT_EQ(enter->WalkSpeedY, 70);
  EXPECT_EQ(enter->HP, 200);
}

}  // namespace
