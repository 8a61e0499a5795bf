// Parallax backgrounds: before the map is drawn, the visible part of the background picture is
// rebuilt from layer strips stored lower in the same picture, each shifted by its own fraction of
// the camera position.
#pragma once

// Vertical offsets of the five sprites of the near and far sprite layers of stages 1 and 2.
extern const int sprY[5];
extern const int sprY2[5];

// first = the first of ten background-object sprites (five near, five far).
void makeBackScroll1(int first);
void makeBackScroll2(int first);
// t = the stage's frame counter: the layers drift on their own.
void makeBackScroll3(int t);
void makeBackScroll6();
void makeBackScroll7();
