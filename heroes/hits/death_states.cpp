// Dying: the body bounces lower and lower and lies still; the fall into a pit; and the placement
// of a hero who comes back. Lives are taken when dying ends, never when the hero is hit.
#include "engine/audio/sound_effects.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/hits/death_debris.h"
#include "heroes/hits/hits.h"
#include "heroes/items/item_select_screen.h"
#include "heroes/moves/hero_moves.h"
#include "world/stage_state.h"

namespace hero_hits {

namespace {

// Runs the states between a hero's death or fall and its return, with CurState naming the next
// step and ActCount timing the current one. startDeathBounce leads through deadBound to dead,
// while a pit leads to deadFall, which takes a life or hands a survivor to the lift. Both ways of
// dying end in takeLife, which goes on to decideDead or leavePlay. decideDead then picks one of
// two entrances from LastAction and the ground at the safe spot.
constexpr HitConstants CPUHits = {{371, 371, 372, 372}, 373, 385, 29, 31, createCPUBounce, 0, 1741, 1750, 2213};
constexpr HitConstants FANHits = {{376, 376, 377, 377}, 378, 390, 30, 32, createFANBounce, 53, 1756, 1765, 2200};

constexpr char Invulnerable = 4;
constexpr char DeadBoundState = 55, DeadState = 56, DecideDeadState = 62, LiftState = 81;
constexpr char EntranceState = 65, EntranceSpecialState = 66;
constexpr int BelowViewRows = 60;

void sample(const Player& hero, int number) { playSoundStereo(number, hero.X, hero.Y, 0); }

// A life taken at the end of dying: back to the placement step, or out of play.
void takeLife(Player& hero)
{
  // The count holds spare lives: going from 1 to 0 still brings the hero back, going from 0 to -1
  // does not.
  int& lives = *hero.constants().lives;
  --lives;
  if (lives >= 0) {
    hero.CurState = DecideDeadState;
    hero.LastAction = EntranceState;
  } else {
    leavePlay(hero);
  }
}

}  // namespace

const HitConstants& hits(const Player& hero) { return hero.heroIndex() == 1 ? CPUHits : FANHits; }

void startDeathBounce(Player& hero)
{
  hero.CurState = DeadBoundState;
  hero.NextState = 0;
  hero.Attribute = Invulnerable;
  hero.setMood(7);
  hero.BoundPower = 8;
  hero.BoundTime = 0;
  hero.BoundFallCount = 0;
  hero.ActCount = 0;
  hero.InAir = 0;
}

void leavePlay(Player& hero)
{
  // takeLife can arrive with the count at -1, so it goes back to 0 here.
  const HeroConstants& c = hero.constants();
  *c.isLive = 0;
  *c.lives = 0;
  hero.changeEnemyCurEnemyPTR();
  if (hero.ItemScreen != nullptr) hero.ItemScreen->setDie(&hero);
  // A hero out of play is no longer run, so its items would never tick to their end.
  hero.ItemTimeList.delList(&hero);
}

void deadBound(Player& hero)
{
  const HitConstants& h = hits(hero);
  int& n = hero.ActCount;
  hero.CurFrame = h.deadBoundFrames[n % 4];
  hero.Attribute = Invulnerable;
  if (n == 0) {
    sample(hero, h.deathSample);
    h.createBounce(&hero);
  }
  hero.MoveX = hero.Flip == 1 ? 128 : -128;
  // BaseHeight + Y - Z is the body's row, so bouncing stops once it is more than 60 rows below the
  // view.
  if (hero.BoundPower >= 2 && BaseHeight + hero.Y - hero.Z <= ViewY + SCRHeight + BelowViewRows) {
    hero.BoundSpeed = hero.BoundPower - hero.BoundTime;
    int probe = getZHeight(asr8(hero.FixedX + hero.MoveX), hero.Y);
    if (probe > hero.Z) {
      // A wall: the body stops drifting and turns.
      hero.MoveX = 0;
      hero.Flip = hero.Flip == 1 ? 0 : 1;
      // Landing is measured against the floor under the body, not the top of the wall.
      probe = getZHeight(hero.X, hero.Y);
    }
    hero.FloorProbe[2] = static_cast<unsigned short>(probe);
    hero.Z += hero.BoundSpeed;
    if (hero.BoundSpeed < 0) {
      ++hero.BoundFallCount;
      if (probe >= hero.Z) {
        hero.BoundTime = 0;
        hero.Z = probe;
        hero.BoundPower = hero.BoundFallCount;
        hero.BoundFallCount = 0;
      }
    }
    // This also runs on the landing tick, so the next bounce starts one slower than BoundPower. On
    // level ground the first rises 8 + 7 + ... + 1 = 36 and falls for 8 ticks; BoundPower is 8
    // again, but the next speed is 8 - 1 = 7 and the peak 28.
    ++hero.BoundTime;
    ++n;
    // A drop to lower ground lengthens the fall and raises BoundPower again, so the tick limit
    // guarantees an end.
    if (n <= 200) return;
  }
  hero.MoveX = 0;
  hero.CurState = DeadState;
  n = 0;
}

void dead(Player& hero)
{
  const HitConstants& h = hits(hero);
  int& n = hero.ActCount;
  hero.CurFrame = n <= h.deadLast - h.deadFirst ? h.deadFirst + n : h.deadLast;
  hero.Attribute = Invulnerable;
  if (n > 20) {
    if (*hero.constants().isLive == 0) return;  // out of play: the body stays
    takeLife(hero);
    // takeLife reports its outcome through CurState; only a returning hero is refilled.
    if (hero.CurState == DecideDeadState) {
      hero.HeatDelta = -108;
      hero.HP = hero.MaxEnergy;
    }
    return;
  }
  ++n;
}

void deadFall(Player& hero)
{
  int& n = hero.ActCount;
  if (n == 0) {
    sample(hero, hits(hero).pitSample);
    if (Stage1SAVE[21] == 1) {
      hero.Energy = 0;
      hero.HP = 0;
    } else {
      // With MaxEnergy 100 and a rate of 25, HP drops by 25, which alive() counts at once.
      hero.HP -= hero.MaxEnergy * hero.FallDamageRate / 100;
    }
  }
  if (n > 30) {
    if (!alive(hero)) {
      if (*hero.constants().isLive == 0) return;
      hero.Energy = 0;
      hero.HeatDelta = -108;
      hero.HP = hero.MaxEnergy;
      takeLife(hero);
      if (hero.CurState == DecideDeadState) return;
    } else {
      hero.CurState = LiftState;
      hero.BlinkTime = 0;
      // The lift takes its speed and frame from ActCount, so it must start from 0.
      n = 0;
      hero.Z = hero.Y + BaseHeight - ViewY - 250;
      return;
    }
  }
  ++n;
}

void decideDead(Player& hero)
{
  hero.clearItemTimers();
  hero.Attribute = Invulnerable;
  Player* partner = hero.partnerHero();
  if (partner != nullptr && *partner->constants().isLive != 0) {
    hero.SafeX = partner->SafeX;
    hero.SafeY = partner->SafeY;
  }
  const int x = hero.SafeX, y = hero.SafeY;
  hero.X = x;
  hero.Y = y;
  hero.FloorHeight = getZHeight(x, y);
  hero.setMood(0);
  hero.NextState = 0;
  const int hL = getZHeight(x - 8, y), hR = getZHeight(x + 8, y);
  const bool flat = hL == hero.FloorHeight && hR == hero.FloorHeight;
  const bool conveyor = getAttrConvey(x - 8, y) != 0 || getAttrConvey(x + 8, y) != 0 || getAttrConvey(x, y) != 0;
  // The heavy drop needs an arrival by the lift, equal floor height 8 to either side and no
  // conveyor at the three points.
  hero.CurState = hero.LastAction == EntranceSpecialState && !conveyor && flat ? EntranceSpecialState : EntranceState;
  // entranceSpecial reads 0 as still falling.
  hero.GroundCheck = 0;
  hero.CurFrame = 0;
  hero.FallCount = 0;
  // Starts the drop 30 rows above the top of the view.
  hero.Z = y + BaseHeight - ViewY + 30;
  hero.InAir = 1;
  hero.FixedX = x * 256;
  hero.FixedY = y * 256;
  hero.BlinkTime = 0;
}

}  // namespace hero_hits

ZINDLE_BOTH_HEROES(DeadBound, hero_hits::deadBound(*this))
ZINDLE_BOTH_HEROES(Dead, hero_hits::dead(*this))
ZINDLE_BOTH_HEROES(DeadFall, hero_hits::deadFall(*this))
ZINDLE_BOTH_HEROES(DecideDead, hero_hits::decideDead(*this))
