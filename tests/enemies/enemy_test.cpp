/*
 * Checks the Enemy base class on its own: how it senses the floor, which moves it allows, the
 * sparks it throws, and how it enters and leaves the slot table. The getHeight family fills three
 * floor probes from the map, and the can tests then judge a move from those probes and the current
 * Z. The two halves are tested apart, the decisions with probes written by hand and the sampling
 * on a tiny map. Everything else works through globals such as EffectList, EnemyInfo and the hero
 * pointers, so the world is reset before and after each test.
 */
#include "enemies/enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/actor_fakes.h"
#include "engine/maps/zmap.h"
#include "world/effects/pang_effects.h"

using fakes::FakeCPU;
using fakes::FakeControl;
using fakes::FakeFAN;
using fakes::Log;

namespace {

// Its process and show do nothing, so whatever a test sees comes from Enemy itself.
class TestEnemy : public Enemy {
 public:
  char process() override { return 1; }
  void show() override {}
};

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override { fakes::resetWorld(); }
  // ProbeMap points ZMap at cells inside a local object, so the pointer and the map size are
  // cleared before another test could read them.
  void TearDown() override {
    fakes::resetWorld();
    ZMap = nullptr;
    X_ZTile = 0;
    Y_ZTile = 0;
  }
};

// One row of the decision table: the three probes and Z going in, the answer and the height coming
// out.
struct ProbeCase {
  const char* test;
  unsigned short left, centre, right;
  int z;
  char expected;
  int zAfter;  // Z and FloorHeight afterwards
};

// Picks the method by name so that one table can cover them all. An unknown name is reported as a
// failure, since the 0 it returns could pass for an expected refusal.
char runTest(TestEnemy& enemy, const std::string& test) {
  if (test == "canMove") return enemy.canMove();
  if (test == "canMoveinAir") return enemy.canMoveinAir();
  if (test == "canFall") return enemy.canFall();
  if (test == "canStandGround") return enemy.canStandGround();
  if (test == "canMoveLeftNotFall") return enemy.canMoveLeftNotFall();
  if (test == "canMoveRightNotFall") return enemy.canMoveRightNotFall();
  if (test == "canMoveNotFall") return enemy.canMoveNotFall();
  ADD_FAILURE() << "unknown test " << test;
  return 0;
}

TEST_F(EnemyTest, ProbeTestsDecideAndSnapToTheHighestProbe) {
  // The rows sit on either side of each limit. From z 10, canMove takes a probe of 16 but not 17,
  // canMoveinAir refuses 11, and canFall needs each probe below 4. The NotFall tests at z 20
  // accept 14 to 26 on the side they guard. canMove, canMoveinAir and canFall leave the height
  // alone; canStandGround and the NotFall tests move it to the highest probe when they succeed and
  // leave it when they refuse.
  const ProbeCase cases[] = {
      {"canMove", 16, 10, 10, 10, 1, 10},  // a step of 6 is walkable
      {"canMove", 17, 10, 10, 10, 0, 10},
      {"canMoveinAir", 10, 10, 10, 10, 1, 10},
      {"canMoveinAir", 10, 11, 10, 10, 0, 10},
      {"canFall", 3, 3, 3, 10, 1, 10},
      {"canFall", 4, 3, 3, 10, 0, 10},  // 4 is not below z - 6
      {"canStandGround", 0, 20, 5, 20, 1, 20},
      {"canStandGround", 0, 19, 5, 20, 0, 20},
      {"canStandGround", 0, 25, 5, 20, 1, 25},
      {"canMoveLeftNotFall", 14, 26, 0, 20, 1, 26},   // left within 6, the rest not above z + 6
      {"canMoveLeftNotFall", 13, 20, 20, 20, 0, 20},  // left would be a fall
      {"canMoveLeftNotFall", 20, 27, 20, 20, 0, 20},  // centre too high
      {"canMoveRightNotFall", 0, 20, 14, 20, 1, 20},
      {"canMoveRightNotFall", 20, 20, 13, 20, 0, 20},
      {"canMoveRightNotFall", 27, 20, 20, 20, 0, 20},
      {"canMoveNotFall", 14, 20, 26, 20, 1, 26},
      {"canMoveNotFall", 14, 13, 26, 20, 0, 20},
      {"canMoveNotFall", 20, 20, 9999, 20, 0, 20},  // a probe off the map in depth blocks
      {"canMove", 20, 20, 9999, 20, 0, 20},
  };
  for (const ProbeCase& c : cases) {
    TestEnemy enemy;
    enemy.FloorProbe[0] = c.left;
    enemy.FloorProbe[1] = c.centre;
    enemy.FloorProbe[2] = c.right;
    enemy.Z = c.z;
    enemy.FloorHeight = c.z;
    SCOPED_TRACE(testing::Message() << c.test << " " << c.left << "," << c.centre << "," << c.right
                                    << " z " << c.z);
    EXPECT_EQ(runTest(enemy, c.test), c.expected);
    EXPECT_EQ(enemy.Z, c.zAfter);
    EXPECT_EQ(enemy.FloorHeight, c.zAfter);
  }
}

