// The screens that lead from the key selection into a saved game: the two load screens. The hero
// select screen of a new game is frontend/hero_select.h.
#pragma once

#include "frontend/menus/hero_select.h"

char playLoadScreen1P();
char playLoadScreen2P();
