// The speakers' props and the power: the event a button starts, the eyes, the noise, the end
// that gives the heroes back, and the three switches.
#include "scripts/stage7/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/system/random.h"
#include "tests/scripts/stage7/stage7_fixture.h"

namespace {

using stage7test::Stage7Fixture;

// Runs the speaker prop without a script: a button press starts the event, the prop pans, then
// opens its eyes or makes noise, and closing returns control to the heroes. The tests call the
// button before the speaker, so a press is seen in the same tick, and they set the hero states by
// hand. What the speaker does depends on the flag it points to and on the power flag
// Stage7SAVE[5]. The last test runs everything through EffectList instead.
class Speakers : public Stage7Fixture {
 protected:
  // A speaker of size 1 whose button lies at (600, 1000), its view point the view's own place.
  ControlSpeaker_ST7* speaker(char* flag)
  {
    // The view target is the present view, so the pan has no distance to cover. The object goes
    // into EffectList, which owns it from then on.
    auto* s = new ControlSpeaker_ST7(590, 1, 590, 927, ViewX, ViewY, 600, 1000, 404, 627, 957, 1, flag);
    EffectList.addActor(s);
    return s;
  }
  static void onButton(int n, const PlayButton& b) { standAt(n, b.X + 10, b.Y + 4, b.Top); }
  // The speaker with its button, until it leaves `state` (at most `limit` ticks); the ticks run.
  static int runWhile(ControlSpeaker_ST7& s, char state, int limit = 400)
  {
    // The result includes the tick that left the state; reaching `limit` means it was not left.
    int t = 0;
    for (; s.State == state && t < limit; ++t) {
      s.Button->process();
      s.process();
    }
    return t;
  }
};

TEST_F(Speakers, TheButtonFreezesPlayAndWalksOnlyItsHeroUnlessOneIsUsingAKey)
{
  enter7(true, true);
  ControlSpeaker_ST7& s = *speaker(&Stage7SAVE[15]);
  standAt(1, 300, 1100, 220);
  onButton(2, *s.Button);
  // The hero using the key is not the one on the button, yet it holds the event back for both.
  PlayerCPUPTR->CurState = 77;
  s.Button->process();
  process(s, 3);
  EXPECT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_WAIT) << "waits while a hero uses a key";
  PlayerCPUPTR->CurState = 1;
  PlayerFANPTR->CurState = 1;
  // The button is not run again here: the press made earlier is still pending once both heroes
  // stand.
  s.process();
  EXPECT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_PAN);
  EXPECT_EQ(PauseFlag, 1);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_StandEvent);
  EXPECT_EQ(FANCurStateFuncPTR[2], FAN_WalkEvent);
  EXPECT_EQ(PlayerFANPTR->CurState, 2);
  // The walk goal is the button's place moved 28 down, 1000 to 1028. The other hero's goal is its
  // own position, so it has nowhere to go.
  EXPECT_EQ(std::make_pair(EventFANx, EventFANy), std::make_pair(600, 1028));
  EXPECT_EQ(PlayerCPUPTR->CurState, 1) << "the other hero stays";
  EXPECT_EQ(std::make_pair(EventCPUx, EventCPUy), std::make_pair(300, 1100));
}

