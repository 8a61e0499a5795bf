// Boss stage 3: the dripping corridor and the laser machine. Its load, init and delete steps;
// the play step is the boss frame loop's row 3.
#pragma once

char loadBoss3Stage();
char initBoss3Stage();
void deleteBoss3Stage();
