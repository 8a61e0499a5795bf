#include "bosses/boss4/snow_marks.h"

// The snow objects come with stage 6's snowfield; until they are part of the build the boss
// stage leaves no marks and has no snowfall.
void leaveSnowPrint(int, int, char, int) {}
void addSnowTrails() {}
void addSnowfall() {}
