// Movement while items work: the bar's requests from the buttons and the bar closing over a
// drop; the skates' walk, run, double tap and dust; the shoes' high jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/heroes/move_fixture.h"

namespace {

using hero_test::Floor;

// Drives both heroes tick by tick with held keys, to check how they walk, run, jump and fall while
// the item bar is open or an item's function sits in their state table. Each tick sets the keys
// and then calls process(), so a test spells out its input as a row of key strings. CurState, the
// item flag and the table slots are written directly instead of being played up to. Heroes are
// dropped, and a changed map or raised dust is reset, before the next case builds on them.
class ItemMoves : public hero_test::HeroMoves {
 protected:
  static void tick(Player* h, const char* held, int n = 1)
  {
    for (int i = 0; i < n; ++i) {
      keys(h, held);
      h->process();
    }
  }
  // Zeroes the four requests, so that a later check sees only what the ticks after this call have
  // raised.
  static void clearRequests(Player* h)
  {
    ItemSelectScreen& bar = *h->ItemScreen;
    bar.NextRequest = bar.PrevRequest = bar.UseRequest = bar.CloseRequest = 0;
  }
  // The skates in slots 2, 3 and 18 of the hero's table.
  static void skates(Player* h)
  {
    HeroStateFunc* table = h->constants().table;
    const bool cpu = h->heroIndex() == 1;
    table[2] = cpu ? CPU_WalkFast : FAN_WalkFast;
    table[3] = cpu ? CPU_WalkUpFast : FAN_WalkUpFast;
    table[18] = cpu ? CPU_RunFast : FAN_RunFast;
  }
  // A hero on skates in `state` from its first tick, right already down.
  Player* skatingRight(int index, char state)
  {
    Player* h = hero(index);
    skates(h);
    h->CurState = state;
    // The tenth-tick jump below is counted from this zero.
    h->ActCount = 0;
    *h->constants().right = 1;
    return h;
  }
};

TEST_F(ItemMoves, WithTheBarOpenTheButtonsBecomeRingRequests)
{
    // `before` is set without a tick being run, so only the step from `before` to `now` is
    // processed. With jump already down, adding attack must ask for the previous entry and not for
    // a use, which is what attack alone asks for.
    struct Case {
      const char *before, *now;
      char next, prev, use, close;
    } cases[] = {
        {"", "J", 1, 0, 0, 0},
        {"J", "JA", 0, 1, 0, 0},
        {"", "A", 0, 0, 1, 0},
        {"", "I", 0, 0, 0, 1},
    };
    for (int index : {1, 2}) {
        for (char state : {char{75}, char{76}}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "hero " << index << " state " << int(state) << " " << c.before << " -> " << c.now);
                Player* h = hero(index);
                keys(h, c.before);
                h->CurState = state;
                *h->constants().itemFlag = 1;
                clearRequests(h);
                tick(h, c.now);
                const ItemSelectScreen& bar = *h->ItemScreen;
                EXPECT_EQ(bar.NextRequest, c.next);
                EXPECT_EQ(bar.PrevRequest, c.prev);
                EXPECT_EQ(bar.UseRequest, c.use);
                EXPECT_EQ(bar.CloseRequest, c.close);
                dropHero(index);
            }
            // Jump held 71 ticks puts the bar away.
            Player* h = hero(index);
            h->CurState = state;
            *h->constants().itemFlag = 1;
            tick(h, "J");
            // The press itself asks for the next entry, so its request is cleared before the hold
            // is measured. That press and 70 more ticks leave CloseRequest at 0, and the tick
            // after them sets it.
            clearRequests(h);
            tick(h, "J", 70);
            EXPECT_EQ(h->ItemScreen->CloseRequest, 0);
            tick(h, "J");
            EXPECT_EQ(h->ItemScreen->CloseRequest, 1);
            dropHero(index);
        }
    }
}

