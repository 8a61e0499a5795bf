/*
 * Moves arrow signs along conveyor belts in endless loops, blinks the wheels and lamps, and waits
 * for a hero on the upper floor to bring soldiers. For an arrow, process() calls the class's
 * step(), which picks slide() or tumble() by ArrowPhase; those only set CurFrame, MoveX and MoveY,
 * and process() then adds the motion to the 8.8 position and clears it. When a loop is over,
 * restart() puts the arrow back at a fixed point, so rounding does not build up from loop to loop.
 */
#include "scripts/stage3/conveyor_arrows.h"

#include "enemies/soldiers/trans1.h"
#include "engine/files/sprites.h"
#include "heroes/player.h"
#include "scripts/kit/script_heroes.h"
#include "objects/machines/respawner.h"

namespace {

constexpr char SceneryBank = 14;

using Pose = ConveyArrowSt3::Pose;
using Tumble = ConveyArrowSt3::Tumble;

// Class 1 falls off the lower belt's end and rolls back up the screen.
constexpr Pose kFall1[] = {
    {12, {1, 1}, {1, 3}},  {13, {2, 3}, {0, 1}},  {14, {1, 2}, {-1, 3}},
    {15, {1, 2}, {-1, 2}}, {16, {1, 2}, {-1, 1}, 33}, {17, {1, 3}, {-2, 1}},
};
// Six poses of 7 ticks fill ticks 0 to 41, and tick 41, the first past LastTick 40, ends the
// tumble. The other tables keep the same rule, LastTick being poses times ticks less 2, so the
// modulo in tumble() does not wrap. Gate bit 4 lets y move on ticks 0-3, 8-11 and so on.
constexpr Tumble kTumble1{kFall1, 7, 4, 40};

// Class 2 leaves its short belt more slowly, through one picture more.
constexpr Pose kFall2[] = {
    {11, {1, 1}, {1, 2}},  {12, {1, 1}, {1, 3}},  {13, {1, 1}, {0, 1}},      {14, {2, 3}, {-1, 3}},
    {15, {1, 2}, {-1, 2}}, {16, {1, 2}, {-1, 1}, 34}, {17, {1, 3}, {-2, 1}},
};
constexpr Tumble kTumble2{kFall2, 6, 4, 40};

// Class 3 comes onto its belt tumbling, its pictures counting down.
constexpr Pose kFall3[] = {
    {24, {1, 3}, {-1, 1}}, {23, {1, 2}, {-1, 2}}, {22, {1, 2}, {-1, 4}},
    {21, {1, 2}, {0, 1}},  {20, {2, 3}, {1, 4}},  {19, {1, 1}, {1, 3}},
};
constexpr Tumble kTumble3{kFall3, 7, 2, 40};

// Classes 4 and 5 drop off the same way.
constexpr Pose kDrop[] = {
    {15, {1, 2}, {2, 3}, 5},
    {16, {1, 3}, {1, 2}, 9},
    {17, {1, 4}, {1, 3}},
};
constexpr Tumble kDropOff{kDrop, 6, 4, 16};

constexpr Pose kClimb4Poses[] = {
    {13, {1, 2}, {-1, 1}},
    {14, {2, 3}, {-2, 3}},
};
constexpr Tumble kClimb4{kClimb4Poses, 6, 4, 10};

// Class 5 swings up from behind the belt in a wide arc.
constexpr Pose kClimb5Poses[] = {
    {30, {-1, 1}, {-2, 1}}, {29, {-1, 2}, {-2, 1}}, {28, {0, 1}, {-2, 1}},
    {27, {1, 3}, {-2, 1}},  {26, {1, 2}, {-3, 2}},  {25, {1, 2}, {-1, 1}},
    {11, {2, 3}, {-1, 2}},  {12, {1, 1}, {-1, 4}},  {13, {1, 1}, {-1, 6}},
};
// Gate bit 0 moves y on every tick. The first two poses have negative x shares, so the arrow goes
// left before it comes right.
constexpr Tumble kClimb5{kClimb5Poses, 4, 0, 34};

// At speed 5 StepX is 320: two thirds come to 320 / 3 = 106, then 212, where 640 / 3 would give
// 213. A negative share reverses the belt's step, so for classes 1 and 2, whose StepY points up,
// it means down.
int share(int step, ConveyArrowSt3::Share s) { return step / s.Den * s.Num; }

// The upper floor: past the stairs and above the lower hall.
bool onUpperFloor(int number)
{
  const ScriptHero h = hero(number);
  return h.isLive() && h.object->X > 2055 && h.object->Y < 890;
}

}  // namespace

