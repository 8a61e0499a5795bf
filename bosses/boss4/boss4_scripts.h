// The scenes around the fourth boss. The intro waits for the heroes to stand, walks them to
// their marks, pans to the boss, plays its talk and starts the fight; the end scene waits for
// the defeat, places the heroes the same way, plays the long talk in which the special key is
// laid down, lets the boss burst and ends the stage once the rewards are picked up. Both reach
// the boss only through MegaPTR, while it exists.
#pragma once

#include <span>

#include "engine/actors/actors.h"
#include "scripts/kit/talk_pager.h"

class Boss4Scene : public Effectactor {
 public:
  explicit Boss4Scene(int firstFrame);
  void show() override;

  char step = 0;
  char cpuReady = 0, fanReady = 0;
  char page = 0;
  int viewTargetX = 132, viewTargetY = 119;

 protected:
  // The steps both scenes share: the freeze, the walk-in, the arrival and the pan (which can
  // also wait for the boss's pose).
  void freezeStep();
  void walkInStep();
  void arrivalStep();
  void panStep(bool ready);
  // One tick of the talk; past its last page, step 6.
  void talk(std::span<const TalkPage> pages, void (*start)(int page));
  // The heroes back in their players' hands and the camera following them.
  void releaseStep(char bossPending);
  virtual bool pageShown(int& x, int& y) const = 0;
};

class ControlBoss4Event1 : public Boss4Scene {
 public:
  ControlBoss4Event1();
  char process() override;

 private:
  bool pageShown(int& x, int& y) const override;
};

class ControlBoss4Event2 : public Boss4Scene {
 public:
  ControlBoss4Event2();
  char process() override;

 private:
  void rewardPage();
  bool pageShown(int& x, int& y) const override;
};
