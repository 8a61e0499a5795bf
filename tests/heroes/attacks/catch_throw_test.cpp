/*
 * Walks a hero into a grabbable double until it holds it in state 41, then ends the hold by a
 * throw, a knee, a jump, time or a lost partner. The double records each throw as a power and a
 * kind: 70 backwards, 71 forwards, 72 a knee and 52 the knee that knocks it down. Where damage
 * numbers are checked the hero is stepped alone, and the effects are deleted after each pass
 * because numbers() reads the whole list. The later tests cover hero 2's charged throws, throws
 * straight out of a combo, and throws that end in a fall or in tiredness.
 */
#include <functional>
#include <vector>

#include "engine/maps/zmap.h"
#include "heroes/moves/hero_moves.h"
#include "tests/heroes/attacks/catch_fixture.h"

namespace hero_test {
namespace {

using Throw = GrabDouble::Throw;
using hero_moves::levelParam;

class CatchThrow : public HeroCatch {
 protected:
  // Picks the hero class from a level known only at run time; a level other than 2 or 3 gives the
  // special one.
  Player* fanAt(char level)
  {
    if (level == 2) return levelHero<PlayerFANLevel2>();
    if (level == 3) return levelHero<PlayerFANLevel3>();
    return levelHero<PlayerFANLevelSp>();
  }
};

TEST_F(CatchThrow, WalkingIntoAnEnemyHoldsItAndADirectionThrowsItBackOrFront)
{
  // The samples must be loaded before sounding() can find them on a channel; 8 is checked for hero
  // 1's throw and 9 for hero 2's.
  withSound({4, 8, 9});
  struct Case {
    int heroIndex;
    bool walkRight;
    const char* keys;
    char state;
    int byte;
    char kind;
    char flipAfter;
    int frames;  // in the throw state, the frame that ends it included
  };
  // The direction counts relative to the facing: the way the hero walked throws forwards (state
  // 40), the other way backwards (state 39). So walking right and pressing left gives kind 70 and
  // ends with Flip 1.
  const Case cases[] = {
      {1, true, "AR", 40, 11, 71, 0, 34},  {1, true, "AL", 39, 10, 70, 1, 30},
      {1, false, "AL", 40, 11, 71, 1, 34}, {1, false, "AR", 39, 10, 70, 0, 30},
      {2, true, "AR", 40, 11, 71, 0, 38},  {2, false, "AR", 39, 10, 70, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << (c.walkRight ? " right " : " left ") << c.keys);
    Player* h = hero(c.heroIndex);
    GrabDouble* e = grabbed(h, c.walkRight);
    EXPECT_EQ(h->Partner, e);
    EXPECT_EQ(e->CurState, 80);
    play(h, "");
    // The grab happens at up to 26 away; one frame of holding draws the double in to exactly 20 on
    // the side the hero faces.
    EXPECT_EQ(e->X, h->X + (c.walkRight ? 20 : -20)) << "held in front";
    EXPECT_EQ(h->CurState, 41);

    const int before = heat(h);
    const char power = levelParam(*h, c.byte);
    heroStep(h, c.keys);
    EXPECT_EQ(h->CurState, c.state);
    EXPECT_EQ(e->throws, (std::vector<Throw>{{power, c.kind}}));
    // The number is drawn at the hero's own x and screen row. The power goes through unsigned char
    // because a plain char may be negative, while the number shows the byte as 0 to 255.
    EXPECT_EQ(numbers(), (std::vector<Shown>{{h->X, BaseHeight + h->Y - h->Z, static_cast<unsigned char>(power)}}));
    EXPECT_TRUE(sounding().count(c.heroIndex == 1 ? 8 : 9));
    EXPECT_EQ(heat(h), before + 2);
    // The frame that began the throw is already played, so the count covers only the frames after
    // it.
    EXPECT_EQ(playWhile(h, "", c.state), c.frames);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->LastAction, c.state);
    EXPECT_EQ(h->Flip, c.flipAfter) << "a back throw turns the hero round";
    EnemyList.delList();
    // A number left on the list would turn up in the next pass's comparison.
    EffectList.delList();
    dropHero(c.heroIndex);
  }
}

TEST_F(CatchThrow, ThreeKneesAtMostTheThirdKnocksTheEnemyOutOfTheHold)
{
  for (int index : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "hero " << index);
    Player* h = hero(index);
    GrabDouble* e = grabbed(h);
    const char p = levelParam(*h, 12);
    for (int knee = 1; knee <= 3; ++knee) {
      play(h, "A");
      EXPECT_EQ(h->CurState, 38);
      // The count is not cleared between knees: it reads 1, 2 and 3 on their first frames, which
      // is how the third can differ from the others.
      EXPECT_EQ(h->AttackCount, knee) << "the knee counts on from the walk's 0";
      playWhile(h, "", 38);
    }
    EXPECT_EQ(e->throws, (std::vector<Throw>{{p, 72}, {p, 72}, {p, 52}}));
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->LastAction, 38);
    EXPECT_EQ(e->CurState, 52);
    EnemyList.delList();
    dropHero(index);
  }
  // An enemy out of hit points goes down at its tick 9 and tells the hero to stand.
  Player* h = hero(1);
  // With one hit point left a single knee is enough, so the hero is standing well before a third.
  GrabDouble* e = grabbed(h, true, 1);
  play(h, "A");
  play(h, "", 10);
  EXPECT_EQ(e->throws.size(), 1u);
  EXPECT_EQ(h->CurState, 1);
}

