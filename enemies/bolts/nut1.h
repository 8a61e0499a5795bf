// The nut of stages 3 and 6 and of the event room: stalks the nearer hero, strikes close or lunges
// from afar, runs after a hero that gets away, jumps onto steps, and cannot be held: a hold forced
// on it knocks its hero down.
#pragma once

#include "enemies/kit/piano_template.h"
#include "objects/machines/respawner.h"

class Nut1 : public PianoTemplate {
 public:
  // `spare` is only handed on to the respawner; `ignored` is not used.
  Nut1(int x, int y, int speedX, int speedY, int spare, int ignored, int slot);

  char process() override;

  // The blow against each live hero in turn, hero 1 first, for `power`; 1 when either was hit.
  char scanAttack(char power, char kind);

 protected:
  bool stateWork() override;

 private:
  void waitState();
  void thinkState();
  void runState();
  void lungeState();
  void closeBlowState();
  void flinchState();
  void knockedState();
  void knockedDownState();
  void forcedHold();
  void steppedState();
  void blownAwayState();
  void thrownUpState();
  void groundedBodyState();
  void thrownUpStandUpState();

  void enterThink(char from);
  void enterCloseBlow(char from);
  void enterWait(char from);
  void closeOrWalk(char from);
  void enterAttack(char state);
  bool inReach() const;
  // |dX| and |dY| to the target; false without one.
  bool distances(int& dx, int& dy) const;
  void retarget();
};

// Brings a Nut1 back: x, y, speed x, speed y, spare, ignored, slot, then the count.
using ControlNut1 = Respawner<CountLastMapping<Nut1, int, int, int, int, int, int, int>>;
