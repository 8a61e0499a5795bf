/*
 * Runs a fight inside a six-sided electric fence: posts rise around the area, the sides flash in
 * turn as a test, four waves of four enemies follow, and the posts sink when the last wave is
 * done. Control2Stage2::process() moves the phases on with one Clock and in each tick but the
 * final one applies the fence to heroes and enemies. Both fence methods ask sideAt() which side
 * was crossed: 1 is the top, 2 and 3 the right, 4 the bottom, 5 and 6 the left, and 0 means
 * inside. The same numbers index the table of flashes.
 */
#include "scripts/stage2/gauntlet.h"

#include "enemies/drifters/diod.h"
#include "enemies/soldiers/disc1.h"
#include "enemies/soldiers/trans1.h"
#include "enemies/soldiers/stander1.h"
#include "engine/files/frames.h"
#include "engine/video/screen.h"
#include "engine/files/sprites.h"
#include "scripts/kit/script_heroes.h"
#include "scripts/kit/script_slots.h"
#include "world/effects/signs.h"
#include "objects/machines/respawner.h"
#include "world/stage_state.h"

namespace {

struct Point {
  int x, y;
};
// Where the four watched enemies come in, slot A to D.
constexpr Point SpawnPoints[4] = {{638, 938}, {699, 938}, {623, 977}, {716, 977}};

struct Post {
  int x, y, screenRow;
};
// In each entry screenRow is y less 503, for example 929 and 426; a post that is moved needs both
// changed.
constexpr Post Posts[6] = {{624, 929, 426}, {718, 929, 426}, {784, 955, 452},
                           {743, 996, 493}, {599, 996, 493}, {558, 955, 452}};

struct Flash {
  int x, sortRow, screenRow, firstSprite;
};
// Indexed by side, so the empty entry 0 only fills the place of "inside".
constexpr Flash Flashes[7] = {{},
                              {629, 700, 384, 220},
                              {723, 700, 384, 228},
                              {747, 996, 411, 236},
                              {604, 996, 450, 244},
                              {560, 996, 411, 252},
                              {563, 700, 384, 260}};

constexpr int Top = 1, Bottom = 4;
constexpr int Push = 2 * 256;  // two pixels in 8.8

bool sideIsLeft(int side) { return side == 5 || side == 6; }

}  // namespace

void flashFenceSide(int side)
{
  // Side 0 ends here, which lets fenceHeroes() pass its two bytes on without a test, and the index
  // stays within the table.
  if (side < 1 || side > 6) return;
  const Flash& f = Flashes[side];
  EffectList.addActor(new EffectElecWall(f.x, f.sortRow, f.screenRow, f.firstSprite, 7));
}

// ---- The posts ----------------------------------------------------------------------------------

ElectricBar::ElectricBar(int x, int y, int screenRow) : ScreenRow(screenRow)
{
  X = x;
  Y = y;
  CurFrame = 2629;
}

char ElectricBar::process()
{
  // An order replaces whatever state the post is in and restarts the count, since the frames below
  // are worked out from StateCount. It is cleared so that it is taken only once.
  if (Command != 0) {
    StateCount = 0;
    State = Command;
    Command = 0;
  }
  switch (State) {
    case BAR_RISING:
      CurFrame = 2630 + (StateCount / 4) % 11;
      // At count 43 the frame is 2630 + 10 = 2640, the frame with which the live loop begins, so
      // the change does not jump.
      if (StateCount > 42) {
        State = BAR_LIVE;
        StateCount = 0;
      }
      break;
    case BAR_LIVE:
      CurFrame = 2640 + (StateCount / 4) % 13;
      break;
    case BAR_SINKING:
      CurFrame = 2641 - (StateCount / 4) % 12;
      // Count 47 gives 2641 - 11 = 2630, the lowest frame; the post ends there.
      if (StateCount > 46) return 0;
      break;
    default:
      break;
  }
  ++StateCount;
  return 1;
}

void ElectricBar::show() { showBackFrame(X, ScreenRow, CurFrame); }

ElectricBarShadow::ElectricBarShadow()
{
  X = 1;
  Y = 100;
}

void ElectricBarShadow::show()
{
  // The third number is a sprite here, not a screen row; Post is only borrowed for its three
  // fields.
  constexpr Post Shadows[6] = {{626, 420, 193}, {720, 420, 194}, {786, 446, 195},
                               {745, 486, 196}, {601, 486, 197}, {560, 446, 198}};
  for (const Post& s : Shadows) putSprite(s.x, s.y, 14, s.screenRow);
}

// ---- The fight ----------------------------------------------------------------------------------

