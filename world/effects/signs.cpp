/*
 * Draws two kinds of sign from tick counts: process() advances StateCount and show() turns the
 * result into sprite positions or numbers.
 */
#include "world/effects/signs.h"

#include <cstdint>

#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"

namespace {

constexpr char ItemBank = 4;
constexpr char SceneryBank = 14;

// How far the arrows stand out, by (tick / 2) mod 12.
constexpr uint8_t ArrowMove[12] = {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};

}  // namespace

EffectArrowSign::EffectArrowSign(int x, int y, int row, char* flag) : Flag(flag), Row(row) {
  X = x;
  Y = y;
  StateCount = 0;
  CurFrame = 0;
}

char EffectArrowSign::process() {
  // Each distance lasts two ticks, so a full swing takes 24: ticks 10 to 13 all give 5.
  CurFrame = ArrowMove[(StateCount / 2) % 12];
  // The byte is read afresh each tick, so Flag must stay valid for the sign's whole life.
  if (*Flag == 0) return 0;
  ++StateCount;
  return 1;
}

void EffectArrowSign::show() {
  const int m = CurFrame;
  putSprite(X - 4, Row - 12 - m, ItemBank, 177);
  putSprite(X - 12 - m, Row - 4, ItemBank, 178);
  putSprite(X - 4, Row + 6 + m, ItemBank, 179);
  putSprite(X + 7 + m, Row - 4, ItemBank, 180);
}

EffectElecWall::EffectElecWall(int x, int y, int row, int firstSprite, int) : Row(row) {
  X = x;
  Y = y;
  CurFrame = firstSprite;
  StateCount = 0;
  playSound(52);
}

char EffectElecWall::process() {
  if (StateCount > LastCount) return 0;
  ++StateCount;
  return 1;
}

// process() has already counted this tick, hence the - 1: the first picture drawn is CurFrame + 0,
// the eighth CurFrame + 7.
void EffectElecWall::show() { putSprite(X, Row, SceneryBank, CurFrame + StateCount - 1); }