TEST_F(CatchThrow, TheHoldEndsOnJumpAfterItsTimeWhenTheEnemyLeavesItOrTheLinkIsGone)
{
  struct Case {
    const char* name;
    std::function<void(Player*, GrabDouble*)> act;
    char enemyNext;  // what the hero wrote into the enemy (0 nothing)
    char attribute;  // the enemy's attribute after the hero's frame
  };
  const Case cases[] = {
      {"jump", [this](Player* h, GrabDouble*) { heroStep(h, "J"); }, 30, 1},
      {"time", [this](Player* h, GrabDouble*) {
         // The hold lasts through 199 frames; the next one ends it and sends the enemy to state
         // 30, as a jump does, but leaves its attribute alone.
         play(h, "", 199);
         EXPECT_EQ(h->CurState, 41);
         heroStep(h, "");
       }, 30, 0},
      {"enemy left the hold", [this](Player* h, GrabDouble* e) {
         // An enemy already in another state is simply let go: the hero must not write a new state
         // over the one it is in.
         e->CurState = 75;
         heroStep(h, "");
       }, 0, 0},
      {"link gone", [this](Player* h, GrabDouble*) {
         h->Partner = nullptr;
         heroStep(h, "");
       }, 0, 0},
      {"link gone in a knee", [this](Player* h, GrabDouble*) {
         // The link is lost during a knee here, and the hero must still finish as if from the
         // hold, with LastAction 41 and not 38.
         play(h, "A");
         h->Partner = nullptr;
         heroStep(h, "");
       }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player* h = hero(1);
    GrabDouble* e = grabbed(h);
    // Both fields are cleared after the grab, so that what is found in them later was written
    // during the act.
    e->Attribute = 0;
    e->NextState = 0;
    c.act(h, e);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->LastAction, 41);
    EXPECT_EQ(h->ActCount, 0);
    EXPECT_EQ(e->NextState, c.enemyNext);
    EXPECT_EQ(e->Attribute, c.attribute);
    EnemyList.delList();
    dropHero(1);
  }
  // The held enemy deleted: its destructor takes the link away and the hero lets go.
  Player* h = hero(2);
  GrabDouble* e = grabbed(h);
  e->gone = true;
  // The double leaves the list in this frame and takes the link with it; the hero sees the empty
  // link and stands up in the next.
  play(h, "");
  EXPECT_EQ(h->Partner, nullptr);
  play(h, "");
  EXPECT_EQ(h->CurState, 1);
  EXPECT_EQ(h->LastAction, 41);
}

