// The bolt squad's leader: holds its post and carries out the commander's and the scenes' orders,
// poses included; it drops its gems when beaten or when it vanishes.
#pragma once

#include "enemies/bolts/bolt_base.h"
#include "objects/machines/respawner.h"

class Bolt1 : public BoltBase {
 public:
  // `spare` is only handed on to the respawner; `ignored` is not used.
  Bolt1(int x, int y, int speedX, int speedY, int spare, int ignored, int slot);

 protected:
  void waitState() override;
  void beatenInHold(Realactor* holder) override;
  bool poseState() override;
};

// The bolt squad's follower: summoned with the hit points its commander gives, it lays mines or
// rushes and throws a bomb on order, vanishes when left idle, and never drops anything.
class SummonBolt : public BoltBase {
 public:
  // `ignored` is not used.
  SummonBolt(int x, int y, int speedX, int speedY, int hp, int ignored, int slot);

  // The bomb's (upward speed, 8.8 forward speed) for a hero `ahead` pixels in front.
  struct Throw {
    int up, speed;
  };
  static Throw bombThrow(int ahead);

 protected:
  void waitState() override;
  void beatenInHold(Realactor* holder) override;
  void rushTick() override;
};

// Bring a bolt back: x, y, speed x, speed y, spare (hit points for a follower), ignored, slot,
// then the count.
using ControlBolt1 = Respawner<CountLastMapping<Bolt1, int, int, int, int, int, int, int>>;
using ControlSummonBolt = Respawner<CountLastMapping<SummonBolt, int, int, int, int, int, int, int>>;
