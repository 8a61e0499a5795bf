#include "world/effects/damage_number.h"

#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "engine/system/timer.h"

namespace {

constexpr char ItemBank = 4;
constexpr int PlateSprite = 397;
constexpr int EndMark = 10;  // in the heroes' digit banks
constexpr int HoldTicks = 20;

}  // namespace

EffectDamageNumber::EffectDamageNumber(int x, int y, int row, int number, int kind, char leftwards)
    : Row((row - 12) * 256), Number(number < 0 ? 0 : number), Leftwards(leftwards) {
  // A negative number would never be reached by counting up from 0.
  if (kind == 0) {
    Slot = ItemBank;
    FirstDigit = 309;
  } else {
    Slot = kind == 1 ? 2 : 3;
    FirstDigit = 0;
  }
  X = (leftwards != 0 ? x - 12 : x + 12) * 256;
  Y = y + 5;
  // The clock's low bits make each number fly a little differently.
  Climb = CurTimeCount & 31;
  if (Climb < 2) Climb = 2;
  Speed = static_cast<int>((static_cast<unsigned>(Number) * 8192u + static_cast<unsigned>(CurTimeCount & 7) * 4096u) /
                           static_cast<unsigned>(Climb + 10));
  StateCount = 0;
}

char EffectDamageNumber::process() {
  if (Phase != 0) {
    Shown = Number;
    if (StateCount > HoldTicks) return 0;
    ++StateCount;
    return 1;
  }
  Shown = StateCount / 4;
  if (Shown == Number) {
    StateCount = 1;
    Phase = 1;
    return 1;
  }
  Speed = (Speed * 3) >> 2;
  // The step that would carry the number out of the view is undone; it keeps counting and rising.
  if (Leftwards != 0) {
    X -= Speed;
    if (X / 256 < ViewX + 10) X += Speed;
  } else {
    X += Speed;
    if (X / 256 > ViewX + 300) X -= Speed;
  }
  Row -= (Climb * Speed) / 16;
  if (Row < (ViewY + 10) * 256) Row = (ViewY + 10) * 256;
  ++StateCount;
  return 1;
}

void EffectDamageNumber::show() {
  const int x = X / 256;
  const int row = Row / 256;
  const int hundreds = Shown / 100;
  const int tens = Shown % 100 / 10;
  const int ones = Shown % 10;
  if (Slot == ItemBank) {
    putSprite(hundreds == 0 && tens != 0 ? x - 6 : x - 8, row - 6, ItemBank, PlateSprite);
  } else if (Phase == 1) {
    putSprite(x - 5, row - 4, Slot, EndMark);
  }
  if (hundreds != 0) {
    putSprite(x - 8, row, Slot, FirstDigit + hundreds);
    putSprite(x, row, Slot, FirstDigit + tens);
    putSprite(x + 8, row, Slot, FirstDigit + ones);
  } else if (tens != 0) {
    putSprite(x, row, Slot, FirstDigit + tens);
    putSprite(x + 8, row, Slot, FirstDigit + ones);
  } else {
    putSprite(x, row, Slot, FirstDigit + ones);
  }
}
