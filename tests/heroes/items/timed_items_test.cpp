// The timed item effects: each binds its states or changes its powers for exactly its time on the
// hero's own table, undoes that when the time is up or the hero object goes, and shows a
// blinking icon while it runs out.
#include <gtest/gtest.h>

#include "heroes/items/timed_items.h"
#include "tests/heroes/hero_fixture.h"

namespace {

// Runs real item timers against heroes placed in a test world and compares the hero's words and
// the global state tables before, during and after. An effect starts through startTimedItem or by
// adding a timer to ItemTimeList, advances with processList, and ends on a spent word or with the
// hero object. The two heroes have separate function tables, but these tables and PauseFlag are
// globals that outlive a hero object, so a case that leaves an effect running would leak into the
// next one.
class TimedItems : public hero_test::HeroWorld {
 protected:
  // Ticks the hero's list until it is empty; the number of ticks that kept a timer.
  static int runOut(Player* hero)
  {
    // The tick that removes the last timer is not counted: a word of 1 gives one counted tick, and
    // the second tick ends it. There is no upper limit, so a timer that never ends hangs the test.
    int ticks = 0;
    while (hero->ItemTimeList.head != nullptr) {
      hero->ItemTimeList.processList();
      if (hero->ItemTimeList.head != nullptr) ++ticks;
    }
    return ticks;
  }
};

struct TimerCase {
  const char* name;
  char code;
  // A pointer to member lets one loop read a different time word for each item.
  int16_t Player::*word;
  int frames;
  int slot;
  HeroStateFunc during, after;
};

TEST_F(TimedItems, EachItemRunsItsTimeOnItsSlotAndGivesTheSlotBack)
{
  const TimerCase cases[] = {
      {"speed glove", 35, &Player::SpeedGloveTime, 1000, 100, CPU_CountlessAttack1, CPU_Attack1},
      {"rocket punch", 36, &Player::RocketPunchTime, 1000, 100, CPU_RocketPunch, CPU_Attack1},
      {"skates", 37, &Player::RollerSkateTime, 1000, 18, CPU_RunFast, CPU_Run},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The speed glove and the rocket punch both use slot 100, so each case starts from a fresh
    // table.
    initCurStateFuncPTR();
    PlayerCPU* hero = makeCPU(100, 100);
    startTimedItem(hero, c.code);
    EXPECT_EQ(CPUCurStateFuncPTR[c.slot], c.during);
    // This tick spends part of the time, so that the second use has something to refill.
    hero->ItemTimeList.processList();
    startTimedItem(hero, c.code);  // used again: the time is full again, no second timer
    EXPECT_EQ(hero->*c.word, 1000);
    ASSERT_NE(hero->ItemTimeList.head, nullptr);
    EXPECT_EQ(hero->ItemTimeList.head->next, nullptr);
    EXPECT_EQ(runOut(hero), c.frames);
    EXPECT_EQ(CPUCurStateFuncPTR[c.slot], c.after);
    EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
    deleteHero(PlayerCPUPTR);
  }
}

TEST_F(TimedItems, PickUpTimersRunTheirOwnTimes)
{
  PlayerFAN* hero = makeFAN(100, 100);
  hero->ItemTimeList.addItemtime(new JumpShoestime(hero));
  // Checked before any tick: constructing the timer already fills the word and binds the slot.
  EXPECT_EQ(hero->JumpShoesTime, 400);
  EXPECT_EQ(FANCurStateFuncPTR[4], FAN_JumpHigh);
  EXPECT_EQ(runOut(hero), 400);
  EXPECT_EQ(FANCurStateFuncPTR[4], FAN_Jump);

  hero->ItemTimeList.addItemtime(new Godtime(hero));
  EXPECT_EQ(hero->BlinkTime, 1200);
  EXPECT_EQ(runOut(hero), 1200);
}

TEST_F(TimedItems, PowerGloveDoublesTheListedPowersAndHalvesThemAtTheEnd)
{
  PlayerCPU* cpu = makeCPU(100, 100);
  PlayerFAN* fan = makeFAN(140, 100);
  // Every power gets its own value, so a mixed-up index shows. Power 3 holds 4 and must become 8;
  // power 7 holds 8 and doubles for hero 2 alone.
  for (int b = 1; b <= 19; ++b) cpu->param(b) = fan->param(b) = static_cast<char>(b + 1);
  cpu->RocketPunchPower = fan->RocketPunchPower = 5;
  // Hero 1 gets a PlayerID that is not its index, so the 2 expected at the end must be the saved
  // value coming back.
  cpu->PlayerID = fan->PlayerID = 2;
  startTimedItem(cpu, 34);
  startTimedItem(fan, 34);
  for (int b = 1; b <= 19; ++b) {
    SCOPED_TRACE(b);
    const bool fanDoubled = (b >= 3 && b <= 9) || (b >= 13 && b <= 16);
    const bool cpuDoubled = fanDoubled && b != 7;
    EXPECT_EQ(cpu->param(b), (b + 1) * (cpuDoubled ? 2 : 1));
    EXPECT_EQ(fan->param(b), (b + 1) * (fanDoubled ? 2 : 1));
  }
  EXPECT_EQ(cpu->RocketPunchPower, 10);
  EXPECT_EQ(cpu->PlayerID, 0);
  runOut(cpu);
  runOut(fan);
  for (int b = 1; b <= 19; ++b) EXPECT_EQ(cpu->param(b), b + 1) << b;
  for (int b = 1; b <= 19; ++b) EXPECT_EQ(fan->param(b), b + 1) << b;
  EXPECT_EQ(cpu->RocketPunchPower, 5);
  EXPECT_EQ(cpu->PlayerID, 2);
  EXPECT_EQ(fan->PlayerID, 2);
}

TEST_F(TimedItems, TimeClockHoldsThePauseAgainstOutsideClearsAndClearsItAtTheEnd)
{
  PlayerCPU* hero = makeCPU(100, 100);
  hero->ItemTimeList.addItemtime(new Timeclocktime(hero));
  EXPECT_EQ(PauseFlag, 1);
  PauseFlag = 0;
  hero->ItemTimeList.processList();
  EXPECT_EQ(PauseFlag, 1);
  // With 1 left, the next tick still holds the pause; the one after finds the word spent, clears
  // the flag and drops the timer.
  hero->TimeClockTime = 1;
  hero->ItemTimeList.processList();
  EXPECT_EQ(PauseFlag, 1);
  hero->ItemTimeList.processList();
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(hero->ItemTimeList.head, nullptr);
}

TEST_F(TimedItems, RocketPunchTakesTheAttackSlotsBeforeTheSpeedGlove)
{
  PlayerCPU* hero = makeCPU(100, 100);
  startTimedItem(hero, 36);
  hero->ItemTimeList.processList();
  startTimedItem(hero, 35);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
  EXPECT_EQ(CPUCurStateFuncPTR[100], CPU_RocketPunch);
  // Spending the punch's word by hand makes a single pass both end it and hand slots 1 and 100 to
  // the waiting glove.
  hero->RocketPunchTime = 0;
  hero->ItemTimeList.processList();
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_CountlessAttackStand);
  EXPECT_EQ(CPUCurStateFuncPTR[100], CPU_CountlessAttack1);
  runOut(hero);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
  EXPECT_EQ(CPUCurStateFuncPTR[100], CPU_Attack1);
}

