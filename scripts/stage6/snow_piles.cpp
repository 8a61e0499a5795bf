/*
 * Builds two blocked passages and opens each when its snow piles have been beaten down. A pile
 * reacts to blows through setAttacked, loses blocks in process, and at its finish clears the
 * Stage6SAVE byte it was given. The bomb controls poll those bytes, play a timed blast, then lower
 * the blocked cells and end. The build functions read the same bytes when the passages are set up,
 * so a finished pile comes back as a short stump that reports to nobody.
 */
#include "scripts/stage6/snow_piles.h"

#include "enemies/snow/snow.h"
#include "engine/files/frames.h"
#include "engine/video/palettes.h"
#include "engine/actors/process_lists.h"
#include "engine/audio/sound_effects.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/stage6/snow_weather.h"
#include "world/effects/pang_effects.h"
#include "world/effects/quake.h"
#include "world/stage_state.h"

namespace {

constexpr int BlockRows = 17;
constexpr int KnockOutTicks = 32;
constexpr int SwayTicks = 200;

struct Cell {
  int x, y;
};

// The first passage's wall.
constexpr Cell kWall[] = {{560, 1496}, {552, 1504}, {544, 1512}, {536, 1520}};
constexpr int WallRaised = 999, WallSunk = 644;

// The second passage's barrier, raised while any of its piles stands, and where each cell ends.
struct BarrierCell {
  int x, y, finalHeight;
};
constexpr BarrierCell kBarrier[] = {
    {760, 1360, 916}, {768, 1360, 916}, {776, 1360, 916}, {784, 1360, 916}, {768, 1352, 916}, {776, 1344, 916},
    {784, 1336, 916}, {792, 1328, 916}, {800, 1328, 916}, {808, 1328, 916}, {816, 1328, 916}, {824, 1328, 916},
    {832, 1328, 916}, {840, 1328, 916}, {848, 1328, 916}, {856, 1328, 916}, {792, 1360, 896}, {800, 1360, 896},
    {808, 1360, 896}, {816, 1360, 896}, {824, 1352, 896}, {832, 1344, 896}, {840, 1336, 896}, {832, 1360, 896},
    {840, 1352, 896}, {848, 1344, 896}, {856, 1336, 896},
};
constexpr int BarrierRaised = 1999;
char barrierType(const BarrierCell& c) { return c.x == 768 && c.y == 1360 ? 3 : 1; }

// byte is the pile's index in Stage6SAVE: nonzero while it still has to be beaten, 0 once it is
// done.
struct PilePlace {
  int x, y, drawX, drawRow, baseHeight, blocks, byte;
};
constexpr PilePlace kFirstPile{1193, 1450, 1193, 1096, 660, 9, 14};
constexpr PilePlace kSecondPiles[] = {
    {879, 1467, 879, 892, 884, 5, 17}, {903, 1380, 903, 796, 884, 7, 18}, {999, 1428, 999, 844, 884, 6, 19}};

Snow_Punch* pileAt(const PilePlace& p, int blocks, char* flag)
{
  return new Snow_Punch(p.x, p.y, p.drawX, p.drawRow, p.baseHeight, blocks, flag);
}

// The second bomb's explosion steps: quake, times sample 17 sounds, bursts at (x, z).
struct Blast {
  // The entry with -1 is played directly when the last pile is done. StateCount starts at 0, so
  // the timed loop cannot match it a second time.
  int counter;
  bool quake;
  int sounds;
  int bursts;
  Cell at[5];
};
constexpr Blast kBlasts[] = {
    {-1, true, 2, 3, {{790, 760}, {775, 800}, {812, 740}}},
    {5, true, 1, 5, {{795, 745}, {765, 775}, {850, 845}, {830, 800}, {800, 780}}},
    {10, true, 3, 3, {{790, 760}, {775, 800}, {822, 740}}},
    {15, true, 2, 4, {{825, 845}, {775, 815}, {850, 800}, {800, 780}}},
    {20, true, 1, 3, {{800, 780}, {830, 760}, {782, 792}}},
    {25, false, 1, 3, {{795, 765}, {775, 779}, {812, 815}}},
    {30, true, 2, 5, {{795, 745}, {765, 775}, {825, 845}, {810, 800}, {800, 780}}},
};

void blast(const Blast& b, int x, int y)
{
  if (b.quake) EffectList.addActor(new EffectQuake(1));
  for (int i = 0; i < b.sounds; ++i) playSoundStereo(17, x, y, 0);
  for (int i = 0; i < b.bursts; ++i) EffectList.addActor(new EffectItemPang(b.at[i].x, 1, b.at[i].y, 604, 7, 2));
}

// The first bomb's quakes after the first, each with sample 17; the counters listed twice sound twice.
constexpr int kBomb1Quakes[] = {20, 27, 30, 34, 38, 50};
constexpr int kBomb1Twice[] = {20, 30, 38};

struct BuriedSnowman {
  int x, y, speedX, speedY, spare, ignored;
  char facing;
};
constexpr BuriedSnowman kBuried[7] = {
    {1092, 1464, 128, 80, 40, 3, 0}, {1269, 1448, 192, 124, 40, 3, 1}, {1368, 1464, 100, 64, 40, 3, 1},
    {991, 1504, 140, 90, 40, 3, 0},  {1202, 1589, 110, 100, 40, 3, 1}, {1390, 1536, 170, 70, 40, 3, 0},
    {638, 1505, 170, 70, 40, 3, 0},
};
constexpr char BreakOut = 102;

}  // namespace

