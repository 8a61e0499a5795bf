#include "scripts/stage7/key_screen.h"

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "scripts/stage7/puzzle_answers.h"
#include "world/stage_state.h"
#include "objects/terrain/elevators.h"

namespace {

constexpr char BackBank = 14;
constexpr int KeySound = 76, DoneSound = 35, KeyBase = 780;
constexpr int ErrorTicks = 200;

struct KeyRow {
  int x, y, width, depth, picX, picY, frame;
};
constexpr KeyRow kKeys[ControlKeyScreen::KeyCount] = {
    {1272, 776, 7, 2, 1268, 292, 14}, {1272, 760, 3, 2, 1271, 275, 17}, {1304, 760, 3, 2, 1302, 275, 18},
    {1336, 760, 3, 2, 1333, 275, 19}, {1280, 744, 2, 2, 1275, 260, 20}, {1304, 744, 3, 2, 1304, 260, 21},
    {1336, 744, 3, 2, 1333, 260, 22}, {1280, 728, 3, 2, 1278, 246, 23}, {1312, 728, 2, 2, 1305, 246, 24},
    {1336, 728, 2, 2, 1333, 246, 25}, {1360, 728, 3, 2, 1359, 246, 28}, {1336, 776, 3, 2, 1334, 292, 16},
    {1368, 744, 2, 2, 1361, 260, 27}, {1368, 760, 3, 4, 1363, 276, 26},
};

}  // namespace

KeyButton::KeyButton(int x, int y, int picX, int picY, int width, int depth, int base, int frame)
    : FloorPad(x, y, width, depth, base), PicX(picX), PicY(picY)
{
  CurFrame = frame;
  changeHeight(0);
}

char KeyButton::process()
{
  switch (State) {
    case KEY_UP:
      for (int n = 1; n <= 2; ++n) {
        if ((standingOn() & n) == 0) continue;
        changeHeight(1);
        State = KEY_PRESSED;
        playSoundStereo(KeySound, X, Y, 0);
      }
      break;
    case KEY_PRESSED: State = KEY_HELD; break;
    default:
      if (!heldDown()) {
        changeHeight(0);
        State = KEY_UP;
      }
      break;
  }
  return 1;
}

void KeyButton::show()
{
  if (State == KEY_UP) putSprite(PicX, PicY, BackBank, CurFrame);
}

void KeyZero::show()
{
  if (State != KEY_UP) return;
  putSprite(PicX, PicY, BackBank, CurFrame);
  putSprite(PicX + 33, PicY, BackBank, CurFrame + 1);
}

ControlKeyScreen::ControlKeyScreen(char state) : State(state)
{
  for (int k = 0; k < KeyCount; ++k) {
    const KeyRow& r = kKeys[k];
    Keys[k] = k == 0 ? new KeyZero(r.x, r.y, r.picX, r.picY, r.width, r.depth, KeyBase, r.frame)
                     : new KeyButton(r.x, r.y, r.picX, r.picY, r.width, r.depth, KeyBase, r.frame);
    EffectList.addActor(Keys[k]);
  }
  StateCount = 0;
}

char ControlKeyScreen::checkPass() const
{
  if (Count > 7) return 0;
  for (int j = 0; j < 7; ++j)
    if (Entered[j] != stage7::PassKeyData[j]) return 0;
  return 1;
}

char ControlKeyScreen::process()
{
  if (State == SCREEN_INPUT) {
    for (int k = 0; k < EnterKey; ++k) {
      if (Keys[k]->State != KeyButton::KEY_PRESSED || Count >= MaxEntered) continue;
      Entered[Count] = static_cast<char>(k);
      Count += 1;
      Cursor = Count;
    }
    if (Keys[EnterKey]->State == KeyButton::KEY_PRESSED) {
      if (checkPass()) {
        State = SCREEN_ACCEPTED;
        playSound(DoneSound);
        playSound(DoneSound);
        EffectList.addActor(new Elevator3(424, 968, 1036, 446, 582, 57, 1));
        Stage7SAVE[17] = 0;
      } else {
        State = SCREEN_ERROR;
        StateCount = 2;
        return 1;
      }
    }
  } else if (State == SCREEN_ERROR && StateCount > ErrorTicks) {
    for (char& e : Entered) e = 0;
    Count = 0;
    Cursor = 0;
    State = SCREEN_INPUT;
  }
  StateCount += 1;
  return 1;
}

void ControlKeyScreen::show()
{
  showBackFrame(1269, 225, 12);
  if ((StateCount / 8) % 2 == 1) showBackFrame(1273, 170, 36);
  showBackFrame(1273, 184, 37);
  for (int j = 0; j < Count; ++j) showBackFrame(1327 + 6 * j, 184, 43 + Entered[j]);
  const bool blink = (StateCount / 16) % 2 == 1;
  if (State == SCREEN_INPUT && (StateCount / 4) % 2 == 1) showBackFrame(1327 + 6 * Cursor, 184, 56);
  if (State == SCREEN_ERROR && blink) {
    showBackFrame(1273, 200, 38);
    showBackFrame(1273, 212, 39);
  }
  if (State == SCREEN_ACCEPTED && blink) {
    showBackFrame(1273, 200, 40);
    showBackFrame(1273, 212, 41);
  }
}