// Speed 4 gives a StepX of 256, one pixel a tick, and a StepY of 128, half a pixel, negative when
// the path is Upward.
ConveyArrowSt3::ConveyArrowSt3(int x, int y, int drawY, int speed, const Path& path)
    : ArrowPhase(path.FirstPhase),
      RestartX(path.RestartX),
      RestartY(path.RestartY),
      EndX(path.EndX),
      StepX(speed * 64),
      StepY(path.Upward ? -speed * 32 : speed * 32)
{
  X = x;
  Y = y;
  CurFrame = 11;
  placeAt(x, drawY);
}

// Sets both positions together: process() derives DrawX and DrawY from the fixed pair, so a change
// to the pixels alone would be lost on the next unpaused tick.
void ConveyArrowSt3::placeAt(int x, int y)
{
  DrawX = x;
  DrawY = y;
  FixedDrawX = x * 256;
  FixedDrawY = y * 256;
}

char ConveyArrowSt3::process()
{
  if (PauseFlag != 0) return 1;
  step();
  FixedDrawX += MoveX;
  FixedDrawY += MoveY;
  MoveX = MoveY = 0;
  DrawX = FixedDrawX >> 8;
  DrawY = FixedDrawY >> 8;
  return 1;
}

void ConveyArrowSt3::show() { putSprite(DrawX, DrawY, SceneryBank, CurFrame); }

// The end test reads DrawX before this tick's motion is added, so the arrow still makes its step
// in the tick that returns true.
bool ConveyArrowSt3::slide(char frame, bool climbs)
{
  CurFrame = frame;
  MoveX = StepX;
  MoveY = climbs ? StepY : 0;
  return DrawX > EndX;
}

bool ConveyArrowSt3::tumble(const Tumble& t)
{
  const Pose& pose = t.Poses[static_cast<std::size_t>(PathTicks / t.TicksPerPose) % t.Poses.size()];
  // In kTumble1 picture 16 belongs to ticks 28 to 34, but from tick 33 on picture 17 already shows
  // while the motion stays that of the pose.
  CurFrame = pose.ShowNextAfter != 0 && PathTicks >= pose.ShowNextAfter ? pose.Frame + 1 : pose.Frame;
  MoveX = share(StepX, pose.MotionX);
  if (t.GateBit == 0 || (PathTicks & t.GateBit) == 0) MoveY = share(StepY, pose.MotionY);
  if (PathTicks > t.LastTick) return true;
  ++PathTicks;
  return false;
}

void ConveyArrowSt3::restart(char phase, char frame)
{
  placeAt(RestartX, RestartY);
  // The tumble or slide that just ended has set a motion for this tick; left in place, process()
  // would add it to the restart point.
  MoveX = MoveY = 0;
  ArrowPhase = phase;
  PathTicks = 0;
  CurFrame = frame;
}

// Fall is held by reference and a Tumble only views its poses, so both must outlive the arrow, as
// the constexpr tables above do.
ConveyArrowFall::ConveyArrowFall(int x, int y, int drawY, int speed, const Path& path, const Tumble& fall)
    : ConveyArrowSt3(x, y, drawY, speed, path), Fall(fall)
{
}