TEST_F(CatchThrow, HeroTwoChargesAThrowByHoldingOnFromLevelThree)
{
  struct Case {
    char level;
    int hold;
    const char* keys;
    char state;
    int damage;  // 0: the normal throw's byte 11
    int numberDX, numberDY;
  };
  // Holds of 49 and 50 straddle the start of the charge, which gives 6 at 50 and 7 at 72. The
  // special level reaches 78 + 18 = 96 at 199, and level 2 keeps the normal throw however long it
  // holds.
  const Case cases[] = {
      {3, 49, "AR", 40, 0, 0, 0},
      {3, 50, "AR", 83, 6, 0, -8},
      {3, 72, "AR", 83, 1 + 6, 0, -8},
      {3, 50, "AL", 82, 6, -16, -8},
      {SpecialLevel, 199, "AR", 83, 78 + 18, 0, -8},
      {2, 120, "AR", 40, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " hold " << c.hold << " " << c.keys);
    Player* h = fanAt(c.level);
    GrabDouble* e = grabbed(h);
    // The hold time is written in directly instead of being played out.
    h->ActCount = c.hold;
    const int damage = c.damage != 0 ? c.damage : static_cast<unsigned char>(levelParam(*h, 11));
    heroStep(h, c.keys);
    EXPECT_EQ(h->CurState, c.state);
    ASSERT_EQ(e->throws.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(e->throws[0].power), damage);
    EXPECT_EQ(e->throws[0].kind, c.state == 40 || c.state == 83 ? 71 : 70);
    // A charged number stands 8 rows higher than a normal one, and 16 to the left as well for the
    // backward throw here.
    EXPECT_EQ(numbers(), (std::vector<Shown>{{h->X + c.numberDX, BaseHeight + h->Y - h->Z + c.numberDY, damage}}));
    EXPECT_EQ(playWhile(h, "", c.state) > 28, true);
    EXPECT_EQ(h->LastAction, c.state);
    EnemyList.delList();
    EffectList.delList();
    dropHero(2);
  }
}

TEST_F(CatchThrow, AHoldOfHeroTwoFromLevelThreeShowsItsLongHoldLoop)
{
  Player* h = levelHero<PlayerFANLevel3>();
  grabbed(h);
  h->ActCount = 95;
  heroStep(h, "");
  EXPECT_EQ(h->CurFrame, 2554 + 95);
  heroStep(h, "");
  // Up to tick 95 the frame is 2554 plus the tick, which ends at 2649. From 96 on it runs round
  // the six frames 2644 to 2649, starting at 2644 because 96 % 6 is 0.
  EXPECT_EQ(h->CurFrame, 2644 + 96 % 6);
}

