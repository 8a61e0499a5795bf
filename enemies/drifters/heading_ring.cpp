/*
 * Works out targets, headings and level floor from positions alone and changes no actor. Callers
 * store the heading and set the speeds themselves.
 */
#include "enemies/drifters/heading_ring.h"

#include <cstdlib>

#include "engine/maps/zmap.h"
#include "heroes/player.h"

int floorAhead(const Realactor& actor, HeadingStep step) {
  // Adding before the shift keeps the fraction: at FixedX 192 a step of 64 reaches pixel 1.
  return getZHeight((actor.FixedX + step.x) >> 8, (actor.FixedY + step.y) >> 8);
}

bool levelStep(const Realactor& actor, HeadingStep step) { return floorAhead(actor, step) == actor.Z; }

Realactor* aimTarget(int x, Realactor* current) {
  Player* one = PlayerCPUPTR;
  Player* two = PlayerFANPTR;
  if (PlayMODE == 2 && one != nullptr && two != nullptr) {
    return std::abs(one->X - x) < std::abs(two->X - x) ? one : two;
  }
  if (PlayMODE == 2 && (one != nullptr || two != nullptr)) return one != nullptr ? one : two;
  if (CPUIsLive && one != nullptr) return one;
  if (FANIsLive && two != nullptr) return two;
  return current;
}

Aim aimHeading(int x, int y, const Realactor& target, int band) {
  Aim aim = x < target.X ? Aim{0, 0} : Aim{3, 1};
  if (target.Y < y - band) {
    if (aim.heading == 0) aim.heading = 2;
  } else if (target.Y > y + band) {
    if (aim.heading == 3) aim.heading = 5;
  } else {
    // Headings 0 and 3 are the downward ones, so adding 1 gives level 1 or 4.
    aim.heading += 1;
  }
  return aim;
}

int levelTurn(const Realactor& actor, const HeadingRing& ring, int heading) {
  for (int offset : {1, 5, 2, 4, 3}) {
    // From heading 4 the order is 5, 3, 0, 2, 1; the current heading is not tried.
    const int h = (heading + offset) % 6;
    if (levelStep(actor, ring[static_cast<std::size_t>(h)])) return h;
  }
  return -1;
}
