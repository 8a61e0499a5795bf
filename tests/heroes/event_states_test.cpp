// The states scripts and the key ring drive: the scene's stand and walk, key and card uses with
// the warp, the arrival, the victory pose and talking. None of them hears the buttons.
#include <gtest/gtest.h>

#include "tests/heroes/move_fixture.h"
#include "world/stage_state.h"

namespace {

using hero_test::HeroMoves;

class EventStates : public HeroMoves {
 protected:
  void TearDown() override
  {
    NextStage = 0;
    HeroMoves::TearDown();
  }

  // Slots 1 and 2 bound to the scene's stand and walk, the event point at (x, y).
  static void steer(const Player* h, int x, int y)
  {
    HeroStateFunc* table = h->constants().table;
    if (h->heroIndex() == 1) {
      table[1] = CPU_StandEvent, table[2] = CPU_WalkEvent;
      EventCPUx = x, EventCPUy = y;
    } else {
      table[1] = FAN_StandEvent, table[2] = FAN_WalkEvent;
      EventFANx = x, EventFANy = y;
    }
  }
};

TEST_F(EventStates, ASteeredHeroWalksExactlyToItsPointWhateverIsPressedAndWaitsThere)
{
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    Player* h = hero(index, 100, 60);
    steer(h, 130, 71);
    int frames = 0;
    while (!(h->X == 130 && h->Y == 71 && h->CurState == 1) && frames < 200) {
      play(h, "LUAJI");
      ++frames;
      EXPECT_EQ(h->Attribute, 0);
    }
    EXPECT_LT(frames, 200);
    play(h, "LUAJI", 30);
    EXPECT_EQ(h->X, 130);
    EXPECT_EQ(h->Y, 71);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->SafeX, 130);
    dropHero(index);
  }
}

TEST_F(EventStates, OnePixelFromThePointIsCloseEnoughTwoIsNot)
{
  struct Case {
    int dx, dy;
    char state;
  };
  for (int index : {1, 2})
    for (Case c : {Case{1, 0, 1}, Case{-1, 1, 1}, Case{0, -1, 1}, Case{2, 0, 2}, Case{0, -2, 2}, Case{-2, 1, 2}}) {
      SCOPED_TRACE(testing::Message() << "hero " << index << " off by " << c.dx << "," << c.dy);
      initCurStateFuncPTR();
      Player* h = hero(index, 100, 60);
      steer(h, 100 + c.dx, 60 + c.dy);
      play(h, "");
      EXPECT_EQ(h->CurState, c.state);
      EXPECT_EQ(h->X, 100);
      dropHero(index);
    }
}

TEST_F(EventStates, ABlockedSceneWalkTreadsOnTheSpot)
{
  Player* h = hero(1, 100, 60);
  block(120, 0, 200, 256, hero_test::Floor + 30);
  steer(h, 150, 60);
  play(h, "", 80);
  EXPECT_EQ(h->CurState, 2);
  EXPECT_LT(h->X, 120);
  const int x = h->X;
  const int act = h->ActCount;
  play(h, "", 10);
  EXPECT_EQ(h->X, x);
  EXPECT_EQ(h->ActCount, act + 10);
}

TEST_F(EventStates, ThePartnersLevelUpFreezesAHeroWhereItStands)
{
  Player* h = hero(1, 100, 60);
  EventCPUx = 200;
  CPUCurStateFuncPTR[1] = CPU_StandEvent2;
  play(h, "RRR", 20);
  EXPECT_EQ(h->CurState, 1);
  EXPECT_EQ(h->X, 100);
  EXPECT_EQ(h->Attribute, 0);
}