Snow_Punch::Snow_Punch(int x, int y, int drawX, int drawRow, int baseHeight, int blocks, char* doneFlag)
    : DrawX(drawX), DrawRow(drawRow), Blocks(static_cast<char>(blocks)), TopLook(blocks == 2 ? 2 : 1), DoneFlag(doneFlag)
{
  X = x;
  Y = y;
  State = Rest;
  BodyHeight = 40;
  HalfWidth = 25;
  Depth = 5;
  FloorHeight = baseHeight;
  HittableBy1 = HittableBy2 = 1;
}

void Snow_Punch::setState(char state)
{
  State = state;
  StateCount = 0;
}

// Remembers both flags so that setAttacked can tell which one a blow has changed since.
void Snow_Punch::record()
{
  Seen1 = HittableBy1;
  Seen2 = HittableBy2;
}

void Snow_Punch::rearm(char value)
{
  HittableBy1 = HittableBy2 = value;
  record();
}

// Finds the striker by the flag that went from 1 to 0 since the last record. If hero 1's flag was
// already 0 and hero 2's was recorded as 1 and is now 0, the first test fails and the second names
// hero 2. Hero 1 wins when both changed.
char Snow_Punch::setAttacked(char, char, char facing)
{
  playSoundStereo(68, X, Y, 0);
  int attacker = 0;
  if (Seen1 == 1 && HittableBy1 == 0)
    attacker = 1;
  else if (Seen2 == 1 && HittableBy2 == 0)
    attacker = 2;
  // A blow that re-arms its targets and strikes in the same tick (the second blow of a double
  // finisher) leaves its flag at 0 as it was: the first cleared flag names the striker then.
  else if (HittableBy1 == 0)
    attacker = 1;
  else if (HittableBy2 == 0)
    attacker = 2;
  const ScriptHero h = hero(attacker);
  // With no striker to be found, both flags are cleared and recorded, and the pile keeps its
  // state.
  if (h.object == nullptr) {
    rearm(0);
    return 0;
  }
  record();
  Flip = facing;
  // State 10 knocks out a block only above two, so a pile of 9 needs seven such blows to reach its
  // last two. Then state 21 finishes it, once: TopLook becomes 2 and blocks a second Finish. Other
  // blows just make it sway.
  if (h.object->CurState == 10)
    setState(Blocks > 2 ? KnockOut : Sway);
  else if (Blocks == 2 && h.object->CurState == 21 && TopLook == 1) {
    setState(Finish);
    TopLook = 2;
  } else {
    setState(Sway);
  }
  return 0;
}

