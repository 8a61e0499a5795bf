// The game-over scene over the frozen last frame of the stage: the sign swings in, the bomb drops
// and bounces, then blinks until a key; a white flash, and everything of the game is freed.
#pragma once

char gameOver();

// The drop phase's motion: the sign's height p swings about row 130, the bomb's height q falls and
// bounces on row 98. step() advances one pass and returns the strength of the shake the bounce
// of this pass starts (0 for none); done() is the test made at the start of a pass.
struct GameOverDrop {
    int p = -30, u = 10, d = 1, t = 0;   // the sign
    int q = -120, w = 0, k = 0, c = 0;   // the bomb

    bool done() const { return w == -1 && u >= -2 && u <= 1; }
    int step();
};
