// Boss stage 2: the motor boss's arena. Its load, init and delete steps; the play step is the
// boss frame loop's row 2.
#pragma once

// 1 while the motor boss's intro or end scene runs; the boss reads it when beaten.
extern char Boss2Event_Flag;

char loadBoss2Stage();
char initBoss2Stage();
void deleteBoss2Stage();
