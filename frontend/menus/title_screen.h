// The title: the hub of the front end. loadTitle builds what every menu screen shares and fades
// the background in; playTitle reveals the title picture in the order of "titlexy.dat", plays the
// logo animation and runs the six-row main menu; deleteTitle frees it all when a game starts.
#pragma once

char loadTitle();
char playTitle();
void deleteTitle();

// Reads "titlexy.dat" into TitleX and TitleY; a missing file, a wrong size or a position outside
// the 500 x 480 picture stops the program.
void loadTitleOrder();
