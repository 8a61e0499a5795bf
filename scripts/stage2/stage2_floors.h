// Stage 2's moving floors: the platform that sinks into the pit once the capacitor beside it has
// burst, and the bridge that cracks under a hero and falls.
#pragma once

#include "engine/actors/actors.h"

class ControlStage2Event4 : public Effectactor {
 public:
  ControlStage2Event4();
  char process() override;
  void show() override;
  // The rim between the platform's two top runs: raised while the platform waits.
  static void changeHeight1(char raised);
  // The platform's cells at the current Height.
  void changeHeight2() const;

  int Height = 407;
  int OldHeight = 407;

 private:
  void carry() const;
};

class ControlStage2Event5 : public Effectactor {
 public:
  enum : char { BRIDGE_WHOLE = 0, BRIDGE_CRACKING = 1, BRIDGE_FALLING = 2 };
  ControlStage2Event5();
  char process() override;
  void show() override;
  // The whole bridge and the broken one.
  void setHeight() const;
  void changeHeight() const;

  char State = BRIDGE_WHOLE;
  int Height = 580;

 private:
  void collapse();
};
