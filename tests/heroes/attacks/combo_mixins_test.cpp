/*
 * Runs the heroes' combo steps, states 100 to 105, and checks which steps a level reaches, how
 * they hand over and what blows land. A test builds a hero with levelAt, puts it into a step with
 * enter, feeds it keys frame by frame, then checks its state and the blows the GrabDouble
 * recorded. Expected powers come from levelParam, so the tests pin which byte a blow uses, not its
 * value. Cases share the actor lists, so a double is deleted before the next case starts.
 */
#include <set>
#include <vector>

#include "heroes/moves/hero_moves.h"
#include "tests/heroes/attacks/catch_fixture.h"

namespace hero_test {
namespace {

using Blow = GrabDouble::Blow;
using hero_moves::levelParam;

class ComboMixins : public HeroCatch {
 protected:
  Player* levelAt(int index, char level)
  {
    if (index == 1) {
      switch (level) {
        case 1: return levelHero<PlayerCPULevel1>();
        case 2: return levelHero<PlayerCPULevel2>();
        case 3: return levelHero<PlayerCPULevel3>();
        case 4: return levelHero<PlayerCPULevel4>();
        case 5: return levelHero<PlayerCPULevel5>();
        default: return levelHero<PlayerCPULevelSp>();
      }
    }
    switch (level) {
      case 1: return levelHero<PlayerFANLevel1>();
      case 2: return levelHero<PlayerFANLevel2>();
      case 3: return levelHero<PlayerFANLevel3>();
      case 4: return levelHero<PlayerFANLevel4>();
      case 5: return levelHero<PlayerFANLevel5>();
      default: return levelHero<PlayerFANLevelSp>();
    }
  }
  // A double struck by the step at 20 pixels in front, with hit points enough for any chain.
  GrabDouble* struck() { return grabbable(20, 1000); }
};

constexpr char Sp = SpecialLevel;

TEST_F(ComboMixins, TheChainGrowsWithTheLevel)
{
  struct Case {
    int heroIndex;
    char level;
    // A set ignores order and repeats, so the chain may start over within the 240 frames; a
    // missing or extra step still fails.
    std::set<int> steps;
  };
  const Case cases[] = {
      {1, 1, {100, 101, 102, 103, 104}}, {1, 2, {100, 101, 102, 103, 104}},      {1, 3, {100, 101, 102, 103, 104}},
      {1, 4, {100, 101, 102, 103, 104}}, {1, 5, {100, 101, 102, 103, 104, 105}}, {1, Sp, {100, 101, 102, 103, 104, 105}},
      {2, 1, {100, 101, 102}},           {2, 2, {100, 101, 102}},                {2, 3, {100, 101, 102}},
      {2, 4, {100, 101, 102, 104}},      {2, 5, {100, 101, 102, 104}},           {2, Sp, {100, 101, 102, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << " level " << int(c.level));
    Player* h = levelAt(c.heroIndex, c.level);
    struck();
    std::set<int> steps;
    for (int i = 0; i < 240; ++i) {
      h->Heat = h->HeatDelta = 0;  // never tired
      play(h, i % 3 == 0 ? "A" : "");
      if (h->CurState >= 100) steps.insert(h->CurState);
    }
    EXPECT_EQ(steps, c.steps);
    // Deleting the double clears the link of the hero holding it, so the doubles go while the hero
    // still exists.
    EnemyList.delList();
    EffectList.delList();
    dropHero(c.heroIndex);
  }
}

TEST_F(ComboMixins, HeroOnesThirdStepHandsOverToTheFourthAtOnceTheWayADirectionPoints)
{
  struct Case {
    const char* keys;
    int tick;  // of the third step when the press comes
    int fourthFrom;
    char facing;
  };
  // A direction at tick 5 already hands over and enters the fourth step at count 3; with none, the
  // hero is placed at tick 18 and the fourth step starts from 0.
  for (const Case& c : {Case{"L", 5, 3, 1}, Case{"R", 5, 3, 0}, Case{"", 18, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "'" << c.keys << "' at tick " << c.tick);
    Player* h = levelAt(1, 3);
    enter(h, 102);
    // Count, hit and queued press are written straight into the hero, so that the single heroStep
    // below has to decide the handover.
    h->AttackCount = c.tick;
    h->AttackHit = 1;
    h->AttackQueued = 1;
    heroStep(h, c.keys);
    EXPECT_EQ(h->CurState, 103);
    EXPECT_EQ(h->AttackCount, c.fourthFrom);
    EXPECT_EQ(h->Flip, c.facing);
    // The step above enters state 103; this one runs it, and the frame follows the count: 2493 + 3
    // = 2496 after a direction.
    heroStep(h, "");
    EXPECT_EQ(h->CurFrame, 2493 + c.fourthFrom) << "the level's own fourth blow runs";
  }
}

TEST_F(ComboMixins, LevelThreeFinalStrikesTwiceLevelOneRepeatsItsTickOnEveryHit)
{
  Player* h = levelAt(1, 3);
  GrabDouble* e = struck();
  enter(h, 104);
  playWhile(h, "", 104);
  // A blow turns the double's HittableBy1 off, so the second one lands only if the step re-arms
  // its target in between.
  EXPECT_EQ(e->blows, (std::vector<Blow>{{levelParam(*h, 8), 0, 50}, {levelParam(*h, 9), 0, 0}}));
  EXPECT_EQ(h->LastAction, 99);
  EnemyList.delList();

  // Level 1: each hit holds the tick for a 6-frame pause and strikes on it again.
  auto finalLength = [&](int targets) {
    Player* g = levelAt(1, 1);
    GrabDouble* t = targets > 0 ? struck() : nullptr;
    enter(g, 104);
    int frames = 0, rearmed = 0;
    while (g->CurState == 104 && frames < 200) {
      play(g, "");
      ++frames;
      // One double plays all the targets: once struck it is re-armed up to targets - 1 times, so 2
      // targets mean one re-arming and two hits.
      if (t != nullptr && t->HittableBy1 == 0 && rearmed < targets - 1) {
        ++rearmed;
        t->HittableBy1 = 1;  // the next target in reach
      }
    }
    EnemyList.delList();
    return frames;
  };
  const int none = finalLength(0);
  // A hit costs the 6 paused frames and the repeated tick, 7 in all, so two hits cost 14.
  EXPECT_EQ(finalLength(1), none + 7);
  EXPECT_EQ(finalLength(2), none + 14);
}

TEST_F(ComboMixins, LevelFourFourthBlowLaunchesWithoutADirectionAndJumpCancels)
{
  for (const char* held : {"", "U"}) {
    SCOPED_TRACE(held);
    Player* h = levelAt(1, 4);
    GrabDouble* e = struck();
    enter(h, 103);
    play(h, held, 4);
    ASSERT_FALSE(e->blows.empty());
    EXPECT_EQ(e->blows[0].kind, *held == 0 ? 79 : 50);
    EXPECT_EQ(e->blows[0].power, levelParam(*h, 6));
    EnemyList.delList();
  }
  struct Case {
    int heroIndex;
    bool enemy;
    bool jumps;
  };
  // Hero 1 needs a hit to jump out of its fourth step, state 103; hero 2 leaves its third, 102,
  // even after a miss.
  for (const Case& c : {Case{1, true, true}, Case{1, false, false}, Case{2, true, true}, Case{2, false, true}}) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << (c.enemy ? " hit" : " missed"));
    Player* h = levelAt(c.heroIndex, 4);
    if (c.enemy) struck();
    const char state = c.heroIndex == 1 ? 103 : 102;
    enter(h, state);
    play(h, "", c.heroIndex == 1 ? 16 : 19);
    play(h, "J");
    EXPECT_EQ(h->CurState, c.jumps ? 4 : state);
    EnemyList.delList();
  }
}

TEST_F(ComboMixins, LevelFiveLastFinalFollowsAConnectedFinalAndALatePress)
{
  struct Case {
    bool enemy;
    int pressAt;
    bool follows;
  };
  for (const Case& c : {Case{true, 8, true}, Case{true, 5, false}, Case{false, 8, false}}) {
    SCOPED_TRACE(testing::Message() << (c.enemy ? "hit" : "missed") << " press at " << c.pressAt);
    Player* h = levelAt(1, 5);
    if (c.enemy) struck();
    enter(h, 104);
    int lastTick = -1;
    for (int i = 0; i < 60 && h->CurState == 104; ++i) {
      // Read before play, so after the loop it holds the tick on which the final gave way: 19 when
      // the last final follows, although the press came at 8 and had to wait.
      lastTick = h->AttackCount;
      play(h, h->AttackCount == c.pressAt ? "A" : "");
    }
    EXPECT_EQ(h->CurState, c.follows ? 105 : 1);
    if (c.follows) {
      EXPECT_EQ(lastTick, 19);
      playWhile(h, "", 105);
      EXPECT_EQ(h->LastAction, 99);
    } else {
      EXPECT_EQ(h->LastAction, 104);
    }
    EnemyList.delList();
  }
}

TEST_F(ComboMixins, AButtonLetGoDuringTheFourthBlowKeepsOnlyMixinsTwoAndThreeFromCharging)
{
  struct Case {
    char level;
    char after;
  };
  // The button is down in all four cases when the final ends; levels 1 and 5 go on to the charge,
  // state 9, while 3 and 4 drop to the stand.
  for (const Case& c : {Case{1, 9}, Case{3, 1}, Case{4, 1}, Case{5, 9}}) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level));
    Player* h = levelAt(1, c.level);
    struck();
    enter(h, 103);
    play(h, "", 16);
    play(h, "A");
    play(h, "A", 4);
    ASSERT_EQ(h->CurState, 104);
    playWhile(h, "A", 104);
    EXPECT_EQ(h->CurState, c.after);
    EnemyList.delList();
  }
}