char Snow_Punch::process()
{
  // A hero re-arms its own flag when it starts a swing; the pile must see that to tell who
  // strikes next.
  switch (State) {
    case Rest:
      // Both flags come back on the third tick of rest, counted from 0. After a sway the count
      // starts at 1, so they return a tick sooner.
      if (StateCount == 2) rearm(1);
      ++StateCount;
      break;
    case Sway: {
      if (StateCount == SwayTicks) {
        setState(Rest);
        StateCount = 1;
        break;
      }
      // A new blow can cut a sway short, so leftover offsets are cleared before they add up.
      if (StateCount == 0)
        for (int& s : SwayOffset) s = 0;
      if (StateCount % 60 == 0) playSoundStereo(69, X, Y, 0);
      const int range = StateCount / 40;
      // Five swings of 40 ticks with a at 60, 50, 40, 30, 20. Twenty steps out and twenty back
      // cancel, so each swing ends at 0 and SwaySign can change sides without a jump.
      const int a = 60 - 10 * range;
      SwaySign = range % 2 == 0 ? 1 : 0;
      const int step = StateCount % 40 < 20 ? a : -a;
      // The step grows with height: block 0 stays put, while block 8 peaks at 20 * 60 * 8 = 9600,
      // or 37 pixels. Ten offsets cover the tallest pile, which has 9 blocks.
      for (int i = 0; i < 10; ++i) SwayOffset[i] += step * i;
      ++StateCount;
      break;
    }
    case KnockOut:
      // Held at 0 on every tick of the knock-out, even if a hero re-arms a flag by swinging.
      HittableBy1 = HittableBy2 = 0;
      if (++StateCount > KnockOutTicks) {
        --Blocks;
        setState(Rest);
      }
      break;
    case Finish:
      // A pile built already finished has no flag, hence the null test.
      if (DoneFlag != nullptr) *DoneFlag = 0;
      setState(Rest);
      break;
  }
  record();
  return 1;
}

void Snow_Punch::show()
{
  putSprite(DrawX - 15, DrawRow - 2, 4, 247 + (StateCount & 1));
  const int top = Blocks - 1;
  auto frameOf = [&](int k, int topBlock) { return k == topBlock ? TopLook : 0; };
  switch (State) {
    case Sway: {
      // The first swing goes the way the blow pushed: right with Flip 0, left otherwise, as with a
      // knocked-out block.
      const int s = (SwaySign != 0) != (Flip != 0) ? 1 : -1;
      for (int k = 0; k < Blocks; ++k)
        showBackFrame(DrawX + s * (SwayOffset[k] / 256), DrawRow - BlockRows * k + (SwayOffset[k] / 5) / 256, frameOf(k, top));
      break;
    }
    case KnockOut: {
      const int t = StateCount;
      // Block 1 is the one that flies out. The blocks above sink a row a tick; at 17, one
      // BlockRows, they sit exactly where the other branch draws the shortened pile, though Blocks
      // itself drops only when the state ends.
      if (t < 17) {
        // The blocks above the knocked-out one settle into its gap.
        showBackFrame(DrawX, DrawRow, frameOf(0, top));
        for (int k = 2; k < Blocks; ++k) showBackFrame(DrawX, DrawRow - BlockRows * k + t, frameOf(k, top));
      } else {
        for (int k = 0; k <= Blocks - 2; ++k) showBackFrame(DrawX, DrawRow - BlockRows * k, frameOf(k, Blocks - 2));
      }
      // Skipping every third tick makes the flying block flicker. It covers 9 pixels a tick up to
      // 90, then 6 a tick while it falls a row every two ticks: at t 20 it is 150 away and 5 rows
      // down.
      if (t % 3 != 0) {
        const int away = t <= 10 ? 9 * t : 9 * t - 3 * (t - 10);
        const int row = t <= 10 ? DrawRow - BlockRows : DrawRow - BlockRows + (t - 10) / 2;
        showBackFrame(Flip != 0 ? DrawX - away : DrawX + away, row, 0);
      }
      break;
    }
    default:
      for (int k = 0; k < Blocks; ++k) showBackFrame(DrawX, DrawRow - BlockRows * k, frameOf(k, top));
      break;
  }
}

ControlEvent6_SnowBomb1::ControlEvent6_SnowBomb1()
{
  X = 452;
  Y = 1;
  BackList.addActor(pileAt(kFirstPile, kFirstPile.blocks, &Stage6SAVE[kFirstPile.byte]));
  for (const Cell& c : kWall) changeBlockZHeight(c.x, c.y, WallRaised, 1);
}

char ControlEvent6_SnowBomb1::process()
{
  switch (State) {
    case 0:
      // The pile clears this byte through its flag pointer; until then only the wall art is shown.
      if (Stage6SAVE[kFirstPile.byte] != 0) return 1;
      EffectList.addActor(new EffectQuake(1));
      playSoundStereo(17, X, Y, 0);
      State = 1;
      StateCount = 0;
      return 1;
    case 1: {
      const int c = StateCount;
      for (int q : kBomb1Quakes) {
        if (c != q) continue;
        EffectList.addActor(new EffectQuake(1));
        playSoundStereo(17, X, Y, 0);
        for (int twice : kBomb1Twice)
          if (c == twice) playSoundStereo(17, X, Y, 0);
      }
      // The flash climbs from 0 to 96, starts down from 100 at count 25 and ends on 4 at count 49.
      if (c < 25)
        fadeInOutWhite(4 * c);
      else if (c < 50)
        fadeInOutWhite(100 - 4 * (c - 25));
      if (c == 50) {
        WeatherByControl = 2;
        State = 2;
      }
      ++StateCount;
      return 1;
    }
    default:
      // Runs on the tick after count 50. Returning 0 also ends the wall's sprites, so the picture
      // and the obstacle go together.
      for (const Cell& c : kWall) changeBlockZHeight(c.x, c.y, WallSunk, 1);
      // The flash went over the whole palette, the heroes' body colours included.
      for (int n = 1; n <= 2; ++n) {
        const ScriptHero h = hero(n);
        if (h.isLive() && h.object->HeatFunc != nullptr) h.object->HeatFunc(h.object->Heat);
      }
      return 0;
  }
}

