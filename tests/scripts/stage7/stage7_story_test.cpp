// Stage 7 headless on the synthetic data set, with one hero and with two: the arrival scene, the
// key speaker's talk to its key, the password speaker's code, the keypad (wrong once, then
// right), the piano's demonstration and its answer, the power, the opening speaker's two talks
// to its key and the bridge, and the drop into the shaft that leaves for the final boss.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "bosses/boss5/boss5_stage.h"
#include "engine/input/keyboard.h"
#include "engine/system/random.h"
#include "engine/system/run_settings.h"
#include "engine/system/timer.h"
#include "platform/machine.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/stage7/key_screen.h"
#include "scripts/stage7/note_bridge.h"
#include "scripts/stage7/piano_keyboard.h"
#include "scripts/stage7/puzzle_answers.h"
#include "scripts/stage7/speaker_scripts.h"
#include "scripts/stage7/stage7_scenes.h"
#include "tests/fixtures/art/talk_font.h"
#include "tests/fixtures/dataset/stages/dataset_stage7.h"
#include "tests/fixtures/images/bitmap_font.h"
#include "tests/stages/stage_fixture.h"
#include "objects/keys/key_items.h"
#include "play/stage_services.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"
#include "objects/terrain/terrain_cells.h"
#include "objects/terrain/scenery.h"

