// The seven normal stages (0, 1, 2, 3, 4, 6 and 7). Each is a load step, an init step and a play
// step (screen states of the MainProcessPTR driver) and a delete step that frees the stage's
// own samples on every way out.
#pragma once

char loadStage0();
char initStage0();
char playStage0();
void deleteStage0();
char loadStage1();
char initStage1();
char playStage1();
void deleteStage1();
char loadStage2();
char initStage2();
char playStage2();
void deleteStage2();
char loadStage3();
char initStage3();
char playStage3();
void deleteStage3();
char loadStage4();
char initStage4();
char playStage4();
void deleteStage4();
char loadStage6();
char initStage6();
char playStage6();
void deleteStage6();
char loadStage7();
char initStage7();
char playStage7();
void deleteStage7();
