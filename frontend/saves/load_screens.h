// The load screens after the key selection's load row: the five slots of the first set (one
// player) or the second (two players), a back label, and the restore of a chosen slot, which
// rebuilds the heroes and the game's progress and starts the saved stage at entry point 2.
#pragma once

#include "frontend/saves/save_files.h"

char playLoadScreen1P();
char playLoadScreen2P();

// The pen steps around a letter of a slot's name: before it is drawn, and after.
void calcDetail1(char c, int& pen);
void calcDetail2(char c, int& pen);
// The bob of a highlighted glyph at pen position x in pass t: -1, 0 or +1 rows.
int moveYdetail(int x, int t);

// Draws slot k's row of a load screen (selected: highlighted and animated by pass t).
void drawLoadRow(int k, bool twoPlayers, bool selected, int t);

// Whether a slot can be restored at all; a slot that cannot acts like an empty one.
bool restorableSlot(const SAVEDATA& slot, bool twoPlayers);
// Rebuilds the game from a slot and stores the saved stage's load step as the next state.
void restoreSlot(const SAVEDATA& slot, bool twoPlayers);