TEST_F(TimedItems, SkatesEndingInAScriptedWalkLeaveTheScriptsWalk)
{
  PlayerFAN* hero = makeFAN(100, 100);
  startTimedItem(hero, 37);
  EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkFast);
  EXPECT_EQ(FANCurStateFuncPTR[3], FAN_WalkUpFast);
  // A script takes over slot 2 while the skates run. Their end must give back slots 3 and 18 but
  // leave this one alone.
  FANCurStateFuncPTR[2] = FAN_WalkEvent;
  runOut(hero);
  EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkEvent);
  EXPECT_EQ(FANCurStateFuncPTR[3], FAN_WalkUp);
  EXPECT_EQ(FANCurStateFuncPTR[18], FAN_Run);
}

TEST_F(TimedItems, ALevelUpEndsTheEffectsOnHeroTwosTableWithHeroOneAbsent)
{
  PlayerFAN* hero = makeFAN(100, 100);
  hero->param(3) = 7;
  for (char code : {char{34}, char{35}, char{37}}) startTimedItem(hero, code);
  hero->ItemTimeList.addItemtime(new JumpShoestime(hero));
  hero->ItemTimeList.addItemtime(new Timeclocktime(hero));
  // No word is spent here, so the deletion alone has to undo the effects, and on hero 2's table,
  // since no hero 1 exists.
  deleteHero(PlayerFANPTR);
  hero = makeFAN(100, 100);
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_Stand);
  EXPECT_EQ(FANCurStateFuncPTR[100], FAN_Attack1);
  EXPECT_EQ(FANCurStateFuncPTR[2], FAN_Walk);
  EXPECT_EQ(FANCurStateFuncPTR[4], FAN_Jump);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
}

TEST_F(TimedItems, IconsBlinkFasterAsTheTimeRunsOut)
{
  PlayerCPU* hero = makeCPU(100, 100);
  auto* glove = new Speedglovetime(hero);
  hero->ItemTimeList.addItemtime(glove);
  const struct { int time; bool drawn; } cases[] = {
      {79, true}, {77, false}, {80, false}, {84, true}, {249, true}, {240, false}, {250, true}, {256, true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.time);
    hero->SpeedGloveTime = static_cast<int16_t>(c.time);
    hero->ItemTimeList.processList();
    // Wipes the pixel so that an icon drawn for the previous case cannot pass for this one's; a
    // hidden icon leaves the marker standing.
    px(5, 21) = graphics_test::kMarker;
    hero->ItemTimeList.showList();
    EXPECT_EQ(px(5, 21) == hero_test::itemSpriteColour(113), c.drawn);
  }
}

}  // namespace
