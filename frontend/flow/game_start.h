// The start of a game. A new game comes here from the hero select screen, a saved one from the
// load screens (frontend/saves/load_screens.h), once its heroes are built.
#pragma once

// What every game starts from, new or loaded: the rate, the freed frame sets and banks, the warp
// map's positions and the heroes' state tables.
void initCommonValues();
// A new game: resets the game's progress and loads the heroes' graphics before stage 0.
char initNewGame();