// Each posed state from its start to the stand: ticks taken, the frame of the last tick (-1 not
// checked) and LastAction. Cards play the card, then the warp.
TEST_F(EventStates, PosesRunTheirLengthAndStand)
{
  struct Case {
    int index;
    char state;
    bool direct;  // set as CurState with ActCount 0 rather than pending
    int ticks, lastFrame;
    char lastAction;
  };
  const Case cases[] = {
      {1, 77, false, 76, 1363, 77}, {2, 77, false, 78, 1351, 77},   // the key
      {1, 78, false, 137, 2039, 79}, {2, 78, false, 139, 2060, 79}, // card and warp
      {1, 79, true, 88, 2039, 79},   {2, 79, true, 90, 2060, 79},   // the special room's warp field
      {1, 80, true, 88, 1981, 80},   {2, 80, true, 90, 2001, 80},   // the arrival
      {1, 84, false, 107, 2210, 79}, {2, 84, false, 101, 2197, 79},
      {1, 86, false, 6, 2456, 86},   {2, 86, false, 1, -1, 86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.index << " state " << int(c.state));
    Player* h = hero(c.index);
    h->Flip = 1;
    h->WarpCode = 53;
    if (c.direct) {
      h->CurState = c.state;
      h->ActCount = 0;
    } else {
      h->NextState = c.state;
    }
    int ticks = 0, frame = 0;
    do {
      play(h, "RAJ");
      frame = h->CurFrame;
      ++ticks;
      if (h->CurState != 1) { EXPECT_EQ(h->Flip, c.state == 84 || c.state == 86 ? 1 : 0); }
    } while (h->CurState != 1 && ticks < 400);
    EXPECT_EQ(ticks, c.ticks);
    if (c.lastFrame >= 0) { EXPECT_EQ(frame, c.lastFrame); }
    EXPECT_EQ(h->LastAction, c.lastAction);
    EXPECT_EQ(NextStage, 0) << "a phone card goes nowhere";
    dropHero(c.index);
  }
}

// The key opens the lock of the cell the hero stands on, on the use's last tick.
TEST_F(EventStates, AKeyUseOpensTheLockUnderTheHeroOnItsLastTick)
{
  struct Case {
    int index;
    unsigned char warp;  // the lock cell's warp code: key 53 + warp
    char* byte;
    char opened;
    int ticks;
  };
  for (Case c : {Case{1, 5, &Stage1SAVE[14], 2, 76}, Case{2, 3, &Stage1SAVE[9], 0, 78}}) {
    SCOPED_TRACE(c.index);
    const char before = *c.byte;
    *c.byte = 1;
    Player* h = hero(c.index, 100, 60);
    warp(100, 60, c.warp);
    h->NextState = 77;
    for (int t = 1; t < c.ticks; ++t) h->process();
    EXPECT_EQ(*c.byte, 1);
    EXPECT_EQ(h->CurState, 77);
    h->process();
    EXPECT_EQ(*c.byte, c.opened);
    EXPECT_EQ(h->CurState, 1);
    dropHero(c.index);
    *c.byte = before;
  }
}

TEST_F(EventStates, TalkGoesOnUntilTheScriptEndsIt)
{
  struct Case {
    int index, tick, frame;
  };
  Player* h = nullptr;
  for (Case c : {Case{1, 0, 2282}, Case{1, 337, 2450}, Case{1, 338, 2296}, Case{1, 338 + 310, 2296},
                 Case{2, 0, 2270}, Case{2, 287, 2413}, Case{2, 288, 2270}}) {
    SCOPED_TRACE(testing::Message() << "hero " << c.index << " tick " << c.tick);
    h = hero(c.index);
    h->NextState = 85;
    play(h, "", c.tick + 1);
    EXPECT_EQ(h->CurState, 85);
    EXPECT_EQ(h->CurFrame, c.frame);
    EXPECT_EQ(h->Attribute, 4);
    dropHero(c.index);
  }
}

TEST_F(EventStates, AWarpLeadsWhereItsCardSays)
{
  struct Case {
    char code;
    char stage;
  };
  for (Case c : {Case{52, 1}, Case{50, 18}, Case{100, 13}, Case{54, 7}}) {
    SCOPED_TRACE(int(static_cast<unsigned char>(c.code)));
    NextStage = 7;
    Player* h = hero(1);
    h->WarpCode = c.code;
    h->NextState = 78;
    play(h, "", 137);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(NextStage, c.stage);
    dropHero(1);
  }
}

TEST_F(EventStates, AWarpHoldsItsLastFrameWhileThePartnerLevelsUp)
{
  Player* h = hero(1);
  Player* partner = hero(2, 160, 60);
  h->WarpCode = 52;
  h->CurState = 79;
  h->ActCount = 0;
  for (char partnerState : {char{63}, char{64}}) {
    partner->CurState = partnerState;
    for (int i = 0; i < 120; ++i) h->process();
    EXPECT_EQ(h->CurState, 79);
    EXPECT_EQ(h->CurFrame, 2039);
    EXPECT_EQ(NextStage, 0);
  }
  partner->CurState = 1;
  h->process();
  EXPECT_EQ(h->CurState, 1);
  EXPECT_EQ(NextStage, 1);
}

}  // namespace