TEST_F(ComboMixins, HeroTwoStepsStrikeWithTheirLevelsBlows)
{
  struct Case {
    char level;
    std::vector<Blow> blows;  // power bytes in place of powers
  };
  const Case cases[] = {
      {1, {{5, 0, 0}}},
      {2, {{5, 0, 50}, {6, 0, 50}, {7, 0, 0}}},
      {4, {{8, 0, 79}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level));
    Player* h = levelAt(2, c.level);
    GrabDouble* e = struck();
    enter(h, 102);
    playWhile(h, "", 102);
    std::vector<Blow> expected;
    // Byte numbers become powers here: level 4's {8, 0, 79} turns into levelParam(*h, 8), facing
    // 0, kind 79.
    for (const Blow& b : c.blows) expected.push_back({levelParam(*h, b.power), b.facing, b.kind});
    EXPECT_EQ(e->blows, expected);
    EXPECT_EQ(h->LastAction, 99);
    EnemyList.delList();
  }
  Player* h = levelAt(2, 5);
  GrabDouble* e = struck();
  enter(h, 104);
  playWhile(h, "", 104);
  EXPECT_EQ(e->blows, (std::vector<Blow>{{levelParam(*h, 9), 0, 0}}));
}

}  // namespace
}  // namespace hero_test
