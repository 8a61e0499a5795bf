// The snowman of stage 6: hidden ones wake when a hero comes near, frozen ones wait for the
// stage's script; awake, it stands, idles, patrols a little diamond, walks and runs at its hero,
// punches, strikes twice and throws snowballs. After a hit it strikes back or stands, never
// walking straight back.
#pragma once

#include "enemies/kit/piano_template.h"
#include "objects/machines/respawner.h"

class Snow : public PianoTemplate {
 public:
  // `spare` is only handed on to the respawner, `ignored` is not used; `variant` 0 starts it
  // hidden, anything else frozen.
  Snow(int x, int y, int speedX, int speedY, int spare, int ignored, int slot, char facing, char variant);

 protected:
  bool stateWork() override;
  bool chooseBlow() override { return attackChance(); }

 private:
  // How a recovery goes back to standing when the hero is off its row.
  enum class OffRow { Stand, StandWithSpeeds, KeepCount, KeepCountFromFlinch };
  // The blow chosen by the hero's distance while standing (1) or walking (30). True when chosen.
  bool attackChance();
  // The end of a hit or a stand-up: a counter-blow by the distance, or standing.
  void counterChoice(OffRow offRow);
  void standState();
  void patrolState();
  // The three blows: the exit past `last`, the pause, the strikes, the ground step.
  void punchState();
  void doubleStrikeState();
  void throwState();
  bool blowEnds(int last);
  void flinchState(int firstFrame, int last, int scale, bool countsFrozen);
  void knockedDownState();
  void standUpState();
  void thrownFrontState();
  void thrownUpStandUpState();
};

// Brings a snowman back hidden: x, y, speed x, speed y, spare, ignored, slot, facing, variant,
// then the count.
using ControlSnow = Respawner<CountLastMapping<Snow, int, int, int, int, int, int, int, char, char>>;
