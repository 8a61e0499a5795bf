// What each cheat word gives the heroes in play.
#pragma once

// Word i (0 to 5) of CheatCode.
void applyCheat(int word);
