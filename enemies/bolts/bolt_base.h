// The bolt squad's body: a leader (Bolt1) or a summoned follower (SummonBolt) standing at its post,
// striking a hero that comes near, walking back to the post and carrying out the orders written
// into its NextState (walk to a point, stand, lay a mine, rush, hop, vanish), with the reactions
// of the bolts to the heroes' blows, grabs and throws. The two differ only where the hooks say.
#pragma once

#include "enemies/kit/piano_template.h"

class BoltBase : public PianoTemplate {
 public:
  // The blow against the target hero only; it always deals 5 whatever `power` is.
  char scanAttack(char power, char kind);
  int HomeX = 0, HomeY = 0;  // the post it walks back to

 protected:
  // The shared start; `frameOffset` is where the class's pictures begin in enemy frame set 3.
  BoltBase(int x, int y, int speedX, int speedY, int slot, Enemycontrol* respawner, int hp, int gems,
           int frameOffset, bool drops);

  bool stateWork() override;
  // Orders come with the walking speeds as the carried velocity; beaten, it takes no order of 50
  // and up but the throws, the hold and the vanishing.
  void commit() override;

  // Standing idle between orders.
  virtual void waitState() = 0;
  // The hold's knee took the last hit point on its ninth tick.
  virtual void beatenInHold(Realactor* holder) = 0;
  // Each tick of the rush, before its count moves on.
  virtual void rushTick() {}
  // The standing poses of a scene (95-100); false for a class without them.
  virtual bool poseState() { return false; }

  void faceTarget();
  bool near() const;
  bool inReach() const;
  // Gravity check: falls (from CurState) when the floor has gone, else stands on it. True on a fall.
  bool gravity();
  void enterState(char state, char from);
  // The reach exit: strike when the hero is in reach, else go to `otherwise`.
  void reachExit(char otherwise, char from);

 private:
  void thinkState();
  void attackState();
  void mineState();
  void rushState();
  void hopState();
  bool vanishState();
  void flinchState();
  void knockedState();
  void knockedDownState();
  void thrownState(int firstFrame, int landAfter, char standUp);
  void catchHitState();
  void steppedState();
  void blownAwayState();
  void thrownUpState();
  void heldState();
  bool deadState();
  void walkOffStandUp(int firstFrame, int last);
  void knockDownStandUp();
  void thrownUpStandUp();

  // Moves by the frame along the ground; false when it fell off (from `from`).
  bool groundMove(char from);
  // The end of a knock: back up with hit points left, else falling to its death.
  void knockEnd();
  void retarget();

  bool drops_;
};
