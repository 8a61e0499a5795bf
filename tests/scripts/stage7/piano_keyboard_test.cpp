// The piano puzzle: notes remembered from the heroes' steps, the answer opening the wall and
// starting the lifts and pianos, and the demonstration from the play button.
#include "scripts/stage7/piano_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/piano/piano.h"
#include "scripts/stage7/puzzle_answers.h"
#include "tests/scripts/stage7/stage7_fixture.h"
#include "objects/items/pickups.h"
#include "objects/terrain/elevators.h"

namespace {

using stage7test::Stage7Fixture;

class PianoPuzzle : public Stage7Fixture {
 protected:
  // A point well inside key k (below the black keys' cut-outs), at its top height.
  static void onKey(int n, const ControlPianoKeyboard& board, int k)
  {
    const PianoKeyboard& key = *board.Keys[k];
    standAt(n, key.X + (k >= 8 ? 8 : 12), key.Y + (k >= 8 ? 20 : 60), key.Top);
  }
  // Hero 1 plays key k: a step on, then off long enough for the key to rise.
  static void play(ControlPianoKeyboard& board, int k)
  {
    onKey(1, board, k);
    board.process();
    stepOff(1);
    process(board, 18);
  }
  static std::vector<int> history(const ControlPianoKeyboard& board)
  {
    std::vector<int> h;
    for (char k : board.History) h.push_back(static_cast<unsigned char>(k));
    return h;
  }
};

TEST_F(PianoPuzzle, TheLastTwentyNotesSolveWhateverCameBeforeAndOpenTheWay)
{
  enter7();
  ControlPianoKeyboard board(0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cellAt(100 - i, 114 + i).Height2, 9999);
    EXPECT_NE(cellAt(100 - i, 114 + i).Height1 & 0x4000, 0);
    EXPECT_EQ(cellAt(99 - i, 114 + i).Height1, 0x8000 + 9999);
  }
  // A wrong start, among them the answer's first notes and a black key.
  for (int k : {3, 0, 2, 9, 4, 5}) play(board, k);
  for (int i = 0; i < 19; ++i) play(board, stage7::PassData[i]);
  EXPECT_EQ(board.State, ControlPianoKeyboard::PIANO_LISTEN);
  EXPECT_EQ(Stage7SAVE[6], 1);
  play(board, stage7::PassData[19]);

  EXPECT_EQ(board.State, ControlPianoKeyboard::PIANO_FREE);
  EXPECT_EQ(Stage7SAVE[6], 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cellAt(100 - i, 114 + i).Height2, 700);
    EXPECT_EQ(cellAt(99 - i, 114 + i).Height1, 0x8000 + 700);
  }
  const auto pianos = members<ControlPiano>(ControlList);
  ASSERT_EQ(pianos.size(), 3u);
  EXPECT_EQ(pianos[0]->stored, std::make_tuple(874, 916, 60, 40, 0, 0, 0));
  EXPECT_EQ(pianos[2]->stored, std::make_tuple(1010, 960, 70, 30, 0, 0, 0));
  const auto lifts = members<Elevator2>(EffectList);
  ASSERT_EQ(lifts.size(), 2u);
  EXPECT_EQ(lifts[1]->X, 1160);
  EXPECT_EQ(lifts[1]->heightB, 690);
  // Free play records nothing more.
  const auto before = history(board);
  play(board, 1);
  EXPECT_EQ(history(board), before);
}

TEST_F(PianoPuzzle, AHeldKeySoundsOnceAndAgainOnlyAfterSeventeenTicksAndAFreshStep)
{
  enter7(true, true);
  ControlPianoKeyboard board(0);
  PianoKeyboard& key = *board.Keys[4];
  onKey(1, board, 4);
  int presses = 0;
  for (int t = 0; t < 40; ++t) presses += key.process();
  EXPECT_EQ(presses, 1) << "held for 40 ticks";
  // Off after 40 ticks: it rises at once and the next step sounds.
  stepOff(1);
  key.process();
  onKey(1, board, 4);
  EXPECT_EQ(key.process(), 1);
  // Off and on within 17 ticks: the key is still down and the step is lost.
  stepOff(1);
  process(key, 5);
  onKey(1, board, 4);
  presses = 0;
  for (int t = 0; t < 12; ++t) presses += key.process();
  EXPECT_EQ(presses, 0);
  // Both heroes on two keys in one tick: recorded in key order, the higher key newest.
  stepOff(1);
  process(board, 20);
  onKey(1, board, 6);
  onKey(2, board, 2);
  board.process();
  EXPECT_EQ(board.History[0], 6);
  EXPECT_EQ(board.History[1], 2);
}

TEST_F(PianoPuzzle, EachKeySoundsTheNoteSampleAtItsOwnPeriod)
{
  withSound = true;
  enter7();
  SBPLAY();
  // Effects far off the view are not played.
  lookAt(1000, 600);
  ControlPianoKeyboard board(0);
  for (int k : {0, 3, 7, 8, 12}) {
    SCOPED_TRACE(k);
    const std::vector<int> before = playingPeriods();
    onKey(1, board, k);
    board.process();
    const std::vector<int> after = playingPeriods();
    const int period = board.Keys[k]->Period;
    EXPECT_EQ(std::count(after.begin(), after.end(), period), std::count(before.begin(), before.end(), period) + 1);
    stepOff(1);
    process(board, 18);
  }
}

