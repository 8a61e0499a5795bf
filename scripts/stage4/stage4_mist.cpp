/*
 * Keeps a small population of drifting wisps around the view. The control starts with a fixed
 * group and tops it up at set counts while MistCount is low; each wisp moves itself and lowers
 * MistCount when it leaves the margins. The count must therefore change with every wisp added or
 * removed, or the refills stop matching what is on screen.
 */
#include "scripts/stage4/stage4_mist.h"

#include <span>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/system/random.h"
#include "engine/system/run_settings.h"
#include "engine/video/screen.h"

int MistCount = 0;

namespace {

struct Offset {
  int dx, dy;
};
constexpr Offset FirstWisps[] = {{-30, 50}, {160, 150}, {0, 180}, {100, 200}, {40, 0}, {180, 20}};

// The refills, tried in order: the first period that divides the count adds its wisps.
struct Refill {
  int period;
  std::span<const Offset> wisps;
};
constexpr Offset At40[] = {{-90, 50}, {400, 150}, {140, -40}};
constexpr Offset At50[] = {{150, -70}, {-100, 120}};
constexpr Offset At60[] = {{410, 20}, {100, 270}, {20, 250}};
constexpr Offset At70[] = {{-80, 200}, {-90, 0}, {240, -50}};
constexpr Offset At90[] = {{-100, 80}, {420, 100}};
constexpr Refill Refills[] = {{40, At40}, {50, At50}, {60, At60}, {70, At70}, {90, At90}};

void addWisps(std::span<const Offset> wisps)
{
  for (const Offset& o : wisps) EffectList.addActor(new Mist(ViewX + o.dx, ViewY + o.dy));
  MistCount += static_cast<int>(wisps.size());
}

}  // namespace

ControlMist::ControlMist()
{
  // Starting at 1 matters: every period divides 0, so a count of 0 could trigger a refill at once.
  counter = 1;
  MistCount = 0;
  addWisps(FirstWisps);
}

char ControlMist::process()
{
  const bool due = MultiScroll == 1 ? MistCount < 9 : MistCount < 5;
  if (due) {
    for (const Refill& r : Refills) {
      // At 120 both 40 and 60 divide the count, and 40 wins by its place in the table.
      if (counter % r.period != 0) continue;
      addWisps(r.wisps);
      break;
    }
  }
  counter += 1;
  return 1;
}

Mist::Mist(int x, int y) : FixedX(x * 256)
{
  Y = 3000;
  X = x;
  StateCount = 0;
  const bool below = (rand() & 1) != 0;
  const int offset = rand() & 15;
  Row = below ? y + offset : y - offset;
  CurFrame = 124 + rand() % 3;
  const int steps = rand() & 3;
  const int jitter = rand() & 15;
  // From 30 to 135, about an eighth to half a pixel a tick.
  const int speed = 30 + 30 * steps + jitter;
  // Three wisps in four drift right.
  Vel = (rand() & 3) != 0 ? speed : -speed;
}

char Mist::process()
{
  FixedX += Vel;
  X = FixedX >> 8;
  // Starting offsets, even with the random 15 rows, lie inside these margins, so no new wisp is
  // dropped at once.
  const bool gone = (Vel < 0 && X < ViewX - 150) || (Vel >= 0 && X > ViewX + 470) || Row < ViewY - 100 ||
                    Row > ViewY + 300;
  if (gone) {
    MistCount -= 1;
    return 0;
  }
  StateCount += 1;
  return 1;
}

void Mist::show() { showBackFrameMist(X, Row, CurFrame); }
