// The keypad puzzle: keys that sink under a hero and stay down while it shuffles, the panel's
// entries and the code check, the error's time and the accepted code's lift.
#include "scripts/stage7/key_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "scripts/stage7/puzzle_answers.h"
#include "tests/scripts/stage7/stage7_fixture.h"
#include "objects/terrain/elevators.h"

namespace {

using stage7test::Stage7Fixture;

class Keypad : public Stage7Fixture {
 protected:
  ControlKeyScreen* build(char state = ControlKeyScreen::SCREEN_INPUT)
  {
    auto* screen = new ControlKeyScreen(state);
    EffectList.addActor(screen);
    return screen;
  }
  static void onKey(int n, const KeyButton& key) { standAt(n, key.X + 4, key.Y + 4, key.Top); }
  // Hero 1 steps on key k and off again, a tick of the whole list each.
  static void enter(const ControlKeyScreen& screen, int k)
  {
    onKey(1, *screen.Keys[k]);
    EffectList.processList();
    stepOff(1);
    EffectList.processList();
  }
  static std::vector<int> entered(const ControlKeyScreen& screen)
  {
    return std::vector<int>(screen.Entered, screen.Entered + screen.Count);
  }
};

TEST_F(Keypad, AKeySinksOnceAndStaysDownWhileTheHeroShufflesBeside)
{
  enter7();
  ControlKeyScreen& screen = *build();
  KeyButton& five = *screen.Keys[5];
  const int column = five.X / 8, row = five.Y / 8;
  EXPECT_EQ(cellAt(column, row).Height1, 0x8000 + 788);
  onKey(1, five);
  EffectList.processList();
  EXPECT_EQ(five.State, KeyButton::KEY_PRESSED);
  EXPECT_EQ(cellAt(column, row).Height1, 0x8000 + 780);
  EXPECT_EQ(PlayerCPUPTR->Z, 780) << "the hero rides the key down";
  EffectList.processList();
  EXPECT_EQ(five.State, KeyButton::KEY_HELD);
  // 8 px left of its area, onto key 4, it stays down and nothing is entered twice.
  standAt(1, five.X - 8, five.Y + 4, 780);
  process(five, 10);
  EXPECT_EQ(five.State, KeyButton::KEY_HELD);
  standAt(1, five.X - 9, five.Y + 4, 780);
  five.process();
  EXPECT_EQ(five.State, KeyButton::KEY_UP);
  EXPECT_EQ(cellAt(column, row).Height1, 0x8000 + 788);
  EXPECT_EQ(entered(screen), std::vector<int>{5});
}

TEST_F(Keypad, TheCodeIsCheckedOnTheFirstSevenEntriesWithTheMissingOnesAsZero)
{
  enter7();
  ControlKeyScreen& screen = *build();
  const std::vector<int> code(stage7::PassKeyData, stage7::PassKeyData + 7);
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool accepted;
  };
  std::vector<int> codeAndMore = code;
  codeAndMore.push_back(0);
  std::vector<int> shortCode(code.begin(), code.begin() + 6);
  std::vector<int> wrongLast = code;
  wrongLast[6] = 5;
  for (const Case& c : {Case{"the code", code, true}, Case{"an eighth key", codeAndMore, false},
                        Case{"six keys", shortCode, false}, Case{"the last key wrong", wrongLast, false},
                        Case{"nothing", {}, false}}) {
    SCOPED_TRACE(c.name);
    screen.Count = screen.Cursor = 0;
    for (char& e : screen.Entered) e = 0;
    for (size_t j = 0; j < c.keys.size(); ++j) screen.Entered[j] = static_cast<char>(c.keys[j]);
    screen.Count = static_cast<int>(c.keys.size());
    EXPECT_EQ(screen.checkPass(), c.accepted ? 1 : 0);
  }
  // Presses past the tenth are not entered.
  for (int i = 0; i < 12; ++i) enter(screen, 1 + i % 9);
  EXPECT_EQ(screen.Count, 10);
  EXPECT_EQ(entered(screen), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

TEST_F(Keypad, AWrongCodeShowsTheErrorForTwoHundredTicksThenTheRightOneBringsTheLift)
{
  enter7(true, true);
  ControlKeyScreen& screen = *build();
  for (int k : {4, 7, 1}) enter(screen, k);
  enter(screen, ControlKeyScreen::EnterKey);
  EXPECT_EQ(screen.State, ControlKeyScreen::SCREEN_ERROR);
  int ticks = 0;
  while (screen.State == ControlKeyScreen::SCREEN_ERROR && ticks < 300) {
    // Enter while the error shows does nothing.
    enter(screen, ControlKeyScreen::EnterKey);
    ticks += 2;
  }
  EXPECT_NEAR(ticks, 200, 2);
  EXPECT_EQ(screen.Count, 0);
  // The code, its last key pressed in the tick of Enter by the other hero.
  for (int j = 0; j < 6; ++j) enter(screen, stage7::PassKeyData[j]);
  onKey(1, *screen.Keys[static_cast<int>(stage7::PassKeyData[6])]);
  onKey(2, *screen.Keys[ControlKeyScreen::EnterKey]);
  EffectList.processList();
  EXPECT_EQ(screen.State, ControlKeyScreen::SCREEN_ACCEPTED);
  EXPECT_EQ(Stage7SAVE[17], 0);
  const auto lifts = members<Elevator3>(EffectList);
  ASSERT_EQ(lifts.size(), 1u);
  EXPECT_EQ(lifts[0]->X, 424);
  EXPECT_EQ(lifts[0]->heightB, 582);
}

}  // namespace