// Unlike the can tests, this one asks no question: it drops the enemy from 40 straight to 8, the
// highest of the three.
TEST_F(EnemyTest, SetCurHeightStandsOnTheHighestProbeEvenBelow) {
  TestEnemy enemy;
  enemy.FloorProbe[0] = 3;
  enemy.FloorProbe[1] = 8;
  enemy.FloorProbe[2] = 5;
  enemy.Z = 40;
  enemy.setCurHeight();
  EXPECT_EQ(enemy.Z, 8);
  EXPECT_EQ(enemy.FloorHeight, 8);
}

// A 4 x 2 cell map (32 x 16 pixels) whose column of cells c has floor height 10 * (c + 1).
class ProbeMap {
 public:
  ProbeMap() {
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 4; ++col) {
        cells_[row * 4 + col] = ZTILEATTR{};
        // The probes read column 0 as 10 although 0x800A is stored, so the top bit is not part of
        // the height.
        cells_[row * 4 + col].Height1 = static_cast<uint16_t>(0x8000 + 10 * (col + 1));
      }
    }
    // The globals point into this object, so it has to outlive each probe taken on it.
    ZMap = cells_;
    X_ZTile = 4;
    Y_ZTile = 2;
  }

 private:
  ZTILEATTR cells_[8];
};

// Feet at 12 - 8, 12 and 12 + 8 fall in cells 0, 1 and 2, giving 10, 20 and 30. The X and Y
// variants add this tick's move first: 12.5 pixels plus half a pixel makes 13, and row 16 is just
// past the map's 16 rows, which reads as 9999.
TEST_F(EnemyTest, ProbesSampleTheMapAcrossTheActorAtThePositionAfterThisTicksMove) {
  ProbeMap map;
  TestEnemy enemy;
  enemy.FootHalfWidth = 8;
  enemy.X = 12;
  enemy.Y = 4;
  enemy.FixedX = 12 * 256 + 128;
  enemy.FixedY = 4 * 256;
  enemy.MoveX = 128;       // (fine x + dx) >> 8 = 13
  enemy.MoveY = 12 * 256;  // (fine y + dy) >> 8 = 16: off the map in depth

  using Probe = void (Enemy::*)();
  const struct {
    const char* name;
    Probe probe;
    unsigned short left, centre, right;
  } cases[] = {
      {"getHeight", &Enemy::getHeight, 10, 20, 30},     // x 4, 12, 20
      {"getHeightX", &Enemy::getHeightX, 10, 20, 30},   // x 5, 13, 21
      {"getHeightY", &Enemy::getHeightY, 9999, 9999, 9999},
      {"getHeightXY", &Enemy::getHeightXY, 9999, 9999, 9999},
  };
  for (const auto& c : cases) {
    (enemy.*c.probe)();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enemy.FloorProbe[0], c.left);
    EXPECT_EQ(enemy.FloorProbe[1], c.centre);
    EXPECT_EQ(enemy.FloorProbe[2], c.right);
  }

  // The side probes follow the next x across a cell edge, and off the map's left edge.
  enemy.MoveX = 4 * 256;  // next x 16
  // The position is 12.5 + 4 = 16.5, cut to 16, so the side probes at 8 and 24 land in cells 1 and
  // 3.
  enemy.getHeightX();
  EXPECT_EQ(enemy.FloorProbe[0], 20);  // x 8
  EXPECT_EQ(enemy.FloorProbe[2], 40);  // x 24
  enemy.FixedX = 0;
  enemy.MoveX = -256;  // next x -1
  // The left and centre probes, at -9 and -1, are off the side of the map and read 1, not the 9999
  // found off its depth. The right one, at 7, is still in cell 0.
  enemy.getHeightX();
  EXPECT_EQ(enemy.FloorProbe[0], 1);
  EXPECT_EQ(enemy.FloorProbe[1], 1);
  EXPECT_EQ(enemy.FloorProbe[2], 10);
}

