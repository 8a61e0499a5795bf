// The speakers' dialogues: the prop's eyes gate the talk, a press completes a page and the next
// turns it, the flags change only when a talk is over, the password speaker replays its last
// page, and the opening speaker's note bridge.
#include "scripts/stage7/speaker_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/files/frames.h"
#include "scripts/stage7/note_bridge.h"
#include "tests/scripts/stage7/stage7_fixture.h"
#include "objects/keys/key_items.h"

namespace {

using stage7test::Stage7Fixture;
using S = ControlSpeaker_ST7;

// Drives the speaker scripts tick by tick through EffectList, with a script, its prop and its
// button running together. A talk opens when the button under hero 1 wakes the prop and the prop
// reaches SPEAKER_LISTEN. From then on Enter moves the pages, and the checks follow Step, Page,
// CurFrame and the shared Stage7SAVE flags. The stage must be entered first, since that resets the
// flags a script reads. One test drives a bridge step directly, outside the list.
class Dialogues : public Stage7Fixture {
 protected:
  // Steps hero 1 onto the script's button and runs the lists until its talk has begun: the hero
  // stands at once where the event sends it, and the view already looks at the speaker.
  void openEyes(SpeakerScript& script)
  {
    PlayButton& b = *script.Prop->Button;
    ViewX = script.Prop->ViewToX;
    ViewY = script.Prop->ViewToY;
    standAt(1, b.X + 10, b.Y + 4, b.Top);
    for (int t = 0; t < 200 && script.Prop->State != S::SPEAKER_LISTEN; ++t) {
      EffectList.processList();
      // The pan waits for the hero to stand, so the standing state is renewed after each tick.
      PlayerCPUPTR->CurState = 1;
    }
    // The loop stops on the tick the prop starts listening; one more lets the script see that and
    // enter its talk step.
    EffectList.processList();
    // The button has to be free again before it can start another event, as the password test
    // needs.
    stepOff(1);
  }
  // One press of Enter and a tick.
  static void press()
  {
    holdEnter();
    EffectList.processList();
  }
  // Presses until the script has left `step` (each page: one press completes it, one turns it).
  static int talkThrough(SpeakerScript& script, char step)
  {
    // The count is capped at 200 so that a script stuck in its step fails the test instead of
    // hanging it.
    int presses = 0;
    while (script.Step == step && presses < 200) {
      press();
      ++presses;
    }
    return presses;
  }
};

TEST_F(Dialogues, APressCompletesThePageTheNextTurnsItAndTheFlagFallsOnlyAtTheEnd)
{
  enter7();
  auto* script = new Speaker_KEY();
  EffectList.addActor(script);
  ASSERT_EQ(script->Step, Speaker_KEY::KEY_WAIT);
  openEyes(*script);
  ASSERT_EQ(script->Step, Speaker_KEY::KEY_TALK);
  EXPECT_EQ(script->Page, 0);
  EXPECT_EQ(script->Prop->Request, S::SPEAKER_TALK) << "page 0: the speaker talks, from its next tick";
  EXPECT_EQ(PlayerCPUPTR->NextState, 86);
  press();
  EXPECT_EQ(script->CurFrame, 511) << "one press shows the page complete";
  EXPECT_EQ(script->Page, 0);
  press();
  EXPECT_EQ(script->Page, 1);
  // Turning the page changes only the number; the new page's frame and the roles of hero and
  // speaker follow on the next tick.
  EffectList.processList();
  EXPECT_EQ(script->CurFrame, 513);
  EXPECT_EQ(script->Prop->Request, S::SPEAKER_LISTEN);
  EXPECT_EQ(PlayerCPUPTR->NextState, 85);
  EXPECT_EQ(Stage7SAVE[15], 1) << "a talk cut off here starts again on the next visit";

  // Page 1 is already open but not complete, so ten presses are five pages at two each.
  EXPECT_EQ(talkThrough(*script, Speaker_KEY::KEY_TALK), 10);
  EXPECT_EQ(Stage7SAVE[15], 0);
  EXPECT_EQ(members<KeyPlace>(EffectList).front()->Trigger, 1);
  EffectList.processList();
  EXPECT_EQ(script->Prop->State, S::SPEAKER_CLOSE);
}

TEST_F(Dialogues, ThePasswordSpeakerTellsItAllOnceThenOnlyItsLastPage)
{
  enter7();
  auto* script = new Speaker_PASSWD();
  EffectList.addActor(script);
  openEyes(*script);
  ASSERT_EQ(script->Step, Speaker_PASSWD::PASS_TALK);
  EXPECT_EQ(talkThrough(*script, Speaker_PASSWD::PASS_TALK), 18);
  EXPECT_EQ(script->Step, Speaker_PASSWD::PASS_WAIT_AGAIN);
  EXPECT_EQ(Stage7SAVE[11], 1);
  // Closing the eyes takes 30 ticks, so 40 bring the prop back to SPEAKER_WAIT, where its button
  // can start it again.
  for (int t = 0; t < 40; ++t) EffectList.processList();
  ASSERT_EQ(script->Prop->State, S::SPEAKER_WAIT);
  openEyes(*script);
  EXPECT_EQ(script->Step, Speaker_PASSWD::PASS_REPLAY);
  EXPECT_EQ(script->CurFrame, 746);
  EXPECT_EQ(talkThrough(*script, Speaker_PASSWD::PASS_REPLAY), 2);
  EXPECT_EQ(script->Step, Speaker_PASSWD::PASS_WAIT_AGAIN);
}

TEST_F(Dialogues, WithThePowerOnTheOpeningSpeakerBuildsTheNoteBridge)
{
  enter7();
  // Written after enter7, which resets the flags, and before the script's first tick, which then
  // goes straight to OPEN_WAIT_AGAIN without the tour.
  Stage7SAVE[5] = 0;
  auto* script = new Speaker_OPEN();
  EffectList.addActor(script);
  EffectList.processList();
  ASSERT_EQ(script->Step, Speaker_OPEN::OPEN_WAIT_AGAIN);
  EXPECT_EQ(Stage7SAVE[1], 1);
  openEyes(*script);
  ASSERT_EQ(script->Step, Speaker_OPEN::OPEN_BRIDGE_TALK);
  EXPECT_EQ(script->CurFrame, 801);
  talkThrough(*script, Speaker_OPEN::OPEN_BRIDGE_TALK);
  ViewX = 1363;
  ViewY = 951;
  std::vector<std::pair<int, int>> steps;  // (tick, x) of each new step
  for (int t = 0; t < 400 && script->Step != Speaker_OPEN::OPEN_PAN_HOME; ++t) {
    const size_t before = members<Piano_WAY>(EffectList).size();
    EffectList.processList();
    const auto now = members<Piano_WAY>(EffectList);
    // A growing count marks a new step, and the last list member is the one just added.
    if (now.size() > before) steps.push_back({t, now.back()->X});
  }
  // The steps lie 16 pixels apart while the gaps between them shrink by 5 ticks: 40, 35, 30, 25,
  // 20.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 1488}, {41, 1504}, {76, 1520}, {106, 1536}, {131, 1552},
                                                      {151, 1568}}));
  // Six steps of 16 pixels fill the cell columns 186 to 197, two columns each, over the rows 136
  // to 140.
  for (int x = 1488; x <= 1576; x += 8)
    for (int y = 1088; y <= 1120; y += 8) EXPECT_EQ(cellAt(x / 8, y / 8).Height1, 0x8000 + 332);
  EXPECT_EQ(Stage7SAVE[2], 1) << "only the last talk records the bridge";
}

