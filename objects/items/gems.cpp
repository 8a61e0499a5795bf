/*
 * Runs the gem and the extra-life figure, each a state machine stepped by process and drawn by
 * show. A gem dropped from a height falls (15), bounces (17) and settles (18) before it lies (11);
 * one placed on the floor lies at once. Left alone it shakes (6) and breaks (12); picked (13), it
 * rises and then gives its gift, or turns into a shower (16) that adds new gems to ItemList. The
 * figure walks between two shows until its own state 13 adds the life.
 */
#include "objects/items/gems.h"

#include <algorithm>

#include "engine/files/frames.h"
#include "engine/actors/process_lists.h"
#include "engine/files/sprites.h"
#include "engine/maps/zmap.h"
#include "heroes/player.h"
#include "world/effects/bursts.h"

namespace {

constexpr int kShowerValue = 5;
// Must exceed the largest tick among the cells, now 98, or the late gems would never drop.
constexpr int kShowerTicks = 100;

// The shower's cells: cell (i, j) drops its gem on tick `tick`.
struct ShowerCell {
  int i, j, tick;
};
constexpr ShowerCell kShowerCells[17] = {
    {0, 2, 20}, {0, 3, 54}, {1, 1, 2},  {1, 4, 83}, {2, 2, 12}, {2, 3, 63}, {3, 0, 40}, {3, 4, 32}, {4, 1, 98},
    {4, 2, 72}, {4, 3, 7},  {5, 4, 69}, {6, 0, 10}, {6, 2, 84}, {6, 3, 20}, {7, 1, 8},  {7, 2, 53}};

// What a picked gem gives, by value index 0 to 4: gems and energy.
struct GemGift {
  int gems, energy;
};
// The constructor never sets Value 3, so that row only keeps the index aligned. Value 5 has no
// row: a shower gem goes to state 16 and does not reach give.
constexpr GemGift kGemGifts[5] = {{1, 3}, {2, 4}, {3, 5}, {0, 0}, {4, 6}};

}  // namespace

// Climbs one unit every 4 steps, holds 21 for i = 36 to 43, and comes down from 20 at i = 44 to 12
// at i = 79. Callers reduce the count modulo 80 to stay in range.
int gemHover(int i) { return i < 44 ? 12 + std::min(i / 4, 9) : 12 + (79 - i) / 4; }

Gem::Gem(int x, int y, int z, int type)
{
  X = x;
  Y = y;
  kind = 1;
  // Value picks both the block of ten sprites in spin and the row of kGemGifts, so it is not
  // simply the type less one: type 4 becomes 4.
  switch (type) {
    case 2: Value = 1; break;
    case 3: Value = 2; break;
    case 4: Value = 4; break;
    case 10: Value = kShowerValue; break;
    default: Value = 0; break;  // one gem, whatever else the type says
  }
  FloorHeight = getZHeight(x, y);
  // A z of 0 stands for "on the floor"; any other z is the height the gem drops from.
  if (z == 0) {
    Z = FloorHeight;
    CurState = 11;
  } else {
    Z = z;
    CurState = 15;
  }
  spin();
}

void Gem::spin()
{
  const int c = StateCount % 80;
  // Ten frames of 8 ticks for each Value: Value 2 at c = 35 gives 319 + 4 + 20 = 343.
  CurFrame = 319 + c / 8 + 10 * Value;
  // The band follows the hover: 0 near the floor, 1 on the way up and down, and 2 for c = 32 to
  // 47, around the highest point.
  const int band = c < 16 || c >= 64 ? 0 : (c < 32 || c >= 48 ? 1 : 2);
  ShadowSprite = 263 + 2 * band + (StateCount & 1);
  ShadowDX = band + (StateCount & 1);
}

