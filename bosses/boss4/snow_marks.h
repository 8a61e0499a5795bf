// The snow of boss stage 4: the boss's footprints and the stage's snowfall and hero footprints,
// made by the snow objects of stage 6.
#pragma once

// A footprint in the snow at (x, screen row), facing as `flip`, sorted at depth y.
void leaveSnowPrint(int x, int row, char flip, int y);
// The stage's snow controllers on ControlList: one footprint trail per hero, then the snowfall.
void addSnowTrails();
void addSnowfall();
