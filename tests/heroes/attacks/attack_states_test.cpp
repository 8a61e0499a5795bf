/*
 * Puts a hero into an attack state, by key presses or through enter(), plays it tick by tick and
 * checks where the state leads and what it leaves in the hero and in the enemy doubles. States are
 * checked by number: 1 is standing, 59 tired, 7 and 8 are falls, and LastAction tells which action
 * ended. Loops over cases share one world, so a pass deletes its doubles, drops its hero and lays
 * the floor again if it took it away. The second fixture adds the screen palette, pick-ups and the
 * kicks that run on into a fall.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "heroes/attacks/attack_steps.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/moves/move_tables.h"
#include "tests/heroes/attacks/attack_fixture.h"

namespace hero_test {
namespace {

using Blow = fakes::EnemyDouble::Blow;

class AttackStates : public HeroAttacks {};

TEST_F(AttackStates, AMissedJabHeldTurnsIntoChargingAndReleasedEndsAtSix)
{
  Player* h = hero(1);
  play(h, "A");
  ASSERT_EQ(h->CurState, 100);
  std::vector<int> frames;
  // The cap of 40 turns a jab that never leaves state 100 into a failed expectation instead of an
  // endless loop.
  while (h->CurState == 100 && frames.size() < 40) {
    play(h, "A");
    frames.push_back(h->CurFrame);
  }
  EXPECT_EQ(h->CurState, 9);
  EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 7), (std::vector<int>{1558, 1559, 1560, 1561, 1562, 1563, 1564}));
  EXPECT_EQ(h->AttackCount, 15);

  // A fresh hero lets go of the key after the first tick, so the jab runs out at tick 6 instead of
  // going on to 15 and the charge. It ends as action 99, and the next press starts again at 100,
  // not at 101.
  dropHero(1);
  Player* g = hero(1);
  play(g, "A");
  play(g, "", 3);
  playWhile(g, "", 100);
  EXPECT_EQ(g->CurState, 1);
  EXPECT_EQ(g->LastAction, 99);
  EXPECT_EQ(g->AttackCount, 6);
  play(g, "A");
  EXPECT_EQ(g->CurState, 100) << "a missed jab does not continue the combo";

  // Hero 2 breaks its jab off with a direction: the combo is over, the next press jabs afresh.
  dropHero(1);
  Player* f = hero(2);
  play(f, "A");
  play(f, "", 2);
  // The direction ends the jab on its very next tick, with the same LastAction 99 as a jab that
  // ran out.
  play(f, "R");
  EXPECT_EQ(f->CurState, 1);
  EXPECT_EQ(f->LastAction, 99);
  play(f, "");
  play(f, "A");
  EXPECT_EQ(f->CurState, 100);
  EXPECT_EQ(f->AttackCount, 0);
}

TEST_F(AttackStates, TimedPressesRunTheComboOnAnEnemy)
{
  // The trace holds the states passed through, the standing start included. The set is sorted, so
  // its last element is the highest combo step: 103 for hero 1, 102 for hero 2. Reaching that step
  // ends the loop below.
  struct Case { int heroIndex; std::set<int> trace; };
  for (const Case& c : {Case{1, {1, 100, 101, 102, 103}}, Case{2, {1, 100, 101, 102}}}) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex);
    Player* h = hero(c.heroIndex);
    auto* e = target(20);
    std::set<int> trace{h->CurState};
    for (int i = 0; i < 120 && h->CurState != *c.trace.rbegin(); ++i) {
      // A is down on ticks 0, 3, 6 and so on, with two ticks of keys up between, so that each
      // counts as a new press and not as a held key.
      play(h, i % 3 == 0 ? "A" : "");
      trace.insert(h->CurState);
    }
    EXPECT_EQ(trace, c.trace);
    EXPECT_GE(e->blows.size(), 2u);
    EXPECT_EQ(e->blows[0], (Blow{hero_moves::levelParam(*h, 3), 0, 50}));
    EnemyList.delList();
    dropHero(c.heroIndex);
  }
}

TEST_F(AttackStates, HeroTwoQueuesItsPressUntilTickSixteen)
{
  Player* h = hero(2);
  target(20);
  play(h, "A");
  play(h, "", 8);  // the jab has struck by now
  ASSERT_EQ(h->AttackHit, 1);
  play(h, "A");
  play(h, "");
  EXPECT_EQ(h->CurState, 100);
  // The keys are up from here on, so only the press remembered from earlier can take the hero to
  // 101.
  playWhile(h, "", 100);
  EXPECT_EQ(h->CurState, 101);
}

TEST_F(AttackStates, ChargeReleasedTooEarlyIsLostOtherwiseItStrikes)
{
  // The two counts lie on either side of the limit: 29 is lost and the hero just stands, 30 goes
  // on to the strike in state 10.
  for (int n : {29, 30}) {
    SCOPED_TRACE(n);
    Player* h = standing(makeCPU<PlayerCPULevel1>(HX, HY), HX, HY);
    auto* e = target(20);
    enter(h, 9);
    // The count has to be set after enter(), which clears it.
    h->ActCount = n;
    *h->constants().attack = 3;
    play(h, "");
    if (n == 29) {
      EXPECT_EQ(h->CurState, 1);
      EXPECT_EQ(h->LastAction, 9);
    } else {
      EXPECT_EQ(h->CurState, 10);
      playWhile(h, "", 10);
      // The division is in whole numbers: 30 / 21 gives 1, and 1 more makes a power of 2.
      EXPECT_EQ(e->blows, (std::vector<Blow>{{2, 0, 0}})) << "30 / 21 + 1";
      EXPECT_EQ(h->LastAction, 10);
    }
    EnemyList.delList();
    dropHero(1);
  }
}

TEST_F(AttackStates, TheGloveDoublesTheCharge)
{
  Player* h = standing(makeCPU<PlayerCPULevel1>(HX, HY), HX, HY);
  auto* e = target(20);
  enter(h, 10);
  // A count of 63 alone would give 63 / 21 + 1 = 4. With the glove it counts as 126, which gives
  // 7.
  h->ActCount = 63;
  h->PowerGloveTime = 100;
  playWhile(h, "", 10);
  // The check must stop the test here, since the next line reads the first blow and an empty list
  // has none.
  ASSERT_FALSE(e->blows.empty());
  EXPECT_EQ(e->blows[0].power, 126 / 21 + 1);
}

TEST_F(AttackStates, AHotHeroTiresAtTheEndOfAnAttack)
{
  // Each pair is a heat and the tired time it must give, 0 meaning that the hero simply stands. 74
  // and 75 straddle the point where tiring begins, 80 and 81 the step from 20 to 42; the tired
  // times rise by 22 a step.
  const std::pair<int, int> cases[] = {{74, 0}, {75, 20}, {80, 20}, {81, 42}, {97, 64}, {103, 86}};
  Player* h = hero(1);
  for (auto [heat, tired] : cases) {
    SCOPED_TRACE(heat);
    // One hero serves all the pairs, so both values are set anew; a tired time left by the pair
    // before would hide a missing write.
    h->Heat = heat;
    h->TiredTime = 0;
    hero_attacks::endAttack(*h, 99);
    EXPECT_EQ(h->CurState, tired == 0 ? 1 : 59);
    EXPECT_EQ(h->TiredTime, tired);
    EXPECT_EQ(h->LastAction, 99);
  }
}

TEST_F(AttackStates, APowerBlowOverALedgeFallsAndReArmsTheEnemies)
{
  // Thirty-three frames of the blow get a forward move of 4, so that the blow itself carries the
  // hero from 100 over the edge.
  for (int f = 2459; f < 2459 + 33; ++f) setFrameMove(1, f, 4, 0);
  Player* h = hero(1);
  step(124, 0);
  auto* far = target(300);
  enter(h, 10);
  // The double is marked as already struck by hero 1 and stands 300 away, out of the blow's reach.
  // Only the re-arming when the blow is cut short can set the mark back to 1.
  far->HittableBy1 = 0;
  playWhile(h, "", 10);
  EXPECT_EQ(h->CurState, 7);
  EXPECT_GT(h->X, 110);
  EXPECT_EQ(far->HittableBy1, 1);
}

TEST_F(AttackStates, ThunderCostsEnergyAndEndsAtFullPalette)
{
  // Too weak: tired, energy kept.
  Player* weak = hero(1);
  // Five is just what the thunder costs further down, and it is refused: the hero needs more than
  // the price to begin.
  weak->Energy = 5;
  enter(weak, 50);
  play(weak, "");
  EXPECT_EQ(weak->CurState, 59);
  EXPECT_EQ(weak->TiredTime, 42);
  EXPECT_EQ(weak->Energy, 5);
  dropHero(1);

  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    Player* h = hero(index);
    auto* e = target(30);
    h->Energy = 50;
    // HP starts at 0 so that the sum checked below shows the price alone, 50 - 5 = 45, whether it
    // has already left Energy or is still waiting in HP.
    h->HP = 0;
    enter(h, 50);
    play(h, "", 6);
    EXPECT_EQ(e->NextState, 75);
    // Hero 1 pays through the energy bar, hero 2 at once.
    EXPECT_EQ(h->Energy + h->HP, 45);
    if (index == 2) {
      EXPECT_EQ(h->Energy, 45);
    }
    EXPECT_EQ(h->Attribute, 4);
    playWhile(h, "", 50);
    EXPECT_EQ(h->CurState, 1);
    EXPECT_EQ(h->Attribute, 1);
    EnemyList.delList();
    dropHero(index);
  }
}

TEST_F(AttackStates, EachRunAttackHitHoldsTheFrameAndPauses)
{
  // Targets struck by one scan share its hold.
  struct Case { int heroIndex; int targets; int frames; };
  // The rows without targets give the plain length of the attack. One hit adds 7 frames for hero 1
  // (62 to 69) and 9 for hero 2 (34 to 43), and a second target struck by the same scan adds
  // nothing.
  const Case cases[] = {{1, 0, 62}, {1, 1, 69}, {1, 2, 69}, {2, 0, 34}, {2, 1, 43}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << ", " << c.targets << " targets");
    Player* h = hero(c.heroIndex);
    for (int i = 0; i < c.targets; ++i) target(20 + i);
    enter(h, 23);
    EXPECT_EQ(playWhile(h, "", 23), c.frames);
    EXPECT_EQ(h->LastAction, 23);
    EnemyList.delList();
    dropHero(c.heroIndex);
  }
}

// A hero struck while its own blow holds it still gets up without that pause left over.
TEST_F(AttackStates, AHeroStruckInItsBlowsPauseStartsItsNextAttackAtOnce)
{
  struct Case { int heroIndex; char state; bool inAir; };
  const Case cases[] = {{2, 100, false}, {1, 23, false}, {2, 23, false}, {1, 21, true}, {2, 21, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << " state " << int(c.state));
    Player* h = hero(c.heroIndex);
    enter(h, c.state);
    // Sets up the moment of being struck: seven ticks of pause still to run, and a hit state
    // already asked for through NextState.
    h->AttackPause = 7;
    h->NextState = 11;
    ASSERT_GT(playUntil(h, "", 1), 0);
    if (c.state == 100) {
      play(h, "A");
      ASSERT_EQ(h->CurState, 100);
      // The jab's frame must move on at each of these two ticks; a pause left over would hold it
      // still.
      play(h, "");
      EXPECT_EQ(h->CurFrame, 1546);
      play(h, "");
      EXPECT_EQ(h->CurFrame, 1547);
    } else {
      // enter() clears AttackCount but does not touch AttackPause, so a pause that outlived the
      // hit would keep the count from reaching 1 after one tick.
      enter(h, c.state);
      h->InAir = c.inAir ? 1 : 0;
      play(h, "");
      EXPECT_EQ(h->AttackCount, 1);
    }
    dropHero(c.heroIndex);
  }
}

TEST_F(AttackStates, JumpKicksRiseOnTheirCurvesAndDescendIntoTheJumpFall)
{
  struct Case { int heroIndex; char state; const std::array<int8_t, 32>* rise; int descentAfter; };
  const Case cases[] = {{1, 21, &ActCPUJUMPHIGHZ, 32}, {2, 21, &ActFANJUMPZ, 30}, {1, 22, &ActCPUJUMPZ, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << " state " << int(c.state));
    Player* h = hero(c.heroIndex);
    // With the floor gone nothing can land the hero, so the whole curve and the start of the
    // descent can be seen.
    pit(0, 512);
    enter(h, c.state);
    h->InAir = 1;
    const int z0 = h->Z;
    play(h, "", 10);
    int rise = 0;
    // The kick starts at jump tick 0 and takes one table entry a tick, so ten ticks must have
    // raised it by the sum of entries 0 to 9.
    for (int n = 0; n < 10; ++n) rise += (*c.rise)[static_cast<size_t>(n)];
    EXPECT_EQ(h->Z - z0, rise);
    playWhile(h, "", c.state);
    EXPECT_EQ(h->CurState, 8);
    EXPECT_EQ(h->LastAction, c.state);
    EXPECT_EQ(h->ActCount, c.descentAfter + 1);
    dropHero(c.heroIndex);
    // The floor comes back for the next case and for the landing checked after the loop.
    map(64, 32, Floor);
  }
  // Over the floor the kick lands once the jump is past tick 20.
  Player* h = hero(2);
  enter(h, 21);
  h->InAir = 1;
  playWhile(h, "", 21);
  EXPECT_EQ(h->CurState, 1);
  // A kick that lands is recorded as action 4, not as its own state 21.
  EXPECT_EQ(h->LastAction, 4);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

class AttackStoryStates : public HeroAttacks {
 protected:
  // The three colour parts of entry i as the screen now has them; entry 10, for example, lies in
  // bytes 30 to 32.
  std::array<int, 3> dac(int i)
  {
    const uint8_t* d = pc::video_frame().dac;
    return {d[i * 3], d[i * 3 + 1], d[i * 3 + 2]};
  }
};

TEST_F(AttackStoryStates, TheThunderFlashDimsAndRestoresThePalette)
{
  for (bool ledge : {false, true}) {
    SCOPED_TRACE(ledge ? "falling off a ledge at tick 10" : "on firm ground");
    // All 256 colours get the same level of 60 in their three parts, so one part of one colour is
    // enough to read off the dimming.
    for (int i = 0; i < 768; ++i) Palette[i] = 60;
    Player* h = hero(1);
    if (ledge) hole();
    h->Energy = 50;
    h->CurState = 50;
    h->AttackCount = 0;
    std::vector<int> reds;
    for (int i = 0; i < 60 && (h->CurState == 50 || i == 0); ++i) {
      play(h, "");
      // The reading is taken after the tick, so the last one shows the palette as the tick that
      // left the state set it.
      reds.push_back(dac(10)[0]);
    }
    EXPECT_EQ(reds.front(), 60);
    EXPECT_EQ(reds.back(), 60);
    // Whole division gives 46 for the full flash (78 percent) and 54 for the one cut short by the
    // fall (91 percent). The ledge thus ends it before its darkest point, and the palette must
    // still return to 60.
    EXPECT_EQ(*std::min_element(reds.begin(), reds.end()), ledge ? 60 * 91 / 100 : 60 * 78 / 100);
    EXPECT_EQ(h->CurState, ledge ? 7 : 1);
    dropHero(1);
    map(64, 32, Floor);
  }
}

// With a little more energy than the thunder costs, the hero may tire part way through it; the
// screen is back at full brightness however the state ends.
TEST_F(AttackStoryStates, TheThunderLeavesThePaletteAtFullWhateverEnergyItStartsWith)
{
  for (int index : {1, 2})
    for (int energy : {6, 8, 10, 11}) {
      SCOPED_TRACE(testing::Message() << "hero " << index << " energy " << energy);
      for (int i = 0; i < 768; ++i) Palette[i] = 60;
      setThunderPalette(100);
      Player* h = hero(index);
      h->Energy = energy;
      h->HP = 0;
      enter(h, 50);
      // The limit of 80 leaves the state no room to hang. Which state follows is left open, since
      // the hero may end up standing or tired.
      playWhile(h, "", 50, 80);
      EXPECT_NE(h->CurState, 50);
      EXPECT_EQ(dac(10), (std::array<int, 3>{60, 60, 60}));
      dropHero(index);
    }
}

// The vertical kick strikes from the same tick of its own table whether the blow comes in the
// kick or, started late in the jump, in the fall that follows it.
TEST_F(AttackStoryStates, EachHerosJumpKickStrikesFromItsOwnTickInTheKickAndInTheFall)
{
  struct Case { int heroIndex; int jumpTick; int strikeTick; char strikeState; };
  // Started at jump tick 26, hero 2's kick runs out of jump before its strike tick 8, so the
  // strike falls in state 8. Hero 1 still strikes at 7 inside the kick.
  const Case cases[] = {{1, 0, 7, 21}, {2, 0, 8, 21}, {1, 26, 7, 21}, {2, 26, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroIndex << " from jump tick " << c.jumpTick);
    Player* h = hero(c.heroIndex);
    pit(0, 512);
    enter(h, 21);
    h->ActCount = c.jumpTick;
    h->InAir = 1;
    h->Z += 200;  // high over the pit: the kick and the fall run their course
    int strikeTick = -1;
    char strikeState = 0;
    for (int i = 0; i < 60 && strikeTick < 0 && (h->CurState == 21 || h->CurState == 8); ++i) {
      // State and tick are read before the frame is played, because playing it moves the count on
      // and may change the state. Attribute 3 then marks the strike as belonging to the values
      // read here.
      const char before = h->CurState;
      const int t = h->AttackCount;
      play(h, "");
      if (h->Attribute == 3) strikeTick = t, strikeState = before;
    }
    EXPECT_EQ(strikeTick, c.strikeTick);
    EXPECT_EQ(strikeState, c.strikeState);
    dropHero(c.heroIndex);
    map(64, 32, Floor);
  }
}

TEST_F(AttackStoryStates, PickUpsAndStompsFromTheMovementStates)
{
  Player* h = hero(1);
  for (auto [kind, state] : {std::pair{1, 46}, std::pair{40, 47}}) {
    auto* item = new HitScansItem(HX + 5, HY, Floor, 1, static_cast<unsigned char>(kind));
    ItemList.addActor(item);
    h->CurState = 1;
    // A frame with the keys up makes the A that follows a new press.
    play(h, "");
    play(h, "A");
    EXPECT_EQ(h->CurState, state);
    ItemList.delList();
    // Forty idle ticks let the pick-up play out before the next item is laid down.
    play(h, "", 40);
  }
  // A jump fall onto an enemy bounces off it.
  auto* e = target(0);
  h->CurState = 8;
  h->InAir = 1;
  h->LastAction = 4;
  h->FallCount = 0;
  h->Z = 90;
  h->BodyAttackTop = 100;
  // The hero starts 50 above the floor and gets five frames at most, so the change to state 4 has
  // to come from the enemy below it.
  playWhile(h, "", 8, 5);
  EXPECT_EQ(h->CurState, 4);
  EXPECT_EQ(e->bodyBlows.size(), 1u);
}

TEST_F(AttackStoryStates, RunJumpKickFollowsTheLongJumpsArcAndLands)
{
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    Player* h = hero(index);
    FRAMEHEADER* info = index == 1 ? Player1FrameInfo : Player2FrameInfo;
    const int base = index == 1 ? 266 : 271;
    // Ten frames of 3 rows each make the 30 rows of the arc; the other 29 frames are level.
    for (int n = 0; n < 39; ++n) info[base + n].moveY = static_cast<int8_t>(n < 10 ? -3 : 0);  // moveY counts down the screen
    h->CurState = 48;
    h->LastAction = 32;
    h->InAir = 1;
    h->AttackCount = h->ActCount = 0;
    // These are ticks 0 to 20. Hero 2 sinks on 18, 19 and 20, which makes the 12 rows taken off
    // below.
    play(h, "", 21);
    // Thirty rows up the arc; hero 2 sinks 4 more a tick after tick 17.
    EXPECT_EQ(h->Z, Floor + 30 - (index == 2 ? 12 : 0));
    const int before = effects();
    playWhile(h, "", 48);
    EXPECT_EQ(h->CurState, 34);
    EXPECT_EQ(effects(), before + 3) << "three landing puffs";
    dropHero(index);
  }
}

}  // namespace
}  // namespace hero_test
