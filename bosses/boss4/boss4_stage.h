// Boss stage 4: the armoured fighter's field in the snow. Its load, init and delete steps; the
// play step is the boss frame loop's row 4.
#pragma once

char loadBoss4Stage();
char initBoss4Stage();
void deleteBoss4Stage();
// The stage's colour cycle: the same six colours turn as on stage 6.
void changeBoss4StagePalette(int count);
