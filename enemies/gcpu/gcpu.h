// The lurker of stage 4: bound to one hero, it travels hidden under it, pops up behind it at its
// interval and pounces, or charges and strikes, or sinks back when the hero has moved away. Blows
// do nothing to it and thunder only stuns it; it goes when its hero leaves play.
#pragma once

#include "enemies/enemy.h"

class Player;

class Gcpu : public Enemy {
 public:
  // `hero` only gives the starting position; heroNo 1 binds it to hero 1, any other to hero 2.
  Gcpu(Player* hero, char heroNo, int interval, int startTick, char active);

  char process() override;
  void show() override;
  char setAttacked(char power, char facing, char kind) override;
  char setThunderAttacked(char damage) override;
  // Its blow against both heroes (hero 2 first); 1 when a hero was struck.
  char scanAttack(char power);

  Player* Hero = nullptr;  // the bound hero, looked up again at the start of every tick
  int Interval = 1;        // ticks between emergences, at least 1
  char Struck = 0;
  char HeroNo = 1;
  char Active = 0;  // written by the scripts at any time

 private:
  void lurk();
  void rise();
  void pounce();
  void charge();
  void strike();
  void sink();
  void thunder();
  void backToLurk();
};
