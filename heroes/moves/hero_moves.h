// What the heroes' movement states share: the per-hero numbers (frames, speeds, samples, timings)
// and the steps that recur from state to state (entering a fall or a jump, the ground and air
// steps, the footing test, the landing dust). The two heroes run the same code with their own
// record.
#pragma once

#include <array>

#include "engine/files/frames.h"
#include "heroes/player.h"

namespace hero_moves {

struct MoveConstants {
  // Ground
  int standDiv, standItemDiv, standMod;  // stand frame (ActCount / div) mod standMod
  int walkBase, walkUpBase, walkMod;
  int runBase, runMod, runSpeedX;
  int tiredBase, gemBase, itemBase, slipBase;
  int idleBase[2], idleEnd[2];  // the two idle animations, states 87 and 88
  int jumpSample, runJumpSample;
  int slipLandAfter, slipLandedTo, slipGetUpAfter, slipNoGroundAt;
  char barFromWalk;  // the bar state the item button opens from a walk
  // Air
  const std::array<short, 32>& jumpFrames;
  const std::array<short, 31>& shortRunJumpFrames;
  const std::array<short, 32>& moveAttackFrames;
  const std::array<char, 16>& jumpAttackAttributes;  // the vertical kick's, in its own state and in the fall
  int fallFrame, jumpAttackFrame, longRunJumpBase, runJumpFallFrame, runJumpLandBase;
  int teeterFacing, teeterBack, teeterSample;
  int runJumpProbe;                     // the probe a run jump keeps as its floor height
  int moveBlowParam, jumpBlowParam;     // level parameter bytes of the blows in a jump fall
  bool blowsWithScan2;
  // Items
  int fastRunX, fastWalkLastActionAfter, fastRunDustEvery, walkFastJumpSample, walkUpFastJumpSample;
  FRAMEHEADER** frameInfo;
};

const MoveConstants& moves(const Player& hero);

// A button is down when just pressed (1) or held (3).
inline bool isDown(char flag) { return flag == 1 || flag == 3; }
inline bool pressed(char flag) { return flag == 1; }
inline bool held(char flag) { return flag == 3; }

// The first direction that matches of up-left, up-right, down-left, down-right, up, down, right,
// left: x and y are -1, 0 or 1 (0, 0 with nothing down).
struct Direction {
  int x = 0, y = 0;
  bool any() const { return x != 0 || y != 0; }
};
Direction pickDirection(const Player& hero, bool heldOnly);
// +1 facing right, -1 facing left.
inline int facing(const Player& hero) { return hero.Flip == 1 ? -1 : 1; }

int frameMoveX(const Player& hero);
int frameMoveY(const Player& hero);
char levelParam(const Player& hero, int byte);

void enterFall(Player& hero);
// Back on the feet in `state` (the stand, or the bar's stand), the footing to be tested.
void settle(Player& hero, char state);
void enterJump(Player& hero, int sample);
void openBar(Player& hero, char state);
void startThunder(Player& hero);
void startAttack(Player& hero);
bool continueCombo(Player& hero);
bool pickUp(Player& hero);
bool offScreen(Player& hero);
void saveSafePoint(Player& hero, int x, int y);
// The ground step with dx, dy (8.8): true when the hero left the ground into the fall.
bool groundStep(Player& hero, int dx, int dy, int frontSpeed);
void airStep(Player& hero, int dx, int dy);
void airControl(Player& hero);
// Teeters into 5 or 6 when the middle of the feet is over a drop and one foot is on the edge.
bool teeterAtEdge(Player& hero);
// The stand's test of the ground under it: true when it left the stand (teeter or fall).
bool footingTest(Player& hero);
void landingDust(Player& hero);
void stepHeat(Player& hero);

}  // namespace hero_moves

// The twins' state methods, one body for both hero classes.
#define ZINDLE_BOTH_HEROES(name, call)  \
  void PlayerCPU::A_##name() { call; } \
  void PlayerFAN::A_##name() { call; }
