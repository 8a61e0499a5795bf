// The game's random numbers. The C library's rand() differs between hosts; ours is the 15-bit
// generator of the ANSI C reference, so a run with the same inputs plays the same every time and
// no product of two draws overflows an int.
#pragma once

#include <cstdlib>

// rand() and srand() are replaced for the whole program by the definitions in random.cpp:
// rand() returns 0..32767 (not the host's RAND_MAX), srand(1) restores the start-up sequence.
inline constexpr int RandMax15 = 32767;

// rand() % n, with n == 0 giving 0 and n == -1 giving rand() itself. A value is always drawn, so
// the sequence advances the same way whatever n is.
int g_random(int n);
