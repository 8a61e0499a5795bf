// Stage 1's electric strips, which the heroes' feet test every frame.
#pragma once

// A hero hurt by stage 1's electric strips at (x, y): the strip sparks at its nearest point.
void processStage1Spark(int x, int y);
