// What the stage loops ask of the front end, which sits above them: the front end fills this in
// at start-up (installFrontEndServices), the loops call through it.
#pragma once

struct StageFrontEnd {
    void (*showNowLoading)();    // one of the loading pictures, before a stage loads
    void (*initCheatBuffer)();   // typing starts afresh with every pause
    void (*processCheatKey)();   // one letter of a cheat word, while paused
    char (*displayExitYESNO)();  // the quit prompt: 1 quit, 0 go on
    void (*processItemKey)();    // the item quick-use keys
    void (*addPlayerFAN)();      // a second player joins with the missing hero
    void (*addPlayerCPU)();
    char (*deletePlayer)();      // the screen state after a confirmed quit
    char (*playEnding)();        // the ending of the game, after the final boss
};

extern StageFrontEnd FrontEnd;

// Frees what a stage built besides its own samples: the object lists, the stage's frame sets and
// sprite banks, the tile map and the Z map. The heroes, item bank 4 and the item frames stay.
void deleteStage();
