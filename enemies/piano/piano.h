// The walking piano of stage 7: idles, plays its little tune, walks and runs at its hero and
// fights with three blows of different reach.
#pragma once

#include "enemies/kit/piano_template.h"
#include "objects/machines/respawner.h"

class Piano : public PianoTemplate {
 public:
  // `spare` is only handed on to the respawner; `ignored` is not used.
  Piano(int x, int y, int speedX, int speedY, int spare, int ignored, int slot);

 protected:
  bool stateWork() override;
  bool chooseBlow() override { return chooseAttack(false); }

 private:
  // The choice of a blow by the target's distance: `recovery` without the long one. True when
  // one was chosen.
  bool chooseAttack(bool recovery);
  // A recovery's end: a blow when one is chosen, else `otherwise` (walking when it is 30).
  void recover(char otherwise, bool restartsRhythm = false);
  void blowState(int firstFrame, int last, char power, char lastPart, const int (*windows)[2], int windowCount);
  void flinchState(int firstFrame, int last, int scale, bool countsFrozen);
  void knockedDownState();
  void thrownUpStandUpState();
};

// Brings a Piano back: x, y, speed x, speed y, spare, ignored, slot, then the count.
using ControlPiano = Respawner<CountLastMapping<Piano, int, int, int, int, int, int, int>>;
