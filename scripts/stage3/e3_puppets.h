// The puppets of stage 3's scenes and of its event stage: a condenser, a bolt, a disk, a motor, a
// cap and an old man. They play their animations, walk to the point their script writes, fall off
// ledges, drop key disks on cue and leave when they walk out of view; nothing hurts them. Scripts
// steer them only through their EnemyInfo slots.
#pragma once

#include <span>

#include "enemies/enemy.h"

// One row of a puppet's state table.
struct PuppetState {
  enum Kind : char { Anim, Walk, Fall, Rise };  // Rise: base + step, held at its last frame
  char state;
  Kind kind;
  short base = 0;
  short count = 1;
  char divisor = 1;
  short duration = 0;    // one-shot ticks; 0 endless
  char next = 0;         // after a one-shot
  char nextIfSaved20 = 0;  // the stand's other next state, when the saved state is 20
  bool viewCheck = false;
  char arrive = 0;       // a walk at its target
  char arriveSaved = 0;  // the saved state it then gets (0 leaves it)
  char fallSaved = 0;    // a walk that falls lands in this state
  short last = 0;        // Rise: the last frame
};

class E3Puppet : public Enemy {
 public:
  char process() override;
  void show() override;

  int TargetX = 0, TargetY = 0;
  char SavedState = 0;
  int FallSpeed = 0;

 protected:
  E3Puppet(int x, int y, int slot, char state, int frame, char facing, std::span<const PuppetState> table);
  // A frame shown at once when a state is taken from the pending state (0 none).
  virtual int frameOnEntry(char) const { return 0; }
  // Something the state does at a step of its own (the key disks).
  virtual void atStep(char, int) {}

 private:
  // False once it has left the view.
  bool act();
  void animate(const PuppetState& row);
  void walk(const PuppetState& row);
  void fall();
  bool outOfView() const;

  std::span<const PuppetState> table_;
};

class E3_CONDENSER : public E3Puppet {
 public:
  E3_CONDENSER(int x, int y, int slot);

 protected:
  void atStep(char state, int step) override;
};

class E3_BOLT : public E3Puppet {
 public:
  E3_BOLT(int x, int y, int slot);

 protected:
  int frameOnEntry(char state) const override { return state == 19 ? 704 : 0; }
};

class E3_DISK : public E3Puppet {
 public:
  E3_DISK(int x, int y, int slot);

 protected:
  int frameOnEntry(char state) const override { return state == 19 ? 702 : 0; }
};

class E3_MOTOR : public E3Puppet {
 public:
  E3_MOTOR(int x, int y, int slot);
};

class E3_CAP : public E3Puppet {
 public:
  E3_CAP(int x, int y, int slot);

 protected:
  int frameOnEntry(char state) const override { return state == 104 ? 442 : 0; }
  void atStep(char state, int step) override;
};

class E3_OldMan : public E3Puppet {
 public:
  E3_OldMan(int x, int y, int slot);
};
