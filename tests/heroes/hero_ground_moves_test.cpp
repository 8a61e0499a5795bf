// The heroes on their feet: a press stands, a hold walks; the double tap runs; walls, gaps,
// edges and steps; the bar by a held jump; the idle animations; the slip.
#include <gtest/gtest.h>

#include "tests/heroes/move_fixture.h"

namespace {

using hero_test::Floor;

class GroundMoves : public hero_test::HeroMoves {};

TEST_F(GroundMoves, APressStandsAndAHoldWalksAtEachHerosSpeed)
{
    // Eight ticks give whole pixels for both heroes, 8 * 0.75 = 6 and 8 * 0.625 = 5, so no
    // fraction blurs the comparison.
    struct Case { int hero; int depthAfter8; } cases[] = {{1, 6}, {2, 5}};  // 0.75 and 0.625 px a tick
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        Player* h = hero(c.hero);
        play(h, "R");
        EXPECT_EQ(h->CurState, 1);
        play(h, "R");
        EXPECT_EQ(h->CurState, 2);
        EXPECT_EQ(h->X, 100);
        play(h, "R", 10);
        EXPECT_EQ(h->X, 110);
        EXPECT_EQ(h->Flip, 0);
        play(h, "");
        EXPECT_EQ(h->CurState, 1);
        play(h, "D");
        EXPECT_EQ(h->CurState, 2) << "down leaves the stand at once";
        // The tick before this entered state 2 without moving the hero, so the eight ticks counted
        // here are pure walking.
        play(h, "D", 8);
        EXPECT_EQ(h->Y, 60 + c.depthAfter8);
        play(h, "U", 2);
        EXPECT_EQ(h->CurState, 3);
        dropHero(c.hero);
    }
}

// Each hero reads its own player's seven buttons, as the keyboard layer fills them, and none of
// the other player's: pressed and held, the other's leave it standing, its own move it.
TEST_F(GroundMoves, EachHeroAnswersItsOwnPlayersButtonsOnly)
{
    struct Button { char* one; char* two; const char* name; };
    const Button buttons[] = {{&P1UP, &P2UP, "up"},         {&P1DN, &P2DN, "down"}, {&P1LT, &P2LT, "left"},
                              {&P1RT, &P2RT, "right"},      {&P1AT, &P2AT, "attack"}, {&P1JP, &P2JP, "jump"},
                              {&P1ITEM, &P2ITEM, "item"}};
    for (int index : {1, 2}) {
        for (const Button& b : buttons) {
            for (bool own : {false, true}) {
                SCOPED_TRACE(testing::Message() << "hero " << index << ", " << (own ? "its own " : "the other's ") << b.name);
                Player* h = hero(index);
                // Picks player one's flag when the hero and the ownership agree: hero 1 with its
                // own button, or hero 2 with the other's. The remaining two combinations take
                // player two's flag.
                char& flag = *((index == 1) == own ? b.one : b.two);
                // The flag goes through 1 for the press and 3 for the hold, a frame each. Both are
                // needed because a fresh press of a direction leaves the hero standing and the
                // walk starts on the hold.
                flag = 1;
                frame();
                flag = 3;
                frame();
                const bool moved = h->CurState != 1 || h->X != 100 || h->Y != 60;
                EXPECT_EQ(moved, own);
                // The flag is a global shared by the cases, so a value left set would move the
                // next hero.
                flag = 0;
                dropHero(index);
            }
        }
    }
}

TEST_F(GroundMoves, ADoubleTapAfterAShortWalkRunsAndARunJumpsShortOrLong)
{
    // The walk's count after its last tick, standing ticks before the second tap.
    struct Tap { int walked, idle; bool runs; } taps[] = {{10, 0, true}, {10, 8, true}, {10, 9, false}, {11, 0, false}};
    // Four ticks are measured because hero 2 runs 2.5 pixels a tick, which gives a whole 10; hero
    // 1 runs 3 a tick, giving 12.
    struct Hero { int index, pxPer4; } heroes[] = {{1, 12}, {2, 10}};
    for (const Hero& hr : heroes) {
        for (const Tap& t : taps) {
            SCOPED_TRACE(testing::Message() << "hero " << hr.index << " walked " << t.walked << " idle " << t.idle);
            Player* h = hero(hr.index);
            // Entering the walk by hand with a count of 0 makes the count equal the ticks played,
            // so 10 and 11 fall exactly on either side of the limit.
            h->CurState = 2;
            h->ActCount = 0;
            *h->constants().right = 1;  // already down as the walk begins
            play(h, "R", t.walked);
            play(h, "");
            // The release just played is a standing tick of its own and is not part of the idle
            // number.
            play(h, "", t.idle);
            play(h, "R");
            EXPECT_EQ(h->CurState, t.runs ? 18 : 1);
            if (t.runs) {
                const int x = h->X;
                play(h, "R", 4);
                EXPECT_EQ(h->X - x, hr.pxPer4);
                play(h, "");
                EXPECT_EQ(h->CurState, 1) << "a run stops when its direction is let go";
                EXPECT_EQ(h->LastAction, 18);
            }
            dropHero(hr.index);
        }
        for (int count : {16, 17}) {
            Player* h = hero(hr.index);
            h->CurState = 18;
            // One tick short of the wanted count, because the tick of running below adds the last
            // one. The jump is then pressed at 16, which gives the short jump 33, or at 17, which
            // gives the long jump 32.
            h->ActCount = count - 1;
            *h->constants().right = 1;
            play(h, "R");
            play(h, "RJ");
            EXPECT_EQ(h->CurState, count < 17 ? 33 : 32) << count;
            dropHero(hr.index);
        }
    }
}

