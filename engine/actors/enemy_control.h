// Invisible objects that act once a frame without being drawn: stage scripts and the enemies'
// respawners. They live in ControlList, which owns them.
#pragma once

#include "engine/actors/process_lists.h"

class Enemycontrol {
 public:
  virtual ~Enemycontrol() = default;
  // 1 keeps the object, 0 asks ControlList to delete it.
  virtual char process() = 0;

  Enemycontrol* next = nullptr;
  int counter = 0;  // the object's tick count; its meaning is the derived class's
};

class ControlProcesslist : public OwningList<Enemycontrol> {
 public:
  void addControl(Enemycontrol* control) { append(control); }
  void processList() { walk([](Enemycontrol*) { return true; }); }
  // Called when a stage is left, so pending respawns of the stage are dropped.
  void delList() { clear(); }
};

extern ControlProcesslist ControlList;
