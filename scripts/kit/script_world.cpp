#include "scripts/kit/script_world.h"

#include <algorithm>

#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "objects/keys/key_items.h"

namespace {

// The gates a pan shut, with the value each had and the scene whose pan shut it; at most one per
// stage gate is ever held.
struct TakenGate {
  char* gate = nullptr;
  char before = 0;
  const void* scene = nullptr;
};
constexpr int MaxTakenGates = 4;
TakenGate TakenGates[MaxTakenGates];

void takeGate(char* gate, const void* scene)
{
  if (*gate == 0) return;
  // A record of this gate found open again is one its scene opened itself: the new pan takes it over.
  TakenGate* slot = nullptr;
  for (TakenGate& t : TakenGates) {
    if (t.gate == gate) {
      slot = &t;
      break;
    }
    if (slot == nullptr && t.gate == nullptr) slot = &t;
  }
  if (slot != nullptr) *slot = {gate, *gate, scene};
  *gate = 0;
}

int stepTowards(int from, int to, int up, int down)
{
  if (from < to) return std::min(from + up, to);
  if (from > to) return std::max(from - down, to);
  return from;
}

}  // namespace

bool panTo(int tx, int ty, const PanSteps& steps, char* followGate, const void* scene)
{
  if (followGate != nullptr) takeGate(followGate, scene);
  ViewX = stepTowards(ViewX, tx, steps.right, steps.left);
  ViewY = stepTowards(ViewY, ty, steps.y, steps.y);
  return ViewX == tx && ViewY == ty;
}

void giveBackFollowGates(const void* scene)
{
  for (TakenGate& t : TakenGates) {
    if (t.gate == nullptr || t.scene != scene) continue;
    // A gate the scene has set again itself keeps what the scene gave it.
    if (*t.gate == 0) *t.gate = t.before;
    t = {};
  }
}

void forgetFollowGates()
{
  for (TakenGate& t : TakenGates) t = {};
}

void changeZBlock(int x0, int y0, int x1, int y1, int height)
{
  for (int y = y0; y <= y1; y += 8)
    for (int x = x0; x <= x1; x += 8) changeBlockZHeight(x, y, height, 1);
}

void setCell(int column, int row, int height, CellKind kind)
{
  if (ZTILEATTR* cell = zCell(column, row)) cell->Height1 = static_cast<unsigned short>(static_cast<unsigned short>(kind) + height);
}

void triggerKeyPlace(KeyPlace& place)
{
  place.Trigger = 1;
  place.StateCount = 0;
}
