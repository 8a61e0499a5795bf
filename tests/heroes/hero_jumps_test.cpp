// The heroes in the air: the standing jump's arc and landings, jump blows and the late press,
// the teeter, falls out of the view and at terminal speed, a run jump landing on an edge, and
// the fall that returns to the state it interrupted.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/heroes/move_fixture.h"

namespace {

using hero_test::Floor;

class Jumps : public hero_test::HeroMoves {
 protected:
  // One hero step without the rest of the frame: no camera follow, no status step.
  static void tick(Player* h, const char* held)
  {
    keys(h, held);
    h->process();
  }
  // Into the jump from the stand; the frame that enters it is played.
  void jumpFromStand(Player* h)
  {
    play(h, "J");
    ASSERT_EQ(h->CurState, 4);
  }
};

TEST_F(Jumps, AStandingJumpPeaksAt48AndLandsWhereTheGroundIs)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // Flat ground: back down in the jump itself, on its 32nd tick.
        Player* h = hero(index);
        jumpFromStand(h);
        int top = 0, topTicks = 0;
        for (int t = 0; t < 31; ++t) {
            play(h, "");
            top = std::max(top, h->Z - Floor);
            topTicks += h->Z - Floor == 48;
            EXPECT_EQ(h->CurState, 4) << t;
        }
        EXPECT_EQ(top, 48);
        EXPECT_EQ(topTicks, 3);
        play(h, "");
        EXPECT_EQ(h->CurState, 1);
        EXPECT_EQ(h->LastAction, 4);
        EXPECT_EQ(h->Z, Floor);
        dropHero(index);

        // A ledge 30 higher under the hero: lands on it before the jump is over.
        h = hero(index);
        jumpFromStand(h);
        block(80, 0, 130, 256, Floor + 30);
        const int frames = playUntil(h, "", 1, 40);
        EXPECT_GT(frames, 21);
        EXPECT_LT(frames, 32);
        EXPECT_EQ(h->Z, Floor + 30);
        dropHero(index);
        map(64, 32, Floor);

        // Lower ground: the descent, then a landing with three puffs of dust.
        h = hero(index);
        jumpFromStand(h);
        pit(0, 512, 0);
        EXPECT_EQ(playUntil(h, "", 8, 40), 32);
        EXPECT_EQ(h->LastAction, 4);
        EXPECT_GT(playUntil(h, "", 1, 40), 0);
        EXPECT_EQ(h->LastAction, 8);
        EXPECT_EQ(h->Z, 0);
        EXPECT_EQ(effects(), 3);
        dropHero(index);
        EffectList.delList();
        map(64, 32, Floor);
    }
}

TEST_F(Jumps, AttackInAJumpStrikesUntilTick26AndIsKeptForTheDescentAfter)
{
    struct Case { int tick; const char* keys; char state; } cases[] = {{26, "A", 21}, {26, "RA", 22}, {27, "A", 4}};
    for (int index : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "hero " << index << " tick " << c.tick << " " << c.keys);
            Player* h = hero(index);
            jumpFromStand(h);
            pit(0, 512, 0);
            while (h->ActCount < c.tick) tick(h, "");
            const int heat = h->HeatDelta;
            tick(h, c.keys);
            EXPECT_EQ(h->CurState, c.state);
            if (c.state != 4) {
                EXPECT_EQ(h->HeatDelta, heat + 2);
                EXPECT_EQ(h->AttackCount, 0);
            } else {
                while (h->CurState == 4) tick(h, "");
                EXPECT_EQ(h->CurState, 8);
                EXPECT_EQ(h->LastAction, 22);
                EXPECT_EQ(h->AttackCount, 6);
                EXPECT_EQ(h->HeatDelta, heat + 2);
            }
            dropHero(index);
            map(64, 32, Floor);
        }
    }
}

TEST_F(Jumps, TheTeeterLasts51TicksAndOnlyAJumpSavesTheHero)
{
    withSound({21, 22});
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Player* h = hero(index);
        dropRight();
        h->GroundCheck = 1;
        play(h, "");
        ASSERT_EQ(h->CurState, 5);
        play(h, "L", 10);  // turning round changes only the frames
        EXPECT_EQ(h->CurState, 5);
        EXPECT_EQ(h->Flip, 1);
        EXPECT_EQ(playUntil(h, "", 7, 60), 42);
        EXPECT_EQ(h->X, 108) << "8 pixels toward the drop";
        dropHero(index);
        map(64, 32, Floor);

        h = hero(index);
        dropRight();
        h->GroundCheck = 1;
        play(h, "", 4);
        EXPECT_EQ(sampleOn(h->constants().voiceChannel), 20 + index);
        play(h, "J");
        EXPECT_EQ(h->CurState, 4);
        EXPECT_FALSE(playing(h->constants().voiceChannel));
        dropHero(index);
        map(64, 32, Floor);
    }
}