// Only kinds 11 and 13 leave a spark, each with its own first frame and count, placed 8 further in
// Y than asked: 50 becomes 58. The list must end after those two, which shows that 12 and 0 add
// nothing.
TEST_F(EnemyTest, HitSparksAreItemFramePangsOnTheEffectList) {
  TestEnemy enemy;
  enemy.createEnemyEffect(100, 50, 120, 11);
  enemy.createEnemyEffect(200, 60, 130, 13);
  enemy.createEnemyEffect(300, 70, 140, 12);
  enemy.createEnemyEffect(300, 70, 140, 0);

  const struct {
    int x, y, row, first, lastCount, ticks;
  } expected[] = {{100, 58, 120, 1344, 6, 3}, {200, 68, 130, 1348, 15, 3}};
  Effectactor* effect = EffectList.head;
  for (const auto& e : expected) {
    auto* pang = dynamic_cast<EffectItemPang*>(effect);
    ASSERT_NE(pang, nullptr);
    EXPECT_EQ(pang->X, e.x);
    EXPECT_EQ(pang->Y, e.y);
    EXPECT_EQ(pang->Row, e.row);
    EXPECT_EQ(pang->FirstFrame, e.first);
    EXPECT_EQ(pang->LastCount, e.lastCount);
    EXPECT_EQ(pang->FrameTicks, e.ticks);
    effect = effect->next;
  }
  EXPECT_EQ(effect, nullptr);
}

// Seven frames of 4 ticks and one tick of the last make 29. The thirtieth pass removes the pang
// and is recorded as -1, hence 30 entries.
TEST_F(EnemyTest, PangShowsEachFrameForItsTicksAndTheLastForOneTick) {
  // 8 frames of 4 ticks live 29 ticks.
  EffectList.addActor(new EffectItemPang(0, 0, 0, 556, 8, 4));
  std::vector<int> frames;
  while (EffectList.head != nullptr) {
    EffectList.processList();
    frames.push_back(EffectList.head != nullptr ? EffectList.head->CurFrame : -1);
  }
  ASSERT_EQ(frames.size(), 30u);
  EXPECT_EQ(frames[0], 556);
  EXPECT_EQ(frames[3], 556);
  EXPECT_EQ(frames[4], 557);
  EXPECT_EQ(frames[28], 563);
  EXPECT_EQ(frames[29], -1);
}

// Deleting the enemy must clear it from each slot that holds it and from the hero whose Partner it
// is. The second enemy, in slot 7 and held by the other hero, shows that nothing else is touched.
TEST_F(EnemyTest, DestroyedEnemyLeavesNoPointerToItselfBehind) {
  FakeCPU cpu;
  FakeFAN fan;
  PlayerCPUPTR = &cpu;
  PlayerFANPTR = &fan;
  auto* enemy = new TestEnemy;
  auto* other = new TestEnemy;
  registerEnemyInfo(5, enemy);
  registerEnemyInfo(6, enemy);  // a shared slot number may leave it in several
  registerEnemyInfo(7, other);
  EnemyInfo[9] = {0, 1, enemy};  // defeated: the pointer stays until the object goes
  cpu.Partner = enemy;
  fan.Partner = other;
  enemy->Respawner = new FakeControl({"respawner"});

  delete enemy;
  for (int slot : {5, 6, 9}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(EnemyInfo[slot].actor, nullptr);
    EXPECT_EQ(EnemyInfo[slot].alive, 0);
  }
  // Only the pointer goes from a defeated slot; the beaten mark has to outlast the object.
  EXPECT_EQ(EnemyInfo[9].beaten, 1);
  EXPECT_EQ(EnemyInfo[7].actor, other);
  EXPECT_EQ(EnemyInfo[7].alive, 1);
  EXPECT_EQ(cpu.Partner, nullptr);
  EXPECT_EQ(fan.Partner, other);
  // A respawner never handed to ControlList belongs to the enemy and goes with it.
  EXPECT_EQ(Log, (std::vector<std::string>{"~respawner"}));
  delete other;
}

// Usable slots run from 1 to 99. Other numbers give a null slot, and registering or reporting on
// them does nothing.
TEST_F(EnemyTest, SlotNumbersOutsideTheTableAreIgnored) {
  TestEnemy enemy;
  for (int slot : {-1, 0, 100, 1000}) {
    EXPECT_EQ(enemyInfoSlot(slot), nullptr);
    registerEnemyInfo(slot, &enemy);
    reportEnemyInfo(slot, 1);
  }
  EXPECT_EQ(EnemyInfo[0].actor, nullptr);
  ASSERT_NE(enemyInfoSlot(99), nullptr);
  registerEnemyInfo(99, &enemy);
  EXPECT_EQ(EnemyInfo[99].alive, 1);
  EXPECT_EQ(EnemyInfo[99].beaten, 0);
  EXPECT_EQ(EnemyInfo[99].actor, &enemy);
  // A report changes the alive and beaten marks but keeps the actor pointer, which is cleared when
  // the enemy is destroyed.
  reportEnemyInfo(99, 1);
  EXPECT_EQ(EnemyInfo[99].alive, 0);
  EXPECT_EQ(EnemyInfo[99].beaten, 1);
  EXPECT_EQ(EnemyInfo[99].actor, &enemy);
}

}  // namespace