TEST_F(Dialogues, AStepLandsWithItsNoteAndSoundsOnceForEachFreshStep)
{
  withSound = true;
  enter7();
  SBPLAY();
  lookAt(1500, 1100);
  // Counts the channels playing this period, so a rise across one tick means a new note began in
  // it.
  auto notes = [] {
    const std::vector<int> periods = playingPeriods();
    return std::count(periods.begin(), periods.end(), 1712);
  };
  Piano_WAY step(1488, 800, 1062, Piano_WAY::WAY_DROP, 1712, 332);
  int ticks = 0;
  while (step.State == Piano_WAY::WAY_DROP && ticks < 100) {
    step.process();
    ++ticks;
  }
  EXPECT_EQ(step.PicY >> 8, 1062);
  std::vector<int> frames;
  std::vector<int> soundedAt;
  while (step.State == Piano_WAY::WAY_LAND) {
    const auto before = notes();
    step.process();
    frames.push_back(step.CurFrame);
    // The frame is stored first, so the size is the tick's number counted from 1.
    if (notes() > before) soundedAt.push_back(static_cast<int>(frames.size()));
  }
  EXPECT_EQ(soundedAt, std::vector<int>{5}) << "the landing note at counter 5";
  // Counter 1 on: 68 up to 4, 69 from the note at 5 to 14.
  EXPECT_EQ(frames, (std::vector<int>{68, 68, 68, 68, 69, 69, 69, 69, 69, 69, 69, 69, 69, 69, 69}));
  EXPECT_EQ(step.State, Piano_WAY::WAY_REST);
  standAt(1, 1490, 1100, 332);
  process(step, 30);
  EXPECT_EQ(step.State, Piano_WAY::WAY_SOUND);
  // Standing still does not restart the count: thirty ticks leave it at 29.
  EXPECT_EQ(step.StateCount, 29) << "the note sounded at counter 0 only";
  // The step covers x 1488 to 1503, so 1504 is just off it and lets it rest until the next visit.
  standAt(1, 1504, 1100, 332);
  step.process();
  EXPECT_EQ(step.State, Piano_WAY::WAY_REST);
}

using DialoguesDeathTest = Dialogues;

TEST_F(DialoguesDeathTest, APageFrameOutsideTheFontSetIsFatalButTheOpeningSpeakersLatePagesAreNot)
{
  enter7();
  auto* script = new Speaker_OPEN();
  EffectList.addActor(script);
  ASSERT_GT(frameCount(FontFrameInfo), 987);
  openEyes(*script);
  ASSERT_EQ(script->Step, Speaker_OPEN::OPEN_TOUR);
  script->CurFrame = 987;
  script->show();
  // The frame count itself is the first index past the end. EXPECT_EXIT runs the call in a child
  // process, so the exit does not end the test program.
  script->CurFrame = frameCount(FontFrameInfo);
  EXPECT_EXIT(script->show(), ::testing::ExitedWithCode(1), "SPEAKER CurFrame = [0-9]+\n EventStep = 2");
}

}  // namespace