TEST_F(GroundMoves, TheFootingDecidesBetweenStandingTeeteringAndFalling)
{
    struct Case {
      const char* name;
      // A pointer to a fixture method, so each row can paint its own floor under the same hero.
      void (GroundMoves::*paint)();
      char state;
    } cases[] = {
        {"a gap narrower than the feet", &GroundMoves::narrowGap, 1},
        {"the drop to the right", &GroundMoves::dropRight, 5},
        {"the drop to the left", &GroundMoves::dropLeft, 6},
        {"no ground under any probe", &GroundMoves::hole, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* h = hero(1);
        (this->*c.paint)();
        // The floor was repainted under a hero already standing, so the flag is raised by hand to
        // have the footing looked at again on the next tick.
        h->GroundCheck = 1;
        play(h, "");
        EXPECT_EQ(h->CurState, c.state);
        EXPECT_EQ(h->InAir, c.state == 7 ? 1 : 0);
        if (c.state == 5 || c.state == 6) { EXPECT_EQ(PlayerCPUPTR->Portrait.Mood, 7); }
        dropHero(1);
        // The painted floor outlives the hero, so flat ground is put back for the next case.
        map(64, 32, Floor);
    }
}

TEST_F(GroundMoves, WalkingClimbsSixBlocksAtSevenAndSlidesAlongAWallTowardTheFront)
{
    struct Case { unsigned short step; int x, z; bool slid; } cases[] = {{Floor + 6, 118, Floor + 6, false}, {Floor + 7, 103, Floor, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        step(112, c.step);
        Player* h = hero(1);
        play(h, "R", 20);
        // Of the 20 ticks, the first is the press and the second enters the walk, which leaves 18
        // steps: 100 + 18 = 118. Against the step of seven the hero stops at 103, 9 pixels before
        // the edge at 112.
        EXPECT_EQ(h->X, c.x);
        EXPECT_EQ(h->Z, c.z);
        EXPECT_EQ(h->Y > 60, c.slid);
        dropHero(1);
        map(64, 32, Floor);
    }
    // A wall with free ground in front of it: the hero slides down along it and walks on.
    block(112, 0, 512, 64, Floor + 20);
    Player* h = hero(1);
    play(h, "R", 30);
    EXPECT_GE(h->Y, 64);
    EXPECT_GT(h->X, 112);
    // Being past x 112 at floor height shows that the hero went round the block and not over it.
    EXPECT_EQ(h->Z, Floor);
}

TEST_F(GroundMoves, JumpHeldOpensTheBarAndStillnessStartsAnIdleAnimation)
{
    Player* h = hero(1);
    // A close request left over from earlier must be cleared by the opening, or it would still be
    // pending on the new bar.
    h->ItemScreen->CloseRequest = 1;
    h->ItemScreen->BarCount = 9;
    *h->constants().jump = 1;  // held from before the stand
    play(h, "J", 25);
    EXPECT_EQ(h->CurState, 1);
    play(h, "J");
    EXPECT_EQ(h->CurState, 75);
    EXPECT_EQ(CPUItemFlag, 1);
    EXPECT_EQ(h->ItemScreen->CloseRequest, 0);
    dropHero(1);
    // The flag is a global that dropping the hero is not relied on to reset.
    CPUItemFlag = 0;

    h = hero(1);
    h->ActCount = 900;
    // The first draw after the seed chooses the animation, odd for 87 and even for 88. Seeding
    // again lets the hero draw the same number, so this holds as long as nothing else calls rand()
    // before it.
    srand(7);
    const char idle = (rand() & 1) != 0 ? 87 : 88;
    srand(7);
    play(h, "", 2);
    EXPECT_EQ(h->CurState, idle);
    play(h, "", 5);
    play(h, "A");
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->ActCount, 0) << "an interrupted idle needs 900 more ticks";
    // The count is 0 after the interruption, so the animation plays from its start. Frames 2623 to
    // 2978 are 356 ticks, and one more returns to the stand.
    h->CurState = 87;
    const int end = playUntil(h, "", 1);
    EXPECT_EQ(end, 357) << "frames 2623 to 2978, then back";
    EXPECT_EQ(h->ActCount, 401) << "one that ran to its end comes again after 500";
}

TEST_F(GroundMoves, ButtonsOnTheGroundStartThunderBlowsCombosAndTheBar)
{
    Realactor partner;
    struct Case {
      const char* name;
      char state;         // where the hero is
      char lastAction;
      // Goes into both HittableBy fields, so a row serves either hero; 0 stands for an enemy
      // already struck, which lets a combo continue.
      int partnerHittable;  // -1: no partner
      const char* keys;
      char cpu, fan;      // the state each hero goes to
    } cases[] = {
        {"jump and attack from the stand", 1, 1, -1, "JA", 50, 50},
        {"jump and attack from a walk", 2, 1, -1, "RJA", 50, 50},
        {"attack from the stand", 1, 1, -1, "A", 100, 100},
        {"attack after a combo step on a struck enemy", 1, 101, 0, "A", 102, 102},
        {"attack after a combo step on an enemy not struck", 1, 101, 1, "A", 100, 100},
        {"attack from a walk never continues a combo", 2, 101, 0, "RA", 100, 100},
        {"the item button in a walk", 2, 1, -1, "RI", 75, 76},
    };
    for (int index : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "hero " << index << ": " << c.name);
            Player* h = hero(index);
            h->CurState = c.state;
            h->LastAction = c.lastAction;
            h->Partner = c.partnerHittable < 0 ? nullptr : &partner;
            partner.HittableBy1 = partner.HittableBy2 = static_cast<char>(c.partnerHittable);
            *h->constants().right = 1;  // a walk goes on
            const int heat = h->HeatDelta;
            keys(h, c.keys);
            h->process();
            EXPECT_EQ(h->CurState, index == 1 ? c.cpu : c.fan);
            // States from 100 up are the blows, and starting one adds 1 to the heat.
            if (h->CurState >= 100) { EXPECT_EQ(h->HeatDelta, heat + 1); }
            dropHero(index);
        }
    }
}