TEST_F(Speakers, EyesOpenCloseAndNoiseRunTheirTimesAndTheEndGivesTheHeroesBack)
{
  enter7();
  srand(1);
  char said = 1;
  ControlSpeaker_ST7& s = *speaker(&said);
  onButton(1, *s.Button);
  s.Button->process();
  s.process();
  ASSERT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_PAN);
  // No hero is processed in this test, so the standing state that ends the pan has to be set by
  // hand.
  PlayerCPUPTR->CurState = 1;
  s.process();
  ASSERT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_OPEN);
  EXPECT_EQ(PlayerCPUPTR->Flip, 1) << "a lone hero faces the speaker";
  std::vector<int> eyes;
  while (s.State == ControlSpeaker_ST7::SPEAKER_OPEN && eyes.size() < 200) {
    s.process();
    // Relative to BaseFrame, 3 is the closed face and 0 the open one, so opening ends at 0 and
    // closing at 3.
    eyes.push_back(s.CurFrame - s.BaseFrame);
  }
  EXPECT_EQ(eyes.size(), 74u) << "counter 1 to 74, then listening";
  EXPECT_EQ(eyes.front(), 3);
  EXPECT_EQ(eyes.back(), 0);
  EXPECT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_LISTEN);
  s.Request = ControlSpeaker_ST7::SPEAKER_CLOSE;
  // This tick only takes up the request; the closing counter starts with the next one, which is
  // why it is left out of the 30.
  s.process();
  eyes.clear();
  while (s.State == ControlSpeaker_ST7::SPEAKER_CLOSE && eyes.size() < 200) {
    s.process();
    eyes.push_back(s.CurFrame - s.BaseFrame);
  }
  EXPECT_EQ(eyes.size(), 30u) << "counter 0 to 29";
  EXPECT_EQ(eyes.back(), 3);
  EXPECT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_WAIT);
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(Stage7MovFlag, 1);
  EXPECT_EQ(CPUCurStateFuncPTR[1], CPU_Stand);

  // Nothing to say: noise from counter 1, the event over after 210.
  said = 0;
  stepOff(1);
  // The button must see the hero gone once before it takes a new press.
  s.Button->process();
  onButton(1, *s.Button);
  EXPECT_EQ(runWhile(s, ControlSpeaker_ST7::SPEAKER_WAIT), 1);
  PlayerCPUPTR->CurState = 1;
  runWhile(s, ControlSpeaker_ST7::SPEAKER_PAN);
  ASSERT_EQ(s.State, ControlSpeaker_ST7::SPEAKER_NOISE);
  // The noise ends on the first count above 210, so the tick that reaches 211 is counted too.
  EXPECT_EQ(runWhile(s, ControlSpeaker_ST7::SPEAKER_NOISE), 211) << "counter 1 to 211";
  EXPECT_EQ(s.NoiseFrame, 33);
  EXPECT_GE(s.NoiseDX, 10);
  EXPECT_LE(s.NoiseDY, 0);
}

TEST_F(Speakers, TheThirdSwitchTurnsThePowerOnAndThenOnlyTheOpeningSpeakerReacts)
{
  enter7();
  auto* power = new Power_Switch();
  EffectList.addActor(power);
  ControlSpeaker_ST7& quiet = *speaker(nullptr);
  // The two speakers differ only in their flag, so the flag alone decides which one reacts.
  ControlSpeaker_ST7& opening = *speaker(&Stage7SAVE[1]);
  // The list deletes the power object with its last switch; the switches stay.
  Stage2Switch* const switches[3] = {power->Switches[0], power->Switches[1], power->Switches[2]};
  // In any order, long apart.
  for (int i : {2, 0, 1}) {
    // Checked before each press, so it also proves that two switches are not enough.
    EXPECT_EQ(Stage7SAVE[5], 1);
    standAt(1, switches[i]->X + 4, 948, 590);
    EffectList.processList();
    stepOff(1);
    process(*switches[i], 30);
  }
  EXPECT_EQ(Stage7SAVE[5], 0);
  EXPECT_EQ(count<Power_Switch>(EffectList), 0);
  // The power changed during the last pass, so the speakers get one more tick to notice it.
  EffectList.processList();
  EXPECT_EQ(quiet.State, ControlSpeaker_ST7::SPEAKER_AWAKE);
  onButton(1, *quiet.Button);
  EffectList.processList();
  EffectList.processList();
  EXPECT_EQ(quiet.State, ControlSpeaker_ST7::SPEAKER_AWAKE);
  EXPECT_EQ(opening.State, ControlSpeaker_ST7::SPEAKER_PAN) << "both buttons lie in one place";
  EXPECT_EQ(PlayerCPUPTR->CurState, 2);
}

}  // namespace