void ConveyArrowFall::step()
{
  if (ArrowPhase == 1) {
    if (slide(11, true)) {
      ArrowPhase = 2;
      PathTicks = 0;
    }
  } else if (tumble(Fall)) {
    restart(1, 11);
  }
}

ConveyArrow1_St3::ConveyArrow1_St3(int x, int y, int drawY, int speed)
    : ConveyArrowFall(x, y, drawY, speed, {480, 701, 841, 1, true}, kTumble1)
{
}

ConveyArrow2_St3::ConveyArrow2_St3(int x, int y, int drawY, int speed)
    : ConveyArrowFall(x, y, drawY, speed, {446, 845, 557, 1, true}, kTumble2)
{
}

ConveyArrow3_St3::ConveyArrow3_St3(int x, int y, int drawY, int speed)
    : ConveyArrowSt3(x, y, drawY, speed, {1169, 753, 1600, 1, false})
{
}

// The loop begins with the tumble here. `climbs` only lets StepY through; it is positive for this
// class, so the arrow slides down the screen.
void ConveyArrow3_St3::step()
{
  if (ArrowPhase == 1) {
    // The tumble's count carries on into the slide, which does not look at it.
    if (tumble(kTumble3)) ArrowPhase = 2;
  } else if (slide(18, true)) {
    restart(1, 24);
  }
}

ConveyArrowDrop::ConveyArrowDrop(int x, int y, int drawY, int speed, const Path& path, const Tumble& climb,
                                 char climbFrame)
    : ConveyArrowSt3(x, y, drawY, speed, path), Climb(climb), ClimbFrame(climbFrame)
{
}

// The phases run 3, 2, 1 and round again: slide, drop, climb. StepY is positive here, so the
// drop's shares move down and the climbs' negative ones up.
void ConveyArrowDrop::step()
{
  switch (ArrowPhase) {
  case 3:
    // Held at 0 throughout the slide so that the drop begins with its first pose.
    PathTicks = 0;
    if (slide(14, false)) ArrowPhase = 2;
    break;
  case 2:
    if (tumble(kDropOff)) restart(1, ClimbFrame);
    break;
  default:
    if (tumble(Climb)) {
      ArrowPhase = 3;
      PathTicks = 0;
    }
    break;
  }
}

ConveyArrow4_St3::ConveyArrow4_St3(int x, int y, int drawY, int speed)
    : ConveyArrowDrop(x, y, drawY, speed, {1131, 986, 1240, 3, false}, kClimb4, 13)
{
}

ConveyArrow5_St3::ConveyArrow5_St3(int x, int y, int drawY, int speed)
    : ConveyArrowDrop(x, y, drawY, speed, {1314, 1021, 1434, 3, false}, kClimb5, 30)
{
}

BackCircle::BackCircle(int x, int y, int drawY, int period, int firstFrame, char flip)
    : DrawY(drawY), FirstFrame(firstFrame), Period(period)
{
  X = x;
  Y = y;
  Flip = flip;
  StateCount = 0;
  CurFrame = firstFrame;
}

char BackCircle::process()
{
  // With a Period of 8 one picture shows for ticks 0 to 7 and the other for 8 to 15. Period
  // divides, so it must not be 0.
  CurFrame = FirstFrame + ((StateCount / Period) & 1);
  ++StateCount;
  return 1;
}

void BackCircle::show()
{
  if (Flip != 0)
    putFlipSprite(X, DrawY, SceneryBank, CurFrame);
  else
    putSprite(X, DrawY, SceneryBank, CurFrame);
}

char Control1Stage3::process()
{
  // Returns 1 while waiting; once the three are added it returns 0, so they are not added again.
  if (!onUpperFloor(1) && !onUpperFloor(2)) return 1;
  // Without a slot each soldier comes back after the full delay whenever it is beaten.
  for (int x : {2122, 2173, 2283})
    ControlList.addControl(new ControlTrans1(x, 872, 800, 950, 2, 1, 40, 2, 0, RespawnWarningCount, 2));
  return 0;
}
