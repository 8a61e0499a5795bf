// The two heroes as the rest of the game reaches them: the hero classes and the globals that
// hold the hero objects. The heroes are not kept in a process list; each is owned by its pointer.
#pragma once

#include "engine/actors.h"

class Player : public Realactor {
 public:
  // The hit spark of a blow that landed at (x, row).
  virtual void createEffect(int x, int row, char power, char kind) = 0;
  virtual void initEntrance() = 0;
};

class PlayerCPU : public Player {};
class PlayerFAN : public Player {};

extern PlayerCPU* PlayerCPUPTR;
extern PlayerFAN* PlayerFANPTR;
// The next level object built by a level-up, installed by the stage loop.
extern PlayerCPU* NextPlayerCPUPTR;
extern PlayerFAN* NextPlayerFANPTR;
// 1 while that hero takes part in play.
extern char CPUIsLive;
extern char FANIsLive;
