/*
 * Runs the loudspeakers of the stage as state machines and watches the three power switches. A
 * pressed button makes startEvent() freeze the heroes and pan the view; then the speaker either
 * opens its eyes and listens, or crackles. From listening on, the speaker's script steers it
 * through Request, until closing the eyes or the end of the crackling calls endEvent(), which
 * frees the heroes. Power_Switch clears Stage7SAVE[5], and waiting speakers that see it change to
 * their awake state.
 */
#include "scripts/stage7/speaker.h"

#include <algorithm>
#include <cstdlib>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/audio/sound_effects.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_world.h"
#include "world/stage_state.h"
#include "objects/terrain/terrain_cells.h"

namespace {

// Eye frames over the base frame, one entry per 3 ticks.
constexpr int Motion_Eye_Open[] = {3, 4, 5, 4, 4, 3, 2, 3, 4, 5, 5, 4, 3, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 0, 0};
constexpr int Motion_Eye[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
constexpr int Motion_Eye_Close[] = {1, 2, 3, 4, 5, 5, 4, 3, 3, 3};

// The entry for `counter`, held on the last one: the end tests come after the look-up.
template <size_t N>
int eyeAt(const int (&table)[N], int counter)
{
  // Counter 74, the last one of the opening, gives entry 24, the last of 25; the clamp keeps later
  // counts inside the table.
  return table[std::min<size_t>(static_cast<size_t>(counter / 3), N - 1)];
}

constexpr char UsingKey = 77;
constexpr int DoneSound = 35;

struct HalfPlace {
  int bodyX, bodyY, faceX, faceY, lightX, lightY;
};
constexpr HalfPlace kSecondHalf[3] = {
    {60, 9, 45, 0, 37, 62},
    {59, 17, 44, 8, 29, 63},
    {60, 3, 45, -6, 43, 57},
};

}  // namespace

// Each size has six eye frames for the table values 0 to 5: 13 to 18, 19 to 24 and 25 to 30. Size
// is clamped because show() uses it less one as an index into kSecondHalf.
ControlSpeaker_ST7::ControlSpeaker_ST7(int x, int y, int, int picY, int viewX, int viewY, int buttonX, int buttonY,
                                       int buttonBase, int noiseX, int noiseY, char size, char* flag)
    : State(buttonX != 0 ? SPEAKER_WAIT : SPEAKER_AWAKE), PicY(picY), ButtonX(buttonX), ButtonY(buttonY),
      ViewToX(viewX), ViewToY(viewY), BaseFrame(size == 1 ? 13 : size == 2 ? 19 : 25), NoiseX(noiseX),
      NoiseY(noiseY), Size(std::clamp<char>(size, 1, 3)), MessageFlag(flag)
{
  X = x;
  Y = y;
  CurFrame = BaseFrame + 3;
  if (buttonX != 0) {
    Button = new PlayButton(buttonX, buttonY, buttonBase, 63);
    EffectList.addActor(Button);
  }
}

void ControlSpeaker_ST7::startEvent(bool awake)
{
  StateCount = 0;
  PauseFlag = 1;
  State = SPEAKER_PAN;
  const int onButton = Button != nullptr ? Button->who_On() : 1;
  const WaitBytes waits{CPUWait, FANWait};
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    if (!h.isLive()) continue;
    freeze(n, waits, {.setStand = false});
    if (n == onButton) {
      walkTo(n, ButtonX, ButtonY + 28);
    } else if (awake) {
      walkTo(n, h.object->X, h.object->Y);
    } else {
      *h.markX = h.object->X;
      *h.markY = h.object->Y;
    }
  }
}

// An awake speaker also goes back to SPEAKER_WAIT; the next tick finds Stage7SAVE[5] at 0 and
// wakes it again.
void ControlSpeaker_ST7::endEvent()
{
  State = SPEAKER_WAIT;
  StateCount = 0;
  releaseLive({.scene = this});
  Stage7MovFlag = 1;
  PauseFlag = 0;
}

// The blink fills counts 0 to 29. After it the eyes rest on the base frame until the draw succeeds
// and restarts the count.
void ControlSpeaker_ST7::idleEyes(int chance)
{
  if (StateCount < 30) {
    CurFrame = BaseFrame + eyeAt(Motion_Eye, StateCount);
    return;
  }
  CurFrame = BaseFrame;
  if (rand() % chance == 0) StateCount = 0;
}

