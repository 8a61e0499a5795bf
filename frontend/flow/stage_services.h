// The front end's services to the stage loops (boss and event stages included): the loading
// picture, the quit prompt, the item quick-use keys, the join-in of a second player.
#pragma once

#include <cstdint>

// Fills in the stage loops' table of front-end services (FrontEnd), their table of screen states
// (ProcessPTR) and, through installStageHooks, every other hook the lower floors call up through.
// Run by startUp first of all, and by the test programs' start.
void installFrontEndServices();

// Items by the number-row keys: 1 2 3 for the first player's side, 0 - = for the second.
void processItemKey();
// The number-row key that uses item `code` (35 speed glove, 34 power glove, 36 rocket punch) for
// the hero whose status is on side `side` (1 the left); 0 for an item without one.
uint8_t quickItemKey(char code, char side);
// A second player joins a one-player game with the missing hero.
void addPlayerFAN();
void addPlayerCPU();
// Deletes each hero that exists, its inventory first, and clears the hero pointers and the
// pending level-up objects, so none is left naming a freed hero.
void freeHeroes();
