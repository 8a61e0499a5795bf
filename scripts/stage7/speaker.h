// The loudspeakers of stage 7 with their pair of eyes, and the three power switches. While the
// power is off a speaker's button starts an event: the hero on it walks to the front, the view
// pans to the speaker, and it either opens its eyes for a dialogue or crackles for a while. Once
// the power is on the speakers idle with open eyes and only the opening speaker reacts again.
#pragma once

#include "engine/actors/actors.h"
#include "scripts/stage2/stage2_switch.h"
#include "scripts/stage7/floor_pad.h"

class ControlSpeaker_ST7 : public Effectactor {
 public:
  enum : char {
    SPEAKER_WAIT = 1,  // power off, waiting for the button
    SPEAKER_OPEN,      // eyes opening
    SPEAKER_TALK,
    SPEAKER_LISTEN,
    SPEAKER_CLOSE,     // eyes closing, then the event ends
    SPEAKER_NOISE,     // nothing to say: crackling
    SPEAKER_AWAKE,     // power on
    SPEAKER_PAN,       // the view goes to the speaker
  };

  // A button x of 0 makes a speaker without a button that starts awake. `flag` is the Stage7SAVE
  // byte that says the speaker still has something to say, or null.
  ControlSpeaker_ST7(int x, int y, int ignored, int picY, int viewX, int viewY, int buttonX, int buttonY,
                     int buttonBase, int noiseX, int noiseY, char size, char* flag);
  char process() override;
  void show() override;

  char State;
  char Request = 0;  // set by the speaker's script, taken over at the end of the next process()
  PlayButton* Button = nullptr;  // owned by EffectList, which keeps it as long as the speaker
  int PicY;
  int ButtonX, ButtonY;
  int ViewToX, ViewToY;
  int BaseFrame;
  int BodyFrame = 31;
  int NoiseX, NoiseY;
  int NoiseFrame = 32;
  char TalkLight = 0;
  int NoiseDX = 0, NoiseDY = 0;
  char Size;
  char* MessageFlag;
  int FrameCounter = 0;
  char CPUWait = 0, FANWait = 0;

 private:
  void startEvent(bool awake);
  void endEvent();
  // The eyes at rest, blinking again with a chance of 1 in `chance` a tick.
  void idleEyes(int chance);
};

class Power_Switch : public Effectactor {
 public:
  Power_Switch();
  // 0 once all three switches are on: the power is on and the object goes.
  char process() override;
  void show() override {}

  Stage2Switch* Switches[3];  // owned by EffectList, kept for the whole visit
};