char ControlSpeaker_ST7::process()
{
  switch (State) {
    case SPEAKER_WAIT:
      if (Stage7SAVE[5] == 0) {
        State = SPEAKER_AWAKE;
        break;
      }
      CurFrame = BaseFrame + 3;
      if (Button != nullptr && Button->Pressed != 0 && !(hero(1).isLive() && hero(1).object->CurState == UsingKey) &&
          !(hero(2).isLive() && hero(2).object->CurState == UsingKey))
        startEvent(false);
      break;
    case SPEAKER_OPEN:
      CurFrame = BaseFrame + eyeAt(Motion_Eye_Open, StateCount);
      if (StateCount > 73) {
        State = SPEAKER_LISTEN;
        StateCount = 0;
      }
      break;
    case SPEAKER_TALK:
      idleEyes(120);
      TalkLight = 1;
      break;
    case SPEAKER_LISTEN: idleEyes(120); break;
    case SPEAKER_CLOSE:
      CurFrame = BaseFrame + eyeAt(Motion_Eye_Close, StateCount);
      if (StateCount > 28) endEvent();
      break;
    case SPEAKER_NOISE:
      CurFrame = BaseFrame + 3;
      TalkLight = 1;
      if (StateCount == 50 || StateCount == 150) {
        NoiseFrame = 33;
        NoiseDX = 10 + rand() % 30;
        NoiseDY = -(rand() % 40);
      } else if (StateCount == 100) {
        NoiseFrame = 32;
        NoiseDX = -10 - rand() % 30;
        NoiseDY = -(rand() % 40);
      }
      if (StateCount > 210) endEvent();
      break;
    case SPEAKER_AWAKE:
      idleEyes(100);
      // The pointer comparison picks the one speaker whose flag is Stage7SAVE[1]; others stay idle
      // once the power is on.
      if (MessageFlag == &Stage7SAVE[1] && Stage7SAVE[1] == 1 && Button != nullptr && Button->Pressed != 0)
        startEvent(true);
      break;
    case SPEAKER_PAN:
      CurFrame = BaseFrame + 3;
      if (panTo(ViewToX, ViewToY, {}, &Stage7MovFlag, this) && terrain::allLiveHeroesStand() != 0) {
        if (!bothLive()) face(firstLive(), 1);
        // The flag is read when the pan is over and the heroes stand, not at the button press. A
        // null or zero flag leads to crackling.
        State = MessageFlag != nullptr && *MessageFlag != 0 ? SPEAKER_OPEN : SPEAKER_NOISE;
        StateCount = 0;
      }
      break;
    default: break;
  }
  // The count goes up before Request is taken over, so a requested state starts at count 0, while
  // a change made in the switch above starts at 1.
  StateCount += 1;
  if (Request != 0) {
    State = Request;
    Request = 0;
    StateCount = 0;
  }
  FrameCounter += 1;
  return 1;
}

void ControlSpeaker_ST7::show()
{
  const HalfPlace& half = kSecondHalf[Size - 1];
  showBackFrame(X + 15, PicY + 9, BodyFrame);
  showBackFrame(X, PicY, CurFrame);
  showBackFrame(X + half.bodyX, PicY + half.bodyY, BodyFrame);
  showBackFrame(X + half.faceX, PicY + half.faceY, CurFrame);
  // The light is lit for 5 ticks and dark for 5. It runs on FrameCounter because StateCount
  // restarts with blinks and state changes. TalkLight is cleared after drawing, so process() must
  // set it again each tick.
  if (TalkLight != 0 && (FrameCounter / 5) % 2 == 1) showBackFrame(X + half.lightX, PicY + half.lightY, 35);
  TalkLight = 0;
  if (State == SPEAKER_NOISE) showBackFrame(NoiseX + NoiseDX, NoiseY + NoiseDY, NoiseFrame);
}

Power_Switch::Power_Switch()
{
  Y = 10;
  constexpr int xs[3] = {129, 169, 209};
  for (int i = 0; i < 3; ++i) {
    Switches[i] = new Stage2Switch(xs[i], 945, 590, 64);
    EffectList.addActor(Switches[i]);
  }
}

char Power_Switch::process()
{
  for (Stage2Switch* s : Switches)
    if (s->Down != 1) return 1;
  playSound(DoneSound);
  playSound(DoneSound);
  // Speaker_OPEN also polls this byte, in its OPEN_POWER step, to learn that the power is on.
  Stage7SAVE[5] = 0;
  return 0;
}