char Gem::process()
{
  // Comes before the switch because state 6 shifts the shadow values spin has just set. State 12
  // picks its own frames and state 16 is not drawn.
  if (CurState != 16 && CurState != 12)
    spin();
  switch (CurState) {
    case 15:  // falling
      Lift = 5;
      Z -= Speed;
      // Speed grows by 2 a tick, so from 12 above the floor the gem moves 0, 2, 4 and 6, lands,
      // and starts its bounce with 6 / 2 = 3.
      if (FloorHeight >= Z) {
        Z = FloorHeight;
        CurState = 17;
        StateCount = 0;
        Phase = 0;
        Speed /= 2;
      } else {
        Speed += 2;
      }
      break;
    case 17:  // bouncing
      Lift = 5;
      // Rising, Speed counts down to 0 and the phase turns odd; falling, it counts up again from
      // 0. A gem still on the floor with no Speed left has finished bouncing.
      if (Phase % 2 == 0) {
        Z += Speed;
        if (Speed > 0)
          --Speed;
        else if (FloorHeight >= Z)
          CurState = 18;
        else
          ++Phase;
      } else {
        Z -= Speed;
        if (FloorHeight >= Z) {
          if (Speed == 0) {
            CurState = 18;
          } else {
            Z = FloorHeight;
            ++Phase;
            // The division comes first and rounds down: landing at 12 leaves 8, at 9 leaves 4, at
            // 2 leaves 0, so the bounces die out.
            Speed = Speed > 4 ? Speed / 5 * 4 : Speed - 2;
          }
        } else {
          ++Speed;
        }
      }
      break;
    case 18:  // settling: the gem lifts into its hover
      if (StateCount > 20 && StateCount % (Lift < 10 ? 8 : 4) == 0)
        ++Lift;
      // 12 is also gemHover(0), so clearing StateCount starts the hover at the height already
      // reached, without a jump. It starts the lying time as well.
      if (Lift >= 12) {
        CurState = 11;
        StateCount = 0;
      }
      break;
    case 11:  // lying
      Lift = gemHover(StateCount % 80);
      // StateCount serves as lying time and spin position. At 601 the position is 41 and Lift is
      // 21, the height the breaking frames build on.
      if (StateCount > kGemLieFrames) {
        CurState = 6;
        StateTime = 0;
      }
      break;
    case 6:  // shaking before it breaks; still to be had
      if (StateTime >= kGemShakeTicks) {
        CurState = 12;
        StateTime = 0;
        Shaking = 0;
        break;
      }
      Shaking = 1;
      BodyDX = (StateCount & 1) != 0 ? 1 : -1;
      ShadowDX += BodyDX;
      ShadowSprite += BodyDX;
      ++StateTime;
      break;
    case 12: {  // breaking
      const int t = StateTime;
      if (t > 22)
        return 0;
      // Sprite 414 for the first 4 ticks, then 389 to 393: t = 22 gives 388 + 5.
      CurFrame = t < 4 ? 414 : 388 + t / 4;
      BodyDX = t < 8 ? -5 : (t < 16 ? -8 : (t < 20 ? -4 : -5));
      Lift = 21 + (t < 4 ? 5 : (t >= 8 && t < 16 ? -1 : 0));
      ShadowSprite = (t & 1) != 0 ? 267 : 268;
      // show adds BodyDX to the shadow as well, so it is taken off here to keep the shadow in
      // place while the body's offset jumps.
      ShadowDX = ((t & 1) != 0 ? 2 : 3) - BodyDX;
      ++StateTime;
      break;
    }
    case 13:  // picked: rises away, then gives
      Lift = gemHover(StateCount % 80);
      --Y;
      // Counts 0 to 7 only rise; the gift comes on the ninth step, if StateTime was 0 at the pick.
      if (StateTime <= 7) {
        ++StateTime;
        break;
      }
      if (Value == kShowerValue) {
        CurState = 16;
        StateTime = 0;
        break;
      }
      give();
      return 0;
    case 16:
      if (shower() == 0)
        return 0;
      break;
    default:
      break;
  }
  return endFrame();
}

void Gem::give()
{
  Player* hero = pickerHero();
  if (hero == nullptr)
    return;
  // Added rather than assigned, so several gifts pile up with changes the status bar has not yet
  // worked off. With no hero to take it, the gem goes without giving anything.
  hero->Gems += kGemGifts[Value].gems;
  hero->HP += kGemGifts[Value].energy;
  hero->HeatDelta -= 10;
}

