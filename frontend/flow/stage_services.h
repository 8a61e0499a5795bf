// The front end's services to the stage loops (boss and event stages included): the loading
// picture, the quit prompt, the item quick-use keys, the join-in of a second player.
#pragma once

// One of the four loading pictures with its palette, on border colour 104.
void showNowLoading();
// The quit prompt of a paused stage; blocks until answered: 1 quit, 0 go on.
char displayExitYESNO();
// Items by the number-row keys: 1 2 3 for the first player's side, 0 - = for the second.
void processItemKey();
// A second player joins a one-player game with the missing hero.
void addPlayerFAN();
void addPlayerCPU();
// Deletes each hero that exists, its inventory first, and clears the hero pointers and the
// pending level-up objects, so none is left naming a freed hero.
void freeHeroes();
