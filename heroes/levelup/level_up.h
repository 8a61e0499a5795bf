// What the rest of the game asks of a level-up in progress.
#pragma once

// Whether a hero's level-up show is playing its jingle: the show measures the jingle on the
// stage's music clock, so the stage's track must not be started over it meanwhile.
bool levelUpJinglePlays();

// A stage can end while a level-up show still runs (the end of a wave or of a boss's scene does
// not wait for it, and with the CD the show lasts the jingle's seven seconds). The gems are spent
// when the show starts, so a hero taken out of the show would enter the next stage at its old
// level with nothing to show for them: the level-up is completed instead, as if the show had run
// out. Called as the stage is torn down.
void finishLevelUps();
