// A hero's list of running item effects: each runs down its word in the hero, ends when the word
// is spent, and all of them end at once when the hero object goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/heroes/hero_fixture.h"

namespace {

std::vector<std::string> Log;

// An effect counting the hero's god-time word.
class TestTimer : public Itemtime {
 public:
  TestTimer(Player* owner, std::string name) : Itemtime(owner), name_(std::move(name)) {}
  ~TestTimer() override { Log.push_back("~" + name_); }
  char process() override
  {
    Time = Owner->GodTime;
    if (Time < 1) {
      Log.push_back("end " + name_);
      return 0;
    }
    Owner->GodTime -= 1;
    return 1;
  }
  void show(int x) override { Log.push_back(name_ + "@" + std::to_string(x)); }

 private:
  std::string name_;
};

class ItemTimers : public hero_test::HeroWorld {
 protected:
  void SetUp() override
  {
    HeroWorld::SetUp();
    Log.clear();
  }
};

TEST_F(ItemTimers, TimersRunDownTheHerosWordAndEndWhenItIsSpent)
{
    PlayerCPU* hero = makeCPU(0, 0);
    hero->GodTime = 2;
    hero->ItemTimeList.addItemtime(new TestTimer(hero, "a"));
    hero->ItemTimeList.addItemtime(new TestTimer(hero, "b"));
    hero->ItemTimeList.showList();
    EXPECT_EQ(Log, (std::vector<std::string>{"b@4", "a@24"}));  // newest first, rightwards
    Log.clear();
    hero->ItemTimeList.processList();  // both count the one word
    EXPECT_EQ(hero->GodTime, 0);
    hero->ItemTimeList.processList();
    EXPECT_EQ(Log, (std::vector<std::string>{"end b", "~b", "end a", "~a"}));
    EXPECT_EQ(hero->ItemTimeList.head, nullptr);
}

TEST_F(ItemTimers, RightBlockIconsRunLeftAndADeletedHeroEndsItsEffects)
{
    PlayerFAN* hero = makeFAN(0, 0);
    hero->GodTime = 500;
    hero->SpeedGloveTime = 300;
    hero->ItemTimeList.addItemtime(new TestTimer(hero, "a"));
    hero->ItemTimeList.addItemtime(new TestTimer(hero, "b"));
    hero->ItemTimeList.showList();
    EXPECT_EQ(Log, (std::vector<std::string>{"b@298", "a@278"}));
    Log.clear();
    deleteHero(PlayerFANPTR);
    EXPECT_EQ(Log, (std::vector<std::string>{"end b", "~b", "end a", "~a"}));
}

}  // namespace