TEST_F(PianoPuzzle, KeyShapesLeaveOutTheBlackKeysAndNeedTheTopHeight)
{
  enter7();
  ControlPianoKeyboard board(0);
  struct Case {
    int key, dx, dy, dz;
    bool on;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},    {0, 31, 79, 0, true},  {0, 24, 39, 0, false}, {0, 24, 40, 0, true},
      {0, 32, 60, 0, false}, {0, 10, 60, -1, false}, {0, 10, 60, 1, false}, {1, 7, 39, 0, false},
      {1, 8, 39, 0, true},   {1, 24, 39, 0, false},  {2, 7, 39, 0, false},  {2, 24, 39, 0, true},
      {7, 0, 0, 0, true},    {7, 31, 79, 0, true},   {8, 15, 39, 0, true},  {8, 16, 20, 0, false},
      {8, 8, 40, 0, false},
  };
  for (const Case& c : cases) {
    PianoKeyboard& key = *board.Keys[c.key];
    EXPECT_EQ(key.isIn(key.X + c.dx, key.Y + c.dy, key.Top + c.dz), c.on ? 1 : 0)
        << "key " << c.key << " at " << c.dx << "," << c.dy << "," << c.dz;
  }
}

TEST_F(PianoPuzzle, ThePlayButtonPansToTheKeysAndPlaysTheMelodyOncePerStep)
{
  enter7(true, true);
  ControlPianoKeyboard board(0);
  PlayButton& button = *board.Button;
  ViewX = 900;
  ViewY = 500;
  standAt(1, 1170, 975, button.Top);
  button.process();
  ASSERT_EQ(button.Pressed, 1);
  board.process();
  EXPECT_EQ(board.State, ControlPianoKeyboard::PIANO_PAN);
  EXPECT_EQ(Stage7MovFlag, 0);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent2);
  EXPECT_EQ(FANCurStateFuncPTR[1], FAN_StandEvent2);
  int panTicks = 0;
  while (board.State == ControlPianoKeyboard::PIANO_PAN && panTicks < 100) {
    board.process();
    ++panTicks;
    if (board.State == ControlPianoKeyboard::PIANO_PAN) {
      EXPECT_EQ(ViewX, std::max(900 - 2 * panTicks, 868));
    }
  }
  EXPECT_EQ(panTicks, 16);  // 32 columns at 2, and 8 rows at 1 meanwhile
  EXPECT_EQ(ViewY, 508);

  // Every 20 ticks the next entry sounds its key, the rests none.
  std::vector<int> notes, expected;
  for (int i = 0; i < 30; ++i)
    if (stage7::PlayData[i] != stage7::Rest) expected.push_back(stage7::PlayData[i]);
  for (int t = 0; t < 600; ++t) {
    std::vector<char> was;
    for (auto& k : board.Keys) was.push_back(k->Pressed);
    board.process();
    for (int k = 0; k < 13; ++k)
      if (was[k] == 0 && board.Keys[k]->Pressed != 0) {
        EXPECT_EQ(t % 20, 0) << "tick " << t;
        notes.push_back(k);
      }
  }
  EXPECT_EQ(notes, expected);
  EXPECT_EQ(board.State, ControlPianoKeyboard::PIANO_LISTEN);
  EXPECT_EQ(Stage7MovFlag, 1);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);
  EXPECT_EQ(history(board), std::vector<int>(20, 0xFF)) << "the demonstration records nothing";

  // Still on the button: no second demonstration until it has risen and is stepped on again.
  process(button);
  process(board, 5);
  EXPECT_EQ(board.State, ControlPianoKeyboard::PIANO_LISTEN);
  stepOff(1);
  button.process();
  board.process();
  EXPECT_EQ(board.Armed, 1);
  standAt(1, 1170, 975, button.Top);
  button.process();
  board.process();
  EXPECT_EQ(board.State, ControlPianoKeyboard::PIANO_PAN);
}

TEST_F(PianoPuzzle, AButtonCarriesWhatStandsOnItDownAndUpAndLeavesTheRest)
{
  enter7(true, true);
  PlayButton button(600, 1104, Floor, 63);
  ASSERT_EQ(button.Top, Floor + 8);
  standAt(1, 610, 1108, button.Top);
  standAt(2, 652, 1108, button.Top);  // beside the 40-pixel-wide button
  struct Case {
    const char* what;
    int x, y, z;
    bool rides;
  };
  const Case cases[] = {
      {"an item on it", 620, 1110, Floor + 8, true},
      {"an item sunk into it", 639, 1119, Floor, true},
      {"an item in the air above it", 620, 1110, Floor + 9, false},
      {"an item beside it", 640, 1110, Floor + 8, false},
      {"an item behind it", 620, 1120, Floor + 8, false},
  };
  std::vector<ItemBase*> items;
  for (const Case& c : cases) {
    auto* item = new ItemEnergy1(c.x, c.y, 0, nullptr);
    item->Z = item->FloorHeight = c.z;
    ItemList.addActor(item);
    items.push_back(item);
  }
  auto* enemy = new Realactor;
  enemy->X = 604;
  enemy->Y = 1106;
  enemy->Z = enemy->FloorHeight = button.Top;
  EnemyList.addActor(enemy);

  for (char down : {1, 0}) {
    SCOPED_TRACE(down ? "pressed" : "risen");
    const int height = down ? Floor : Floor + 8;
    button.changeHeight(down);
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(cases[i].what);
      EXPECT_EQ(items[i]->Z, cases[i].rides ? height : cases[i].z);
      EXPECT_EQ(items[i]->FloorHeight, cases[i].rides ? height : cases[i].z);
    }
    EXPECT_EQ(enemy->Z, height);
    EXPECT_EQ(enemy->FloorHeight, height);
    EXPECT_EQ(PlayerCPUPTR->Z, height);
    EXPECT_EQ(PlayerFANPTR->Z, Floor + 8) << "hero 2 stands beside it";
  }
}

}  // namespace