// The shower cools hero 1 while it rains, whoever picked it.
char Gem::shower()
{
  const int t = StateTime;
  if (t >= kShowerTicks)
    return 0;
  if (CPUIsLive != 0 && PlayerCPUPTR != nullptr)
    PlayerCPUPTR->HeatDelta -= 10;
  for (const ShowerCell& cell : kShowerCells) {
    // Cell (2, 3) drops its gem at X - 42, Y + 16, and 5 % 2 + 1 makes it type 2, worth two gems.
    // Two cells share tick 20, so the loop must not stop at the first match.
    if (cell.tick == t)
      ItemList.addActor(new Gem(X - 50 + 16 * cell.i - 8 * cell.j, Y - 32 + 16 * cell.j, Z + 200, (cell.i + cell.j) % 2 + 1));
  }
  ++StateTime;
  return 1;
}

void Gem::show()
{
  if (CurState == 16)
    return;
  // Placed by FloorHeight, not Z, so the shadow stays on the ground while the gem is in the air;
  // drawn first, to lie under it.
  putSprite(X + BodyDX + ShadowDX - 1, Y - FloorHeight + BaseHeight, 4, ShadowSprite);
  showItemFrame(X + BodyDX, row(Lift), CurFrame);
}

// ---- Extra-life figure -----------------------------------------------------------------------

ItemBonus::ItemBonus(int x, int y, int z, int amount, char* flag) : Amount(amount), Flag(flag)
{
  X = x;
  Y = y;
  kind = 22;
  CurFrame = 12;
  FloorHeight = getZHeight(x, y);
  // On the floor the figure walks at once and gets an EffectItem; given a height it starts in
  // state 5, which sets it on the floor in its first step instead of letting it fall.
  if (z == 0) {
    Z = FloorHeight;
    CurState = 2;
    EffectList.addActor(new EffectItem(x - 4, y, row(17)));
  } else {
    Z = z;
    CurState = 5;
  }
}

// The tables are read modulo their length (the walk's t runs far past 17 entries, the happy
// show's past 12) and the event table is held at its last entry, so the figure never reads
// outside them; every index inside them is the same as before.
char ItemBonus::process()
{
  const int normal = (T / 4) % 17;
  const int happy = (T / 4) % 12;
  const int event = std::min(T / 4, 61);
  switch (CurState) {
    case 5:
      CurFrame = 12 + normal;
      FigDX = -1;
      FigDY = SD_Movy11NORMAL[normal];
      Z = getZHeight(X, Y);
      CurState = 2;
      NextShow = 5;
      T = 0;
      break;
    case 2:  // walking in place
      CurFrame = 12 + normal;
      FigDX = -1;
      FigDY = SD_Movy11NORMAL[normal];
      if ((StateCount & 255) == 0) {
        T = 0;
        // NextShow holds the show that ran last: after 3 comes 4, and after 4, or the 5 set by
        // state 5, comes 3, so the two alternate.
        CurState = NextShow == 3 ? 4 : 3;
      } else {
        ++T;
      }
      break;
    case 3:
      CurFrame = SD_Act11HAPPY[happy];
      FigDX = SD_Movx11HAPPY[happy];
      FigDY = SD_Movy11HAPPY[happy];
      // T runs from 0 to 95, which plays the 12 entries twice at 4 ticks each.
      if (T > 94) {
        CurState = 2;
        NextShow = 3;
        T = 0;
      } else {
        ++T;
      }
      break;
    case 4:
      CurFrame = SD_Act11EVENT1[event];
      FigDX = FigDY = 0;
      if (T > 246) {
        CurState = 2;
        NextShow = 4;
        StateCount = 0;
      } else {
        ++T;
      }
      break;
    case 13:
      CurFrame = SD_Act11EVENT1[event];
      if (StateTime > 7) {
        if (Player* hero = pickerHero())
          ++*hero->constants().lives;
        // Cleared even when no hero takes the life. Flag may be null; otherwise the char it points
        // to must outlive the figure.
        if (Flag != nullptr)
          *Flag = 0;
        return 0;
      }
      ++StateTime;
      ++T;
      break;
    default:
      break;
  }
  return endFrame();
}

void ItemBonus::show()
{
  const int odd = StateCount & 1;
  putSprite(X + 5 + odd, row(), 4, 263 + odd);
  putSprite(X + FigDX, Y - 18 + FigDY - Z + BaseHeight, 2, CurFrame);
  showItemAmount(X, row(), Amount);
}