TEST_F(Jumps, FallsLeaveTheViewAndKeepTheirTerminalSpeed)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Player* h = hero(index);
        pit(0, 512, 0);
        h->CurState = 7;
        h->FallCount = 0;
        ViewY = -120;  // 60 pixels below the view is reached at z 19
        int ticks = 0;
        while (h->CurState == 7 && ticks < 20) {
            tick(h, "");
            ++ticks;
        }
        EXPECT_EQ(h->CurState, 61);
        EXPECT_EQ(h->Z, 19);
        EXPECT_EQ(h->CurFrame, h->constants().blankFrame);
        ViewY = 0;

        // Far above the floor: the table runs out after 35 ticks, the fall goes on at 35 a tick.
        h->CurState = 7;
        h->FallCount = 0;
        h->Z = 1700;
        for (int t = 0; t < 60; ++t) tick(h, "");
        EXPECT_EQ(h->CurState, 7);
        EXPECT_EQ(h->Z, 1700 - (35 * 36 / 2 + 25 * 35));
        const int z = h->Z;
        tick(h, "");
        EXPECT_EQ(z - h->Z, 35);
        dropHero(index);
        map(64, 32, Floor);
    }
}

TEST_F(Jumps, ALongRunJumpLandingWithOnlyItsRightFootOnTheFarSideTeeters)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // The arc of the frames: up 4 a tick for t 5 to 13, down 4 for t 14 to 22.
        const int base = index == 1 ? 266 : 271;
        for (int t = 5; t < 23; ++t) setFrameMove(index, base + t, 0, static_cast<int8_t>(t < 14 ? -4 : 4));
        Player* h = hero(index);
        pit(104, 176, 0);
        h->CurState = 32;
        h->ActCount = 0;
        h->InAir = 1;
        h->Flip = 0;
        const int frames = playUntil(h, "", 6, 30);
        EXPECT_EQ(frames, 23);
        EXPECT_EQ(h->Z, Floor);
        EXPECT_EQ(h->X, 100 + 18 * 4);
        dropHero(index);
        map(64, 32, Floor);
    }
}

// A run jump over lower ground goes on into its descent after its last tick (30 short, 38 long),
// keeps its speed through the fall, lands in its own landing and then stands. Hero 1 strikes out
// of the descent, its count going on from where the jump's would be.
TEST_F(Jumps, ARunJumpOverLowerGroundFallsOnAtItsSpeedAndLandsInItsLanding)
{
    struct Case {
        int index;
        char jump, fall, landing;
        int jumpTicks, dx;
        bool strikes;  // attack pressed on the descent's third tick
    };
    const Case cases[] = {
        {1, 33, 36, 34, 31, 3, false}, {1, 32, 37, 35, 39, 4, false}, {2, 33, 36, 34, 31, 3, false},
        {2, 32, 37, 35, 39, 4, false}, {1, 33, 36, 34, 31, 3, true},  {1, 32, 37, 35, 39, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.index << " in " << int(c.jump)
                                        << (c.strikes ? " striking" : ""));
        Player* h = hero(c.index, 60);
        pit(0, 512, 0);
        h->CurState = c.jump;
        h->ActCount = 0;
        h->InAir = 1;
        h->Flip = 0;
        int ticks = 0;
        while (h->CurState == c.jump && ticks < 60) tick(h, ""), ++ticks;
        EXPECT_EQ(ticks, c.jumpTicks);
        ASSERT_EQ(h->CurState, c.fall);
        EXPECT_EQ(h->InAir, 1);
        EXPECT_GT(h->Z, 0);
        for (int t = 0; t < 2; ++t) {
            const int x = h->X;
            tick(h, "");
            EXPECT_EQ(h->X - x, c.dx);
            EXPECT_EQ(h->CurState, c.fall);
        }
        if (c.strikes) {
            tick(h, "A");
            EXPECT_EQ(h->CurState, 48);
            EXPECT_EQ(h->LastAction, c.jump);
            EXPECT_EQ(h->ActCount, 2 + c.jumpTicks);
        } else {
            for (ticks = 0; h->CurState == c.fall && ticks < 60; ++ticks) tick(h, "");
            EXPECT_EQ(h->CurState, c.landing);
            EXPECT_EQ(h->Z, 0);
            EXPECT_EQ(h->InAir, 0);
            EXPECT_EQ(playUntil(h, "", 1, 30), 17);
            EXPECT_EQ(h->LastAction, c.landing);
        }
        dropHero(c.index);
        EffectList.delList();
        map(64, 32, Floor);
    }
}

TEST_F(Jumps, AFallZDriftsWithItsPushAndResumesTheRememberedState)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Player* h = hero(index);
        h->CurState = 67;
        h->LastAction = 59;
        h->TiredTime = 500;
        h->ActCount = 33;
        h->FallZPush = 1024;
        h->FallCount = 0;
        h->Z = Floor + 100;
        int x = h->X;
        while (h->CurState == 67) {
            tick(h, "");
            // The landing tick's push meets the floor it lands on and stays put.
            if (h->CurState == 67) { EXPECT_EQ(h->X - x, 4); }
            x = h->X;
        }
        EXPECT_EQ(h->X, 100 + 13 * 4);
        EXPECT_EQ(h->CurState, 59);
        EXPECT_EQ(h->Z, Floor);
        EXPECT_EQ(h->ActCount, 33) << "no counter starts again";
        dropHero(index);
    }
}

}  // namespace
