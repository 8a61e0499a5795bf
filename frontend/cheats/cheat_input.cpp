/*
 * Watches the keyboard for secret words. processCheatKey stores at most one new letter in a ring,
 * then compares each word with the ring's newest letters and calls applyCheat with the number of a
 * word that fits. CheatBuffer and CheatBufferCount are the state that carries a half-typed word
 * from one call to the next.
 */
#include "frontend/cheats/cheat_input.h"

#include <cstring>

#include "engine/input/keyboard.h"
#include "frontend/cheats/cheat_effects.h"

char CheatBuffer[CheatRing];
int CheatBufferCount = 0;

// Energy, the four attack items, bombs and mines, invincibility, a life, and all of them.
const char CheatCode[CheatWords][CheatRing] = {
    {'V', 'O', 'L', 'T', 'S'},
    {'G', 'E', 'A', 'R'},
    {'B', 'O', 'O', 'M', 'B', 'O', 'X'},
    {'S', 'H', 'I', 'E', 'L', 'D', 'S'},
    {'R', 'E', 'B', 'O', 'O', 'T', 'S'},
    {'O', 'V', 'E', 'R', 'L', 'O', 'A', 'D'},
};
// Must agree with the letters in CheatCode, whose rows are padded with zeros; checkCheat compares
// just this many.
const int CheatLength[CheatWords] = {5, 4, 7, 7, 7, 8};

namespace {

// Scan codes of the letters A to Z on the PC keyboard.
constexpr unsigned char kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

void readLetter()
{
    for (int i = 0; i < 26; ++i) {
        if (!checkKey(kLetterScanCodes[i]))
            continue;
        CheatBuffer[CheatBufferCount] = static_cast<char>('A' + i);
        ++CheatBufferCount;
        // Marks the key as up, so the next call does not take the same press as a second letter.
        setKey(kLetterScanCodes[i], 0);
        break;
    }
    if (CheatBufferCount > CheatRing - 1)
        CheatBufferCount = 0;
}

}  // namespace

void initCheatBuffer()
{
    std::memset(CheatBuffer, 0, sizeof CheatBuffer);
    CheatBufferCount = 0;
}

char checkCheat(const char* word, int length)
{
    // The newest letter lies just before the write place, and place 0 is preceded by 9. With GEAR
    // in places 8, 9, 0 and 1 the count is 2, so the test reads places 1, 0, 9 and 8 against R, A,
    // E and G.
    int pos = CheatBufferCount == 0 ? CheatRing - 1 : CheatBufferCount - 1;
    for (int i = length - 1; i >= 0; --i) {
        if (CheatBuffer[pos] != word[i])
            return 0;
        pos = pos == 0 ? CheatRing - 1 : pos - 1;
    }
    initCheatBuffer();
    return 1;
}

void processCheatKey()
{
    readLetter();
    for (int i = 0; i < CheatWords; ++i)
        if (checkCheat(CheatCode[i], CheatLength[i]))
            applyCheat(i);
}
