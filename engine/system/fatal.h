// The one way the game stops on an error: undo what start-up set up (sound card, keyboard hook,
// timer hook and rate, graphics mode), print the message and exit with status 1.
#pragma once

// Stops the program with "\nNot Enough Memory!" when `p` is null.
void checkMem(const void* p);

// Prints the message (printf format; the system's messages start with a line feed) after
// restoring the machine, and exits with status 1. Messages go to the error stream so they stay
// readable whatever the palette or the screen was doing.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