namespace {

class Stage7Story : public stagetest::StageFixture, public testing::WithParamInterface<bool> {
 protected:
  void start(bool two)
  {
    boot();
    initKey1PType1();
    stagetest::buildHeroes(true, two);
    resetStageFlags();
    StartPoint = 0;
    srand(1);
    CurTimeCount = 0;
    enter(7);
    tick(1);
    EnemyList.delList();
    Enemy2List.delList();
    dropScenery();
    // The heroes come out of the gate they arrived through, and the gate hands them back.
    ASSERT_TRUE(hero(1).held());
    ASSERT_TRUE(until([] { return !hero(1).held() && (!hero(2).isLive() || !hero(2).held()); }, 600));
    srand(1);
  }
  // The stage's scenery pictures leave with its enemies: the level rows stand one of them in
  // front of the keypad panel, whose keys the test reads off the screen.
  static void dropScenery()
  {
    Effectactor* prev = nullptr;
    for (Effectactor* m = EffectList.head; m != nullptr;) {
      Effectactor* next = m->next;
      if (typeid(*m) == typeid(Backobj)) {
        (prev != nullptr ? prev->next : EffectList.head) = next;
        if (EffectList.tail == m) EffectList.tail = prev;
        delete m;
      } else {
        prev = m;
      }
      m = next;
    }
  }
  template <class T, class List>
  static T* first(const List& list)
  {
    for (auto* m = list.head; m != nullptr; m = m->next)
      if (auto* t = dynamic_cast<T*>(m)) return t;
    return nullptr;
  }
  static void put(int n, int x, int y) { heroByIndex(n)->initPosition(x, y); }
  // Ticks, with Enter pressed every other tick when `reading`, until `done` holds; false when it
  // did not within `limit` ticks.
  bool until(const std::function<bool()>& done, int limit, bool reading = false)
  {
    for (int t = 0; t < limit; ++t) {
      if (done()) return true;
      if (reading && t % 2 == 0) setKey(0x1C, 1);
      if (tick(1) != 1) return done();
    }
    return done();
  }
  // Hero 1 onto (x, y) for a tick, then off to (offX, offY) for `rest` ticks.
  void stepOn(int x, int y, int offX, int offY, int rest)
  {
    put(1, x, y);
    tick(1);
    put(1, offX, offY);
    tick(rest);
  }
  // The password speaker's balloon tells the code's seven keys by their labels.
  static bool showsCode(const pc::VideoFrame& frame)
  {
    return fixtures::read_text(frame.pixels, frame.width, frame.height, fixtures::TalkInk)
               .find("THE CODE IS\n" + fixtures::dataset_st7_code(' ')) != std::string::npos;
  }
  // The keypad panel shows the labels of the keys entered, side by side.
  static bool panelShowsCode(const pc::VideoFrame& frame)
  {
    return fixtures::read_text(frame.pixels, frame.width, frame.height, fixtures::DatasetSt7PanelInk)
               .find(fixtures::dataset_st7_code(0)) != std::string::npos;
  }
  void keypad(std::initializer_list<int> keys)
  {
    auto* screen = first<ControlKeyScreen>(EffectList);
    for (int k : keys) stepOn(screen->Keys[k]->X + 4, screen->Keys[k]->Y + 4, 1250, 816, 3);
  }
};

TEST_P(Stage7Story, FromTheArrivalThroughBothPuzzlesAndThePowerToTheShaft)
{
  const bool two = GetParam();
  start(two);

  // The arrival: the view at the entrance takes the heroes to their marks and two balloons.
  put(1, 1790, 900);
  if (two) put(2, 1790, 880);
  ViewX = 1650;
  ViewY = 300;
  ASSERT_TRUE(until([] { return Stage7SAVE[18] == 0; }, 3000, true));
  EXPECT_EQ(first<Control1Stage7>(ControlList), nullptr);

  // The key speaker talks and drops key 65.
  put(1, 950, 766);
  ASSERT_TRUE(until([] { return Stage7SAVE[15] == 0; }, 3000, true));
  EXPECT_TRUE(until([] { return first<KeyDisk>(ItemList) != nullptr; }, 300));

  // The password speaker: its talk shows the code's pages.
  auto* pass = first<Speaker_PASSWD>(EffectList);
  put(1, 765, 830);
  // The partner comes along: walled off where it stood, it could not take its stand for the talk.
  if (two) put(2, 720, 840);
  bool codeShown = false, codePictured = false;
  ASSERT_TRUE(until([&] {
    if (pass->CurFrame >= fixtures::DatasetSt7CodeFirst && pass->Step == Speaker_PASSWD::PASS_TALK) {
      codeShown = true;
      codePictured = codePictured || showsCode(pc::video_frame());
    }
    return pass->Step == Speaker_PASSWD::PASS_WAIT_AGAIN;
  }, 3000, true));
  EXPECT_TRUE(codeShown);
  EXPECT_TRUE(codePictured) << "the captured picture shows the keypad code of the answers table";
  put(1, 760, 812);
  tick(60);

  // The keypad: a wrong code, then the right one.
  put(1, 1250, 816);
  if (two) put(2, 1450, 760);
  tick(2);
  keypad({4, 7, 1, ControlKeyScreen::EnterKey});
  auto* screen = first<ControlKeyScreen>(EffectList);
  EXPECT_EQ(screen->State, ControlKeyScreen::SCREEN_ERROR);
  tick(210);
  for (int j = 0; j < 7; ++j) keypad({stage7::PassKeyData[j]});
  EXPECT_TRUE(panelShowsCode(pc::video_frame())) << "the panel shows the seven keys entered";
  keypad({ControlKeyScreen::EnterKey});
  EXPECT_EQ(screen->State, ControlKeyScreen::SCREEN_ACCEPTED);
  EXPECT_EQ(Stage7SAVE[17], 0);
  EXPECT_NE(first<Elevator3>(EffectList), nullptr);

  // The piano: the demonstration, then the answer on the keys.
  auto* piano = first<ControlPianoKeyboard>(EffectList);
  stepOn(1170, 975, 1210, 990, 1);
  ASSERT_EQ(piano->State, ControlPianoKeyboard::PIANO_PAN);
  ASSERT_TRUE(until([&] { return piano->State == ControlPianoKeyboard::PIANO_LISTEN; }, 1400));
  for (char k : stage7::PassData) {
    const PianoKeyboard& key = *piano->Keys[static_cast<int>(k)];
    stepOn(key.X + 12, key.Y + 60, 1210, 990, 18);
  }
  EXPECT_EQ(Stage7SAVE[6], 0);
  EXPECT_EQ(piano->State, ControlPianoKeyboard::PIANO_FREE);

  // The power.
  for (int x : {213, 133, 173}) stepOn(x, 948, 240, 975, 3);
  EXPECT_EQ(Stage7SAVE[5], 0);

  // The opening speaker: the tour and key 64, then with the power on the bridge.
  put(1, 1280, 1085);
  ASSERT_TRUE(until([] { return Stage7SAVE[1] == 0; }, 6000, true));
  auto* open = first<Speaker_OPEN>(EffectList);
  ASSERT_TRUE(until([&] { return open->Step == Speaker_OPEN::OPEN_WAIT_AGAIN; }, 300));
  tick(60);
  put(1, 1280, 1085);
  ASSERT_TRUE(until([] { return Stage7SAVE[2] == 0; }, 6000, true));
  int steps = 0;
  for (auto* e = EffectList.head; e != nullptr; e = e->next) steps += dynamic_cast<Piano_WAY*>(e) != nullptr;
  EXPECT_EQ(steps, 6);

  // Into the shaft.
  tick(60);
  put(1, 1650, 920);
  tick(1);
  Player& hero = *PlayerCPUPTR;
  hero.Y = 940;
  hero.FixedY = 940 << 8;
  terrain::recheckHeroFooting();
  // The shaft's last tick sends the stage on to the final boss stage, which loads and opens.
  auto* shaft = first<Control2Stage7>(ControlList);
  ASSERT_TRUE(until([&] { return shaft->State == Control2Stage7::SHAFT_FADE && shaft->counter == 159; }, 600));
  EXPECT_EQ(ViewY, 858);
  EXPECT_EQ(NextStage, 0);
  tick(1);
  EXPECT_EQ(end(), StagePass::Leave);
  ASSERT_EQ(MainProcessPTR, loadBossOckStage);
  ASSERT_EQ((*MainProcessPTR)(), 1);
  ASSERT_EQ((*MainProcessPTR)(), 1);
  EXPECT_EQ(MainProcessPTR, prePlayBossOckStage);
  EXPECT_EQ(CDTrackNumber, 16);
  deleteStage();
  deleteBossOckStage();
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoHeroes, Stage7Story, testing::Bool());

}  // namespace
