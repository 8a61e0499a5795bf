// The states that bracket a game: the maker's logo and its animation, the intro, and after the
// final boss the ending animation and the ending pictures, after which the program ends.
#pragma once

char playLogo();
char playVisual();
char playEnding();
char showEnding();

// Looks for an animation in the data directory, then on the CD drive (" :\NAME" with the
// drive's letter); sets VisualInCD and returns the name to play. Neither place: the program
// stops with the missing-files message.
const char* findVisual(const char* name, char* cdName);
