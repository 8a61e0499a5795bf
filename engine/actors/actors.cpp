/*
 * Supplies the default reactions to hits. They subtract power from HP without stopping at zero and
 * leave the new state pending in NextState.
 */
#include "engine/actors/actors.h"

char Realactor::process() { return 1; }

void Realactor::show() {}

char Realactor::setAttacked(char, char, char) { return 0; }

char Realactor::setBodyAttacked(char power, char state) {
  HP -= power;
  NextState = state;
  return power;
}

char Realactor::setThrowAttacked(char power, char state) {
  Attribute = 0;
  NextState = state;
  HP -= power;
  return power;
}

// Without a Partner the old facing stays. Clearing Attribute drops bit 0, so hit scans pass over
// the actor.
char Realactor::setThunderAttacked(char power) {
  HP -= power;
  if (Partner != nullptr) Flip = Partner->X < X ? 1 : 0;
  NextState = 75;
  Attribute = 0;
  return power;
}

char Realactor::setCatched(char side) {
  NextState = 80;
  Flip = side;
  return 0;
}

char Backactor::setAttacked(char, char, char) { return 0; }