Control2Stage2::Control2Stage2(int slotA, int slotB, int slotC, int slotD)
    : SlotA(slotA), SlotB(slotB), SlotC(slotC), SlotD(slotD)
{
  for (int slot : {slotA, slotB, slotC, slotD})
    if (ENEMYINFO* info = enemyInfoSlot(slot)) info->alive = 0;
  for (int i = 0; i < 6; ++i) {
    Bars[i] = new ElectricBar(Posts[i].x, Posts[i].y, Posts[i].screenRow);
    EffectList.addActor(Bars[i]);
  }
  Shadow = new ElectricBarShadow;
  EffectList.addActor(Shadow);
}

// Top and bottom are decided first, so a point beyond a corner counts as one of these whatever its
// x. Between them the depth picks one of five bands: the upper two belong to sides 6 and 2, the
// lower three to 5 and 3. A band holds its upper limit but not its lower one, and an x exactly on
// its left or right edge is still inside. FenceY has to rise from entry to entry.
int Control2Stage2::sideAt(int x, int d) const
{
  if (d <= FenceY[0]) return Top;
  if (d >= FenceY[5]) return Bottom;
  for (int k = 0; k < 5; ++k) {
    if (d < FenceY[k] || d >= FenceY[k + 1]) continue;
    if (x < Band[k].left) return k < 2 ? 6 : 5;
    if (x > Band[k].right) return k < 2 ? 2 : 3;
    return 0;
  }
  return 0;
}

void Control2Stage2::warnings() const
{
  for (const Point& p : SpawnPoints) showRespawnWarning(p.x, p.y);
}

// Picks the wave by the current Phase, so it has to be called before Phase is increased. Each case
// must fill all four places, as the loop at the end adds them without a test.
void Control2Stage2::sendWave()
{
  const int slots[4] = {SlotA, SlotB, SlotC, SlotD};
  const Point* p = SpawnPoints;
  Realactor* wave[4] = {};
  switch (Phase) {
    case GAUNTLET_WAVE1:
      wave[0] = new Disc1(p[0].x, p[0].y, 100, 40, 40, 1, slots[0]);
      wave[1] = new Disc1(p[1].x, p[1].y, 140, 35, 40, 1, slots[1]);
      wave[2] = new Disc1(p[2].x, p[2].y, 160, 60, 40, 1, slots[2]);
      wave[3] = new Disc1(p[3].x, p[3].y, 120, 45, 40, 1, slots[3]);
      break;
    case GAUNTLET_WAVE2:
      wave[0] = new Stander1(p[0].x, p[0].y, 180, 60, 40, 1, slots[0], 0);
      wave[1] = new Stander1(p[1].x, p[1].y, 140, 35, 40, 1, slots[1], 0);
      wave[2] = new Stander1(p[2].x, p[2].y, 160, 70, 40, 1, slots[2], 0);
      wave[3] = new Stander1(p[3].x, p[3].y, 200, 50, 40, 1, slots[3], 0);
      break;
    case GAUNTLET_WAVE3:
      wave[0] = new Trans1(p[0].x, p[0].y, 900, 1200, 1, 1, 40, 2, slots[0], 0, 0, 0);
      wave[1] = new Trans1(p[1].x, p[1].y, 900, 1200, 2, 3, 40, 2, slots[1], 0, 0, 0);
      wave[2] = new Trans1(p[2].x, p[2].y, 900, 1200, 1, 2, 40, 2, slots[2], 0, 0, 0);
      wave[3] = new Trans1(p[3].x, p[3].y, 900, 1200, 2, 1, 40, 2, slots[3], 0, 0, 0);
      break;
    default:
      wave[0] = new Disc1(p[0].x, p[0].y, 180, 60, 40, 1, slots[0]);
      wave[1] = new Stander1(p[1].x, p[1].y, 140, 35, 40, 1, slots[1], 0);
      wave[2] = new Stander1(p[2].x, p[2].y, 160, 60, 40, 1, slots[2], 0);
      wave[3] = new Trans1(p[3].x, p[3].y, 900, 1200, 2, 1, 40, 2, slots[3], 0, 0, 0);
      break;
  }
  for (int i = 0; i < 4; ++i) {
    EnemyList.addActor(wave[i]);
    // A reserved slot reads alive, so done() cannot take the new wave for beaten before it has
    // come in.
    reserve(slots[i]);
  }
}