TEST_F(ItemMoves, ADropOffTheGroundClosesTheBar)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Player* h = hero(index);
        h->CurState = 75;
        *h->constants().itemFlag = 1;
        // The ground goes from under a hero standing with the bar open. One tick must both start
        // the fall, state 7, and clear the item flag.
        hole();
        h->GroundCheck = 1;
        tick(h, "");
        EXPECT_EQ(h->CurState, 7);
        EXPECT_EQ(*h->constants().itemFlag, 0);
        dropHero(index);
        map(64, 32, Floor);

        h = hero(index);
        // The same rule while walking: the hero goes right until it leaves the edge. The limit of
        // 40 ticks ends the loop if it never falls, and the state check then fails.
        step(112, 0);
        h->CurState = 76;
        *h->constants().itemFlag = 1;
        *h->constants().right = 1;
        int ticks = 0;
        while (h->CurState == 76 && ticks++ < 40) tick(h, "R");
        EXPECT_EQ(h->CurState, 7);
        EXPECT_EQ(*h->constants().itemFlag, 0);
        dropHero(index);
        map(64, 32, Floor);
    }
}

TEST_F(ItemMoves, OnSkatesTheHeroWalksAndRunsFasterRaisingDust)
{
    // runPx is the distance per tick, and runDustTicks the tick on which the run raises its dust.
    // Hero 1 covers 5 * 9 = 45 pixels before its dust, hero 2 covers 4 * 15 = 60.
    struct Hero { int index, runPx, runDustTicks; } heroes[] = {{1, 5, 10}, {2, 4, 16}};
    for (const Hero& hr : heroes) {
        SCOPED_TRACE(hr.index);
        Player* h = hero(hr.index);
        skates(h);
        tick(h, "R", 2);
        ASSERT_EQ(h->CurState, 2);
        // The two ticks above only bring the hero into its walk. From zero, at two counts a tick,
        // 14 ticks reach 28 and raise nothing, and the 15th reaches 30.
        h->ActCount = 0;
        int x = h->X;
        tick(h, "R", 14);
        EXPECT_EQ(h->X - x, 3 * 14);
        EXPECT_EQ(effects(), 0);
        tick(h, "R");
        EXPECT_EQ(effects(), 1) << "a puff on every 30 counts, two a tick";
        dropHero(hr.index);
        EffectList.delList();

        // The double tap still runs, now on skates.
        h = skatingRight(hr.index, 2);
        // Five ticks of walking, one tick of release and a new press make up the double tap that
        // turns state 2 into 18.
        tick(h, "R", 5);
        tick(h, "");
        tick(h, "R");
        ASSERT_EQ(h->CurState, 18);
        // Dust raised on the way into the run would spoil the count, so the list is emptied and
        // ActCount restarted together.
        EffectList.delList();
        h->ActCount = 0;
        x = h->X;
        tick(h, "R", hr.runDustTicks - 1);
        EXPECT_EQ(h->X - x, hr.runPx * (hr.runDustTicks - 1));
        EXPECT_EQ(effects(), 0);
        tick(h, "R");
        EXPECT_EQ(effects(), 2);
        dropHero(hr.index);
        EffectList.delList();

        // A jump on the tenth tick of a fast run is already the long one.
        h = skatingRight(hr.index, 18);
        tick(h, "R", 9);
        tick(h, "RJ");
        EXPECT_EQ(h->CurState, 32);
        dropHero(hr.index);
        EffectList.delList();
    }
}

TEST_F(ItemMoves, TheShoesJumpPeaksAt83AndAlwaysComesDownThroughTheJumpFall)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Player* h = hero(index);
        h->constants().table[4] = index == 1 ? CPU_JumpHigh : FAN_JumpHigh;
        tick(h, "J");
        ASSERT_EQ(h->CurState, 4);
        int top = 0;
        while (h->CurState == 4) {
            tick(h, "");
            // The height is taken after each tick, including the one that leaves state 4, so the
            // peak cannot be missed between samples.
            top = std::max(top, h->Z - Floor);
        }
        EXPECT_EQ(top, 83);
        EXPECT_EQ(h->CurState, 8);
        // The jump hands over to the fall, state 8, while still 7 above the floor, and the landing
        // is left to that state.
        EXPECT_EQ(h->Z, Floor + 7);
        while (h->CurState == 8) tick(h, "");
        EXPECT_EQ(h->CurState, 1);
        EXPECT_EQ(h->LastAction, 8);
        dropHero(index);
        EffectList.delList();
    }
}

}  // namespace
