// The starting objects of each stage, built by the stage's init step from the stage's flag
// bytes, StartPoint and MultiScroll.
#pragma once

void createObjects0();
void createObjects1();
void createObjects2();
void createObjects3();
void createObjects4();
void createObjects6();
void createObjects7();
