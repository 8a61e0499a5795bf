// The lights of stage 6 and of the boss-4 stage, which shares its look.
#pragma once

// Colours 226 to 231 rotate through a six-step ramp, one step every 8 frames.
void changeStage6Palette(int count);
