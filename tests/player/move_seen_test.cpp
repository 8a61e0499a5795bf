// The player's memory of a boss's move: a move counts as seen once its first showing is over, and
// a new fight starts with it unseen, also when the new boss is built where the last one stood in
// memory (the next game of the same program) and its ticks begin again.
#include <gtest/gtest.h>

#include "tests/player/boss_foes.h"

namespace {

TEST(MoveSeen, SeenOnceTheFirstShowingIsOverUntilANewFight)
{
    Realactor boss, other;
    playtest::MoveSeen seen;
    struct Frame {
        const char* what;
        Realactor* boss;
        int ticks;
        bool under;
        bool seen;
    };
    const Frame frames[] = {
        {"before the move", &boss, 10, false, false},
        {"its first tick", &boss, 11, true, false},
        {"still under way", &boss, 12, true, false},
        {"over", &boss, 13, false, true},
        {"under way again", &boss, 14, true, true},
        {"the same boss in a new game, its ticks begun again", &boss, 2, false, false},
        {"its move there", &boss, 3, true, false},
        {"over there", &boss, 4, false, true},
        {"another boss", &other, 40, false, false},
    };
    for (const Frame& f : frames) {
        f.boss->StateCount = f.ticks;
        EXPECT_EQ(seen(*f.boss, f.under), f.seen) << f.what;
    }
}

}  // namespace
