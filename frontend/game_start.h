// The screens that lead from the key selection into a game: the hero select screen and the two
// load screens.
#pragma once

char loadSelectScreen();
char playLoadScreen1P();
char playLoadScreen2P();
