// What the rest of the game asks of a level-up in progress.
#pragma once

// Whether a hero's level-up show is playing its jingle: the show measures the jingle on the
// stage's music clock, so the stage's track must not be started over it meanwhile.
bool levelUpJinglePlays();
