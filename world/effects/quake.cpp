#include "world/effects/quake.h"

#include <algorithm>
#include <cstring>

#include "engine/video/screen.h"

int EffectViewX = 0;

namespace {

constexpr int EFFECTQUAKE0[] = {0, 0, 1, 0, 2, 1, 0};
constexpr int EFFECTQUAKE[] = {0, 0, 0, 0, 2, 2, 0, 0, 2, 1, 0, 1, 0};
constexpr int EFFECTQUAKE2[] = {0, 0, 1, 0, 2, 3, 3, 0, 0, 2, 2, 0, 2, 1, 0, 1, 0};

struct QuakeTable {
  const int* rows;
  int lastCount;  // the entry after it, read on the last tick, is a 0: the shake ends at rest
};
constexpr QuakeTable Quakes[] = {{EFFECTQUAKE0, 5}, {EFFECTQUAKE, 11}, {EFFECTQUAKE2, 15}};

// The shift must stay inside the drawing buffer's lower margin, which the band fills.
constexpr int MaxJolt = 4;

constexpr unsigned char BandColour = 104;
constexpr int BandWidth = 320;  // the visible part of each row

// The rows below the window that the shifted copy shows at the bottom of the screen.
void paintBand() {
  for (int r = 0; r < EffectViewX; ++r)
    std::memset(VirtualBuffer + (SCRHeight + r) * SCREEN_STRIDE, BandColour, BandWidth);
}

}  // namespace

EffectQuake::EffectQuake(char kind) : Kind(kind) {
  X = 0;
  Y = 0;
  StateCount = 0;
}

char EffectQuake::process() {
  if (Kind <= 2) {
    const QuakeTable& q = Quakes[static_cast<int>(Kind)];
    EffectViewX = q.rows[StateCount];
    if (StateCount > q.lastCount) return 0;
  }
  if (EffectViewX != 0) paintBand();
  ++StateCount;
  return 1;
}

EffectQuake2::EffectQuake2(int strength) : Strength(std::min(strength, MaxJolt)) {
  X = 0;
  Y = 0;
  StateCount = 0;
}

char EffectQuake2::process() {
  if (StateCount < 1) {
    EffectViewX = 0;
  } else {
    EffectViewX = Strength;
    paintBand();
  }
  if (StateCount > 2) {
    EffectViewX = 0;
    return 0;
  }
  ++StateCount;
  return 1;
}
