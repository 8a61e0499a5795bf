// A speech balloon: plays one run of the talk frames at a fixed window position and reports
// through a flag byte when it is done. In its waiting form it holds the full balloon with a
// blinking prompt until Enter or an attack button.
#pragma once

#include "engine/actors/actors.h"

class TalkBox : public Effectactor {
 public:
  // The box clears *done at once and sets it to 1 when it ends; done may be null.
  TalkBox(int screenX, int sortY, int screenY, int first, int last, int ticksPerFrame, char* done, char waitKey);
  char process() override;
  void show() override;

  // X is a window column; Y only orders the drawing.
  int ScreenY;
  int First, Last;
  int TicksPerFrame;
  char* Done;
  char WaitKey;
  int WaitCount = 0;  // ticks spent on the last frame

 private:
  bool onLast() const { return CurFrame >= Last; }
  void finish();
};
