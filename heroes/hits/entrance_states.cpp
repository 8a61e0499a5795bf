// Coming back into play: the drop in from above the view, the heavy drop that shakes the ground,
// and the lift that carries a hero with energy left up out of a pit.
#include "engine/actors/process_lists.h"
#include "engine/video/screen.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/hits/hits.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/moves/move_tables.h"
#include "world/effects/quake.h"

namespace hero_hits {

namespace {

constexpr char Invulnerable = 4, Hittable = 1;
constexpr char StandState = 1, DecideDeadState = 62, EntranceState = 65, EntranceSpecialState = 66;
constexpr int EntranceBlinkTicks = 200;
constexpr int HeavyLandingTicks = 61;

}  // namespace

void standAfterEntrance(Player& hero)
{
  hero_moves::settle(hero, StandState);
  hero.LastAction = EntranceState;
  // The stand clears it on its first tick.
  hero.InAir = 1;
  hero.Attribute = Hittable;
}

void entrance(Player& hero)
{
  hero.CurFrame = hits(hero).entranceFrame;
  hero.Attribute = Invulnerable;
  hero.Z += fallStep(ActCPUFALLZ, hero.FallCount);
  hero.setHeight();
  if (hero.canStandGround()) {
    standAfterEntrance(hero);
    hero.BlinkTime = EntranceBlinkTicks;
    return;
  }
  ++hero.FallCount;
}

void entranceSpecial(Player& hero)
{
  const HitConstants& h = hits(hero);
  hero.Attribute = Invulnerable;
  if (hero.GroundCheck == 0) {
    hero.Z += fallStep(ActCPUFALLZ, hero.FallCount / 2);
    hero.CurFrame = h.heavyFallBase + hero.FallCount % 9;
    hero.setHeight();
    if (hero.canStandGround()) {
      EffectList.addActor(new EffectQuake(1));
      hero.GroundCheck = 1;
      hero.FallCount = 0;
      hero.BlinkTime = EntranceBlinkTicks;
      hero.ViewOffsetY = BaseHeight - hero.Z;
    }
  } else {
    hero.CurFrame = h.heavyLandBase + hero.FallCount;
    if (hero.FallCount > HeavyLandingTicks) {
      standAfterEntrance(hero);
      return;
    }
  }
  ++hero.FallCount;
}

void lift(Player& hero)
{
  hero.CurFrame = hits(hero).liftBase + hero.ActCount % 24;
  hero.InAir = 1;
  hero.Z += hero.ActCount / 10;
  hero.Attribute = Invulnerable;
  if (hero.Z > BaseHeight + hero.Y - ViewY) {
    hero.CurState = DecideDeadState;
    hero.LastAction = EntranceSpecialState;
  }
  ++hero.ActCount;
}

}  // namespace hero_hits

ZINDLE_BOTH_HEROES(Entrance, hero_hits::entrance(*this))
ZINDLE_BOTH_HEROES(EntranceSpecial, hero_hits::entranceSpecial(*this))
ZINDLE_BOTH_HEROES(Lift, hero_hits::lift(*this))