// The throw straight out of a connected combo step: hero 2's second step, hero 1's fourth.
TEST_F(CatchThrow, TheComboThrowsTheEnemyInReachByTheDirectionHeld)
{
  withSound({8, 9});
  struct Case {
    char direction;
    char facing;
    char state;  // 0: no throw, the next combo step
  };
  // Facing 1 is left. Right and left throw forwards or backwards depending on the facing, while
  // down always throws backwards and up always forwards.
  const Case cases[] = {
      {'R', 1, 39}, {'R', 0, 40}, {'L', 1, 40}, {'L', 0, 39}, {'D', 1, 39},
      {'D', 0, 39}, {'U', 1, 40}, {'U', 0, 40}, {0, 0, 0},
  };
  for (int index : {1, 2}) {
    for (bool inReach : {true, false}) {
      for (const Case& c : cases) {
        // With no direction held there is no throw even in reach, so the same case out of reach
        // would show nothing new.
        if (!inReach && c.state == 0) continue;
        SCOPED_TRACE(testing::Message() << "hero " << index << " held " << (c.direction != 0 ? c.direction : '-') << " facing "
                                        << int(c.facing) << (inReach ? "" : " out of reach"));
        Player* h = hero(index);
        h->Flip = c.facing;
        const int side = c.facing == 1 ? -1 : 1;
        GrabDouble* e = grabbable(side * (inReach ? 20 : 70));
        enter(h, index == 1 ? 103 : 101);
        e->HittableBy1 = e->HittableBy2 = 0;  // struck by the step already
        h->AttackHit = 1;
        h->AttackQueued = 1;
        // The step has hit, the next press is queued and the count stands where the combo moves
        // on, so the single hero step below must decide between throw and next step.
        h->AttackCount = index == 1 ? 11 : 15;
        const HeroConstants& in = h->constants();
        if (c.direction != 0) *(c.direction == 'R' ? in.right : c.direction == 'L' ? in.left : c.direction == 'D' ? in.down : in.up) = 3;
        const int before = heat(h);
        stepHeroes(nullptr);
        const bool throws = inReach && c.state != 0;
        EXPECT_EQ(h->CurState, throws ? c.state : index == 1 ? 104 : 102);
        if (throws) {
          const char power = levelParam(*h, c.state == 39 ? 10 : 11);
          EXPECT_EQ(e->throws, (std::vector<Throw>{{power, static_cast<char>(c.state == 39 ? 70 : 71)}}));
          EXPECT_EQ(e->Partner, h);
          EXPECT_EQ(e->Flip, c.facing == 1 ? 0 : 1) << "the enemy faces the hero";
          EXPECT_EQ(h->Flip, c.facing);
          EXPECT_TRUE(sounding().count(index == 1 ? 8 : 9));
          // Hero 2 gains only 1 heat here, against 2 for its throw out of the hold.
          EXPECT_EQ(heat(h), before + (index == 1 ? 2 : 1));
          EXPECT_EQ(numbers(), (std::vector<Shown>{{h->X, BaseHeight + h->Y - h->Z, static_cast<unsigned char>(power)}}));
        } else {
          EXPECT_TRUE(e->throws.empty());
        }
        EnemyList.delList();
        EffectList.delList();
        dropHero(index);
      }
    }
  }
}

TEST_F(CatchThrow, AThrowCarriedOverALedgeDropsTheHero)
{
  for (int n = 1; n <= 10; ++n) setFrameMove(1, 418 + n, 4, 0);
  Player* h = hero(1);
  GrabDouble* e = grabbed(h);
  // The edge is measured from where the walk ended, so it is set after the grab. It lies 16 ahead,
  // which four throw frames of 4 each cover.
  step(h->X + 16, 0);
  play(h, "AR");
  ASSERT_EQ(h->CurState, 40);
  playWhile(h, "", 40, 10);
  EXPECT_EQ(h->CurState, 7);
  EXPECT_EQ(e->throws.size(), 1u) << "the enemy was thrown already";
}

TEST_F(CatchThrow, AHotHeroIsTiredAfterTheThrowAndStillTurnsRoundFromABackThrow)
{
  Player* h = hero(1);
  grabbed(h);
  play(h, "AL");
  ASSERT_EQ(h->CurState, 39);
  h->Heat = 75;
  // The pending heat of the throw itself is dropped, so the hero ends at exactly 75, the lowest
  // heat that tires, for 20 ticks.
  h->HeatDelta = 0;
  playWhile(h, "", 39);
  EXPECT_EQ(h->CurState, 59);
  EXPECT_EQ(h->TiredTime, 20);
  // The turn belongs to the end of the throw and must happen even when the hero goes to the tired
  // state instead of standing.
  EXPECT_EQ(h->Flip, 1);
}

}  // namespace
}  // namespace hero_test
