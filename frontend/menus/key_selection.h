// The key selection screens after the title's one-player and two-player rows: new game, load
// game or back, and each player's control type with a picture of its layout. The types live in
// memory only and are bound to the heroes when a game starts.
#pragma once

char keySelectScreen1P();
char keySelectScreen2P();

// Binds the chosen control types and the live flags for the game about to start: mode 0 hero 1
// alone, 1 hero 2 alone, 2 both with player 1 on hero 1, 3 both with player 1 on hero 2.
void setControlType(char mode);

// A two-player type after one step of its player's cycle, against the other player's type `other`:
// the cycle of the available types, then the rule that keeps the two players off shared keys.
char nextTwoPlayerType(char type, char other);