char Control2Stage2::process()
{
  // Taken before the switch, so the view is still held in the tick in which the last wave ends.
  // This and ++Phase below rely on the wave phases and GAUNTLET_LAST having consecutive values.
  const bool holdView = Phase >= GAUNTLET_WAVE1 && Phase <= GAUNTLET_LAST;
  switch (Phase) {
    case GAUNTLET_IDLE:
      // Nothing here leaves the idle phase; Phase has to be set from elsewhere. The fence below
      // works all the same.
      break;
    case GAUNTLET_TEST:
      // Clock 30, 35 and so on to 55 flash sides 1 to 6: at 40 it is 10 / 5 + 1 = 3.
      if (Clock >= 30 && Clock <= 55 && Clock % 5 == 0) flashFenceSide((Clock - 30) / 5 + 1);
      if (Clock > 90) {
        Phase = GAUNTLET_WAVE1;
        Clock = 0;
      }
      ++Clock;
      break;
    case GAUNTLET_WAVE1:
    case GAUNTLET_WAVE2:
    case GAUNTLET_WAVE3:
    case GAUNTLET_WAVE4: {
      // The first wave comes on its own time; each later one once the last is done.
      const bool first = Phase == GAUNTLET_WAVE1;
      // Clock stays at 0 while the previous wave is alive, so the pause is counted from its end.
      // The break leaves only the switch, and the fence still runs.
      if (!first && !done({SlotA, SlotB, SlotC, SlotD})) break;
      ++Clock;
      // The warning comes 26 ticks before the enemies in both cases: 125 and 151, or 175 and 201.
      if (Clock == (first ? 125 : 175)) warnings();
      if (Clock > (first ? 150 : 200)) {
        sendWave();
        ++Phase;
        Clock = 0;
      }
      break;
    }
    case GAUNTLET_LAST:
      if (done({SlotA, SlotB, SlotC, SlotD})) {
        for (ElectricBar* bar : Bars)
          if (ElectricBar* live = listedAs<ElectricBar>(EffectList, bar)) live->Command = ElectricBar::BAR_SINKING;
        if (ElectricBarShadow* shadow = listedAs<ElectricBarShadow>(EffectList, Shadow)) shadow->Done = 1;
        Phase = GAUNTLET_END;
      }
      break;
    default:
      Stage2SAVE[40] = 0;
      // The four respawners stand on the same points as SpawnPoints A to D.
      ControlList.addControl(new ControlDiod(638, 938, 0, 0, 0, 14475));
      ControlList.addControl(new ControlDiod(699, 938, 0, 0, 1, 14485));
      ControlList.addControl(new ControlDiod(623, 977, 0, 0, 2, 14495));
      ControlList.addControl(new ControlDiod(716, 977, 0, 0, 3, 14505));
      return 0;
  }
  if (holdView) {
    ViewX = 510;
    ViewY = 340;
  }
  fenceHeroes();
  fenceEnemies();
  return 1;
}

void Control2Stage2::fenceHeroes()
{
  for (int n = 1; n <= 2; ++n) {
    const ScriptHero h = hero(n);
    // State 15 is what a left or right side puts a hero into, so one already thrown back is not
    // hit again on the way.
    if (!h.isLive() || h.object->CurState == 15) continue;
    Player& p = *h.object;
    const int side = sideAt(p.X, p.Y);
    if (side == 0) continue;
    // HP is lowered by each hit and can be below zero, so the sum decides: Energy 3 with HP -2
    // still counts, Energy 2 with HP -2 does not.
    const bool energy = p.Energy + p.HP > 0;
    if (energy) {
      p.EnergyLossFlag = 1;
      p.HP -= 2;
    }
    if (side == Top || side == Bottom) {
      p.Flip = p.X <= 670 ? 1 : 0;
      if (energy) {
        p.CurState = side == Top ? 70 : 69;
        p.StateTime = 0;
      }
      // Outside the energy test, so top and bottom push even a hero without energy back in. This
      // repeats in each tick in which the hero is still beyond the line.
      p.FixedY += side == Top ? Push : -Push;
    } else {
      // A hero without energy is not moved by a side: it stays and the side keeps flashing.
      p.Flip = sideIsLeft(side) ? 1 : 0;
      if (energy) {
        p.CurState = 15;
        p.StateTime = 17;
      }
    }
    (n == 1 ? CPUSide : FANSide) = static_cast<char>(side);
  }
  flashFenceSide(CPUSide);
  CPUSide = 0;
  flashFenceSide(FANSide);
  FANSide = 0;
}

void Control2Stage2::fenceEnemies() const
{
  // The watched slots as a range of numbers, as they were created: 11 to 14.
  for (int slot = SlotA; slot <= SlotD; ++slot) {
    Realactor* e = steer(slot);
    // A hit sets StateTime to 1 below, so the enemy is left alone until its time has passed 5
    // again.
    if (e == nullptr || e->StateTime <= 5) continue;
    const int side = sideAt(e->X, e->Y);
    if (side == 0) continue;
    if (side == Top || side == Bottom) {
      e->Flip = e->X <= 670 ? 1 : 0;
      e->FixedY += side == Top ? Push : -Push;
    } else if (e->Z > 870) {
      // High in the air over the fence it only turns round.
      e->Flip = e->Flip == 0 ? 1 : 0;
      flashFenceSide(side);
      // Skips the push and state 54; top and bottom are tested earlier and take no notice of the
      // height.
      continue;
    } else {
      const bool left = sideIsLeft(side);
      e->Flip = left ? 1 : 0;
      e->FixedX += left ? Push : -Push;
    }
    e->CurState = 54;
    e->StateTime = 1;
    flashFenceSide(side);
  }
}
