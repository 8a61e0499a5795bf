// The two page viewers of the title menu: nine read-me pages, each brought in by a diagonal block
// wipe, and three credit pages shown two rows at a time.
#pragma once

#include <array>

char showReadMe();
char creditScreen();

// The four block wipes: the 8 x 8 grid of 80 x 60 blocks taken diagonal by diagonal, inside
// every diagonal from the top row down.
enum class Wipe { TopLeftToBottomRight, BottomRightToTopLeft, TopRightToBottomLeft, BottomLeftToTopRight };

struct WipeBlock {
    int column, row;
};
// The 64 blocks in the order the wipe copies them.
std::array<WipeBlock, 64> wipeOrder(Wipe wipe);
