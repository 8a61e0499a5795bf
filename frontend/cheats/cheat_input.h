// Secret words typed while a stage is paused: each gives every hero in play a bonus.
#pragma once

constexpr int CheatRing = 10;
constexpr int CheatWords = 6;

extern char CheatBuffer[CheatRing];  // the last letters typed, 'A' to 'Z', as a ring
extern int CheatBufferCount;         // where the next letter goes
extern const char CheatCode[CheatWords][CheatRing];
extern const int CheatLength[CheatWords];

void initCheatBuffer();
// Takes at most one letter (the alphabetically first one held), then tests the six words.
void processCheatKey();
// 1 when the last `length` letters typed are `word`; a match empties the ring.
char checkCheat(const char* word, int length);
