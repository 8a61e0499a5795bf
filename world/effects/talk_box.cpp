#include "world/effects/talk_box.h"

#include "engine/files/frames.h"
#include "engine/input/keyboard.h"
#include "engine/files/sprites.h"

namespace {

constexpr uint8_t EnterKey = 28;
constexpr char ItemBank = 4;

}  // namespace

TalkBox::TalkBox(int screenX, int sortY, int screenY, int first, int last, int ticksPerFrame, char* done,
                 char waitKey)
    : ScreenY(screenY),
      First(first),
      Last(last),
      TicksPerFrame(ticksPerFrame < 1 ? 1 : ticksPerFrame),
      Done(done),
      WaitKey(waitKey) {
  X = screenX;
  Y = sortY;
  CurFrame = first;
  StateCount = 0;
  if (Done != nullptr) *Done = 0;
}

void TalkBox::finish() {
  if (Done != nullptr) *Done = 1;
}

char TalkBox::process() {
  // "Reached" means at or past the last frame, so a run given backwards still ends.
  if (!onLast()) {
    CurFrame = First + StateCount / TicksPerFrame;
    ++StateCount;
  }
  if (onLast()) {
    if (WaitKey == 0) {
      finish();
      return 0;
    }
    ++WaitCount;
  }
  if (WaitKey != 0 && (checkKey(EnterKey) != 0 || P1AT == 1 || P2AT == 1)) {
    // Clearing Enter keeps one held press from also skipping or closing the next box.
    setKey(EnterKey, 0);
    if (onLast()) {
      finish();
      return 0;
    }
    CurFrame = Last;
  }
  return 1;
}

void TalkBox::show() {
  showFixedFontFrame(X, ScreenY, CurFrame);
  if (!onLast()) return;
  if (WaitCount % 20 < 7) {
    putFixedSprite(150, 150, ItemBank, 612);
  } else {
    putFixedSprite(143, 148, ItemBank, 613);
  }
}