void ControlEvent6_SnowBomb1::show()
{
  for (int i = 0; i < 3; ++i) {
    const int x = i == 0 ? 452 : i == 1 ? 502 : 547;
    putSprite(x, 1093, 14, 5 + i);
    putSprite(x, 1147, 14, 8 + i);
  }
}

ControlEvent6_SnowBomb2::ControlEvent6_SnowBomb2()
{
  X = 879;
  Y = 1;
  // Just the unfinished piles are placed here; buildSecondPassage places the finished ones, so
  // each place gets one pile.
  for (const PilePlace& p : kSecondPiles)
    if (Stage6SAVE[p.byte] != 0) BackList.addActor(pileAt(p, p.blocks, &Stage6SAVE[p.byte]));
  for (const BarrierCell& c : kBarrier) changeBlockZHeight(c.x, c.y, BarrierRaised, barrierType(c));
}

char ControlEvent6_SnowBomb2::process()
{
  switch (State) {
    case 0:
      for (const PilePlace& p : kSecondPiles)
        if (Stage6SAVE[p.byte] != 0) return 1;
      blast(kBlasts[0], X, Y);
      State = 1;
      StateCount = 0;
      return 1;
    case 1:
      for (const Blast& b : kBlasts)
        if (b.counter == StateCount) blast(b, X, Y);
      // The last blast is at 30; the state changes at 31 and the barrier drops a tick later.
      if (StateCount > 30) State = 2;
      ++StateCount;
      return 1;
    default:
      // The type passed here must match the one used when raising, which barrierType ensures for
      // the odd cell at 768, 1360.
      for (const BarrierCell& c : kBarrier) changeBlockZHeight(c.x, c.y, c.finalHeight, barrierType(c));
      return 0;
  }
}

void ControlEvent6_SnowBomb2::show()
{
  for (int i = 0; i < 2; ++i) {
    const int x = i == 0 ? 759 : 817;
    putSprite(x, 692, 14, 62 + i);
    putSprite(x, 742, 14, 64 + i);
  }
}

Stage6Control3::Stage6Control3()
{
  for (int i = 0; i < 7; ++i) {
    const BuriedSnowman& b = kBuried[i];
    Buried[i] = new Snow(b.x, b.y, b.speedX, b.speedY, b.spare, b.ignored, 0, b.facing, 1);
    EnemyList.addActor(Buried[i]);
  }
}

// Waits for the same byte as the first bomb, not for the wall, so the snowmen are told to break
// out while the blast is still going on.
char Stage6Control3::process()
{
  if (Stage6SAVE[kFirstPile.byte] != 0) return 1;
  for (Snow* s : Buried)
    for (Realactor* e = EnemyList.head; e != nullptr; e = e->next)
      if (e == s && dynamic_cast<Snow*>(e) != nullptr) s->NextState = BreakOut;
  return 0;
}

// With the pile done, neither control is made: the wall is not raised and no snowmen are buried.
void buildFirstPassage()
{
  if (Stage6SAVE[kFirstPile.byte] == 0) {
    BackList.addActor(pileAt(kFirstPile, 2, nullptr));
  } else {
    EffectList.addActor(new ControlEvent6_SnowBomb1);
    ControlList.addControl(new Stage6Control3);
  }
}

// Handles a half-finished passage: with byte 17 at 0 and the other two set, one stump is placed
// here and the event adds the remaining two piles and the barrier.
void buildSecondPassage()
{
  bool pending = false;
  for (const PilePlace& p : kSecondPiles) {
    if (Stage6SAVE[p.byte] == 0)
      BackList.addActor(pileAt(p, 2, nullptr));
    else
      pending = true;
  }
  if (pending) EffectList.addActor(new ControlEvent6_SnowBomb2);
}
