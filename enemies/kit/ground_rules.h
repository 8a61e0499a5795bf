// How the enemies' states meet the floor, on the Enemy probes: standing, walking on their own,
// being pushed, flying and falling.
#pragma once

#include "enemies/enemy.h"
#include "enemies/kit/enemy_frames.h"

inline constexpr char EnemyFallState = 13;

// What a fall needs besides the shared fields: the class's fall speed and carried movement.
struct FallFields {
  int& fallSpeed;
  int& carryX;
  int& carryY;
};

// Enters the fall state (13): OldState = `from`, the given fall speed, carried movement as given,
// InAir 1.
void startFall(Enemy& enemy, FallFields fall, char from, int speed, int carryX = 0, int carryY = 0);

// Standing: falls (from `state`, at `speed`) when the floor has dropped away, else stays on it.
// True when it started to fall.
bool standOrFall(Enemy& enemy, FallFields fall, char state, int speed);

// Walking on its own: probes the next position; true when the step is accepted (Z follows the
// floor). A refused step leaves the motion for the class's own avoidance.
bool ownWalkStep(Enemy& enemy);

enum class SlideTest { Move, MoveNotFall };
enum class SlideY {
  NegateMove,  // CarryY and MoveY both reversed
  TakeCarry,   // CarryY reversed and taken as MoveY
  Drop,        // MoveY dropped
  NegateWhenXBlocked,  // as NegateMove once the x motion alone was refused, else as Drop
};
// Along a wall or a pit's edge: the x motion alone (dropped when `test` refuses it), then both;
// when that is refused the depth motion is reversed as `y` says (dropped if still refused); then
// onto the highest floor under the new position.
void slideAlong(Enemy& enemy, int& carryY, SlideTest test, SlideY y);

// Pushed along the ground (the light flinches), in x by MoveX: never into a drop of more than 90
// pixels; over a smaller edge it falls (from `state`).
void pushedAlongGround(Enemy& enemy, FallFields fall, char state);

// Standing or pushed along the ground in x: higher floor or an edge stops it, else it follows the
// floor.
void groundStepX(Enemy& enemy);
// The same for a move in x and y.
void groundStepXY(Enemy& enemy);

// A tick of a fall at `fallSpeed` (2 more each tick it goes on), drifting by MoveX and MoveY: a
// diagonal drift into higher floor stops and it is probed where it is; FloorHeight follows the
// centre probe. True once it has reached ground it can stand on, where the class stands it.
bool fallWithDrift(Enemy& enemy, int& fallSpeed);
// A tick of a flight by the frame: it rises by the frame's y byte and moves in x unless higher
// floor stops it (then it is probed where it is); FloorHeight follows the centre probe.
void airStepByFrame(Enemy& enemy, EnemyFrameSet set);

enum class Launch { Frozen, Flying, Landed, Overdue };
// A tick of a launch (thrown up) from `firstFrame`: frozen while HitStop runs; else it flies by
// the frame and may land past `landAfter` (stood on the floor, InAir 0) or is still flying past
// `airLimit` (StateTime 0, a beaten one turned round): the class then picks its stand-up or fall.
Launch launchStep(Enemy& enemy, EnemyFrameSet set, int firstFrame, int landAfter, int airLimit);

// One tick of flight: Z += dz, x by MoveX unless that runs into higher floor (then it probes where
// it is); FloorHeight follows the centre probe.
void flyProbe(Enemy& enemy, int dz);
// The same tick moved by the frame's own motion: its x byte (negated facing left) and its rise.
void flyByFrame(Enemy& enemy, EnemyFrameSet set, int frame);

// One tick of a jump's drift: the motion (moveX, moveY) unless that runs into higher floor (then it
// probes where it is); FloorHeight follows the centre probe.
void driftProbe(Enemy& enemy, int moveX, int moveY);

enum class Flight { Flying, Landed, Fell };
// Flying (knock-backs, throws): Z += dz, x by MoveX unless that runs into higher floor; from
// `minTicks` on it may land, past `maxTicks` it falls at speed 4 (from `state`).
Flight flyStep(Enemy& enemy, FallFields fall, char state, int dz, int minTicks, int maxTicks);

enum class FallResult { Falling, Landed, Lost };
// One tick of the fall state by the class's fall speed (step `speedStep` a tick): the carried
// movement is applied, its x part dying away by `carryDecay` a tick. On landing InAir, Attribute and the
// hittable flags are restored and the state is OldState again (OldState becomes 1). Lost when
// the feet go below row 280 of the screen.
FallResult fallStep(Enemy& enemy, FallFields fall, int speedStep = 1, int carryDecay = 2);

// The feet's row on the screen.
int screenFeetRow(const Enemy& enemy);

// The shared fall curve of the enemies that drop by table: entry i of 40 is -(i / 2 + 1); a fall
// that outlasts the table keeps its last step (-20).
int movZEnemyFall(int index);

enum class TableFall { Falling, Landed, Lost };
// One tick of a table drop: InAir 1, Z += the curve at fallIndex, probes under the enemy and
// FloorHeight the centre one. Landed stands it on the floor and leaves fallIndex as it was; when
// `mayBeLost` and the feet are below row 280 of the screen it is Lost; otherwise fallIndex counts
// on.
TableFall tableFallStep(Enemy& enemy, int& fallIndex, bool mayBeLost);

// Ledge tests on the last probes: every probe at most `rise` above Z, or at least `drop` below.
bool probesRiseAtMost(const Enemy& enemy, int rise);
bool probesDropAtMost(const Enemy& enemy, int drop);