class Slip : public hero_test::HeroMoves {
 protected:
  // The slip frames rise 6 pixels a tick for five ticks and come down the same way.
  void slipArc(int index, int base)
  {
    // A table value of -2 lifts the hero 6 pixels, so five ticks reach 30 above the floor and the
    // next five bring it back exactly to the floor.
    for (int t = 0; t < 10; ++t) setFrameMove(index, base + t, 0, t < 5 ? -2 : 2);
  }
};

TEST_F(Slip, ASlipLandsOnceAndGetsUpOrDiesOrFallsWhereTheGroundIsGone)
{
    struct Hero { int index, base, landed, getUp; } heroes[] = {{1, 1127, 20, 140}, {2, 1117, 24, 132}};
    for (const Hero& hr : heroes) {
        SCOPED_TRACE(hr.index);
        slipArc(hr.index, hr.base);
        Player* h = hero(hr.index);
        h->Energy = 20;
        h->HP = 0;
        h->setBodyAttacked(4, 19);
        play(h, "");
        EXPECT_EQ(h->Z, Floor + 6);
        EXPECT_EQ(h->Attribute, 4);
        play(h, "", 9);
        EXPECT_EQ(h->Z, Floor);
        int frames = 0;
        // The limit of 20 ends the loop if the landing count is never reached, and the check after
        // it then fails.
        while (h->StateTime != hr.landed && frames < 20) {
            play(h, "");
            ++frames;
        }
        EXPECT_EQ(h->StateTime, hr.landed);
        EXPECT_EQ(effects(), 1) << "the landing shakes the screen";
        EXPECT_EQ(playUntil(h, "", 1, 200), hr.getUp);
        EXPECT_EQ(h->LastAction, 19);
        dropHero(hr.index);
        EffectList.delList();

        h = hero(hr.index);
        // The blow is the same as before and the energy alone differs: with 20 the hero gets up,
        // with 4 it goes to state 55.
        h->Energy = 4;
        h->HP = 0;
        h->setBodyAttacked(4, 19);
        EXPECT_GT(playUntil(h, "", 55, 30), 0);
        EXPECT_EQ(h->BoundPower, 8);
        EXPECT_EQ(h->NextState, 0);
        dropHero(hr.index);

        h = hero(hr.index);
        h->setBodyAttacked(4, 19);
        play(h, "");
        // The slip reads the floor its last step found: here none, as over a hole.
        pit(0, 512);
        for (unsigned short& probe : h->FloorProbe) probe = 0;
        EXPECT_GT(playUntil(h, "", 67, 30), 0);
        // The fall begins one tick before the landing count, 19 against 20 for hero 1 and 23
        // against 24 for hero 2. The count is kept through the fall, so the first slip tick
        // afterwards is the landing.
        EXPECT_EQ(h->StateTime, hr.index == 1 ? 19 : 23);
        // Pushes are in 256ths of a pixel, so this is a drift of 4 pixels a tick to the left.
        EXPECT_EQ(h->FallZPush, -1024);
        // The fall returns to the state remembered here, which is how the slip resumes below.
        EXPECT_EQ(h->LastAction, 19);
        EXPECT_GT(playUntil(h, "", 19, 60), 0) << "the slip goes on where the fall lands";
        EXPECT_EQ(h->Z, 0);
        play(h, "");
        EXPECT_EQ(h->StateTime, hr.landed) << "and lands there, once";
        dropHero(hr.index);
        map(64, 32, Floor);
    }
}

}  // namespace
