// The starting objects of each stage, built by the stage's init step from the stage's flag
// bytes, StartPoint and MultiScroll. The objects the scripts reach through globals are declared
// by their own modules (HighQualityPTR, OldManPTR, CTREv3OpenDoor, SpDoor, MegaPTR, ...).
#pragma once

void createObjects0();
void createObjects1();
void createObjects2();
void createObjects3();
void createObjects4();
void createObjects6();
void createObjects7();

// Clears the pointers to the placed objects and to the bosses, as a reset of the stage's state
// does.
void forgetPlacedObjects();
