/*
 * Checks the chain in which a stage's actors are drawn, smallest depth first. The fakes log "show"
 * and their name when drawn, so drawOrder() turns a chain into strings a test can compare. A chain
 * comes either from sortList(), which gathers the global actor lists and the live heroes, or from
 * inserting actors one by one, and both ways must agree. The world is reset before and after a
 * test because the lists are shared.
 */
#include "play/show_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/actor_fakes.h"

using fakes::FakeBack;
using fakes::FakeCPU;
using fakes::FakeEffect;
using fakes::FakeEnemy;
using fakes::FakeFAN;
using fakes::FakeItem;
using fakes::Log;
using Strings = std::vector<std::string>;

namespace {

class ShowListTest : public ::testing::Test {
 protected:
  void SetUp() override { fakes::resetWorld(); }
  void TearDown() override { fakes::resetWorld(); }

  FakeCPU cpu;
  FakeFAN fan;
};

// Returns a copy of Log, so an earlier result survives the next call's clear().
Strings drawOrder() {
  Log.clear();
  ShowList.showList();
  return Log;
}

TEST_F(ShowListTest, SortsByDepthWithTiesInListOrderAndTheHeroesLast) {
  // Added in reverse order of kind so that only the tie rule can put them right.
  cpu.Y = 50;
  fan.Y = 50;
  PlayerCPUPTR = &cpu;
  PlayerFANPTR = &fan;
  CPUIsLive = 1;
  FANIsLive = 1;
  Enemy2List.addActor(new FakeEnemy({"enemy2"}, 50));
  EnemyList.addActor(new FakeEnemy({"enemy near"}, 90));
  EnemyList.addActor(new FakeEnemy({"enemy"}, 50));
  ItemList.addActor(new FakeItem({"item"}, 50));
  BackList.addActor(new FakeBack({"back far"}, 10));
  BackList.addActor(new FakeBack({"back"}, 50));
  EffectList.addActor(new FakeEffect({"effect"}, 50));
  EffectList.addActor(new FakeEffect({"effect 2"}, 50));

  // At depth 50 the kinds come out as effect, back, item, enemy, enemy2, CPU, FAN, and the two
  // effects in the order they were added. Depth outranks kind: "enemy near" at 90 follows both
  // heroes.
  ShowList.sortList();
  EXPECT_EQ(drawOrder(), (Strings{"show back far", "show effect", "show effect 2", "show back",
                                  "show item", "show enemy", "show enemy2", "show CPU", "show FAN",
                                  "show enemy near"}));
}

TEST_F(ShowListTest, HeroesTakePartOnlyWhileLive) {
  PlayerCPUPTR = &cpu;
  PlayerFANPTR = &fan;
  EnemyList.addActor(new FakeEnemy({"enemy"}));
  const struct {
    char cpuLive, fanLive;
    Strings drawn;
  } cases[] = {
      {0, 0, {"show enemy"}},
      {1, 0, {"show enemy", "show CPU"}},
      {0, 1, {"show enemy", "show FAN"}},
  };
  for (const auto& c : cases) {
    CPUIsLive = c.cpuLive;
    FANIsLive = c.fanLive;
    // The enemy must show up once in each case, so sortList() has to rebuild the chain, not add to
    // the last one.
    ShowList.sortList();
    EXPECT_EQ(drawOrder(), c.drawn);
  }
}

TEST_F(ShowListTest, SortListGivesTheChainThatOneByOneInsertionGives) {
  std::mt19937 gen(7);
  // With 150 actors on 13 rows, at least one row holds 12 or more.
  std::uniform_int_distribution<int> row(0, 12);  // few rows, so many ties
  std::vector<Chipactor*> gathered;
  for (int i = 0; i < 150; ++i) {
    auto name = std::to_string(i);
    switch (i % 3) {
      case 0: {
        auto* e = new FakeEffect({name}, row(gen));
        EffectList.addActor(e);
        break;
      }
      case 1: {
        auto* e = new FakeItem({name}, row(gen));
        ItemList.addActor(e);
        break;
      }
      default: {
        auto* e = new FakeEnemy({name}, row(gen));
        EnemyList.addActor(e);
        break;
      }
    }
  }
  // Gathered in the order sortList() uses for ties: effects, items, enemies. Insertion puts an
  // actor behind its equals, so swapping these loops would change the expected chain.
  for (Effectactor* a = EffectList.head; a != nullptr; a = a->next) gathered.push_back(a);
  for (Itemactor* a = ItemList.head; a != nullptr; a = a->next) gathered.push_back(a);
  for (Realactor* a = EnemyList.head; a != nullptr; a = a->next) gathered.push_back(a);

  ShowList.head = nullptr;
  for (Chipactor* a : gathered) ShowList.insertSortActor(a);
  Strings inserted = drawOrder();

  ShowList.sortList();
  EXPECT_EQ(drawOrder(), inserted);
}

TEST_F(ShowListTest, InsertionPlacesAnActorAfterEveryActorOfItsDepth) {
  FakeEffect a({"a"}, 5), b({"b"}, 5), c({"c"}, 1), d({"d"}, 9);
  for (Chipactor* actor : {static_cast<Chipactor*>(&a), static_cast<Chipactor*>(&b),
                           static_cast<Chipactor*>(&c)}) {
    ShowList.insertSortActor(actor);
  }
  ShowList.insertSortActor2(&d);
  EXPECT_EQ(drawOrder(), (Strings{"show c", "show a", "show b", "show d"}));
  // The actors are locals, destroyed before TearDown runs, so the chain must let go of them here.
  ShowList.head = nullptr;
  Log.clear();
}

TEST_F(ShowListTest, EmptyStageGivesAnEmptyChain) {
  ShowList.sortList();
  EXPECT_EQ(ShowList.head, nullptr);
  EXPECT_TRUE(drawOrder().empty());
}

}  // namespace
