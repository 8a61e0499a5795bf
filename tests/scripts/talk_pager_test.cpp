// The talk pages: frames written out five ticks apart, the press that completes and the one that
// turns, the variants of the scenes, and the prompt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/keyboard.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "scripts/kit/talk_pager.h"
#include "tests/scripts/script_fixture.h"

namespace {

using scripttest::ScriptFixture;

struct Talker : Effectactor {
  char process() override { return 1; }
  void show() override {}
};

class Pager : public ::testing::Test {
 protected:
  void SetUp() override
  {
    setKey(0x1C, 0);
    P1AT = P2AT = 0;
  }
  void TearDown() override { SetUp(); }
  Talker actor;
  char page = 0;
};

constexpr TalkPage ShortPages[] = {{10, 12, 0, 0}, {20, 29, 0, 0}, {30, 30, 0, 0}};

TEST_F(Pager, FramesRunFiveTicksApartAndACompletePageGrowsByOneHundredAndOne)
{
  TalkPager pager(ShortPages);
  std::vector<std::pair<int, int>> seen;  // CurFrame, StateCount after each tick
  for (int i = 0; i < 17; ++i) {
    pager.tick(actor, page);
    seen.emplace_back(actor.CurFrame, actor.StateCount);
  }
  EXPECT_EQ(seen[0], std::make_pair(10, 1));
  EXPECT_EQ(seen[4], std::make_pair(10, 5));
  EXPECT_EQ(seen[5], std::make_pair(11, 6));
  EXPECT_EQ(seen[14], std::make_pair(12, 15));
  EXPECT_EQ(seen[15], std::make_pair(12, 116)) << "past the last frame: clamped and complete";
  EXPECT_EQ(seen[16], std::make_pair(12, 217));
  EXPECT_EQ(page, 0);
}

TEST_F(Pager, APressCompletesTheWritingPageAndTheNextTurnsIt)
{
  TalkPager pager(ShortPages);
  std::vector<int> started;
  pager.startPage = [&](int p) { started.push_back(p); };
  pager.tick(actor, page);
  pager.tick(actor, page);
  setKey(0x1C, 1);
  pager.tick(actor, page);
  EXPECT_EQ(actor.StateCount, 103);
  EXPECT_EQ(page, 0);
  EXPECT_EQ(checkKey(0x1C), 0) << "Enter is taken back";
  // A held attack button is no press; only the tick it goes down counts.
  P1AT = 3;
  pager.tick(actor, page);
  EXPECT_EQ(page, 0);
  P1AT = 0;
  P2AT = 1;
  pager.tick(actor, page);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(actor.StateCount, 0);
  P2AT = 0;
  pager.tick(actor, page);
  EXPECT_EQ(actor.CurFrame, 20);
  EXPECT_EQ(started, (std::vector<int>{0, 1}));
}

TEST_F(Pager, IgnoredPagesStillTakeEnterBackAndRedirectsChooseTheNextPage)
{
  TalkPager pager(ShortPages);
  pager.pressAllowed = [](int p) { return p != 0; };
  pager.pageAfter = [](int p) { return p == 0 ? 2 : p + 1; };
  for (int i = 0; i < 30; ++i) {
    setKey(0x1C, 1);
    pager.tick(actor, page);
    ASSERT_EQ(checkKey(0x1C), 0);
  }
  EXPECT_EQ(page, 0);
  pager.pressAllowed = nullptr;
  setKey(0x1C, 1);
  pager.tick(actor, page);
  EXPECT_EQ(page, 2);
  // An act-at-once page runs its start and moves on in the same tick.
  pager.kindOf = [](int p) { return p == 2 ? PageKind::ActAtOnce : PageKind::Text; };
  bool acted = false;
  pager.startPage = [&](int p) { acted = acted || p == 2; };
  pager.tick(actor, page);
  EXPECT_TRUE(acted);
  EXPECT_TRUE(pager.finished(page));
}

TEST_F(Pager, TheVariantsTurnOnTheirOwnTicks)
{
  // Page 0 runs 30 frames (complete at StateCount 150); page 1 runs 10 (complete at 50). A single
  // press on tick t: the first t on which it turns the page instead of completing it, and the
  // StateCount one tick after page 1 completes.
  constexpr TalkPage Pages[] = {{0, 29, 0, 0}, {0, 9, 0, 0}};
  struct Case {
    const char* what;
    PagerRules rules;
    int firstTurningTick;
    int oneAfterComplete;
  };
  const Case cases[] = {
      {"at or below 100: +100", {}, 101, 252},
      {"below 140: +140", {.skipLimit = 140, .skipBelow = true, .skipStep = 140}, 140, 252},
      {"at or below 75: +75", {.skipLimit = 75, .skipStep = 75}, 76, 252},
      {"complete +120", {.completeStep = 120}, 101, 292},
      {"input first", {.inputFirst = true}, 102, 252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int turnsOn = 0;
    for (int t = 1; t <= 200 && turnsOn == 0; ++t) {
      TalkPager pager(Pages, c.rules);
      Talker a;
      char p = 0;
      for (int i = 1; i <= t; ++i) {
        if (i == t) setKey(0x1C, 1);
        pager.tick(a, p);
      }
      if (p == 1) turnsOn = t;
    }
    EXPECT_EQ(turnsOn, c.firstTurningTick);
    TalkPager pager(Pages, c.rules);
    Talker a;
    char p = 1;
    for (int i = 0; i < 51 + 1; ++i) pager.tick(a, p);
    EXPECT_EQ(a.StateCount, c.oneAfterComplete);
  }
}

class Prompt : public ScriptFixture {};

TEST_F(Prompt, AlternatesItsTwoMarksOnlyAfterTheRightCount)
{
  enterBare(1, true, false);
  const auto shot = [](auto draw) { return drawn(draw); };
  const auto nothing = shot([] {});
  const auto first = shot([] { putFixedSprite(150, 150, 4, 612); });
  const auto second = shot([] { putFixedSprite(143, 148, 4, 613); });
  ASSERT_NE(first, nothing);
  ASSERT_NE(second, first);
  struct Case {
    int count;
    const std::vector<uint8_t>* expected;
  };
  for (const Case& c : {Case{140, &nothing}, Case{141, &first}, Case{146, &first}, Case{147, &second},
                        Case{159, &second}, Case{160, &first}, Case{5000, &first}}) {
    SCOPED_TRACE(c.count);
    Talker a;
    a.StateCount = c.count;
    EXPECT_TRUE(shot([&] { TalkPager::showPrompt(a); }) == *c.expected);
  }
}

}  // namespace
