#include "world/object_placement.h"

// Each stage's rows are added with the objects they build.
void createObjects0() {}
void createObjects1() {}
void createObjects2() {}
void createObjects3() {}
void createObjects4() {}
void createObjects6() {}
void createObjects7() {}
