// The states the rest of the game drives: a scene's frozen stand and steered walk, the use of a
// key or a card, the warp and the arrival from one, the victory pose and talking. None of them
// reads the buttons.
#include "engine/audio/sound_effects.h"
#include "engine/system/hooks.h"
#include "engine/maps/zmap.h"
#include "heroes/hero_math.h"
#include "heroes/moves/hero_moves.h"
#include "heroes/hero_hooks.h"
#include "world/stage_state.h"

namespace {

constexpr char NotHittable = 0, Invulnerable = 4;
constexpr char StandState = 1, WalkSlot = 2;
constexpr char UseKeyState = 77, WarpState = 79, WarpEndState = 80, TalkEndState = 86;
constexpr char LevelUpStartState = 63, LevelUpEndState = 64;
constexpr int WarpStartSample = 24, WarpArrivalSample = 25;
constexpr int KeyWarpOffset = 53;

struct EventConstants {
  int useKeyBase, useKeyLast;
  int useCardBase, useCardLast;
  int warpBase, warpLast, warpSpan;  // the run ends once (2 * ActCount) / 3 exceeds warpSpan
  int victoryBase, victoryLast;
  int talkBase, talkIntro, talkLoopBase, talkLoop;  // talkIntro 0: the loop from the start
  int talkEndBase, talkEndLast;                     // talkEndLast -1: no animation
  const int* eventX;
  const int* eventY;
};

const EventConstants CPUEvents = {1288, 75, 1366, 48, 1981, 2039, 57, 2104, 106,
                                  2282, 338, 2296, 155, 2451, 5, &EventCPUx, &EventCPUy};
const EventConstants FANEvents = {1274, 77, 1354, 48, 2001, 2060, 58, 2097, 100,
                                  2270, 0, 2270, 144, 0, -1, &EventFANx, &EventFANy};

const EventConstants& events(const Player& hero) { return hero.heroIndex() == 1 ? CPUEvents : FANEvents; }

void toStand(Player& hero, char lastAction)
{
  hero_moves::settle(hero, StandState);
  hero.LastAction = lastAction;
}

// The stand of a scene: still, out of reach of blows, on whatever ground is under the hero.
void eventStandPose(Player& hero)
{
  const hero_moves::MoveConstants& k = hero_moves::moves(hero);
  hero.Attribute = NotHittable;
  hero.CurFrame = (hero.ActCount / k.standDiv) % k.standMod;
  hero.InAir = 0;
  hero.FloorHeight = getZHeight(hero.X, hero.Y);
}

void standEvent(Player& hero)
{
  eventStandPose(hero);
  const EventConstants& e = events(hero);
  // Within a pixel of the point is close enough to wait there.
  if (hero.Y > *e.eventY + 1 || hero.Y < *e.eventY - 1 || hero.X > *e.eventX + 1 || hero.X < *e.eventX - 1)
    hero.CurState = WalkSlot;
  ++hero.ActCount;
}

void standEvent2(Player& hero)
{
  eventStandPose(hero);
  ++hero.ActCount;
}

int towards(int from, int to, int speed) { return from < to ? speed : from > to ? -speed : 0; }

void walkEvent(Player& hero)
{
  const hero_moves::MoveConstants& k = hero_moves::moves(hero);
  const EventConstants& e = events(hero);
  hero.Attribute = NotHittable;
  hero.CurFrame = k.walkBase + hero.ActCount % k.walkMod;
  if (hero.X == *e.eventX && hero.Y == *e.eventY) {
    hero.CurState = StandState;
    hero.InAir = 0;
    hero.GroundCheck = 1;
    return;
  }
  const int dx = towards(hero.X, *e.eventX, hero.WalkSpeedX);
  const int dy = towards(hero.Y, *e.eventY, hero.WalkSpeedY);
  if (dx != 0) hero.Flip = dx < 0 ? 1 : 0;
  // No slide along a wall: a blocked scene walk treads on the spot until the script moves on.
  if (hero_moves::groundStep(hero, dx, dy, 0)) return;
  hero_moves::saveSafePoint(hero, asr8(hero.FixedX + hero.MoveX), asr8(hero.FixedY + hero.MoveY));
  ++hero.ActCount;
}

// A pose of one frame a tick: true on its last tick.
bool posed(Player& hero, int base, int last)
{
  hero.CurFrame = base + hero.StateTime;
  if (hero.StateTime >= last) return true;
  ++hero.StateTime;
  return false;
}

void useKey(Player& hero)
{
  const EventConstants& e = events(hero);
  hero.Attribute = Invulnerable;
  hero.Flip = 0;
  if (!posed(hero, e.useKeyBase, e.useKeyLast)) return;
  // A lock is a cell whose warp code is its key's code less 53.
  filledHook(HeroHooks.useKey, "useKey")(KeyWarpOffset + static_cast<unsigned char>(getAttrWarp(hero.X, hero.Y)));
  toStand(hero, UseKeyState);
}

void useCard(Player& hero)
{
  const EventConstants& e = events(hero);
  hero.Attribute = Invulnerable;
  hero.Flip = 0;
  if (!posed(hero, e.useCardBase, e.useCardLast)) return;
  hero.CurState = WarpState;
  hero.ActCount = 0;
}

int warpStep(const Player& hero) { return 2 * hero.ActCount / 3; }

void warp(Player& hero)
{
  const EventConstants& e = events(hero);
  if (hero.ActCount == 0) playSound(WarpStartSample);
  hero.CurFrame = e.warpBase + warpStep(hero);
  hero.Attribute = NotHittable;
  hero.Flip = 0;
  if (warpStep(hero) <= e.warpSpan) {
    ++hero.ActCount;
    return;
  }
  hero.CurFrame = e.warpLast;
  // A stage cannot be left in the middle of the partner's level-up.
  const Player* partner = hero.partnerHero();
  if (partner != nullptr && *partner->constants().isLive != 0 &&
      (partner->CurState == LevelUpStartState || partner->CurState == LevelUpEndState)) {
    ++hero.ActCount;
    return;
  }
  switch (static_cast<unsigned char>(hero.WarpCode)) {
    case 52: NextStage = 1; break;   // the warp map
    case 50: NextStage = 18; break;  // the save zone
    case 100: NextStage = 13; break; // the fourth boss
    default: break;                  // a phone card goes nowhere
  }
  toStand(hero, WarpState);
}

void warpEnd(Player& hero)
{
  const EventConstants& e = events(hero);
  if (hero.ActCount == 0) playSound(WarpArrivalSample);
  hero.CurFrame = e.warpLast - warpStep(hero);
  hero.Attribute = NotHittable;
  hero.Flip = 0;
  if (warpStep(hero) > e.warpSpan) {
    toStand(hero, WarpEndState);
    return;
  }
  ++hero.ActCount;
}

void victory(Player& hero)
{
  const EventConstants& e = events(hero);
  hero.Attribute = Invulnerable;
  if (posed(hero, e.victoryBase, e.victoryLast)) toStand(hero, WarpState);
}

void talk(Player& hero)
{
  const EventConstants& e = events(hero);
  hero.Attribute = Invulnerable;
  const int t = hero.StateTime;
  hero.CurFrame = t < e.talkIntro ? e.talkBase + t / 2 : e.talkLoopBase + ((t - e.talkIntro) / 2) % e.talkLoop;
  ++hero.StateTime;
}

void talkEnd(Player& hero)
{
  const EventConstants& e = events(hero);
  hero.Attribute = Invulnerable;
  if (e.talkEndLast < 0 || posed(hero, e.talkEndBase, e.talkEndLast)) toStand(hero, TalkEndState);
}

}  // namespace

ZINDLE_BOTH_HEROES(StandEvent, standEvent(*this))
ZINDLE_BOTH_HEROES(StandEvent2, standEvent2(*this))
ZINDLE_BOTH_HEROES(WalkEvent, walkEvent(*this))
ZINDLE_BOTH_HEROES(UseKey, useKey(*this))
ZINDLE_BOTH_HEROES(UseCard, useCard(*this))
ZINDLE_BOTH_HEROES(Warp, warp(*this))
ZINDLE_BOTH_HEROES(WarpEnd, warpEnd(*this))
ZINDLE_BOTH_HEROES(Victory, victory(*this))
ZINDLE_BOTH_HEROES(Talk, talk(*this))
ZINDLE_BOTH_HEROES(TalkEnd, talkEnd(*this))
