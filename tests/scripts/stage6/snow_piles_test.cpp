// Stage 6's snow piles and the two snow bombs, driven call by call on the bare stage with real
// heroes: what a blow does to a pile by the striker's state and the pile's blocks, who the striker
// is with two heroes, and what each bomb does once its piles are down.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "enemies/snow/snow.h"
#include "engine/input/keyboard.h"
#include "engine/video/palettes.h"
#include "engine/maps/zmap.h"
#include "platform/machine.h"
#include "scripts/stage6/snow_piles.h"
#include "scripts/stage6/snow_weather.h"
#include "sound/kmx_mixer.h"
#include "engine/audio/sound_effects.h"
#include "world/effects/pang_effects.h"
#include "tests/scripts/script_fixture.h"
#include "world/effects/quake.h"

namespace {

using scripttest::ScriptFixture;

class SnowPiles : public ScriptFixture {
 protected:
  void SetUp() override
  {
    enterBare(6, true, true);
    BackList.delList();
    EffectList.delList();
  }
  // A blow of hero n in `state` as its attack scan deals it: the hero's flag cleared, then the call.
  static void strike(Snow_Punch& pile, int n, char state, char facing = 1)
  {
    hero(n).object->CurState = state;
    (n == 1 ? pile.HittableBy1 : pile.HittableBy2) = 0;
    pile.setAttacked(20, 1, facing);
  }
  static void run(Snow_Punch& pile, int ticks)
  {
    for (int i = 0; i < ticks; ++i) pile.process();
  }
  static unsigned short height(int x, int y) { return zCell(x / 8, y / 8)->Height1 & 0x3FFF; }
};

TEST_F(SnowPiles, ABlowKnocksOffSwaysOrFinishesByTheStrikersStateAndThePilesBlocks)
{
  struct Case {
    const char* name;
    int blocks;
    char state;
    int topLook;
    char expectState;
    int blocksAfter, topLookAfter;
    char flagAfter;
  };
  const Case cases[] = {
      {"power on five knocks one off", 5, 10, 1, Snow_Punch::KnockOut, 4, 1, 1},
      {"power on three knocks one off", 3, 10, 1, Snow_Punch::KnockOut, 2, 1, 1},
      {"power on two sways", 2, 10, 1, Snow_Punch::Sway, 2, 1, 1},
      {"jump on two with the intact top finishes", 2, 21, 1, Snow_Punch::Finish, 2, 2, 0},
      {"jump on a finished two sways", 2, 21, 2, Snow_Punch::Sway, 2, 2, 1},
      {"jump on five sways", 5, 21, 1, Snow_Punch::Sway, 5, 1, 1},
      {"a punch sways", 2, 5, 1, Snow_Punch::Sway, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char flag = 1;
    Snow_Punch pile(900, 1100, 900, 1000, 220, c.blocks, &flag);
    pile.TopLook = c.topLook;
    strike(pile, 1, c.state, 1);
    EXPECT_EQ(pile.State, c.expectState);
    EXPECT_EQ(pile.Flip, 1);
    // Long enough for every state to come back to rest.
    run(pile, 250);
    EXPECT_EQ(pile.State, Snow_Punch::Rest);
    EXPECT_EQ(pile.Blocks, c.blocksAfter);
    EXPECT_EQ(pile.TopLook, c.topLookAfter);
    EXPECT_EQ(flag, c.flagAfter);
    EXPECT_EQ(pile.HittableBy1, 1) << "re-armed at rest";
  }
}

TEST_F(SnowPiles, AKnockOutTakes33TicksWithTheFlagsHeldDownAndTheyComeBackAtRestStep2)
{
  Snow_Punch pile(900, 1100, 900, 1000, 220, 4, nullptr);
  strike(pile, 2, 10);
  int ticks = 0;
  while (pile.State == Snow_Punch::KnockOut && ticks < 100) {
    pile.HittableBy1 = 1;  // a hero's new swing cannot land on it meanwhile
    pile.process();
    ++ticks;
    if (pile.State == Snow_Punch::KnockOut) { EXPECT_EQ(pile.HittableBy1, 0); }
  }
  EXPECT_EQ(ticks, 33);
  EXPECT_EQ(pile.Blocks, 3);
  pile.HittableBy1 = pile.HittableBy2 = 0;
  run(pile, 2);
  EXPECT_EQ(pile.HittableBy1, 0);
  run(pile, 1);
  EXPECT_EQ(pile.HittableBy1, 1);
  EXPECT_EQ(pile.HittableBy2, 1);
}

TEST_F(SnowPiles, WithTwoHeroesTheStrikerIsTheHeroWhoseFlagTheScanJustCleared)
{
  char flag = 1;
  Snow_Punch pile(900, 1100, 900, 1000, 220, 2, &flag);
  pile.TopLook = 1;  // brought down to two blocks by power attacks
  strike(pile, 1, 5);  // hero 1's punch leaves its flag at 0 while the pile sways
  run(pile, 10);
  ASSERT_EQ(pile.HittableBy1, 0);
  strike(pile, 2, 21, 0);
  EXPECT_EQ(pile.State, Snow_Punch::Finish) << "hero 2's jump attack, not hero 1's punch";
  EXPECT_EQ(pile.Flip, 0);
  pile.process();
  EXPECT_EQ(flag, 0);

  // A call with no flag newly cleared strikes nobody and clears both.
  Snow_Punch idle(900, 1100, 900, 1000, 220, 3, nullptr);
  idle.setAttacked(20, 1, 1);
  EXPECT_EQ(idle.State, Snow_Punch::Rest);
  EXPECT_EQ(idle.HittableBy1, 0);
  EXPECT_EQ(idle.HittableBy2, 0);
}

// Hero 1's double-blow finishers re-arm their targets and strike again in one tick, so its flag
// reads 0 before and after the second blow; that blow still counts for hero 1 alone.
TEST_F(SnowPiles, TheSecondBlowOfADoubleFinisherRestartsTheSwayAndSparesHeroTwosFlag)
{
  auto* owned = new Snow_Punch(900, 1100, 900, 1000, 220, 3, nullptr);
  BackList.addActor(owned);
  Snow_Punch& pile = *owned;
  strike(pile, 1, 5);
  run(pile, 30);
  ASSERT_EQ(pile.State, Snow_Punch::Sway);
  ASSERT_EQ(pile.HittableBy1, 0);
  PlayerCPUPTR->setNormalEnemy();
  strike(pile, 1, 5, 0);
  EXPECT_EQ(pile.State, Snow_Punch::Sway);
  EXPECT_EQ(pile.StateCount, 0) << "the sway starts again";
  EXPECT_EQ(pile.Flip, 0);
  EXPECT_EQ(pile.HittableBy2, 1);
}

// As a player brings a pile down: two charged blows knock a block off each, a jump kick
// finishes the last two.
TEST_F(SnowPiles, TwoChargedBlowsAndAJumpKickByKeysFinishAPileOfFour)
{
  char flag = 1;
  Player& h = *PlayerCPUPTR;
  h.Flip = 0;
  BackList.addActor(new Snow_Punch(h.X + 22, h.Y, h.X + 22, 1000, Floor, 4, &flag));
  Snow_Punch& pile = *members<Snow_Punch>(BackList).front();
  tick(3);
  auto ticksUntil = [&](auto done, int limit) {
    int n = 0;
    while (n < limit && !done()) tick(1), ++n;
    return n < limit;
  };
  for (int blocks : {3, 2}) {
    SCOPED_TRACE(blocks);
    press(P1AttackKey);
    ASSERT_TRUE(ticksUntil([&] { return h.CurState == 9 && h.ActCount > 40; }, 200));
    release(P1AttackKey);
    ASSERT_TRUE(ticksUntil([&] { return pile.State == Snow_Punch::KnockOut; }, 60));
    ASSERT_TRUE(ticksUntil([&] { return pile.State == Snow_Punch::Rest && h.CurState == 1; }, 200));
    tick(3);
    EXPECT_EQ(pile.Blocks, blocks);
  }
  press(P1JumpKey);
  tick(3);
  release(P1JumpKey);
  press(P1AttackKey);
  tick(1);
  release(P1AttackKey);
  ASSERT_TRUE(ticksUntil([&] { return flag == 0 || h.CurState == 1; }, 120));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(pile.TopLook, 2);
}

TEST_F(SnowPiles, TheFirstBombQuakesFlashesDrivesTheSnowSinksTheWallAndWakesTheSnowmen)
{
  Stage6SAVE[14] = 1;
  WeatherByControl = 1;
  auto bomb = std::make_unique<ControlEvent6_SnowBomb1>();
  auto buried = std::make_unique<Stage6Control3>();
  EXPECT_EQ(height(560, 1496), 999);
  EXPECT_EQ(count<Snow_Punch>(BackList), 1);
  ASSERT_EQ(count<Snow>(EnemyList), 7);
  // One snowman is lost before the bomb: the wake-up must pass it by.
  Snow* lost = buried->Buried[3];
  for (Realactor** link = &EnemyList.head; *link != nullptr; link = &(*link)->next)
    if (*link == lost) {
      *link = lost->next;
      break;
    }
  delete lost;
  ASSERT_EQ(count<Snow>(EnemyList), 6);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(bomb->process(), 1);
    EXPECT_EQ(buried->process(), 1);
  }
  EXPECT_EQ(count<EffectQuake>(EffectList), 0);
  Stage6SAVE[14] = 0;
  EXPECT_EQ(bomb->process(), 1);
  EXPECT_EQ(count<EffectQuake>(EffectList), 1);
  EXPECT_EQ(buried->process(), 0);
  for (Snow* s : members<Snow>(EnemyList)) EXPECT_EQ(s->NextState, 102);

  std::vector<int> quakesAt, whiteAt;
  const int c = 200;  // a colour whose DAC value shows the flash
  Palette[3 * c] = 0;
  int ticks = 0;
  while (bomb->State == 1 && ticks < 100) {
    const int before = count<EffectQuake>(EffectList);
    bomb->process();
    if (count<EffectQuake>(EffectList) > before) quakesAt.push_back(ticks);
    whiteAt.push_back(pc::video_frame().dac[3 * c]);
    ++ticks;
  }
  EXPECT_EQ(quakesAt, std::vector<int>({20, 27, 30, 34, 38, 50}));
  EXPECT_EQ(whiteAt[10], 63 * 40 / 100);
  EXPECT_EQ(whiteAt[24], 63 * 96 / 100);
  EXPECT_EQ(whiteAt[25], 63);
  EXPECT_EQ(whiteAt[40], 63 * 40 / 100);
  EXPECT_EQ(WeatherByControl, 2);
  EXPECT_EQ(height(560, 1496), 999);
  EXPECT_EQ(bomb->process(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(height(560 - 8 * i, 1496 + 8 * i), 644);
}

// What one tick of a bomb adds: quakes, plays of its sample, bursts (x, row) in sorted order.
struct BombStep {
  int counter;  // the bomb's counter in that tick, -1 the tick it goes off
  int quakes, sounds;
  std::vector<std::pair<int, int>> bursts;
  bool operator==(const BombStep&) const = default;
};

std::ostream& operator<<(std::ostream& os, const BombStep& s)
{
  os << "{counter " << s.counter << ", " << s.quakes << " quake, " << s.sounds << " sounds, bursts";
  for (auto [x, row] : s.bursts) os << " (" << x << ", " << row << ")";
  return os << "}";
}

// The same ground with the sound card up and the stage's samples loaded.
class HeardSnowPiles : public SnowPiles {
 protected:
  void SetUp() override
  {
    withSound = true;
    SnowPiles::SetUp();
  }
};

TEST_F(HeardSnowPiles, TheSecondBombWaitsForAllThreePilesInAnyOrderThenLowersTheBarrier)
{
  // The explosion's steps: each with its quake, its plays of sample 17 and its bursts.
  const std::vector<BombStep> steps = {
      {-1, 1, 2, {{775, 800}, {790, 760}, {812, 740}}},
      {5, 1, 1, {{765, 775}, {795, 745}, {800, 780}, {830, 800}, {850, 845}}},
      {10, 1, 3, {{775, 800}, {790, 760}, {822, 740}}},
      {15, 1, 2, {{775, 815}, {800, 780}, {825, 845}, {850, 800}}},
      {20, 1, 1, {{782, 792}, {800, 780}, {830, 760}}},
      {25, 0, 1, {{775, 779}, {795, 765}, {812, 815}}},
      {30, 1, 2, {{765, 775}, {795, 745}, {800, 780}, {810, 800}, {825, 845}}},
  };
  ViewX = 720;  // the bomb at x 879 is in hearing
  playSoundStereo(17, 879, 1, 0);
  const uint8_t* sample17 = KMXGetChannel(static_cast<uint8_t>(Channel))->start;
  ASSERT_NE(sample17, nullptr);
  const auto bursts = [] {
    std::vector<std::pair<int, int>> out;
    for (EffectItemPang* p : members<EffectItemPang>(EffectList)) {
      EXPECT_EQ(std::vector<int>({p->Y, p->FirstFrame, p->LastCount, p->FrameTicks}), std::vector<int>({1, 604, 12, 2}));
      out.emplace_back(p->X, p->Row);
    }
    std::sort(out.begin(), out.end());
    return out;
  };

  for (int firstDown : {17, 19}) {
    SCOPED_TRACE(firstDown);
    BackList.delList();
    EffectList.delList();
    Stage6SAVE[17] = Stage6SAVE[18] = Stage6SAVE[19] = 1;
    Stage6SAVE[firstDown] = 0;  // finished on an earlier visit
    auto bomb = std::make_unique<ControlEvent6_SnowBomb2>();
    EXPECT_EQ(count<Snow_Punch>(BackList), 2);
    EXPECT_EQ(height(768, 1360), 1999);
    EXPECT_EQ(height(856, 1336), 1999);
    for (int byte : {17, 18, 19}) {
      if (byte == firstDown) continue;
      for (int i = 0; i < 5; ++i) EXPECT_EQ(bomb->process(), 1);
      EXPECT_EQ(bomb->State, 0);
      Stage6SAVE[byte] = 0;
    }
    int ticks = 0;
    std::vector<BombStep> seen;
    for (; ticks < 100; ++ticks) {
      const int counter = bomb->State == 0 ? -1 : bomb->StateCount;
      const int quakes = count<EffectQuake>(EffectList);
      const std::vector<std::pair<int, int>> before = bursts();
      int channel = Channel;
      const char result = bomb->process();
      BombStep step{counter, count<EffectQuake>(EffectList) - quakes, 0, {}};
      // The effects take the channels 4 to 15 in turn.
      while (channel != Channel) {
        channel = channel == 15 ? 4 : channel + 1;
        ++step.sounds;
        EXPECT_EQ(KMXGetChannel(static_cast<uint8_t>(channel))->start, sample17);
      }
      const std::vector<std::pair<int, int>> after = bursts();
      std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(step.bursts));
      if (step.quakes + step.sounds > 0 || !step.bursts.empty()) seen.push_back(step);
      if (result != 1) break;
    }
    EXPECT_EQ(ticks, 33);
    EXPECT_EQ(seen, steps);
    EXPECT_EQ(height(760, 1360), 916);
    EXPECT_EQ(height(856, 1328), 916);
    EXPECT_EQ(height(816, 1360), 896);
    EXPECT_EQ(height(856, 1336), 896);
  }
}

}  // namespace
