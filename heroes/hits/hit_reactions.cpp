// The hero's reactions to a hit that the attacker chose. A reaction runs with the attribute the
// setter left at 0, so no second blow lands meanwhile; getting up gives it back.
#include "heroes/hits/hits.h"
#include "heroes/moves/hero_moves.h"

namespace hero_hits {

namespace {

constexpr char StandState = 1, FallState = 7, KnockDownState = 13, ThunderState = 50;
constexpr char NoHandItem = 31;

struct Flinch {
  int frameBase[2];  // hero 1, hero 2
  int getUpAfter[2];
  bool turns;        // a blow from behind: the knock-down it leads to faces the other way
};

constexpr Flinch Front = {{476, 481}, {9, 10}, false};
constexpr Flinch Back = {{560, 577}, {16, 16}, true};

// Jump and attack together strike back with the thunder, never with a held bomb or mine.
bool thunderCounter(Player& hero)
{
  const HeroConstants& c = hero.constants();
  if (!hero_moves::isDown(*c.jump) || !hero_moves::isDown(*c.attack)) return false;
  if (hero.HandItem != NoHandItem) {
    hero.HandItem = NoHandItem;
    hero.HandItemCount = 0;
    c.table[ThunderState] = hero.heroIndex() == 1 ? CPU_ThunderAttack : FAN_ThunderAttack;
  }
  hero.CurState = ThunderState;
  hero.setMood(0);
  hero.AttackCount = 0;
  hero.InAir = 0;
  return true;
}

// The frame's own slide, away from the facing; off an edge into the fall.
bool slideWithEdgeFall(Player& hero)
{
  const int dx = hero_moves::frameMoveX(hero) * 256;
  hero.MoveX = hero.Flip == 1 ? -dx : dx;
  if (!hero.canGoLTRT()) {
    hero.MoveX = 0;
    return false;
  }
  if (hero.canFall()) {
    hero.CurState = FallState;
    hero.InAir = 1;
    hero.FallCount = 0;
    return true;
  }
  hero.setCurHeight();
  return false;
}

void getUp(Player& hero)
{
  hero.CurState = StandState;
  hero.InAir = 0;
  hero.GroundCheck = 1;
  hero.Attribute = 1;
}

void flinch(Player& hero, const Flinch& f)
{
  const int who = hero.heroIndex() == 1 ? 0 : 1;
  hero.InAir = 0;
  hero.CurFrame = f.frameBase[who] + hero.StateTime;
  if (!alive(hero)) {
    hero.CurState = KnockDownState;
    hero.NextState = 0;
    hero.StateTime = 0;
    hero.Attribute = 0;
    if (f.turns) hero.Flip = hero.Flip == 1 ? 0 : 1;
    return;
  }
  if (thunderCounter(hero) || slideWithEdgeFall(hero)) return;
  if (hero.StateTime > f.getUpAfter[who]) {
    getUp(hero);
    return;
  }
  ++hero.StateTime;
}

}  // namespace

}  // namespace hero_hits

ZINDLE_BOTH_HEROES(Attacked1Front, hero_hits::flinch(*this, hero_hits::Front))
ZINDLE_BOTH_HEROES(Attacked1Back, hero_hits::flinch(*this, hero_hits::Back))
